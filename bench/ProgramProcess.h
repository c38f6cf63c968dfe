#pragma once
// The real program (bin/tolvane of the build tree) as a process of its own on an X display, with
// its own home folders: the preference store says the first-run setup is done, so it starts as
// on every later start. Used by the benchmarks that measure the program itself rather than a
// driver that links its code.
#include "support/TempDir.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

class ProgramProcess {
public:
    // display: the X display name (":12"); executable: the program to run.
    ProgramProcess(const QString& display, const QString& executable);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts the program with the arguments (execve at once, nothing between the call and the
    // exec but the fork); false when it could not be started.
    bool Start(const QStringList& arguments = {});
    pid_t Pid() const { return pid_; }
    bool Running();
    // Ends it (SIGKILL) and waits for it.
    void Stop();

    // The peak resident set of the process so far (VmHWM in /proc/<pid>/status), in MB; a
    // negative value when it cannot be read.
    double PeakResidentMb() const;

    // The home folder the program runs with.
    const TempDir& Home() const { return home_; }

    // The build tree's bin folder (where the benchmark programs and the program itself are).
    static QString BinFolder();

private:
    TempDir home_;
    QStringList environment_;
    QString executable_;
    pid_t pid_ = -1;
};
