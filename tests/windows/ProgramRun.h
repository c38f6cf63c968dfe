#pragma once

#include "support/PrivateDisplay.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// One run of the program with its own home folders (preferences, runtime folder, temporary
// folder), on the display. A second launch shares its environment, as a second launch by the
// same user on the same display does.
class ProgramRun {
public:
    ProgramRun(const PrivateDisplay& display, const TempDir& home, ProgramStart start = ProgramStart::Returning);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The program that Start runs, when not the build's own (a copy in a bundle of the test's).
    void UseExecutable(const QString& path) { executable_ = path; }
    // Sets a variable of the program's environment (an empty value removes it), for the
    // launches that follow.
    void SetEnvironment(const QString& name, const QString& value);
    bool Start(const QStringList& arguments = {});
    // Whether it still runs; gathers what it wrote to standard error meanwhile.
    bool Running();
    const QString& Errors();
    // Waits for the program to end; true when it ended by itself with exit code 0.
    bool EndsCleanly(int milliseconds);
    // The process of the running program.
    qint64 Pid() const { return process_.processId(); }
    // The exit code of a program that has ended.
    int ExitCode() const { return process_.exitCode(); }
    // Starts the program once more with the arguments, as the desktop does when a file is
    // opened while it runs, and waits for that second process to end; its exit code.
    std::optional<int> LaunchAgain(const QStringList& arguments);

    // The high-score table in the preference file: each entry's name and score.
    struct StoredScore {
        QString name;
        qint64 score = 0;
    };
    QList<StoredScore> StoredHighScores() const;

private:
    QString home_;
    QString executable_ = QStringLiteral(TOLVANE_BINARY_DIR "/bin/tolvane");
    QProcessEnvironment env_;
    QProcess process_;
    QString errors_;
};
