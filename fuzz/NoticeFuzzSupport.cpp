// The web-notice fuzz build holds the answer lists without the preference store: what they call
// of it is answered here, from nothing stored.
#include "common/CorePreferences.h"

namespace CorePreferences {

QString GetPrefsStrValue(const QString&)
{
    return QString();
}

void SetPrefsValue(const QString&, const QString&) {}

}  // namespace CorePreferences
