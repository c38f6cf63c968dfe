#pragma once

#include <QObject>

class QEvent;
class QWidget;

// A window keeps a picture of itself as large as its content (its backing store): for a
// full-screen window a whole screen's worth, several megabytes. While the window is hidden or
// minimised, or other windows of the program cover it whole, none of that picture shows: it is
// given back, down to a single pixel, and the window draws nothing meanwhile. When any of it
// shows again the window draws itself whole, and Qt gives it a picture of its size again (a
// picture that has not the window's size is always drawn anew).
class CoveredWindowBuffer final : public QObject {
public:
    // Watches window for as long as the window lives (it owns the watch).
    explicit CoveredWindowBuffer(QWidget* window);
    ~CoveredWindowBuffer() override;

    // Whether the window's picture is given back at the moment.
    bool Released() const { return released_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // Gives the picture back or takes drawing up again as the window has become unseen or seen.
    void Follow();
    bool Unseen() const;
    bool Covered() const;

    QWidget* window_;
    bool released_ = false;
};
