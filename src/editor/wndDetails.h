#pragma once

#include "windowing/WindowZRQ.h"

#include <QList>

class CellGraphics;
class QLabel;
class QMenu;
class QPushButton;
class SidebarListbox;
class TextFieldUndo;
class UtilityButtonBar;
class wndLevelEditor;

// The level details sheet: the name and the planes of the editor's level on show, edited on a
// copy. Done writes them back (after the grid's own edits), Cancel leaves the level as it was.
class wndDetails : public WindowZRQ {
    Q_OBJECT
public:
    wndDetails();
    ~wndDetails() override;

    // The editor whose level on show the sheet edits; set by the opener before LoadDetails.
    wndLevelEditor* wParent = nullptr;

    // Fills the name and the plane list from the level on show of wParent.
    void LoadDetails();

    QLabel* lblSmallInfo(int index) const { return lblSmallInfo_.value(index); }
    TextFieldUndo* txtLevelName() const { return txtLevelName_; }
    SidebarListbox* lstEnemies() const { return lstEnemies_; }
    QPushButton* btnClose() const { return btnClose_; }
    QPushButton* btnDone() const { return btnDone_; }
    UtilityButtonBar* btnAdd() const { return btnAdd_; }
    UtilityButtonBar* btnRemove() const { return btnRemove_; }
    UtilityButtonBar* btnBar() const { return btnBar_; }

    void lstEnemies_Change();
    bool lstEnemies_CellBackgroundPaint(CellGraphics& g, int row, int column);
    bool lstEnemies_CellClick(int row, int column, int x, int y);
    void btnAdd_Action();
    void btnRemove_Action();
    void btnClose_Action();
    void btnDone_Action();

    // The speed menu of a plane whose speed is current: speeds 0 to 9 by name, each carrying
    // its speed, the current one checked. The caller owns it.
    static QMenu* SpeedMenu(int current);

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    void _CreateControls0();
    QLabel* MakeCaption(const QString& text, int top);
    UtilityButtonBar* MakeBar(const char* name, int left, int width, bool isButton);
    QPushButton* MakeButton(const QString& caption, int left);
    void AddEnemyRow(int speed);

    QList<QLabel*> lblSmallInfo_;
    TextFieldUndo* txtLevelName_ = nullptr;
    SidebarListbox* lstEnemies_ = nullptr;
    UtilityButtonBar* btnAdd_ = nullptr;
    UtilityButtonBar* btnRemove_ = nullptr;
    UtilityButtonBar* btnBar_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QPushButton* btnDone_ = nullptr;
};
