#pragma once

#include "support/FakeGlDrawable.h"
#include "gl/LumoGLCanvas.h"
#include "gl/LumoGLContext.h"

#include <QTest>
#include <QWidget>

#include <memory>

// A context on a fake drawable that follows `follows` (a plain widget is enough: no GL is
// made), with the drawable kept for inspection.
struct FakeContext {
    std::shared_ptr<LumoGLContext> context;
    FakeGlDrawable* drawable = nullptr;
};

inline FakeContext MakeFakeContext(LumoGLContext::Kind kind, QWidget* follows, int width = 0, int height = 0,
                                   bool hasBuffer = true)
{
    auto drawable = std::make_unique<FakeGlDrawable>(hasBuffer);
    FakeGlDrawable* raw = drawable.get();
    auto context = std::make_shared<LumoGLContext>(std::move(drawable), kind, follows, width, height);
    return {context, raw};
}

// A window of the given height holding a canvas widget at the given rectangle.
struct CanvasInWindow {
    QWidget window;
    QWidget* canvas;
    CanvasInWindow(int windowHeight, int left, int top, int width, int height) : canvas(new QWidget(&window))
    {
        window.resize(800, windowHeight);
        canvas->setGeometry(left, top, width, height);
    }
};

// Puts the canvas at (10, 20), 100 × 80, in a 200 × 150 window, shows the window and waits
// until the canvas has opened; false when it did not.
inline bool ShowCanvasInWindow(QWidget& window, LumoGLCanvas& canvas)
{
    window.resize(200, 150);
    canvas.setGeometry(10, 20, 100, 80);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    for (int i = 0; i < 50 && !canvas.Context(); ++i)
        QTest::qWait(20);
    return canvas.Context() != nullptr;
}
