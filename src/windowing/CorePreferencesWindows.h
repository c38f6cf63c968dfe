#pragma once

#include "common/Preference.h"

#include <QString>

class WindowZRQ;

// The preference store's saved-window record for one of the program's windows, with its
// toolbar's size and display mode (the store itself sits below the windows).
namespace CorePreferences {

void SetPrefsValue(const QString& key, const WindowZRQ* window, bool toolbarVisible, int lastPanel);
void SetPrefsValue(const Preference<WindowPrefs>& record, const WindowZRQ* window, bool toolbarVisible, int lastPanel);

}  // namespace CorePreferences
