/*
 * Pins the bar in place and looks up its actions by position; appending reparents the button,
 * since addAction alone takes no ownership.
 */
#include "dialogs/Toolbar.h"

#include "dialogs/ToolButton.h"

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
}

QAction* Toolbar::Item(int position) const
{
    const QList<QAction*> items = actions();
    return position >= 0 && position < items.size() ? items.at(position) : nullptr;
}

void Toolbar::Append(ToolButton* button)
{
    button->setParent(this);
    addAction(button);
}
