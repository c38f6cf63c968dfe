/*
 * Checks the application's one menu bar: its contents against a table, the lookup of items by name
 * and index, the copies in the window list, the enabling pass and the path from a chosen item to
 * the handler bound to its name. The tests all work on the same live bar rather than on a fresh
 * one. A test that renames or hides an item, installs window items or rebinds a handler therefore
 * undoes that before it ends, or later tests would see the change.
 */
#include "app/App.h"
#include "platform/MenuItems.h"
#include "app/ProgramEntry.h"
#include "app/menuMain.h"
#include "platform/MenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Kind = MenuItem::Kind;

// One expected menu item. A caption of "-" marks a divider, and an empty shortcut means that the
// item has none. Shortcuts are in the bar's own Cmd notation, not in the Ctrl form that Qt is
// given.
struct ItemCase {
    const char* menu;  // the title item the entry sits under (directly or in a submenu)
    const char* name;
    int index;
    const char* caption;
    const char* shortcut;
    Kind kind;
    // The state the enabling pass gives the item before the application has its say. False does
    // not mean that the item stays disabled: FileLevelEditor has false here and is enabled after a
    // pass.
    bool autoEnable;
};

constexpr int kNone = MenuItem::kNoIndex;

// The order of the rows is part of the check. Within a menu they follow the flattened order, with
// a submenu's title before its contents: EditSpeech, its two speaking items, then EditDivider 1. A
// new menu item needs its row at the matching place. The single windowArray row is the template
// with index 0, so it matches only while no window copies are installed.
const ItemCase kItems[] = {
    {"FileMenu", "FileNewGame", kNone, "New Game", "Cmd+N", Kind::Plain, false},
    {"FileMenu", "FileDivider", 0, "-", "", Kind::Plain, true},
    {"FileMenu", "FileLoadAlternativeLevels", kNone, "Load Alternative Levels", "Cmd+O", Kind::Plain, false},
    {"FileMenu", "FileLevelEditor", kNone, "Level Editor", "", Kind::Plain, false},
    {"FileMenu", "FileDivider", 1, "-", "", Kind::Plain, true},
    {"FileMenu", "FileClose", kNone, "&Close", "Cmd+W", Kind::Plain, false},
    {"FileMenu", "FileDivider", 2, "-", "", Kind::Plain, true},
    {"FileMenu", "FileQuit", kNone, "Quit", "Cmd+Q", Kind::Quit, true},
    {"EditMenu", "EditUndo", kNone, "&Undo", "Cmd+Z", Kind::Plain, false},
    {"EditMenu", "EditDivider", 0, "-", "", Kind::Plain, true},
    {"EditMenu", "EditCut", kNone, "Cu&t", "Cmd+X", Kind::Plain, false},
    {"EditMenu", "EditCopy", kNone, "&Copy", "Cmd+C", Kind::Plain, false},
    {"EditMenu", "EditPaste", kNone, "&Paste", "Cmd+V", Kind::Plain, false},
    {"EditMenu", "EditClear", kNone, "&Delete", "", Kind::Plain, false},
    {"EditMenu", "EditSelectAll", kNone, "Select &All", "Cmd+A", Kind::Plain, false},
    {"EditMenu", "UntitledSeparator", kNone, "-", "", Kind::Plain, true},
    {"EditMenu", "EditSpeech", kNone, "Speech", "", Kind::Plain, true},
    {"EditMenu", "SpeechStartSpeaking", kNone, "Start Speaking", "", Kind::Plain, false},
    {"EditMenu", "SpeechStopSpeaking", kNone, "Stop Speaking", "", Kind::Plain, false},
    {"EditMenu", "EditDivider", 1, "-", "", Kind::Plain, true},
    {"EditMenu", "EditSpecialCharactersCarbon", kNone, "Special Characters...", "", Kind::Plain, false},
    {"EditMenu", "EditPreferences", kNone, "Preferences...", "Cmd+,", Kind::Prefs, false},
    {"ViewMenu", "ViewHideShowToolbar", kNone, "Show Toolbar", "Cmd+|", Kind::Plain, false},
    {"ViewMenu", "ViewCustomizeToolbar", kNone, "Customize Toolbar...", "", Kind::Plain, false},
    {"WindowMenu", "WindowMinimize", kNone, "Mi&nimize", "Cmd+M", Kind::Plain, false},
    {"WindowMenu", "WindowZoom", kNone, "Zoom", "", Kind::Plain, false},
    {"WindowMenu", "WindowDivider1", kNone, "-", "", Kind::Plain, true},
    {"WindowMenu", "WindowBringAlltoFront", kNone, "Bring All to Front", "", Kind::Plain, false},
    {"WindowMenu", "WindowDivider2", kNone, "-", "", Kind::Plain, true},
    {"WindowMenu", "windowArray", 0, "", "", Kind::Plain, false},
    {"HelpMenu", "HelpHelp", kNone, "Tolvane Help", "Cmd+?", Kind::Plain, false},
    {"HelpMenu", "OfficialHelpDivider", kNone, "-", "", Kind::ApplicationMenu, true},
    {"HelpMenu", "HelpReleaseNotes", kNone, "Release Notes", "", Kind::Plain, false},
    {"HelpMenu", "HelpReportaBug", kNone, "Report a Bug...", "", Kind::Plain, false},
    {"HelpMenu", "UntitledSeparator0", kNone, "-", "", Kind::Plain, true},
    {"HelpMenu", "HelpAbout", kNone, "About Tolvane", "", Kind::ApplicationMenu, false},
    {"HelpMenu", "HelpDivider2", kNone, "-", "", Kind::Plain, false},
    {"HelpMenu", "HelpCheckForUpdates", kNone, "Check for Updates", "", Kind::ApplicationMenu, false},
    {"HelpMenu", "OfficialEndHelpDivider", kNone, "-", "", Kind::ApplicationMenu, false},
};

MenuBar& Bar()
{
    return *App()->MenuBar();
}

// Every item of a menu, submenus flattened, in menu order.
void Flatten(MenuItem& item, std::vector<MenuItem*>& out)
{
    for (int i = 0; i < item.Count(); ++i) {
        // An item goes in before its children, which gives the order that the table of expected
        // items uses. The recursion ends at items whose Count is 0.
        out.push_back(item.Item(i));
        Flatten(*item.Item(i), out);
    }
}

}  // namespace

TEST(MenuBar, MenusStandInOrderWithTheirCaptions)
{
    const char* names[] = {"FileMenu", "EditMenu", "ViewMenu", "WindowMenu", "HelpMenu"};
    const char* captions[] = {"&File", "&Edit", "&View", "&Window", "&Help"};
    // The loop indexes five titles, so a wrong count has to stop the test first.
    ASSERT_EQ(Bar().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Bar().Item(i)->Name, QString::fromLatin1(names[i]));
        EXPECT_EQ(Bar().Item(i)->Text(), QString::fromLatin1(captions[i]));
        EXPECT_TRUE(Bar().Item(i)->AutoEnable);
    }
}

TEST(MenuBar, EveryItemStandsInItsMenuInOrderWithItsSettings)
{
    // The table lists each menu's items in order; each menu must hold exactly those.
    for (int t = 0; t < Bar().Count(); ++t) {
        // The title itself is not in the flattened list; its own name and caption are checked in
        // the test above.
        MenuItem* title = Bar().Item(t);
        std::vector<MenuItem*> items;
        Flatten(*title, items);
        std::vector<const ItemCase*> expected;
        for (const ItemCase& c : kItems)
            if (title->Name == QLatin1String(c.menu))
                expected.push_back(&c);
        // Equal sizes are required before the loop, because it uses one index for both lists. A
        // missing or extra item ends the test here instead of shifting every later comparison.
        ASSERT_EQ(items.size(), expected.size()) << title->Name.toStdString();
        for (size_t i = 0; i < items.size(); ++i) {
            const ItemCase& c = *expected[i];
            SCOPED_TRACE(c.name);
            EXPECT_EQ(items[i]->Name, QString::fromLatin1(c.name));
            EXPECT_EQ(items[i]->Index, c.index);
            EXPECT_EQ(items[i]->Text(), QString::fromLatin1(c.caption));
            EXPECT_EQ(items[i]->KeyboardShortcut(), QString::fromLatin1(c.shortcut));
            EXPECT_EQ(items[i]->ItemKind(), c.kind);
            EXPECT_EQ(items[i]->AutoEnable, c.autoEnable);
        }
    }
}

// Flattening hides how deep an item lies, so the table cannot tell a submenu's item from one
// placed directly in the Edit menu. The parent is therefore checked here.
TEST(MenuBar, SpeechItemsLieInsideTheSpeechSubmenu)
{
    MenuItem* start = SpeechStartSpeaking();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->Parent(), nullptr);
    EXPECT_EQ(start->Parent()->Name, QStringLiteral("EditSpeech"));
    EXPECT_EQ(SpeechStopSpeaking()->Parent(), start->Parent());
}

TEST(MenuBar, AccessorsFindItemsOfEveryKindAndHiddenOnes)
{
    ASSERT_NE(HelpAbout(), nullptr);
    EXPECT_EQ(HelpAbout()->Text(), QStringLiteral("About Tolvane"));
    ASSERT_NE(HelpCheckForUpdates(), nullptr);
    ASSERT_NE(EditPreferences(), nullptr);
    EXPECT_EQ(EditPreferences()->KeyboardShortcut(), QStringLiteral("Cmd+,"));

    MenuItem* special = EditSpecialCharactersCarbon();
    ASSERT_NE(special, nullptr);
    // Hiding an item must not take it out of the lookup: the accessor has to return the same
    // object as before. It is shown again afterwards because the bar is shared.
    special->SetVisible(false);
    EXPECT_EQ(EditSpecialCharactersCarbon(), special);
    special->SetVisible(true);
}

TEST(MenuBar, DividersSharingANameAreToldApartByIndex)
{
    for (int index : {0, 1, 2})
        EXPECT_NE(Bar().FindItem(QStringLiteral("FileDivider"), index, true), nullptr) << index;
    // The indexes of FileDivider are 0 to 2, so 3 is the first that must give null and not some
    // other divider of that name.
    EXPECT_EQ(Bar().FindItem(QStringLiteral("FileDivider"), 3, true), nullptr);
    EXPECT_NE(Bar().FindItem(QStringLiteral("EditDivider"), 1, true), nullptr);
    EXPECT_EQ(Bar().FindItem(QStringLiteral("EditDivider"), 2, true), nullptr);
    // A lookup by name alone still finds a divider, though the test does not fix which of the two
    // it is.
    EXPECT_TRUE(Bar().FindItem(QStringLiteral("EditDivider"))->IsDivider());
}

TEST(MenuBar, TheOneBarIsSharedByEveryCaller)
{
    EXPECT_EQ(menuMain(), menuMain());
    EXPECT_EQ(static_cast<MenuBar*>(menuMain()), App()->MenuBar());
    // A change through one reference is seen through the other.
    FileNewGame()->SetText(QStringLiteral("New Game!"));
    EXPECT_EQ(menuMain()->FindItem(QStringLiteral("FileNewGame"))->Text(), QStringLiteral("New Game!"));
    // Puts the caption back; the table of expected items would no longer match if its test ran
    // after this one.
    FileNewGame()->SetText(QStringLiteral("New Game"));
}

TEST(MenuBar, WindowListCopiesGetFreshIndexesAndFollowTheTemplate)
{
    // The template holds index 0, so the first two copies get 1 and 2. The test that chooses
    // window items expects the same numbers, so closing the copies has to free them for use again.
    MenuItem* first = windowArray::Install();
    MenuItem* second = windowArray::Install();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Index, 1);
    EXPECT_EQ(second->Index, 2);
    EXPECT_EQ(windowArray(0)->Text(), QString());
    EXPECT_EQ(windowArray(1), first);
    EXPECT_EQ(windowArray(2), second);
    EXPECT_EQ(windowArray(7), nullptr);

    MenuItem* menu = windowArray(0)->Parent();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name, QStringLiteral("WindowMenu"));
    // Copies stand right after the template in the order they were installed: with the template at
    // position p, they are at p + 1 and p + 2.
    const int templatePosition = menu->PositionOf(windowArray(0));
    EXPECT_EQ(menu->PositionOf(first), templatePosition + 1);
    EXPECT_EQ(menu->PositionOf(second), templatePosition + 2);

    first->Close();
    second->Close();
    EXPECT_EQ(windowArray(1), nullptr);
    // The template is the last entry of the Window menu, so once both copies are gone the count is
    // its position plus one.
    EXPECT_EQ(menu->Count(), templatePosition + 1);
}

TEST(MenuBar, ShortcutsUseTheControlKeyForCommand)
{
    // The comma is an awkward key for shortcut text, since Qt also uses it to separate the chords
    // of a sequence. The result must be the single chord Ctrl and comma.
    EXPECT_EQ(QKeySequence(MenuItem::QtShortcutText(QStringLiteral("Cmd+,"))), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(Bar().FindItem(QStringLiteral("FileQuit"))->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(HelpHelp()->Action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+?")));
}

TEST(MenuBar, EnablingPassStartsFromAutoEnableAndTheApplicationEnablesItsItems)
{
    // Both items are first set to the opposite of what the pass should leave, so a pass that did
    // nothing would fail.
    FileNewGame()->SetEnabled(true);
    MenuItem* quit = Bar().FindItem(QStringLiteral("FileQuit"));
    quit->SetEnabled(false);
    Bar().RunEnablingPass();
    EXPECT_FALSE(FileNewGame()->Enabled());
    EXPECT_TRUE(quit->Enabled());
    // These two have autoEnable false in the table and still end up enabled, so the application
    // must have enabled them during the pass. HelpDivider2 also has false, but it stays disabled.
    EXPECT_TRUE(FileLevelEditor()->Enabled());
    EXPECT_TRUE(EditPreferences()->Enabled());
    EXPECT_FALSE(Bar().FindItem(QStringLiteral("HelpDivider2"))->Enabled());
}

namespace {

// Binds a recording handler to an item name for one test and puts the program's own back.
class RecordingHandler {
public:
    // The bound function keeps a pointer to this object, so the object must stay where it is,
    // uncopied and unmoved, for as long as the binding lasts.
    explicit RecordingHandler(const QString& name)
    {
        App()->AddMenuHandler(name, [this](int index) {
            indexes.push_back(index);
            return true;
        });
    }
    // A destructor's body runs before the members are destroyed, so the program's handlers are
    // back in place while indexes still exists.
    ~RecordingHandler() { ProgramEntry::ApplicationAddMenuHandlers(*App()); }
    std::vector<int> indexes;
};

}  // namespace

TEST(MenuBar, ChoosingAWindowListItemPassesItsIndex)
{
    RecordingHandler handler(QStringLiteral("windowArray"));
    MenuItem* first = windowArray::Install();
    MenuItem* second = windowArray::Install();
    // The second copy is chosen first, so the expected list 2, 1 shows that each call carries the
    // item's own index and not a running count.
    second->Action()->trigger();
    first->Action()->trigger();
    EXPECT_EQ(handler.indexes, (std::vector<int>{2, 1}));
    first->Close();
    second->Close();
}

TEST(MenuBar, OtherBoundItemsPassNoIndex)
{
    RecordingHandler handler(QStringLiteral("HelpAbout"));
    // HelpAbout has autoEnable false, so the test enables it itself and does not depend on what
    // earlier tests or passes left behind.
    HelpAbout()->SetEnabled(true);
    HelpAbout()->Action()->trigger();
    EXPECT_EQ(handler.indexes, (std::vector<int>{MenuItem::kNoIndex}));
}

TEST(MenuBar, WindowsShowTheBarsMenusAndItsShortcutsAct)
{
    // Declared before the window, so the window is destroyed first and the recorder stays bound
    // for as long as the window can pass on a shortcut.
    RecordingHandler handler(QStringLiteral("EditPreferences"));
    QMainWindow window;
    window.setMenuBar(Bar().CreateWidget(&window));
    window.show();
    // Without a window manager only the program itself activates its windows.
    window.activateWindow();
    // The key press below acts as a shortcut only in an active window, so going on without
    // activation would blame the menu for a focus problem.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    const QList<QAction*> fileItems = menus[0]->menu()->actions();
    // Five commands and three dividers make the eight actions.
    ASSERT_EQ(fileItems.size(), 8);
    // The window shows the item's own action, not a copy, so a change of text or enabled state on
    // the item reaches the window as well.
    EXPECT_EQ(fileItems[0], FileNewGame()->Action());
    EXPECT_TRUE(fileItems[1]->isSeparator());

    // Preferences starts disabled; the pass that runs before a shortcut acts enables it.
    EditPreferences()->SetEnabled(false);
    // Ctrl and comma is the Qt form of the item's Cmd+, shortcut. The call recorded below proves
    // both that the key was matched and that the item was enabled in time.
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(handler.indexes.size(), 1u);
}
