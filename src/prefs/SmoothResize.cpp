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
    // animation at the old size: it may take any size between the two while it glides, short of
    // the new size by a pixel. A window manager gives a window that may change its size a
    // resize handle, and takes it away again only when the window changes its size once it is
    // fixed: the last pixel is that change.
    const QSize from = window.size();
    const auto shortOf = [](int start, int end) { return end > start ? end - 1 : end < start ? end + 1 : end; };
    const QSize last(shortOf(from.width(), width), shortOf(from.height(), height));
    window.setMinimumSize(from.boundedTo(last));
    window.setMaximumSize(from.expandedTo(last));
    AKCore::Animate(window, AKCore::CreateRect(window.Top(), window.Left(), height, width), kDuration,
                    kEasingMethod);

    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const bool done = !guard || (!IsAnimating(guard) && guard->size() == last);
        if (done || waited.elapsed() > kGiveUpMs)
            loop.quit();
    });
    poll.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (guard)
        guard->SetSize(width, height);
}

}  // namespace SmoothResize
