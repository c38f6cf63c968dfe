#include "common/TitleMusic.h"

#include "common/CorePreferences.h"

namespace {

const QString kEnabledKey = QStringLiteral("MusicEnabled");

}  // namespace

TitleMusic& TitleMusic::Shared()
{
    static TitleMusic music;
    return music;
}

bool TitleMusic::Enabled() const
{
    return CorePreferences::GetPrefsBoolValue(kEnabledKey);
}

void TitleMusic::SetEnabled(bool on)
{
    // Stored first: the title window reads it when it starts the music again.
    CorePreferences::SetPrefsValue(kEnabledKey, on, false);
    Q_EMIT Switched(on);
}

void TitleMusic::Restart()
{
    Q_EMIT RestartAsked();
}
