#include "prefs/SmoothResize.h"

#include "animation/AKCore.h"
#include "animation/AKTask.h"
#include "windowing/WindowZRQ.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace SmoothResize {
namespace {

bool IsAnimating(const QWidget* window)
{
    for (const auto& task : AKCore::Tasks())
        if (task->Item() == window)
            return true;
    return false;
}

}  // namespace

void Resize(WindowZRQ& window, int width, int height)
{
    QPointer<WindowZRQ> guard(&window);
    // A window the user cannot resize has a fixed size, which would hold every frame of the
    // animation at the old size: it may take any size between the two while it glides.
    window.setMinimumSize(std::min(window.width(), width), std::min(window.height(), height));
    window.setMaximumSize(std::max(window.width(), width), std::max(window.height(), height));
    AKCore::Animate(window, AKCore::CreateRect(window.Top(), window.Left(), height, width), kDuration,
                    kEasingMethod);

    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const bool done = !guard || (!IsAnimating(guard) && guard->size() == QSize(width, height));
        if (done || waited.elapsed() > kGiveUpMs)
            loop.quit();
    });
    poll.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (guard)
        guard->SetSize(width, height);
}

}  // namespace SmoothResize
