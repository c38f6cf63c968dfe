#include "update/UpdatePanes.h"

#include "dialogs/PreferencesWindow.h"
#include "platform/WindowList.h"

namespace UpdatePanes {

void ForEach(const std::function<void(SoftwareUpdatePane& pane)>& change)
{
    for (QWidget* window : WindowList::OpenWindows()) {
        if (auto* preferences = dynamic_cast<PreferencesWindow*>(window))
            change(preferences->ccSoftwareUpdate1());
    }
}

SoftwareUpdatePane* First()
{
    for (QWidget* window : WindowList::OpenWindows()) {
        if (auto* preferences = dynamic_cast<PreferencesWindow*>(window))
            return &preferences->ccSoftwareUpdate1();
    }
    return nullptr;
}

}  // namespace UpdatePanes
