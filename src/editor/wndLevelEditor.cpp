#include "editor/wndLevelEditor.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "controls/CellGraphics.h"
#include "dialogs/Toolbar.h"
#include "dialogs/ToolbarExtension.h"
#include "editor/EditorTexts.h"
#include "editor/LevelCells.h"
#include "editor/LevelGridList.h"
#include "editor/wndDetails.h"
#include "files/FileTypes.h"
#include "files/OpenPanel.h"
#include "files/SavePanel.h"
#include "game/LevelSetFile.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "platform/RunningApplication.h"
#include "platform/WindowList.h"
#include "windowing/CorePreferencesWindows.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QColor kGridLineColor(0xC8, 0xC8, 0xC8);

}  // namespace

wndLevelEditor::wndLevelEditor()
{
    setObjectName(QStringLiteral("wndLevelEditor"));
    setAttribute(Qt::WA_DeleteOnClose);
}

wndLevelEditor::~wndLevelEditor() = default;

void wndLevelEditor::Layout()
{
    setWindowTitle(QStringLiteral("Level Editor: 0 Lines"));
    resize(815, 550);
    MinWidth = 815;
    MaxWidth = 815;
    MinHeight = 64;
    MaxHeight = 32000;
    Placement = PlacementFrontWindowScreen;
    Frame = DocumentFrame;
    CloseBox = true;
    MinimizeButton = true;
    MaximizeButton = false;
    Resizeable = true;
    setMinimumSize(MinWidth, MinHeight);
    setMaximumSize(MaxWidth, MaxHeight);
    // A document window shows the program's menu bar in the window itself.
    if (RunningApplication* app = RunningApplication::Current(); app && app->CurrentMenuBar())
        menuBar_ = app->CurrentMenuBar()->CreateWidget(this);
}

void wndLevelEditor::CreateControls()
{
    _CreateControls0();
}

void wndLevelEditor::_CreateControls0()
{
    xToolbar_ = new Toolbar(this);
    xToolbar_->setObjectName(QStringLiteral("xToolbar"));
    // Toolbar labels are small, so that the fifteen items fit the editor's fixed width.
    xToolbar_->setFont(CellGraphics::FontFor(QStringLiteral("SmallSystem"), 0));
    connect(xToolbar_, &QToolBar::actionTriggered, this, [this](QAction* item) { xToolbar_Action(item); });

    lstLines_ = new LevelGridList(this);
    lstLines_->setObjectName(QStringLiteral("lstLines"));
    lstLines_->SetColumnCount(LevelCells::kColumns);
    lstLines_->SetColumnWidths(QStringLiteral("50,50,50,50,50,50,50,50,50,50,50,50,50,50,50,50"));
    lstLines_->SetDefaultRowHeight(LevelCells::kCellSize);
    lstLines_->SetOpaqueCells(true);
    lstLines_->SetHasHeading(false);
    lstLines_->SetSelectionType(0);
    lstLines_->SetRequiresSelection(false);
    lstLines_->SetAutoHideScrollbars(true);
    lstLines_->SetScrollBarVertical(true);
    lstLines_->SetScrollBarHorizontal(true);
    lstLines_->SetTextFont(QStringLiteral("System"));
    lstLines_->SetHierarchical(false);
    lstLines_->EnableDrag = false;
    lstLines_->EnableDragReorder = false;
    lstLines_->setFocusPolicy(Qt::ClickFocus);
    connect(lstLines_, &LevelGridList::CellBackgroundPaint, this,
            [this](CellGraphics& g, int row, int column, bool& handled) {
                handled = lstLines_CellBackgroundPaint(g, row, column);
            });
    connect(lstLines_, &LevelGridList::CellClick, this,
            [this](int row, int column, int x, int y, bool& handled) {
                handled = lstLines_CellClick(row, column, x, y);
            });
    connect(lstLines_, &LevelGridList::Change, this, [this] { lstLines_Change(); });

    // The menu bar and the toolbar stand above the grid, which takes the rest of the window and
    // follows its height.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (menuBar_)
        layout->setMenuBar(menuBar_);
    layout->addWidget(xToolbar_);
    layout->addWidget(lstLines_, 1);
}

void wndLevelEditor::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("ViewHideShowToolbar"), [this] { return _ViewHideShowToolbar_Action(); });
    AddMenuHandler(QStringLiteral("ViewCustomizeToolbar"), [this] { return _ViewCustomizeToolbar_Action(); });
    AddStandardMenuHandlers();
}

// --- showing a level ------------------------------------------------------------------------

void wndLevelEditor::DisplayLevel(int levelIndex, int selectRow)
{
    if (xLevels.isEmpty()) {
        iCurrentLevel = -1;
        AddBlankLevel();
        // The blank level the editor begins with is nothing to save.
        savedLevels_ = xLevels;
    }
    iCurrentLevel = std::min(levelIndex, static_cast<int>(xLevels.size()) - 1);
    FillGrid(xLevels.at(iCurrentLevel).Lines);
    UpdateLineCount();
    UpdateToolbarEnabled();
    // A level with fewer rows than asked for is shown with no row selected.
    if (selectRow != -1 && selectRow < lstLines_->ListCount()) {
        lstLines_->SetListIndex(selectRow);
        lstLines_->SetScrollPosition(selectRow);
    }
    if (lstLines_->ScrollPosition() > lstLines_->ListCount() - 1)
        lstLines_->SetScrollPosition(std::max(0, lstLines_->ListCount() - 1));
    UpdateUnsavedMark();
}

void wndLevelEditor::FillGrid(const QStringList& lines)
{
    // The list would re-measure itself after every one of the cells of a level of thousands of
    // rows: it does so once, at the end.
    const ListboxModel::ChangeBatch batch(lstLines_->Model());
    lstLines_->DeleteAllRows();
    for (const QString& line : lines) {
        lstLines_->AddRow({QString()});
        const int row = lstLines_->LastIndex();
        for (int column = 0; column < LevelCells::kColumns; ++column)
            lstLines_->SetCellTag(row, column, column < line.size() ? QString(line.at(column)) : QString());
    }
}

void wndLevelEditor::ApplyCurrentLevel()
{
    xLevels[iCurrentLevel].Lines = GridLines();
}

QStringList wndLevelEditor::GridLines() const
{
    QStringList lines;
    lines.reserve(lstLines_->ListCount());
    for (int row = 0; row < lstLines_->ListCount(); ++row)
        lines.append(GridLine(row));
    return lines;
}

QString wndLevelEditor::GridLine(int row) const
{
    // The empty cells beyond the end of a short row show as snow. Joined as they are, a clicked
    // cell after them would move left into their place; they are written as snow then, and only
    // the empty cells at the end are left out, so a short row stays short.
    QString line;
    int emptyCells = 0;
    for (int column = 0; column < lstLines_->ColumnCount(); ++column) {
        const QString code = lstLines_->CellTag(row, column).toString();
        if (code.isEmpty()) {
            ++emptyCells;
            continue;
        }
        line += QString(emptyCells, QLatin1Char('S')) + code;
        emptyCells = 0;
    }
    return line;
}

QList<DravelLevel> wndLevelEditor::LevelsWithGrid() const
{
    QList<DravelLevel> levels = xLevels;
    if (iCurrentLevel >= 0 && iCurrentLevel < levels.size())
        levels[iCurrentLevel].Lines = GridLines();
    return levels;
}

void wndLevelEditor::UpdateUnsavedMark()
{
    changedRows_.clear();
    const int rows = lstLines_->ListCount();
    const bool sameCount = xLevels.size() == savedLevels_.size();
    levelsDiffer_ = !sameCount;
    for (qsizetype i = 0; sameCount && !levelsDiffer_ && i < xLevels.size(); ++i)
        if (i != iCurrentLevel)
            levelsDiffer_ = !LevelCells::SameLevel(xLevels.at(i), savedLevels_.at(i));
    if (levelsDiffer_)
        return;
    const DravelLevel& shown = xLevels.at(iCurrentLevel);
    const DravelLevel& saved = savedLevels_.at(iCurrentLevel);
    levelsDiffer_ = shown.Note != saved.Note || shown.Enemies != saved.Enemies || rows != saved.Lines.size();
    for (int row = 0; !levelsDiffer_ && row < rows; ++row)
        UpdateUnsavedRow(row);
}

void wndLevelEditor::UpdateUnsavedRow(int row)
{
    if (levelsDiffer_)
        return;
    if (LevelCells::SameRow(GridLine(row), savedLevels_.at(iCurrentLevel).Lines.at(row)))
        changedRows_.remove(row);
    else
        changedRows_.insert(row);
}

void wndLevelEditor::SetContentsChanged(bool changed)
{
    // Let go: the changes stay in the levels, but count as seen until the next edit.
    if (!changed) {
        changedRows_.clear();
        levelsDiffer_ = false;
    }
    keptChanged_ = changed;
}

void wndLevelEditor::UpdateLineCount()
{
    const DravelLevel& level = xLevels.at(iCurrentLevel);
    setWindowTitle(LevelCells::EditorTitle(level.Note, iCurrentLevel, static_cast<int>(xLevels.size()),
                                           lstLines_->ListIndex(), lstLines_->ListCount()));
}

// --- the grid's handlers --------------------------------------------------------------------

bool wndLevelEditor::lstLines_CellBackgroundPaint(CellGraphics& g, int row, int column)
{
    if (row < 0 || row >= lstLines_->ListCount() || column < 0 || column >= lstLines_->ColumnCount())
        return true;
    // The grid leaves the cells of its rows to this painting (it neither clears under them nor
    // cuts the painting to them): each is one pixmap of its cell's size, made once per look.
    const PicturePtr picture = LevelCells::PictureFor(lstLines_->CellTag(row, column).toString());
    const QColor outline = lstLines_->Selected(row) ? GlobalMethods::DarkHighlightColor() : QColor();
    g.Painter().drawPixmap(0, 0, tilePixmaps_.Cell(picture, QSize(g.Width(), g.Height()), kGridLineColor, outline));
    return true;
}

bool wndLevelEditor::lstLines_CellClick(int row, int column, int, int)
{
    if (row < 0 || row >= lstLines_->ListCount() || column < 0 || column >= lstLines_->ColumnCount())
        return false;
    const QString code = lstLines_->CellTag(row, column).toString();
    const bool backwards = lstLines_->PressModifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    lstLines_->SetCellTag(row, column, backwards ? LevelCells::PreviousCode(code) : LevelCells::NextCode(code));
    lstLines_->InvalidateCell(row, column);
    UpdateUnsavedRow(row);
    return false;
}

void wndLevelEditor::lstLines_Change()
{
    UpdateToolbarEnabled();
    UpdateLineCount();
}

// --- menus and closing ----------------------------------------------------------------------

void wndLevelEditor::Event_EnableMenuItems()
{
    ToolbarExtension::EnableViewMenuItemsZRQ(*xToolbar_, ViewHideShowToolbar(), ViewCustomizeToolbar());
}

bool wndLevelEditor::Event_CancelClose(bool)
{
    if (asking_)
        return true;
    if (!ContentsChanged())
        return false;
    switch (AskAboutUnsavedChanges()) {
    case UnsavedAnswer::Save:
        return !SaveLevel();
    case UnsavedAnswer::DontSave:
        // The changes are let go: a quit under way closes this window again without asking.
        SetContentsChanged(false);
        return false;
    case UnsavedAnswer::Cancel:
        break;
    }
    return true;
}

wndLevelEditor::UnsavedAnswer wndLevelEditor::AskAboutUnsavedChanges()
{
    // The question is about this window's levels: it comes up over the editor, in front.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    QMessageBox question(this);
    question.setIcon(QMessageBox::Warning);
    question.setText(EditorTexts::SaveQuestion());
    question.setInformativeText(EditorTexts::SaveQuestionExplanation());
    QPushButton* save = question.addButton(EditorTexts::SaveButtonCaption(), QMessageBox::AcceptRole);
    QPushButton* dontSave = question.addButton(EditorTexts::DontSaveButtonCaption(), QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(EditorTexts::CancelButtonCaption(), QMessageBox::RejectRole);
    question.setDefaultButton(save);
    question.setEscapeButton(cancel);
    asking_ = true;
    question.exec();
    asking_ = false;
    if (question.clickedButton() == save)
        return UnsavedAnswer::Save;
    if (question.clickedButton() == dontSave)
        return UnsavedAnswer::DontSave;
    return UnsavedAnswer::Cancel;
}

void wndLevelEditor::Event_Close()
{
    CloseOwnSheets<wndDetails>();
    CorePreferences::SetPrefsValue(Prefs::WindowEditor, this, ToolbarExtension::VisibleZRQ(*xToolbar_), 0);
}

// --- files ----------------------------------------------------------------------------------

bool wndLevelEditor::SaveLevel()
{
    // The game refuses a level beyond its bounds: such a set is not written at all.
    if (const qsizetype tooLarge = LevelSetFile::FirstBeyondBounds(LevelsWithGrid()); tooLarge >= 0) {
        GlobalMethods::MsgBoxZRQ(EditorTexts::TooLargeToSaveMessage(tooLarge + 1), false, true);
        return false;
    }
    FolderItemRef file = FolderItemExtension::GetSaveFileZRQ(QStringLiteral("Save Level"), QString(),
                                                             QStringLiteral("New Level.dvx"), std::nullopt,
                                                             {FileTypes::XMLLevelFile()});
    if (!file)
        return false;
    ApplyCurrentLevel();
    if (!LevelSetFile::Write(xLevels, file))
        return false;
    savedLevels_ = xLevels;
    keptChanged_ = false;
    UpdateUnsavedMark();
    return true;
}

void wndLevelEditor::LoadLevelsFromFile()
{
    if (ContentsChanged()) {
        switch (AskAboutUnsavedChanges()) {
        case UnsavedAnswer::Save:
            if (!SaveLevel())
                return;
            break;
        case UnsavedAnswer::DontSave:
            // Kept until another set is read: a cancelled panel or a refused file loses nothing.
            break;
        case UnsavedAnswer::Cancel:
            return;
        }
    }
    const FolderItemRef file =
        FolderItemExtension::GetOpenFileRQ(QStringLiteral("Load Levels"), QString(), std::nullopt, {FileTypes::XMLLevelFile()});
    if (!file)
        return;
    if (!LevelSetFile::Load(file, xLevels))
        return;
    savedLevels_ = xLevels;
    keptChanged_ = false;
    DisplayLevel(0, -1);
}
