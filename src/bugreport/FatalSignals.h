#pragma once

// The handlers of the signals that end the program on a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT). A handler only writes the crash report prepared by CrashReportFile, with
// async-signal-safe calls, on a stack of its own (so that a stack overflow is reported too), and
// ends the process with exit code 1; the next start offers the report. A second fault while the
// report is written, or after a crash that was handled already, ends the process at once.
namespace FatalSignals {

// Installs the handlers; later calls do nothing.
void Install();
bool Installed();

// The exception type the report of a signal names ("SIGSEGV (segmentation fault)"), and nullptr
// for a signal without a handler.
const char* TypeText(int signal);

}  // namespace FatalSignals
