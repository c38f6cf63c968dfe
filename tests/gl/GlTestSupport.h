#pragma once

#include "support/FakeGlDrawable.h"
#include "gl/LumoGLContext.h"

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
