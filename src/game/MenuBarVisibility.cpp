/*
 * Compares a full-screen surface with the screen space left over, and switches the menu bars
 * directly under a window; a null window is passed over.
 */
#include "game/MenuBarVisibility.h"

#include <QMenuBar>
#include <QWidget>

namespace MenuBarVisibility {

bool ShouldHide(bool fullScreen, const QSize& surface, const QRect& availableArea)
{
    return fullScreen && (surface.width() >= availableArea.width() || surface.height() >= availableArea.height());
}

void SetVisible(QWidget* window, bool visible)
{
    if (!window)
        return;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
        bar->setVisible(visible);
}

}  // namespace MenuBarVisibility
