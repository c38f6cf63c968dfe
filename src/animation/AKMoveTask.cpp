/*
 * Moves and resizes a widget along an easing curve. Starting the task captures the widget's
 * rectangle in pStartRect; each frame then eases from it towards NewRect, and Perform applies the
 * result. Frames are worked out from the start rectangle and the run time, not from the previous
 * frame, so a late frame does not bend the path.
 */
#include "animation/AKMoveTask.h"

#include "animation/AKCore.h"
#include "animation/AKEasing.h"
#include "platform/VariantConversion.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// A difference of two coordinates, within the Int32 range.
std::int32_t Difference(std::int32_t to, std::int32_t from)
{
    // The subtraction needs 64 bits: 2000000000 minus -2000000000 is 4000000000, which is then
    // clamped to 2147483647.
    const std::int64_t difference = std::int64_t(to) - std::int64_t(from);
    return std::int32_t(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

AKMoveTask::AKMoveTask(QWidget* item)
{
    // Comes first because SetItem throws on a null item, before the next line dereferences it.
    SetItem(item);
    NewRect = AKCore::AKBounds(*item);
}

AKMoveTask::AKMoveTask(QWidget* item, const AKRect& rect, double duration, std::int32_t easing)
{
    SetItem(item);
    NewRect = rect;
    Duration = duration;
    EasingMethod = easing;
}

AKRect AKMoveTask::GetCurrentRect() const
{
    if (const QWidget* widget = qobject_cast<const QWidget*>(Item()))
        return AKCore::AKBounds(*widget);
    return {};
}

AKRect AKMoveTask::Delta() const
{
    const AKRect start = OriginalRect();
    AKRect delta;
    delta.Left = Difference(NewRect.Left, start.Left);
    delta.Top = Difference(NewRect.Top, start.Top);
    delta.Width = Difference(NewRect.Width, start.Width);
    delta.Height = Difference(NewRect.Height, start.Height);
    return delta;
}

void AKMoveTask::SetRectNow(const AKRect& rect)
{
    if (QWidget* widget = qobject_cast<QWidget*>(Item()))
        AKCore::SetAKBounds(*widget, rect);
}

AKRect AKMoveTask::FrameRect() const
{
    const AKRect start = OriginalRect();
    const AKRect change = Delta();
    // Seconds become the microseconds RunTime counts in: 0.5 gives 500000.
    const double duration = Duration * 1000000;
    // An eased value that is not a number or beyond the Int32 range is clamped, not left to
    // an undefined conversion.
    const auto eased = [&](std::int32_t from, std::int32_t by) {
        return VariantConversion::DoubleToInt32(
            AKEasing::getEaseValue(EasingMethod, RunTime(), double(from), double(by), duration));
    };
    AKRect rect;
    rect.Top = eased(start.Top, change.Top);
    rect.Left = eased(start.Left, change.Left);
    rect.Width = eased(start.Width, change.Width);
    rect.Height = eased(start.Height, change.Height);
    return rect;
}

void AKMoveTask::Perform(bool final)
{
    // The closing frame lands exactly on the target, whatever the curve gave before it.
    SetRectNow(final ? NewRect : FrameRect());
}

bool AKMoveTask::HasCompleted()
{
    // Negated because a comparison with NaN is false: a plain >= would never let such a task
    // finish.
    return !(RunTime() < Duration * 1000000);
}

void AKMoveTask::Event_Started()
{
    // Read at the start, not at construction, so a chained task sets out from where the one before
    // left the widget.
    pStartRect = GetCurrentRect();
}
