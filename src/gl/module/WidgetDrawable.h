#pragma once

#include "gl/GlDrawable.h"

#include <QPointer>

class QOpenGLWidget;

// The GL context and framebuffer of a QOpenGLWidget. The widget's framebuffer is its own
// rectangle already, so there is no buffer rectangle to set; Qt resizes it with the widget.
class WidgetDrawable final : public GlDrawable {
public:
    explicit WidgetDrawable(QOpenGLWidget* widget);

    bool Attach() override;
    bool MakeCurrent() override;
    bool IsCurrent() const override;
    void DoneCurrent() override;

private:
    QPointer<QOpenGLWidget> widget_;
};
