#pragma once

#include "app/Wiring.h"

#include <QStringList>

class App;

// The process entry: creates the application object, wires the program together, makes its
// file types, menu bar and menu handlers, then runs the event loop, whose first work is the
// Open event and then the documents named on the command line.
namespace ProgramEntry {

// speech: the system's text-to-speech engine, which only the program itself links.
int Main(int argc, char** argv, Wiring::SpeechEngine speech);

// The application's own set-up before the event loop: file types, the menu bar, the menu
// handlers.
void Prepare(class App& app);
void InitFileTypes();
void NewAppInstance(class App& app);
void ApplicationAddMenuHandlers(class App& app);

// The desktop's request to end the program (a termination signal at logout, shutdown or from
// the task manager) takes the road of the Quit menu item, so the preferences are saved.
void QuitOnTerminationRequest(class App& app);

// What a later launch of the program does in the running one: the front window is restored
// when minimised, every window is raised, and the front one (a modal one first) activated.
void BringFrontWindowForward();

// The document paths among the program's arguments, made absolute.
QStringList DocumentArguments(const QStringList& arguments);

}  // namespace ProgramEntry
