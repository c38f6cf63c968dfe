#pragma once

#include <QImage>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <algorithm>

// What the tests of the drawn and text controls share: reading pixels back, and a control
// shown in the active window with the keyboard focus.

inline QRgb Rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// The darkest grey level in a box of the picture.
inline int Darkest(const QImage& image, const QRect& box)
{
    int darkest = 255;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

inline bool ShowFocused(QWidget& control)
{
    control.show();
    if (!QTest::qWaitForWindowExposed(&control))
        return false;
    control.activateWindow();
    control.setFocus();
    QTest::qWait(30);
    return true;
}
