#pragma once

#include "sprites/LumoGLSpriteSurface.h"

#include <QTest>
#include <QWidget>

// The game window as the game sees it: 800 by 600, the surface filling it. Shows the window and
// waits until the surface has opened and made its frame clock; false when it did not.
inline bool ShowGameSurface(QWidget& window, LumoGLSpriteSurface& surface)
{
    window.resize(800, 600);
    surface.setGeometry(0, 0, 800, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    for (int i = 0; i < 50 && !surface.FrameClock(); ++i)
        QTest::qWait(20);
    return surface.FrameClock() != nullptr;
}
