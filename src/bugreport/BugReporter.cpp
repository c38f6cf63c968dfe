#include "bugreport/BugReporter.h"

#include "bugreport/CrashReportFile.h"
#include "bugreport/GlobalExceptionHandlerZRQ.h"
#include "bugreport/ReportServices.h"
#include "files/EncodedText.h"
#include "files/TextFiles.h"
#include "files/XMLExtension.h"
#include "platform/FrameNames.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <execinfo.h>
#include <memory>

namespace BugReporter {
namespace {

constexpr std::size_t kReserveBytes = 1048576;

std::unique_ptr<std::byte[]> gReserve;
// Atomic: the exception handler of another thread claims the crash too.
std::atomic<bool> gAppCrashed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the crash flag is set inside signal handlers");

}  // namespace

std::optional<QString> ReadReport(const FolderItem& file)
{
    EncodedText text;
    // The folder of reports is the user's own, but what lies in it under a report's name may
    // be anything: the report goes out as the crash log, so a link there is not followed.
    const FolderItemExtension::TextReadLimits limits{kLargestReportBytes, false};
    if (!FolderItemExtension::ReadContentsSmartZRQ(file, text, std::nullopt, false, true, true, limits))
        return std::nullopt;
    return text.ToString();
}

void Initialize()
{
    if (gReserve)
        return;
    gReserve.reset(new std::byte[kReserveBytes]);
    // Made the first time only; it lives until the process ends.
    static GlobalExceptionHandlerZRQ MyGlobalExceptionHandler;
    (void)MyGlobalExceptionHandler;
    if (const FolderItemRef folder = DiagnosticReportsFolder())
        CrashReportFile::Prepare(folder->Path());
}

bool HoldsReserve()
{
    return gReserve != nullptr;
}

bool AppCrashed()
{
    return gAppCrashed.load();
}

bool ClaimCrash()
{
    return !gAppCrashed.exchange(true);
}

CrashLog BuildCrashLog(const QString& typeName, const RuntimeException* error, const QStringList& nativeStack,
                       const FolderItemRef& crashReport, const QString& extraDetails)
{
    return BuildCrashLog(typeName, error, error ? error->Stack() : QStringList(), nativeStack, crashReport,
                         extraDetails);
}

CrashLog BuildCrashLog(const QString& typeName, const RuntimeException* error, const QStringList& runtimeStack,
                       const QStringList& nativeStack, const FolderItemRef& crashReport, const QString& extraDetails)
{
    CrashLog log;
    auto add = [&log](const QString& line, bool logged) {
        log.Lines << line;
        if (logged)
            log.Logged << line;
    };
    add(QStringLiteral("------> NV Stack: Begin <------"), false);
    add(QStringLiteral("Exception Type: ") + (error ? GetExceptionName(*error) : typeName), true);
    if (error) {
        add(QStringLiteral("Message: ") + error->Message(), true);
        add(QStringLiteral("Error Number: ") + QString::number(error->ErrorNumber()), true);
    }
    add(QString(), true);
    for (const QString& frame : runtimeStack)
        add(frame, false);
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

QStringList BacktraceMBS(int maxFrames, int skip)
{
    const int capacity = maxFrames > 0 ? maxFrames : 128;
    std::vector<void*> frames(static_cast<std::size_t>(capacity) + 1);
    // One more than asked for: this function's own frame is left out as well.
    const int count = ::backtrace(frames.data(), capacity + 1);
    const int first = std::min(count, 1 + std::max(skip, 0));
    return FrameNames(frames.data() + first, count - first);
}

namespace {

CrashLog BuildLogOfThisCrash(const QString& typeName, const RuntimeException* error, const FolderItemRef& crashReport,
                             const QString& extraDetails)
{
    if (error)
        return BuildCrashLog(typeName, error, error->Stack(), BacktraceMBS(0, 2), crashReport, extraDetails);
    // Without an exception its stack is the one of an exception made here: the path that led in.
    try {
        throw RuntimeException();
    } catch (const RuntimeException& here) {
        return BuildCrashLog(typeName, nullptr, here.Stack(), BacktraceMBS(0, 2), crashReport, extraDetails);
    }
}

bool OnMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The crash window shows on the main thread only; a crash of another thread is kept on the disk
// for the next start, which offers it.
void Present(const QString& crashLog)
{
    if (!OnMainThread())
        CrashReportFile::WriteLog(crashLog.toUtf8().constData());
    else if (const ReportPresenter show = ReportServices::Installed().ShowReport)
        show(crashLog, true);
}

}  // namespace

void HandleCrash(const QString& typeName, const RuntimeException* error, const FolderItemRef& crashReport,
                 const QString& extraDetails)
{
    if (!ClaimCrash())
        return;
    // Whatever fails in here, the caller must still end the process: nothing leaves this.
    try {
        const CrashLog log = BuildLogOfThisCrash(typeName, error, crashReport, extraDetails);
        if (crashReport)
            FolderItem(*crashReport).Delete();
        for (const QString& line : log.Logged)
            Log(line);
        gReserve.reset();
        Present(log.Lines.join(QLatin1Char('\n')));
    } catch (const RuntimeException& failure) {
        gReserve.reset();
        SystemLog::Write(QStringLiteral("The crash report could not be shown: ") + failure.Message());
    } catch (const std::exception& failure) {
        gReserve.reset();
        SystemLog::Write(QStringLiteral("The crash report could not be shown: ") + QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        gReserve.reset();
        SystemLog::Write(QStringLiteral("The crash report could not be shown."));
    }
}

QString Log(const QString& line)
{
    SystemLog::Write(line);
    return line;
}

QString DateString(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return QStringLiteral("n/a");
    return XMLExtension::NiceDateZRQ(*date, false);
}

QString GetExceptionName(const RuntimeException& error)
{
    return GetObjectClassNameMBS(&error);
}

QString GetObjectClassNameMBS(const RuntimeException* object)
{
    if (!object)
        throw NilObjectException();
    return object->ClassName();
}

void Reset()
{
    gReserve.reset();
    gAppCrashed.store(false);
}

}  // namespace BugReporter
