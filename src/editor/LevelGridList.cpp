/*
 * Forwards the list's overridable events as signals, and brackets each mouse press so that a click
 * handler run during it can read the modifier keys.
 */
#include "editor/LevelGridList.h"

#include <QMouseEvent>

LevelGridList::LevelGridList(QWidget* parent) : Listbox(parent) {}

bool LevelGridList::Event_CellBackgroundPaint(CellGraphics& g, int row, int column)
{
    // Stays false when no slot is connected. A slot answers through the reference, so it must be
    // connected directly.
    bool handled = false;
    Q_EMIT CellBackgroundPaint(g, row, column, handled);
    return handled;
}

bool LevelGridList::Event_CellClick(int row, int column, int x, int y)
{
    bool handled = false;
    Q_EMIT CellClick(row, column, x, y, handled);
    return handled;
}

void LevelGridList::Event_Change()
{
    Q_EMIT Change();
}

void LevelGridList::mousePressEvent(QMouseEvent* event)
{
    pressModifiers_ = event->modifiers();
    Listbox::mousePressEvent(event);
    // Cleared once the base class has handled the press, so a later reader does not see old
    // modifiers.
    pressModifiers_ = {};
}

void LevelGridList::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressModifiers_ = event->modifiers();
    Listbox::mouseDoubleClickEvent(event);
    pressModifiers_ = {};
}
