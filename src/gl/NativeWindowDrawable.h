#pragma once

#include "gl/GlDrawable.h"

#include <QPointer>

class GlCanvasWindow;

// The GL context of a canvas's native window and that window's own framebuffer, which already
// has the canvas's size: there is no buffer rectangle to set.
class NativeWindowDrawable final : public GlDrawable {
public:
    explicit NativeWindowDrawable(GlCanvasWindow* window);

    bool Attach() override;
    bool MakeCurrent() override;
    bool IsCurrent() const override;
    void DoneCurrent() override;

private:
    QPointer<GlCanvasWindow> window_;
};
