/*
 * Finds menu items by name in the current application's menu bar. Every accessor searches the tree
 * anew at each call and keeps no pointer, so the result follows the bar in use at that moment.
 * Without a running application or a bar the answer is nullptr, which callers must expect.
 */
#include "platform/MenuItems.h"

#include "platform/MenuBar.h"
#include "platform/RunningApplication.h"

namespace {

MenuBar* CurrentBar()
{
    RunningApplication* app = RunningApplication::Current();
    return app ? app->CurrentMenuBar() : nullptr;
}

MenuItem* Named(const char* name)
{
    MenuBar* bar = CurrentBar();
    return bar ? bar->FindItem(QString::fromLatin1(name)) : nullptr;
}

// The cast checks the item's real type: an item of the right name but built as another kind gives
// nullptr.
template <typename Kind>
Kind* NamedOfKind(const char* name)
{
    return dynamic_cast<Kind*>(Named(name));
}

}  // namespace

MenuItem* FileNewGame() { return Named("FileNewGame"); }
MenuItem* FileLoadAlternativeLevels() { return Named("FileLoadAlternativeLevels"); }
MenuItem* FileLevelEditor() { return Named("FileLevelEditor"); }
MenuItem* FileClose() { return Named("FileClose"); }
MenuItem* EditUndo() { return Named("EditUndo"); }
MenuItem* EditCut() { return Named("EditCut"); }
MenuItem* EditCopy() { return Named("EditCopy"); }
MenuItem* EditPaste() { return Named("EditPaste"); }
MenuItem* EditClear() { return Named("EditClear"); }
MenuItem* EditSelectAll() { return Named("EditSelectAll"); }
MenuItem* SpeechStartSpeaking() { return Named("SpeechStartSpeaking"); }
MenuItem* SpeechStopSpeaking() { return Named("SpeechStopSpeaking"); }
MenuItem* EditSpecialCharactersCarbon() { return Named("EditSpecialCharactersCarbon"); }
PrefsMenuItem* EditPreferences() { return NamedOfKind<PrefsMenuItem>("EditPreferences"); }
MenuItem* ViewHideShowToolbar() { return Named("ViewHideShowToolbar"); }
MenuItem* ViewCustomizeToolbar() { return Named("ViewCustomizeToolbar"); }
MenuItem* WindowMinimize() { return Named("WindowMinimize"); }
MenuItem* WindowZoom() { return Named("WindowZoom"); }
MenuItem* WindowBringAlltoFront() { return Named("WindowBringAlltoFront"); }
MenuItem* HelpHelp() { return Named("HelpHelp"); }
MenuItem* HelpReleaseNotes() { return Named("HelpReleaseNotes"); }
MenuItem* HelpReportaBug() { return Named("HelpReportaBug"); }
AppleMenuItem* HelpAbout() { return NamedOfKind<AppleMenuItem>("HelpAbout"); }
AppleMenuItem* HelpCheckForUpdates() { return NamedOfKind<AppleMenuItem>("HelpCheckForUpdates"); }

// Every window-list item shares one name, so the index must match too; a number no item carries
// gives nullptr.
MenuItem* windowArray(int index)
{
    MenuBar* bar = CurrentBar();
    return bar ? bar->FindItem(QStringLiteral("windowArray"), index, true) : nullptr;
}

windowArray::windowArray()
{
    Name = QStringLiteral("windowArray");
    // Each enabling pass starts this item disabled, so it can be chosen only if the enabling
    // handler turns it on.
    AutoEnable = false;
    // Only a starting value: InstallCopy replaces it with one above the highest index in the list.
    Index = 0;
    SetText(QString());
    SetKeyboardShortcut(QString());
}

class windowArray* windowArray::Install()
{
    MenuBar* bar = CurrentBar();
    if (!bar)
        return nullptr;
    // InstallCopy hands back the very object it was given, or nullptr, so the static cast holds.
    // The bar owns the item from here on.
    return static_cast<class windowArray*>(bar->InstallCopy(std::make_unique<class windowArray>()));
}
