/*
 * Turns an uncaught C++ exception into a crash report and ends the process. Constructing the
 * object installs the terminate handler, which calls GotException on the first instance made; that
 * runs the virtual Event_GotException and then exits.
 */
#include "bugreport/GlobalExceptionHandlerZRQ.h"

#include "bugreport/BugReporter.h"
#include "bugreport/FatalSignals.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

GlobalExceptionHandlerZRQ* gInstance = nullptr;
int gInstancesMade = 0;

constexpr char kTypeName[] = "C++ exception";

[[noreturn]] void OnTerminate()
{
    if (gInstance)
        gInstance->GotException();
    ExitMBS(1);
}

}  // namespace

GlobalExceptionHandlerZRQ::GlobalExceptionHandlerZRQ()
{
    ++gInstancesMade;
    if (!gInstance)
        gInstance = this;
    std::set_terminate(OnTerminate);
    FatalSignals::Install();
}

GlobalExceptionHandlerZRQ* GlobalExceptionHandlerZRQ::Instance()
{
    return gInstance;
}

int GlobalExceptionHandlerZRQ::InstancesMade()
{
    return gInstancesMade;
}

void GlobalExceptionHandlerZRQ::GotException()
{
    Event_GotException();
    ExitMBS(1);
}

void GlobalExceptionHandlerZRQ::Event_GotException()
{
    BugReporter::HandleCrash(QString::fromLatin1(kTypeName), nullptr, std::nullopt, QString());
}

void ExitMBS(int code)
{
    // _Exit runs no atexit handlers or static destructors and may leave buffered output unwritten,
    // hence the flush first.
    std::fflush(nullptr);
    std::_Exit(code);
}
