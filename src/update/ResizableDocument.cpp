/*
 * Gives a window the frame, buttons and size limits of a resizable document window, and centres a
 * window on the primary screen.
 */
#include "update/ResizableDocument.h"

#include "windowing/WindowZRQ.h"

#include <QGuiApplication>
#include <QScreen>

namespace ResizableDocument {

void SetProperties(WindowZRQ& window, QSize size, QSize minimum)
{
    window.Frame = WindowZRQ::DocumentFrame;
    window.Resizeable = true;
    window.CloseBox = true;
    window.MinimizeButton = true;
    window.MaximizeButton = true;
    window.MinWidth = minimum.width();
    window.MinHeight = minimum.height();
    window.MaxWidth = 32000;
    window.MaxHeight = 32000;
    window.SetSize(size.width(), size.height());
}

void CentreOnMainScreen(QWidget& window)
{
    // Without a screen the window stays where it is. In an available area of 1920 x 1040 at 0,0 a
    // 600 x 400 window moves to 660,320: centre 959,519 less 299,199.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace ResizableDocument
