/*
 * Shows the stored high scores in a list that cannot be selected from or re-sorted, with a button
 * that empties the table. CreateControls builds both controls and routes the list's signals to
 * handlers that answer each one as handled or undo its effect. The rows come from LoadHighScores
 * alone, which reads LocalPreferences::HighScores() and sorts the result. It needs the controls to
 * exist, and it runs again after an erase so that the list matches the table.
 */
#include "windows/wndHighScores.h"

#include "game/LocalPreferences.h"
#include "common/GlobalImages.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "common/UniversalExtensionWidgets.h"
#include "controls/SidebarListbox.h"
#include "game/HighScoreTable.h"

#include <QPushButton>

wndHighScores::wndHighScores()
{
    setObjectName(QStringLiteral("wndHighScores"));
    // Closing deletes the window together with its child controls, so it has to be created with
    // new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
}

wndHighScores::~wndHighScores() = default;

void wndHighScores::Layout()
{
    setWindowTitle(QStringLiteral("High Scores"));
    resize(500, 375);
    MinWidth = 64;
    MinHeight = 64;
    MaxWidth = 32000;
    MaxHeight = 32000;
    Placement = PlacementFrontWindowScreen;
    Frame = DocumentFrame;
    CloseBox = true;
    MinimizeButton = true;
    MaximizeButton = false;
    Resizeable = false;
}

void wndHighScores::CreateControls()
{
    _CreateControls0();
}

void wndHighScores::_CreateControls0()
{
    // The window is the parent and owns the list; lstScores_ is a plain pointer that is never
    // deleted here.
    lstScores_ = new SidebarListbox(this);
    lstScores_->setObjectName(QStringLiteral("lstScores"));
    lstScores_->setGeometry(100, 98, 290, 198);
    lstScores_->SetColumnCount(2);
    // Only the first column's width is given; 190 of the list's 290 pixels leave about 100 for the
    // score.
    lstScores_->SetColumnWidths(QStringLiteral("190"));
    lstScores_->SetHasHeading(true);
    lstScores_->SetHeading(0, QStringLiteral("Name"));
    lstScores_->SetHeading(1, QStringLiteral("Score"));
    lstScores_->SetTextFont(QStringLiteral("SmallSystem"));
    lstScores_->SetDefaultRowHeight(18);
    lstScores_->SetAutoHideScrollbars(true);
    lstScores_->SetScrollBarVertical(false);
    lstScores_->SetScrollBarHorizontal(false);
    lstScores_->SetSelectionType(0);
    lstScores_->SetRequiresSelection(false);
    lstScores_->EnableDrag = false;
    lstScores_->EnableDragReorder = false;
    lstScores_->SetHierarchical(false);
    lstScores_->SetHeadingIndex(-1);
    lstScores_->setProperty("TabIndex", 0);
    lstScores_->SetBackgroundStyle(1);
    lstScores_->SetSelectionStyle(0);
    lstScores_->SearchOnKeydown = true;
    lstScores_->DefaultSearchColumn = 0;
    lstScores_->CustomRowPictureColumn = -1;
    lstScores_->SetHasRightBorder(false);
    lstScores_->HandleUpDownArrows = false;
    lstScores_->HandleMouseDown = false;
    lstScores_->CompareRowsCellTag = false;
    lstScores_->SkipDefaultIndent = false;
    SidebarListbox* list = lstScores_;
    // The handler's answer goes back through the reference argument. That works because sender and
    // receiver share a thread, so Qt calls the lambda directly and the value is set before the
    // emit returns.
    connect(list, &SidebarListbox::CellClick, this,
            [this, list](int row, int column, int x, int y, bool& handled) {
                handled = lstScores_CellClick(list, row, column, x, y);
            });
    connect(list, &SidebarListbox::KeyDown, this,
            [this, list](const QString& key, bool& consumed) { consumed = lstScores_KeyDown(list, key); });
    connect(list, &SidebarListbox::Change, this, [this, list] { lstScores_Change(list); });
    connect(list, &SidebarListbox::SortColumn, this,
            [this, list](int column, bool& handled) { handled = lstScores_SortColumn(list, column); });
    connect(list, &SidebarListbox::MouseDown, this,
            [this, list](int x, int y, int xInColumn, int row, int column, bool& handled) {
                handled = lstScores_MouseDown(list, x, y, xInColumn, row, column);
            });
    connect(list, &SidebarListbox::CellKeyDown, this,
            [this, list](int row, int column, const QString& key, bool& handled) {
                handled = lstScores_CellKeyDown(list, row, column, key);
            });

    btnEraseScores_ = new QPushButton(QStringLiteral("Erase All High Scores"), this);
    btnEraseScores_->setObjectName(QStringLiteral("btnEraseScores"));
    btnEraseScores_->setGeometry(159, 307, 161, 20);
    // A default button can answer the Return key, and this one erases the whole table, so both
    // default roles are switched off.
    btnEraseScores_->setAutoDefault(false);
    btnEraseScores_->setDefault(false);
    btnEraseScores_->setProperty("TabIndex", 1);
    connect(btnEraseScores_, &QPushButton::clicked, this, [this] { btnEraseScores_Action(btnEraseScores_); });
}

void wndHighScores::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

// --- the read-only list --------------------------------------------------------------------

bool wndHighScores::lstScores_CellClick(SidebarListbox*, int, int, int, int)
{
    // The answer true reports the click as handled, whatever the cell.
    return true;
}

bool wndHighScores::lstScores_KeyDown(SidebarListbox*, const QString&)
{
    return true;
}

void wndHighScores::lstScores_Change(SidebarListbox* list)
{
    // Clears a selection as soon as it appears. The test keeps this from recursing: if setting -1
    // raises Change again, the index is already -1 and nothing more happens.
    if (list->ListIndex() != -1)
        list->SetListIndex(-1);
}

bool wndHighScores::lstScores_SortColumn(SidebarListbox* list, int)
{
    // Drops the sorted column and reports the request as handled, so a click on a heading does not
    // replace the order set by LoadHighScores.
    list->SetSortedColumn(-1);
    return true;
}

bool wndHighScores::lstScores_MouseDown(SidebarListbox*, int, int, int, int, int)
{
    return true;
}

bool wndHighScores::lstScores_CellKeyDown(SidebarListbox*, int, int, const QString&)
{
    return true;
}

void wndHighScores::btnEraseScores_Action(QPushButton*)
{
    // The table is emptied before the reload, which then finds no entries and leaves the list
    // without rows. No confirmation is asked for here.
    LocalPreferences::HighScores().clear();
    LoadHighScores();
}

// --- filling and painting --------------------------------------------------------------------

void wndHighScores::LoadHighScores()
{
    // Old rows go first, so that calling this again does not list the scores twice.
    lstScores_->DeleteAllRows();
    for (const DravelHighScore& entry : LocalPreferences::HighScores()) {
        lstScores_->AddRow(QStringList{entry.Name});
        // AddRow fills only the name; LastIndex is the row just added, so the score joins its own
        // name.
        lstScores_->SetCell(lstScores_->LastIndex(), 1, HighScoreTable::FormatScore(entry.Score));
    }
    // Column and direction are set before Sort uses them; -1 puts the highest score on top. As the
    // scores all have nine digits, even a plain text comparison ranks them by value, whereas
    // unpadded 9800 would rank above 12500.
    lstScores_->SetSortedColumn(1);
    lstScores_->SetColumnSortDirection(1, -1);
    lstScores_->Sort();
}

void wndHighScores::Event_Paint(QPainter& g)
{
    // The pair holds the normal and the double-size backdrop, and the scale passed below is cut to
    // a whole number, so 1.5 would count as 1.
    const PictureZRQ backdrop(ProjectPictures::picHighScoreBack(), ProjectPictures::picHighScoreBack2x());
    GlobalImages::DrawPictureZRQ(g, &backdrop, 0, 0, static_cast<int>(UniversalExtension::BackingScaleFactorZRQ(this)));
}
