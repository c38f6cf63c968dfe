#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on every window of a class as soon as it shows, once per window, as the user would:
// also on a window shown inside a nested event loop (a modal window, a sheet, a question). The
// act runs from the event loop of its own, so that it may itself wait in a nested loop.
template <typename Window>
class WindowWatcher {
public:
    explicit WindowWatcher(std::function<void(Window&)> act) : act_(std::move(act))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    int shown = 0;

private:
    void Look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(widget);
            if (!window || !window->isVisible() || seen_.contains(window))
                continue;
            seen_.append(window);
            ++shown;
            QPointer<Window> target(window);
            QTimer::singleShot(0, [this, target] {
                if (target)
                    act_(*target);
            });
        }
    }

    std::function<void(Window&)> act_;
    QTimer timer_;
    QList<QPointer<Window>> seen_;
};
