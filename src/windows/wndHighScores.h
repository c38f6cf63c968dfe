#pragma once

#include "windowing/WindowZRQ.h"

class QPushButton;
class SidebarListbox;

// The high-score list: the table as a read-only two-column list (name, nine-digit score) from
// the highest score down, over its backdrop picture, and a button that erases the whole table.
class wndHighScores : public WindowZRQ {
    Q_OBJECT
public:
    wndHighScores();
    ~wndHighScores() override;

    SidebarListbox* lstScores() const { return lstScores_; }
    QPushButton* btnEraseScores() const { return btnEraseScores_; }

    // Fills the list from the table.
    void LoadHighScores();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Paint(QPainter& g) override;

private:
    void _CreateControls0();

    bool lstScores_CellClick(SidebarListbox* list, int row, int column, int x, int y);
    bool lstScores_KeyDown(SidebarListbox* list, const QString& key);
    void lstScores_Change(SidebarListbox* list);
    bool lstScores_SortColumn(SidebarListbox* list, int column);
    bool lstScores_MouseDown(SidebarListbox* list, int x, int y, int xInColumn, int row, int column);
    bool lstScores_CellKeyDown(SidebarListbox* list, int row, int column, const QString& key);
    void btnEraseScores_Action(QPushButton* button);

    SidebarListbox* lstScores_ = nullptr;
    QPushButton* btnEraseScores_ = nullptr;
};
