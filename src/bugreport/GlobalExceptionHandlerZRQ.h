#pragma once

// The handler of native exceptions: a C++ exception that is not one of the program's own
// RuntimeExceptions and that nothing caught (one that escapes into Qt's event dispatch, or one
// that reaches std::terminate). GotException reports it as a crash ("C++ exception") and ends
// the process with exit code 1 (HandleCrash decides where the report goes).
// The one instance is made by BugReporter::Initialize and lives until the process ends; making
// it installs the std::terminate handler and the fatal-signal handlers.
class GlobalExceptionHandlerZRQ {
public:
    GlobalExceptionHandlerZRQ();
    GlobalExceptionHandlerZRQ(const GlobalExceptionHandlerZRQ&) = delete;
    GlobalExceptionHandlerZRQ& operator=(const GlobalExceptionHandlerZRQ&) = delete;

    // The one instance, nullptr before BugReporter::Initialize made it.
    static GlobalExceptionHandlerZRQ* Instance();
    // How many instances were ever made in this process (one at most).
    static int InstancesMade();

    [[noreturn]] void GotException();

protected:
    virtual void Event_GotException();
};

// Ends the process at once with the given exit code, after flushing the standard streams.
[[noreturn]] void ExitMBS(int code);
