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

// Makes the control's window the active one and waits until it is: a window manager activates
// it a little later, Qt itself at once where none runs.
inline bool Activate(QWidget& control)
{
    QWidget* window = control.window();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Gives the control the keyboard focus in its active window and waits until it has it.
inline bool Focus(QWidget& control)
{
    if (!Activate(control))
        return false;
    control.setFocus();
    return QTest::qWaitFor([&] { return control.hasFocus(); }, 5000);
}

// Shows the window and waits until it is active. A window manager gives the focus to a window's
// first control when it activates the window (Qt does not, where none runs): a test of how a
// control looks without the focus clears it after this.
inline bool ShowActive(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window) && Activate(window);
}

inline bool ShowFocused(QWidget& control)
{
    control.show();
    return QTest::qWaitForWindowExposed(&control) && Focus(control);
}
