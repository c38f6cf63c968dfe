#pragma once

#include "platform/MenuItemKinds.h"

// Accessors of the menu bar's named items: each finds the item of its name anywhere in the
// application's menu bar (every menu and submenu, shown or hidden), or gives nullptr.
MenuItem* FileNewGame();
MenuItem* FileLoadAlternativeLevels();
MenuItem* FileLevelEditor();
MenuItem* FileClose();
MenuItem* EditUndo();
MenuItem* EditCut();
MenuItem* EditCopy();
MenuItem* EditPaste();
MenuItem* EditClear();
MenuItem* EditSelectAll();
MenuItem* SpeechStartSpeaking();
MenuItem* SpeechStopSpeaking();
MenuItem* EditSpecialCharactersCarbon();
PrefsMenuItem* EditPreferences();
MenuItem* ViewHideShowToolbar();
MenuItem* ViewCustomizeToolbar();
MenuItem* WindowMinimize();
MenuItem* WindowZoom();
MenuItem* WindowBringAlltoFront();
MenuItem* HelpHelp();
MenuItem* HelpReleaseNotes();
MenuItem* HelpReportaBug();
AppleMenuItem* HelpAbout();
AppleMenuItem* HelpCheckForUpdates();

// The window list's item of that index; index 0 is the list's hidden template.
MenuItem* windowArray(int index);

// A window-list item: made by the Window menu for each listed window. The type is spelt
// "class windowArray" because the accessor above bears its name.
class windowArray : public MenuItem {
public:
    windowArray();
    // Creates an item and installs it in the application's menu bar, which owns it; Close()
    // takes it out again. nullptr when the bar has no window list.
    static class windowArray* Install();
};
