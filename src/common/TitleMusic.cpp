#include "common/TitleMusic.h"

#include "common/Prefs.h"

TitleMusic& TitleMusic::Shared()
{
    static TitleMusic music;
    return music;
}

bool TitleMusic::Enabled() const
{
    return Prefs::MusicEnabled.Read();
}

void TitleMusic::SetEnabled(bool on)
{
    // Stored first: the title window reads it when it starts the music again.
    Prefs::MusicEnabled.Write(on);
    Q_EMIT Switched(on);
}

void TitleMusic::Restart()
{
    Q_EMIT RestartAsked();
}
