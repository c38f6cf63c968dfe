#pragma once

#include "editor/TilePixmaps.h"
#include "game/DravelLevel.h"
#include "windowing/WindowZRQ.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class CellGraphics;
class LevelGridList;
class QAction;
class QMenuBar;
class Toolbar;

// The level editor: a document window that edits a whole level set, one level at a time, as a
// grid of cells. The grid holds the rows of the level on show: DisplayLevel copies a level's
// rows into it, clicks change only the grid, and ApplyCurrentLevel copies the grid back into
// the level. The toolbar carries every other command; the details sheet edits the level's name
// and planes. Its unsaved-changes mark (ContentsChanged) tells whether the levels, the grid's
// edits included, differ from those last loaded or saved; while they do, closing the editor,
// quitting and loading another set first ask whether to save them.
class wndLevelEditor : public WindowZRQ {
    Q_OBJECT
public:
    wndLevelEditor();
    ~wndLevelEditor() override;

    // The level set being edited, in play order, and the index of the level on show (-1 until
    // the first DisplayLevel, a valid index from then on).
    QList<DravelLevel> xLevels;
    int iCurrentLevel = -1;

    LevelGridList* lstLines() const { return lstLines_; }
    Toolbar* xToolbar() const { return xToolbar_; }

    // Shows the level at levelIndex (limited to the last level; a blank level is made when the
    // set is empty) and selects row selectRow unless it is -1 or beyond the rows.
    void DisplayLevel(int levelIndex, int selectRow);
    // Copies the grid's rows into the level on show.
    void ApplyCurrentLevel();
    // Sets the title from the level on show and the grid's selection.
    void UpdateLineCount();
    // Builds the toolbar's items and restores its display from the window record.
    void ToolbarInitialize();
    // Sets the unsaved-changes mark from a comparison of the levels, the grid's edits included,
    // with those last loaded or saved (or the blank level the editor began with).
    void UpdateUnsavedMark();

    // Kept apart from Qt's modified mark, which wants a sign in the title: the editor's title is
    // a text of its own.
    bool ContentsChanged() const override { return !changedRows_.isEmpty() || levelsDiffer_ || keptChanged_; }
    void SetContentsChanged(bool changed) override;

    // The toolbar's action: runs the command of the item's name.
    void xToolbar_Action(QAction* item);
    // The grid's handlers.
    bool lstLines_CellBackgroundPaint(CellGraphics& g, int row, int column);
    bool lstLines_CellClick(int row, int column, int x, int y);
    void lstLines_Change();
    // The View menu's handlers.
    bool _ViewHideShowToolbar_Action();
    bool _ViewCustomizeToolbar_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

private:
    enum class UnsavedAnswer { Save, DontSave, Cancel };

    void _CreateControls0();
    void ToolbarHandleClickZRQ(const QString& name);
    // True when the level set was written to the file the user chose.
    bool SaveLevel();
    void LoadLevelsFromFile();
    // The desktop's question about unsaved changes, over this window.
    UnsavedAnswer AskAboutUnsavedChanges();
    // The grid's rows, as ApplyCurrentLevel writes them into the level on show.
    QStringList GridLines() const;
    QString GridLine(int row) const;
    // Compares one grid row with the saved level's row: what a click changes.
    void UpdateUnsavedRow(int row);
    // The levels as they would be saved now: the grid's rows in the level on show.
    QList<DravelLevel> LevelsWithGrid() const;
    void AddLine();
    void AddBlankLevel();
    // The enabling rule of a toolbar item that depends on the levels; nullopt for the others.
    std::optional<bool> ItemEnabled(const QString& name) const;
    void UpdateToolbarEnabled();
    void ShowDetails();
    void FillGrid(const QStringList& lines);

    // The levels as last loaded or saved; what the unsaved-changes mark compares with.
    QList<DravelLevel> savedLevels_;
    // The grid's rows that differ from the saved level's rows at their place; and whether
    // anything else differs (the levels, the level on show's name, planes or row count). Kept
    // row by row, so that a click on a level of thousands of rows compares one row.
    QSet<int> changedRows_;
    bool levelsDiffer_ = false;
    // Set by SetContentsChanged(true) alone: nothing the comparison would find.
    bool keptChanged_ = false;
    // The unsaved-changes question is up: it answers for every request made meanwhile.
    bool asking_ = false;
    QMenuBar* menuBar_ = nullptr;
    Toolbar* xToolbar_ = nullptr;
    LevelGridList* lstLines_ = nullptr;
    TilePixmaps tilePixmaps_;
};
