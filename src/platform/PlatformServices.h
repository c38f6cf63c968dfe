#pragma once

#include <QString>
#include <functional>

class Clock;
class MenuItem;
class MessagePresenter;
class RunningApplication;
class Sound;

// What the layers use of the application object above them all and of the system below them.
// The program's wiring (app/Wiring) installs the set; tests install members of their own for a
// while. An empty member (nullptr, an empty function) is the system's own, or none.
struct PlatformServices {
    // The application object: its menu bar, quitting, its version (nullptr: none runs).
    RunningApplication* Application = nullptr;
    // What runs when any menu item is chosen (empty: nothing).
    std::function<void(MenuItem& item)> MenuCommand;

    // The clock that code timing things asks (nullptr: the steady clock).
    Clock* ProgramClock = nullptr;
    // Where messages to the user go first (nullptr: the program's own message windows).
    MessagePresenter* Messages = nullptr;
    // Opens an address (empty: the user's browser).
    std::function<bool(const QString& url)> OpenUrl;
    // Also receives every line of the system log (empty: syslog and standard error only).
    std::function<void(const QString& line)> LogSink;
    // Whether log lines also go to standard error.
    bool LogToStandardError = true;
    // Plays a sound effect in place of the audio output (empty: the audio output).
    std::function<void(const Sound& sound)> PlaySound;
    // The release file that names the running system and its version (empty: the system's own,
    // /etc/os-release or else /usr/lib/os-release).
    QString SystemReleaseFile;

    static void Install(const PlatformServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static PlatformServices Installed();

    // The members that code reads all the time, on any thread, without copying the set.
    static RunningApplication* InstalledApplication();
    static Clock* InstalledClock();
    static MessagePresenter* InstalledMessages();
};
