#pragma once

#include "platform/AtomicFile.h"

#include <filesystem>

// The crash report of a crash that cannot show its window (a fatal signal, or an exception that
// ends a thread other than the main one): it is written to the folder of crash reports, where
// the next start finds it and offers it. Writing must work inside a signal handler, so every
// path and text is prepared beforehand (Prepare) and Write uses only async-signal-safe calls.
//
// The report goes to ".tolvane-<pid>.crash.tmp" first and is renamed to
// "Tolvane_<seconds>_<pid>.crash" only once all of it is on the disk: a full disk or a kill in
// the middle leaves no half report behind under the name the next start looks for.
namespace CrashReportFile {

// Prepares the paths for this process; removes the unfinished reports of processes that are
// gone. The folder need not exist yet: Write creates it (and its missing parents).
void Prepare(const std::filesystem::path& folder);
bool IsPrepared();

// Loads the unwinder the native stack is taken with (the system loads it at the first
// backtrace). Prepare does it too; a program calls it early, while no other thread of its own
// is loading libraries and would make it wait.
void LoadUnwinder();

// Writes a report whose exception type is typeText, with the native stack of the calling
// thread, and flushes it and its folder to the disk. False when nothing could be written (no
// report is left then). Async-signal-safe.
bool Write(const char* typeText);
// Writes a crash log made beforehand as the report, the same way.
bool WriteLog(const char* crashLog);

// The calls that put the bytes on the disk; tests replace them to make the disk fail.
void UseDiskCalls(const AtomicFile::DiskCalls& calls);

}  // namespace CrashReportFile
