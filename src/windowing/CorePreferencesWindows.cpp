/*
 * Turns a live window's geometry, minimized state and toolbar settings into a window record stored
 * under a preference key; the overload that takes a preference only supplies its key.
 */
#include "windowing/CorePreferencesWindows.h"

#include "common/CorePreferences.h"
#include "platform/RuntimeException.h"
#include "windowing/WindowZRQ.h"

namespace CorePreferences {

void SetPrefsValue(const QString& key, const WindowZRQ* window, bool toolbarVisible, int lastPanel)
{
    // Tested before the window is read below: a null window throws and nothing is stored.
    if (!window)
        throw NilObjectException(QStringLiteral("A window record was stored for a nil window."));
    SetPrefsDictionaryValue(key, WindowRecord(window->geometry(), window->IsMinimizedZRQ(), window->ToolbarViewSizeZRQ(),
                                              window->ToolbarViewModeZRQ(), toolbarVisible, lastPanel));
}

void SetPrefsValue(const Preference<WindowPrefs>& record, const WindowZRQ* window, bool toolbarVisible, int lastPanel)
{
    SetPrefsValue(record.Key(), window, toolbarVisible, lastPanel);
}

}  // namespace CorePreferences
