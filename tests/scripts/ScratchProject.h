#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A copy of the program's scripts in a small CMake project of its own: a game (`tolvane`, which
// prints "the game runs, version N" and ends) and a test program (`other`) with one CTest test.
// The scripts' package check, package installer and test display are stand-ins on the PATH, so
// a run touches neither the system's packages nor a display, and tells how far it came.
class ScratchProject {
public:
    struct Run {
        int status = -1;
        QString output;  // standard output and standard error, interleaved
    };

    ScratchProject();

    bool Ready() const { return ready_; }
    // The game's source: `version` in its message, or a line that does not compile when `compiles`
    // is false.
    void WriteGame(int version, bool compiles = true);
    void WriteTestProgram(bool compiles);
    // Runs scripts/<name> of the copy from a folder elsewhere.
    Run RunScript(const QString& name);

private:
    void Write(const QString& relative, const QByteArray& text);

    QTemporaryDir dir_;
    QProcessEnvironment environment_;
    bool ready_ = false;
};

// The text a line that does not compile shows in the compiler's message.
inline constexpr const char* kCompileErrorText = "deliberately broken source";
// What the stand-in test display prints when a script reaches the test run.
inline constexpr const char* kTestRunText = "the tests run";
