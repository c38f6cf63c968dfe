#include "bugreport/FatalSignals.h"

#include "bugreport/BugReporter.h"
#include "bugreport/CrashReportFile.h"
#include "platform/PreferenceBackend.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace FatalSignals {
namespace {

struct SignalName {
    int signal;
    const char* text;
};
constexpr SignalName kSignals[] = {
    {SIGSEGV, "SIGSEGV (segmentation fault)"},
    {SIGBUS, "SIGBUS (bus error)"},
    {SIGFPE, "SIGFPE (arithmetic fault)"},
    {SIGILL, "SIGILL (illegal instruction)"},
    {SIGABRT, "SIGABRT (aborted)"},
};

constexpr std::size_t kAlternateStackBytes = 64 * 1024;
constexpr int kWaitForPreferencesMs = 1000;

std::atomic<bool> gInstalled{false};
std::atomic<bool> gHandling{false};

void OnFatalSignal(int signal)
{
    // A fault after a crash was handled (its window may be open) leaves no second trace.
    if (!gHandling.exchange(true) && BugReporter::ClaimCrash())
        if (const char* type = TypeText(signal))
            CrashReportFile::Write(type);
    // The settings changed before the fault are written on their own thread, which goes on
    // meanwhile: a short wait keeps them (it only reads atomic counters and sleeps).
    PreferenceBackend::AwaitWritesFromSignalHandler(kWaitForPreferencesMs);
    ::_exit(1);
}

}  // namespace

void Install()
{
    if (gInstalled.exchange(true))
        return;
    // Kept for the whole run: the handlers may need it at any moment.
    static void* alternateStack = std::malloc(kAlternateStackBytes);
    if (alternateStack) {
        stack_t stack{};
        stack.ss_sp = alternateStack;
        stack.ss_size = kAlternateStackBytes;
        ::sigaltstack(&stack, nullptr);
    }
    struct sigaction action{};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const SignalName& entry : kSignals)
        ::sigaction(entry.signal, &action, nullptr);
}

bool Installed()
{
    return gInstalled.load();
}

const char* TypeText(int signal)
{
    for (const SignalName& entry : kSignals)
        if (entry.signal == signal)
            return entry.text;
    return nullptr;
}

}  // namespace FatalSignals
