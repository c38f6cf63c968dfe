// The level editor's toolbar: its items, their enabling and the commands they run.
#include "editor/wndLevelEditor.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "dialogs/ToolButton.h"
#include "dialogs/Toolbar.h"
#include "dialogs/ToolbarExtension.h"
#include "editor/EditorTexts.h"
#include "editor/LevelCells.h"
#include "editor/LevelGridList.h"
#include "editor/wndDetails.h"
#include "game/LevelSetFile.h"

#include <QAction>
#include <algorithm>

namespace {

using ProjectPictures::Accessor;

// One entry of the table below. The pictures are held as functions and are called only while the
// toolbar is built; a null picture means an item without an icon.
struct ToolbarItem {
    const char* name;
    const char* caption;
    Accessor picture;
    Accessor picture2x;
    int style;
};

// The items from the left; separators and the flexible space have no name, caption or icon.
const ToolbarItem kItems[] = {
    {"btnSave", "Save Levels", ProjectPictures::picToolbarSaveToDisk, ProjectPictures::picToolbarSaveToDisk2x,
     ToolButton::PlainStyle},
    {"btnLoad", "Load Levels", ProjectPictures::picToolbarOpen, ProjectPictures::picToolbarOpen2x, ToolButton::PlainStyle},
    {"", "", nullptr, nullptr, ToolButton::SeparatorStyle},
    {"btnClearLevel", "Clear Level", ProjectPictures::picToolbarRevert, ProjectPictures::picToolbarRevert2x,
     ToolButton::PlainStyle},
    {"btnDeleteLine", "Delete Line", ProjectPictures::picToolbarDelete, ProjectPictures::picToolbarDelete2x,
     ToolButton::PlainStyle},
    {"", "", nullptr, nullptr, ToolButton::SeparatorStyle},
    {"btnAddLine", "Add Line", ProjectPictures::picToolbarAddButton, ProjectPictures::picToolbarAddButton2x,
     ToolButton::PlainStyle},
    {"", "", nullptr, nullptr, ToolButton::SeparatorStyle},
    {"btnDetails", "Details", ProjectPictures::picToolbarEnemies, ProjectPictures::picToolbarEnemies2x,
     ToolButton::PlainStyle},
    {"", "", nullptr, nullptr, ToolButton::FlexibleSpaceStyle},
    {"btnDeleteLevel", "Delete Level", ProjectPictures::picToolbarDelete, ProjectPictures::picToolbarDelete2x,
     ToolButton::PlainStyle},
    {"", "", nullptr, nullptr, ToolButton::SeparatorStyle},
    {"btnPrevLevel", "Previous Level", ProjectPictures::picToolbarPreviousLevel,
     ProjectPictures::picToolbarPreviousLevel2x, ToolButton::PlainStyle},
    {"btnAddLevel", "Add Level", ProjectPictures::picToolbarAddButton, ProjectPictures::picToolbarAddButton2x,
     ToolButton::PlainStyle},
    {"btnNextLevel", "Next Level", ProjectPictures::picToolbarNextLevel, ProjectPictures::picToolbarNextLevel2x,
     ToolButton::PlainStyle},
};

// Ignores case, so two item names that differ only in case would count as the same command. The
// empty name of a separator matches none of the names asked for here.
bool Named(const QString& name, const char* wanted)
{
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Needs the toolbar and the grid to exist already, because ItemEnabled asks the grid for its
// selection while the items are being added.
void wndLevelEditor::ToolbarInitialize()
{
    const WindowPrefs record = Prefs::WindowEditor.Read();
    for (const ToolbarItem& item : kItems) {
        const QString name = QString::fromLatin1(item.name);
        PictureZRQPtr icon;
        // Separators and the flexible space have null accessors, which must not be called; their
        // icon stays null.
        if (item.picture)
            icon = std::make_shared<PictureZRQ>(item.picture(), item.picture2x());
        // Items without an enabling rule start enabled.
        ToolbarExtension::AddButtonZRQ(*xToolbar_, name, QString::fromLatin1(item.caption), QVariant(), icon,
                                       item.style, ItemEnabled(name).value_or(true), false);
    }
    xToolbar_->setVisible(record.ToolbarVisible);
    SetToolbarViewModeZRQ(record.ToolbarViewMode);
    SetToolbarViewSizeZRQ(record.ToolbarViewSize);
    // The desktops this runs on have no title-bar button that shows or hides a toolbar.
}

void wndLevelEditor::xToolbar_Action(QAction* item)
{
    if (item)
        ToolbarHandleClickZRQ(item->objectName());
}

// Finds the command by the item's name; an unknown name does nothing. A level must be on show,
// whatever the command, since its address is taken first. Adding, removing or loading levels can
// leave that address dangling, so those branches must not use it afterwards.
void wndLevelEditor::ToolbarHandleClickZRQ(const QString& name)
{
    DravelLevel* level = &xLevels[iCurrentLevel];
    if (Named(name, "btnSave")) {
        SaveLevel();
    } else if (Named(name, "btnLoad")) {
        LoadLevelsFromFile();
    } else if (Named(name, "btnClearLevel")) {
        // The grid is not applied first, since its rows are what is being thrown away. Only the
        // rows go: the level keeps its Note and Enemies.
        level->Lines.clear();
        DisplayLevel(iCurrentLevel, -1);
    } else if (Named(name, "btnDeleteLine")) {
        const int selected = lstLines_->ListIndex();
        if (selected == -1)
            return;
        // DisplayLevel refills the grid from the level, so clicks not yet copied back would be
        // lost without this. The same holds wherever a branch applies the grid before changing
        // rows or moving to another level.
        ApplyCurrentLevel();
        level->Lines.removeAt(selected);
        DisplayLevel(iCurrentLevel, -1);
    } else if (Named(name, "btnAddLine")) {
        AddLine();
    } else if (Named(name, "btnDetails")) {
        ShowDetails();
    } else if (Named(name, "btnAddLevel")) {
        // Must come before the index moves, because the grid's rows belong to the level still on
        // show. With level 2 on show, the new level goes in at index 3, the old level 3 becomes 4,
        // and the index steps to 3.
        ApplyCurrentLevel();
        AddBlankLevel();
        ++iCurrentLevel;
        DisplayLevel(iCurrentLevel, 0);
    } else if (Named(name, "btnDeleteLevel")) {
        // The last level left is emptied instead: the set never becomes empty.
        if (xLevels.size() - 1 < 1) {
            level->Lines.clear();
        } else {
            xLevels.removeAt(iCurrentLevel);
            // After a removal the same index names the level that followed. Only removing the last
            // one needs the limit: with three levels and index 2, two remain and the index becomes
            // 1.
            iCurrentLevel = std::min(iCurrentLevel, static_cast<int>(xLevels.size()) - 1);
        }
        DisplayLevel(iCurrentLevel, -1);
    } else if (Named(name, "btnNextLevel")) {
        ApplyCurrentLevel();
        // On the last level the index stays put, and the same level is shown again with its first
        // row selected.
        iCurrentLevel = std::min(iCurrentLevel + 1, static_cast<int>(xLevels.size()) - 1);
        DisplayLevel(iCurrentLevel, 0);
    } else if (Named(name, "btnPrevLevel")) {
        ApplyCurrentLevel();
        iCurrentLevel = std::max(iCurrentLevel - 1, 0);
        DisplayLevel(iCurrentLevel, 0);
    }
}

void wndLevelEditor::AddLine()
{
    // No more rows than the game plays: it refuses a larger level.
    if (lstLines_->ListCount() >= LevelSetFile::kMaxRows) {
        GlobalMethods::MsgBoxZRQ(EditorTexts::RowLimitMessage(), false, true);
        return;
    }
    // Keeps the grid's clicks, which the refill in DisplayLevel would otherwise overwrite.
    ApplyCurrentLevel();
    DravelLevel& level = xLevels[iCurrentLevel];
    level.Lines.append(QString::fromLatin1(LevelCells::kSnowRow));
    // Selects the new row: a level of 8 rows grows to 9, and row 8 is selected.
    DisplayLevel(iCurrentLevel, static_cast<int>(level.Lines.size()) - 1);
}

void wndLevelEditor::ShowDetails()
{
    auto* sheet = new wndDetails;
    sheet->Constructor();
    sheet->wParent = this;
    sheet->LoadDetails();
    sheet->ShowWithin(this, -1);
}

// Inserts the new level right after the one on show and leaves iCurrentLevel alone, so the caller
// decides whether to move to it. With an empty set and an index of -1 it goes in at 0.
void wndLevelEditor::AddBlankLevel()
{
    DravelLevel level;
    level.Note = QStringLiteral("My Level");
    for (int i = 0; i < 8; ++i)
        level.Lines.append(QString::fromLatin1(LevelCells::kSnowRow));
    level.Enemies = {1, 2, 1, 3};
    xLevels.insert(iCurrentLevel + 1, level);
}

// Judges from the state at the moment of the call, so the index and the selection must be up to
// date first. With three levels and the first on show, Previous is off while Next and Delete Level
// are on; with a single level all three are off.
std::optional<bool> wndLevelEditor::ItemEnabled(const QString& name) const
{
    const int last = static_cast<int>(xLevels.size()) - 1;
    if (Named(name, "btnDeleteLine"))
        return lstLines_->ListIndex() != -1;
    if (Named(name, "btnPrevLevel"))
        return iCurrentLevel > 0;
    if (Named(name, "btnNextLevel"))
        return iCurrentLevel < last;
    if (Named(name, "btnDeleteLevel"))
        return last > 0;
    return std::nullopt;
}

void wndLevelEditor::UpdateToolbarEnabled()
{
    for (int i = 0; i < xToolbar_->Count(); ++i) {
        auto* button = qobject_cast<ToolButton*>(xToolbar_->Item(i));
        if (!button)
            continue;
        // An item without a rule keeps whatever enabled state it has.
        if (const std::optional<bool> enabled = ItemEnabled(button->Name()))
            button->SetEnabled(*enabled);
    }
}

bool wndLevelEditor::_ViewHideShowToolbar_Action()
{
    // The new state is the opposite of the toolbar's own, not of the window record that
    // ToolbarInitialize read.
    xToolbar_->setVisible(!ToolbarExtension::VisibleZRQ(*xToolbar_));
    return false;
}

bool wndLevelEditor::_ViewCustomizeToolbar_Action()
{
    ToolbarExtension::ShowCustomizationSheetZRQ(*xToolbar_);
    return false;
}
