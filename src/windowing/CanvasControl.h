#pragma once

// What the windows need of a drawn control (a canvas and its subclasses): to be marked for
// repainting when the window is activated or deactivated. A bar of utility buttons repaints
// without erasing its background.
class CanvasControl {
public:
    virtual ~CanvasControl() = default;
    virtual void Invalidate(bool eraseBackground) = 0;
    virtual bool IsUtilityButtonBar() const { return false; }
};
