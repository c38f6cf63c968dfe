/*
 * Reaches the software-update pane through the preferences windows that WindowList reports at the
 * moment of the call, so no pane pointer is kept here.
 */
#include "update/UpdatePanes.h"

#include "dialogs/PreferencesWindow.h"
#include "platform/WindowList.h"

namespace UpdatePanes {

void ForEach(const std::function<void(SoftwareUpdatePane& pane)>& change)
{
    for (PreferencesWindow* preferences : WindowList::OpenWindowsOf<PreferencesWindow>())
        change(preferences->ccSoftwareUpdate1());
}

SoftwareUpdatePane* First()
{
    PreferencesWindow* preferences = WindowList::FirstOpenOf<PreferencesWindow>();
    return preferences ? &preferences->ccSoftwareUpdate1() : nullptr;
}

}  // namespace UpdatePanes
