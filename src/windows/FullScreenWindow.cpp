/*
 * Prepares a window in two steps that share its fields: Layout stores the size limits, and Apply
 * later hands them to Qt, so Layout has to run first.
 */
#include "windows/FullScreenWindow.h"

#include "windowing/WindowZRQ.h"
#include "windows/StageGeometry.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace FullScreenWindow {

void Layout(WindowZRQ& window, bool minimizeButton)
{
    window.setWindowTitle(QStringLiteral("Tolvane"));
    window.resize(StageGeometry::kStageSize);
    window.MinWidth = 64;
    window.MinHeight = 64;
    window.MaxWidth = 32000;
    window.MaxHeight = 32000;
    window.Placement = WindowZRQ::PlacementDefault;
    window.Frame = WindowZRQ::DocumentFrame;
    window.CloseBox = true;
    window.MinimizeButton = minimizeButton;
    window.MaximizeButton = false;
    window.Resizeable = false;
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
}

void Apply(WindowZRQ& window)
{
    // The limits are widened first because Qt clamps setGeometry to them: with a size fixed at 800
    // x 600, a 1920 x 1080 screen would still give 800 x 600.
    window.setMinimumSize(window.MinWidth, window.MinHeight);
    window.setMaximumSize(window.MaxWidth, window.MaxHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->geometry());
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
}

}  // namespace FullScreenWindow
