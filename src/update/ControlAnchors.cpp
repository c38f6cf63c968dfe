/*
 * Keeps each control's frame at the layout size and derives every later geometry from it, not from
 * the current one, so repeated resizes do not drift.
 */
#include "update/ControlAnchors.h"

namespace {

// One axis: the start and the length of a control for a new length of its window.
std::pair<int, int> Span(int start, int length, bool lockStart, bool lockEnd, int layoutLength, int newLength)
{
    // Start 10 and length 80 in 100 leave a margin of 10; at 150, both locks give length 130, the
    // end lock alone start 60.
    const int endMargin = layoutLength - (start + length);
    if (lockStart && lockEnd)
        return {start, newLength - start - endMargin};
    if (lockEnd)
        return {newLength - endMargin - length, length};
    // With neither edge locked the result is the same as with the start alone.
    return {start, length};
}

}  // namespace

ControlAnchors::ControlAnchors(QSize layoutSize) : layoutSize_(layoutSize) {}

void ControlAnchors::Lock(QWidget* control, const QRect& frame, int edges)
{
    control->setGeometry(frame);
    locked_.append({control, frame, edges});
}

void ControlAnchors::Apply(QSize size) const
{
    for (const Locked& entry : locked_) {
        if (entry.control)
            entry.control->setGeometry(FrameFor(entry.frame, entry.edges, layoutSize_, size));
    }
}

QRect ControlAnchors::FrameFor(const QRect& frame, int edges, QSize layoutSize, QSize size)
{
    const auto [x, width] =
        Span(frame.x(), frame.width(), edges & Left, edges & Right, layoutSize.width(), size.width());
    const auto [y, height] =
        Span(frame.y(), frame.height(), edges & Top, edges & Bottom, layoutSize.height(), size.height());
    return QRect(x, y, width, height);
}
