// The canvas draws through a native window of its own, yet keys and clicks stay the canvas's:
// the native window takes no input, and the window's own routing finds the canvas under the
// pointer and keeps it focused.
#include "gl/GlTestSupport.h"
#include "gl/LumoGLCanvas.h"

#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

class InputCanvas : public LumoGLCanvas {
public:
    using LumoGLCanvas::LumoGLCanvas;
    std::vector<QPoint> presses;
    std::vector<int> keys;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses.push_back(event->position().toPoint()); }
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

struct FocusedCanvas {
    QWidget window;
    InputCanvas* canvas = new InputCanvas(&window);
    bool opened = false;
    FocusedCanvas()
    {
        canvas->setFocusPolicy(Qt::StrongFocus);
        opened = ShowCanvasInWindow(window, *canvas);
        canvas->setFocus();
    }
};

}  // namespace

TEST(CanvasInput, TheNativeWindowUnderTheCanvasTakesNoInput)
{
    FocusedCanvas shown;
    ASSERT_TRUE(shown.opened);
    const QList<QWindow*> own = shown.window.windowHandle()->findChildren<QWindow*>();
    ASSERT_EQ(own.size(), 1);
    EXPECT_TRUE(own.first()->flags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(own.first()->handle() != nullptr) << "a native window of its own";
}

TEST(CanvasInput, ClicksAndKeysOnTheWindowReachTheCanvas)
{
    FocusedCanvas shown;
    ASSERT_TRUE(shown.opened);
    // Sent to the top-level window as the window system delivers them, at (60, 50) of the
    // window: (50, 30) of the canvas.
    QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    QTest::keyClick(shown.window.windowHandle(), Qt::Key_Space);
    ASSERT_EQ(shown.canvas->presses.size(), 1u);
    EXPECT_EQ(shown.canvas->presses.front(), QPoint(50, 30));
    EXPECT_EQ(shown.canvas->keys, std::vector<int>{Qt::Key_Space});
    EXPECT_EQ(shown.window.focusWidget(), shown.canvas) << "the click left the focus where it was";
}
