#pragma once

#include <QOpenGLContext>
#include <QWindow>

#include <functional>
#include <memory>

// The native window a canvas draws into, with its own GL context. The canvas embeds it in a
// window container: drawing straight into a native window spares Qt composing a GL widget's
// framebuffer into the window's backing store every frame, which under software rendering
// costs more than the frame itself. Input passes through to the widgets beneath, so the canvas
// keeps its keyboard focus and sees the mouse as any widget does.
class GlCanvasWindow final : public QWindow {
    Q_OBJECT

public:
    explicit GlCanvasWindow(const QSurfaceFormat& format);
    ~GlCanvasWindow() override;

    // Creates the context once the platform window exists; false while it cannot yet.
    bool MakeContext();
    QOpenGLContext* Context() const { return context_.get(); }

    // Raised when the window system shows the window or loses what it showed.
    std::function<void()> Exposed;

protected:
    void exposeEvent(QExposeEvent* event) override;

private:
    std::unique_ptr<QOpenGLContext> context_;
};
