#pragma once

#include "animation/AKRect.h"
#include "animation/AKTask.h"

#include <cstdint>

class QWidget;

// Moves and resizes one window or control from the rectangle it has when the task starts to
// NewRect over Duration seconds, easing each field with the equation numbered EasingMethod.
// The closing frame puts the item exactly on NewRect.
class AKMoveTask : public AKTask {
public:
    // The target is the item's rectangle now; duration and easing stay 0.
    explicit AKMoveTask(QWidget* item);
    AKMoveTask(QWidget* item, const AKRect& rect, double duration, std::int32_t easing);

    // The item's rectangle now; all zeros for an item that is not a widget (or is gone).
    AKRect GetCurrentRect() const;
    // The item's rectangle when the task started.
    AKRect OriginalRect() const { return pStartRect; }
    // NewRect minus OriginalRect, field by field.
    AKRect Delta() const;
    // Gives the item the rectangle at once; an item that is not a widget is left alone.
    void SetRectNow(const AKRect& rect);
    // The rectangle of a frame now: each field eased at the run time read for it.
    AKRect FrameRect() const;

    void Perform(bool final) override;
    // True once the run time has reached the duration (and when either is not a number).
    bool HasCompleted() override;

    double Duration = 0;
    std::int32_t EasingMethod = 0;
    AKRect NewRect;

protected:
    void Event_Started() override;

private:
    AKRect pStartRect;
};
