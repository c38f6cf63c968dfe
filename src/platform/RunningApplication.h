#pragma once

class MenuBar;
class QString;
class RuntimeException;

// What the lower parts of the program need of the running application object, which sits
// above them all: its menu bar, whether it is quitting, quitting, raising its windows, the
// path of an exception nothing caught, and its version. The program's wiring installs the
// application object (PlatformServices::Application) once it exists and removes it when it
// goes; until then Current() is nullptr.
class RunningApplication {
public:
    virtual ~RunningApplication() = default;

    virtual class MenuBar* CurrentMenuBar() const = 0;
    virtual bool IsQuitting() const = 0;
    virtual void QuitProgram() = 0;
    // Asks the open windows whether the program may quit (one with unsaved work asks the user);
    // true when one of them keeps it running.
    virtual bool QuitRefused() { return false; }
    virtual void BringAllWindowsToFront() = 0;
    // Reports the error and ends the process.
    [[noreturn]] virtual void EndWithEscapedException(const RuntimeException& error) = 0;
    virtual QString VersionText() const = 0;

    static RunningApplication* Current();
};
