// The web-notice fuzz build holds the answer lists without the preference store: what they call
// of it is answered here, from nothing stored.
#include "common/Preference.h"

QString PreferenceType<QString>::Read(const QString&)
{
    return QString();
}

void PreferenceType<QString>::Write(const QString&, const QString&) {}
