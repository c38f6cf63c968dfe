#include "bugreport/BugReporter.h"

#include "files/EncodedText.h"
#include "files/TextFiles.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <execinfo.h>
#include <memory>

namespace BugReporter {
namespace {

constexpr std::size_t kReserveBytes = 1048576;

std::unique_ptr<std::byte[]> gReserve;
bool gHandlerInstalled = false;
bool gAppCrashed = false;
ReportPresenter gPresenter;

// The stack of the crash, innermost first, without this function's own frames.
QStringList NativeStack()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    QStringList lines;
    if (char** symbols = ::backtrace_symbols(frames, count)) {
        for (int i = 2; i < count; ++i)
            lines.append(QString::fromLocal8Bit(symbols[i]));
        std::free(symbols);
    }
    return lines;
}

// What a native exception that nothing caught ends in.
[[noreturn]] void NativeExceptionHandler()
{
    HandleCrash(QStringLiteral("C++ exception"), nullptr, std::nullopt, QString());
    std::_Exit(1);
}

std::optional<QString> ReadReport(const FolderItem& file)
{
    EncodedText text;
    if (!FolderItemExtension::ReadContentsSmartZRQ(file, text, std::nullopt, false, true, true))
        return std::nullopt;
    return text.ToString();
}

}  // namespace

void Initialize()
{
    if (gReserve)
        return;
    gReserve.reset(new std::byte[kReserveBytes]);
    if (!gHandlerInstalled) {
        std::set_terminate(NativeExceptionHandler);
        gHandlerInstalled = true;
    }
}

bool HoldsReserve()
{
    return gReserve != nullptr;
}

bool AppCrashed()
{
    return gAppCrashed;
}

CrashLog BuildCrashLog(const QString& typeName, const RuntimeException* error, const QStringList& nativeStack,
                       const FolderItemRef& crashReport, const QString& extraDetails)
{
    CrashLog log;
    auto add = [&log](const QString& line, bool logged) {
        log.Lines << line;
        if (logged)
            log.Logged << line;
    };
    add(QStringLiteral("------> NV Stack: Begin <------"), false);
    add(QStringLiteral("Exception Type: ") + (error ? error->ClassName() : typeName), true);
    if (error) {
        add(QStringLiteral("Message: ") + error->Message(), true);
        add(QStringLiteral("Error Number: ") + QString::number(error->ErrorNumber()), true);
    }
    add(QString(), true);
    // Exceptions here record no stack of their own; the native stack below shows the path.
    add(QStringLiteral("------> NV Stack: End <------"), false);
    add(QString(), true);
    add(QStringLiteral("------> Mac Stack: Begin <------"), false);
    for (const QString& frame : nativeStack)
        add(frame, false);
    add(QStringLiteral("------> Mac Stack: End <------"), false);
    if (crashReport) {
        add(QStringLiteral("Crash Peport: ") + crashReport->Name(), false);
        if (const std::optional<QString> text = ReadReport(*crashReport))
            for (const QString& line : text->split(QLatin1Char('\n')))
                add(line, false);
    }
    if (!extraDetails.isEmpty()) {
        add(QString(), true);
        add(QStringLiteral("------> Extra Details <------"), true);
        add(extraDetails, true);
    }
    return log;
}

void HandleCrash(const QString& typeName, const RuntimeException* error, const FolderItemRef& crashReport,
                 const QString& extraDetails)
{
    if (gAppCrashed)
        return;
    gAppCrashed = true;
    const CrashLog log = BuildCrashLog(typeName, error, NativeStack(), crashReport, extraDetails);
    if (crashReport)
        FolderItem(*crashReport).Delete();
    for (const QString& line : log.Logged)
        SystemLog::Write(line);
    gReserve.reset();
    if (gPresenter)
        gPresenter(log.Lines.join(QLatin1Char('\n')), true);
}

void SetReportPresenter(ReportPresenter presenter)
{
    gPresenter = std::move(presenter);
}

void Reset()
{
    gReserve.reset();
    gAppCrashed = false;
    SetDiagnosticReportsFolder(std::nullopt);
    gPresenter = {};
}

}  // namespace BugReporter
