/*
 * Connects the typed preference templates to CorePreferences: each specialisation hands its key to
 * the getter or setter for its value type, so the type of a Preference settles at compile time how
 * it is stored. Nothing is cached here.
 */
#include "common/Preference.h"

#include "common/CorePreferences.h"

bool PreferenceType<bool>::Read(const QString& key)
{
    return CorePreferences::GetPrefsBoolValue(key);
}

void PreferenceType<bool>::Write(const QString& key, bool value)
{
    CorePreferences::SetPrefsValue(key, value, false);
}

double PreferenceType<double>::Read(const QString& key)
{
    return CorePreferences::GetPrefsNumberValue(key);
}

void PreferenceType<double>::Write(const QString& key, double value)
{
    CorePreferences::SetPrefsValue(key, value, false);
}

QString PreferenceType<QString>::Read(const QString& key)
{
    return CorePreferences::GetPrefsStrValue(key);
}

void PreferenceType<QString>::Write(const QString& key, const QString& value)
{
    CorePreferences::SetPrefsValue(key, value);
}

// A port typed as "8080" is stored as that text by Write below and comes back from here as the
// number 8080.
double PreferenceType<NumberText>::Read(const QString& key)
{
    return CorePreferences::GetPrefsNumberValue(key);
}

void PreferenceType<NumberText>::Write(const QString& key, const QString& value)
{
    CorePreferences::SetPrefsValue(key, value);
}

WindowPrefs PreferenceType<WindowPrefs>::Read(const QString& key)
{
    return CorePreferences::GetPrefsWindowValue(key);
}

// Takes the record's dictionary, so a caller converts its window record first; Read gives a
// WindowPrefs.
void PreferenceType<WindowPrefs>::Write(const QString& key, const QVariantMap& value)
{
    CorePreferences::SetPrefsDictionaryValue(key, value);
}

QList<QVariantMap> PreferenceType<QList<QVariantMap>>::Read(const QString& key)
{
    return CorePreferences::GetPrefsDictionariesValue(key);
}

void PreferenceType<QList<QVariantMap>>::Write(const QString& key, const QList<QVariantMap>& value)
{
    CorePreferences::SetPrefsDictionariesValue(key, value);
}

namespace PreferenceStore {

void RegisterDefault(const QString& key, const QVariant& value)
{
    CorePreferences::SetPrefsDefaultValue(key, value);
}

// Goes past the typed getters, so a port saved as text is given as text.
PropertyListValue Stored(const QString& key)
{
    return CorePreferences::GetPrefsStoredValue(key);
}

}  // namespace PreferenceStore
