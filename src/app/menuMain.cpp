/*
 * Builds the menu bar from tables: each UntitledN method passes BuildMenu a title and a list of
 * rows, and MakeItem turns each row into an item of the class its kind asks for. The constructor
 * runs the five builders in turn, and the accessor at the end makes the bar once and hands out the
 * same pointer. Names are the keys for later lookups, so renaming a row also means changing the
 * code that looks it up.
 */
#include "app/menuMain.h"

#include "platform/MenuItemKinds.h"

#include <initializer_list>

namespace {

using Kind = MenuItem::Kind;

// One row of a menu table. Its texts are read as Latin-1, so characters outside that set cannot be
// written here directly.
struct Entry {
    const char* name;
    int index;  // MenuItem::kNoIndex when the name is not shared
    const char* caption;
    const char* shortcut;
    Kind kind;
    // Also decides the starting state: MakeItem passes it to SetEnabled, so a row with false
    // begins disabled.
    bool autoEnable;
};

constexpr int kNone = MenuItem::kNoIndex;

std::unique_ptr<MenuItem> MakeItem(const Entry& entry)
{
    std::unique_ptr<MenuItem> item;
    // A kind added to the enum needs a case here: without one the item stays null and the lines
    // below dereference it.
    switch (entry.kind) {
    case Kind::Quit: item = std::make_unique<QuitMenuItem>(); break;
    case Kind::Prefs: item = std::make_unique<PrefsMenuItem>(); break;
    case Kind::ApplicationMenu: item = std::make_unique<AppleMenuItem>(); break;
    case Kind::Plain: item = std::make_unique<MenuItem>(); break;
    }
    item->Name = QString::fromLatin1(entry.name);
    item->AutoEnable = entry.autoEnable;
    item->Index = entry.index;
    item->SetText(QString::fromLatin1(entry.caption));
    item->SetKeyboardShortcut(QString::fromLatin1(entry.shortcut));
    item->SetEnabled(entry.autoEnable);
    return item;
}

void BuildMenu(MenuBar& bar, const char* titleName, const char* titleCaption,
               std::initializer_list<Entry> entries)
{
    bar.Append(MakeItem({titleName, kNone, titleCaption, "", Kind::Plain, true}));
    // Append has taken over the title item, so it is fetched again by name; the rows then go under
    // it in table order.
    MenuItem* title = bar.Child(QString::fromLatin1(titleName));
    for (const Entry& entry : entries)
        title->Append(MakeItem(entry));
}

}  // namespace

menuMain::menuMain()
{
    // The call order is the order in which the menus are appended: File, Edit, View, Window, Help.
    Untitled0();
    Untitled1();
    Untitled3();
    Untitled4();
    Untitled5();
}

void menuMain::Untitled0()
{
    // The three dividers share one name and are told apart by the indexes 0, 1 and 2. Quit is the
    // only command in this table that starts enabled.
    BuildMenu(*this, "FileMenu", "&File", {
        {"FileNewGame", kNone, "New Game", "Cmd+N", Kind::Plain, false},
        {"FileDivider", 0, "-", "", Kind::Plain, true},
        {"FileLoadAlternativeLevels", kNone, "Load Alternative Levels", "Cmd+O", Kind::Plain, false},
        {"FileLevelEditor", kNone, "Level Editor", "", Kind::Plain, false},
        {"FileDivider", 1, "-", "", Kind::Plain, true},
        {"FileClose", kNone, "&Close", "Cmd+W", Kind::Plain, false},
        {"FileDivider", 2, "-", "", Kind::Plain, true},
        {"FileQuit", kNone, "Quit", "Cmd+Q", Kind::Quit, true},
    });
}

void menuMain::Untitled1()
{
    // The text items start every enabling pass disabled: only a focused text control that can do
    // what they say enables them.
    BuildMenu(*this, "EditMenu", "&Edit", {
        {"EditUndo", kNone, "&Undo", "Cmd+Z", Kind::Plain, false},
        {"EditDivider", 0, "-", "", Kind::Plain, true},
        {"EditCut", kNone, "Cu&t", "Cmd+X", Kind::Plain, false},
        {"EditCopy", kNone, "&Copy", "Cmd+C", Kind::Plain, false},
        {"EditPaste", kNone, "&Paste", "Cmd+V", Kind::Plain, false},
        {"EditClear", kNone, "&Delete", "", Kind::Plain, false},
        {"EditSelectAll", kNone, "Select &All", "Cmd+A", Kind::Plain, false},
        {"UntitledSeparator", kNone, "-", "", Kind::Plain, true},
        {"EditSpeech", kNone, "Speech", "", Kind::Plain, true},
        {"EditDivider", 1, "-", "", Kind::Plain, true},
        {"EditSpecialCharactersCarbon", kNone, "Special Characters...", "", Kind::Plain, false},
        {"EditPreferences", kNone, "Preferences...", "Cmd+,", Kind::Prefs, false},
    });
    // BuildMenu makes a single level, so the Speech submenu is filled here, once the Edit menu
    // exists. Both names must match those in the call above, since the results are dereferenced
    // directly.
    MenuItem* speech = Child(QStringLiteral("EditMenu"))->Find(QStringLiteral("EditSpeech"));
    speech->Append(MakeItem({"SpeechStartSpeaking", kNone, "Start Speaking", "", Kind::Plain, false}));
    speech->Append(MakeItem({"SpeechStopSpeaking", kNone, "Stop Speaking", "", Kind::Plain, false}));
}

void menuMain::Untitled3()
{
    BuildMenu(*this, "ViewMenu", "&View", {
        {"ViewHideShowToolbar", kNone, "Show Toolbar", "Cmd+|", Kind::Plain, false},
        {"ViewCustomizeToolbar", kNone, "Customize Toolbar...", "", Kind::Plain, false},
    });
}

void menuMain::Untitled4()
{
    // The dividers carry a number in their names and so need no index, while windowArray has index
    // 0 and starts disabled with an empty caption.
    BuildMenu(*this, "WindowMenu", "&Window", {
        {"WindowMinimize", kNone, "Mi&nimize", "Cmd+M", Kind::Plain, false},
        {"WindowZoom", kNone, "Zoom", "", Kind::Plain, false},
        {"WindowDivider1", kNone, "-", "", Kind::Plain, true},
        {"WindowBringAlltoFront", kNone, "Bring All to Front", "", Kind::Plain, false},
        {"WindowDivider2", kNone, "-", "", Kind::Plain, true},
        {"windowArray", 0, "", "", Kind::Plain, false},
    });
}

void menuMain::Untitled5()
{
    // HelpDivider2 and OfficialEndHelpDivider pass false, unlike the other dividers, and so start
    // disabled. Rows of kind ApplicationMenu become AppleMenuItem objects but are appended to Help
    // like the rest.
    BuildMenu(*this, "HelpMenu", "&Help", {
        {"HelpHelp", kNone, "Tolvane Help", "Cmd+?", Kind::Plain, false},
        {"OfficialHelpDivider", kNone, "-", "", Kind::ApplicationMenu, true},
        {"HelpReleaseNotes", kNone, "Release Notes", "", Kind::Plain, false},
        {"HelpReportaBug", kNone, "Report a Bug...", "", Kind::Plain, false},
        {"UntitledSeparator0", kNone, "-", "", Kind::Plain, true},
        {"HelpAbout", kNone, "About Tolvane", "", Kind::ApplicationMenu, false},
        {"HelpDivider2", kNone, "-", "", Kind::Plain, false},
        {"HelpCheckForUpdates", kNone, "Check for Updates", "", Kind::ApplicationMenu, false},
        {"OfficialEndHelpDivider", kNone, "-", "", Kind::ApplicationMenu, false},
    });
}

// The constructor and the methods it runs must not call this function: entering the initialisation
// of the static again while it is running is undefined behaviour.
class menuMain* menuMain()
{
    // Created on first use, as the application object is made; kept for the whole run.
    static class menuMain* instance = new class menuMain;
    return instance;
}
