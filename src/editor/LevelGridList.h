#pragma once

#include "controls/Listbox.h"

#include <Qt>

// The editor's grid: a list whose cell painting, cell clicks and selection changes go to its
// window as signals, and which keeps the modifier keys held at the press being handled, so the
// click handler can tell a plain click from a Control- or Command-click.
class LevelGridList : public Listbox {
    Q_OBJECT
public:
    explicit LevelGridList(QWidget* parent = nullptr);

    // The modifier keys of the mouse press being handled.
    Qt::KeyboardModifiers PressModifiers() const { return pressModifiers_; }

Q_SIGNALS:
    void CellBackgroundPaint(CellGraphics& g, int row, int column, bool& handled);
    void CellClick(int row, int column, int x, int y, bool& handled);
    void Change();

protected:
    bool Event_CellBackgroundPaint(CellGraphics& g, int row, int column) override;
    bool Event_CellClick(int row, int column, int x, int y) override;
    void Event_Change() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Qt::KeyboardModifiers pressModifiers_;
};
