#pragma once

#include <QObject>

// The title music as the windows share it: the switch that the preferences window shows
// ("MusicEnabled") and the game's requests for a fresh piece. The title window plays the music
// and follows the signals; the preferences windows follow the switch. Without a title window
// both change nothing but the stored switch.
class TitleMusic : public QObject {
    Q_OBJECT
public:
    // The one title music the whole program shares.
    static TitleMusic& Shared();

    bool Enabled() const;
    // Stores the switch, then tells the windows: on starts a piece afresh, off stops the music.
    void SetEnabled(bool on);
    // Asks for the music to start afresh with a piece picked at random (when it is on).
    void Restart();

Q_SIGNALS:
    void Switched(bool on);
    void RestartAsked();

private:
    TitleMusic() = default;
};
