#pragma once

#include <QString>
#include <functional>

class App;

// Where the program is wired together. Each layer declares what it needs from the layers above
// it and from the system as one set of services (a ...Services struct in its own folder); this
// is the one place that installs them, in the order of the layers, from the bottom up:
//   PlatformServices   the application object, menu commands, clock, messages, browser, log, sound
//   GlServices         the OpenGL interface
//   CommonServices     the message windows, the preparation for the end, the system's version
//   WindowingServices  the screens and the menu bar
//   ControlServices    speech
//   FileServices       the open and save panels, bookmarks
//   SpriteServices     the mouse and key states the frame clock polls
//   GameServices       the high-score entry
//   WindowServices     the preferences window, the start of an update check
//   ReportServices     the report windows, the report's sending, the system profile, the machine
//   AppServices        the game window of a document, the machine start-up checks
namespace Wiring {

// The system's text-to-speech engine, which only the program links (its main hands it over).
using SpeechEngine = std::function<void(const QString& text, bool interrupt)>;

// Everything the program runs with: the system's own services, the application object's and
// the windows'. Run once, before the event loop.
void Install(class App& app, SpeechEngine speech);

// The application object's services: what every layer reaches of it (the object itself, the
// dispatch of menu commands, the message windows, the preparation for the end) and the
// preference store's local part. Every process with an application object installs them: the
// program, and each test program in its main.
void InstallApplicationServices(class App& app);

// The windows' services: what the layers below ask of the windows above them (the high-score
// entry, the preferences window, the update check, the report windows and the report's sending,
// the game window of a document). Tests that play the program's windows
// install them too.
void InstallWindowServices();

// The application object is going: nothing below reaches it any more.
void RemoveApplication();

// Every set back to what a test program starts with: the application object's services, and
// every other member the system's own, or none.
void ResetForTests();

}  // namespace Wiring
