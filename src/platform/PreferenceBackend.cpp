/*
 * Holds each domain's preferences twice over: as a dictionary in memory that answers reads, and as
 * changes queued in a writer that owns the file. The dictionary is loaded at the first use of its
 * domain. A change goes to both places and reaches the disk once WriteSoon or Synchronize asks for
 * it. What a writing thread finds comes back as a report, which DeliverWriteReports folds into
 * memory on the backend's own thread.
 */
#include "platform/PreferenceBackend.h"

#include "platform/BuildSettings.h"
#include "platform/PreferenceWriter.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QObject>
#include <QStandardPaths>

#include <ctime>

namespace {

std::unique_ptr<PreferenceBackend>& SharedSlot()
{
    static std::unique_ptr<PreferenceBackend> backend;
    return backend;
}

}  // namespace

// The writers' initialisers call FilePath, which reads the folders, so the folder members must
// stay declared ahead of the writers.
PreferenceBackend::PreferenceBackend(QString userFolder, QString allUsersFolder)
    : userFolder_(std::move(userFolder)),
      allUsersFolder_(std::move(allUsersFolder)),
      events_(std::make_unique<QObject>()),
      userWriter_(std::make_unique<PreferenceWriter>(FilePath(Domain::CurrentUser))),
      allUsersWriter_(std::make_unique<PreferenceWriter>(FilePath(Domain::AllUsers)))
{
    for (PreferenceWriter* writer : {userWriter_.get(), allUsersWriter_.get()})
        writer->SetReportNotice([this, events = events_.get()] {
            // This runs on the writing thread, so it only posts. The call is bound to events: one
            // still queued when that object is destroyed is dropped with it and cannot reach a
            // backend that is gone.
            QMetaObject::invokeMethod(events, [this] { DeliverWriteReports(); }, Qt::QueuedConnection);
        });
}

PreferenceBackend::~PreferenceBackend()
{
    // The writers end their threads first, each once its last write is done; what those
    // writes found can then only be logged (nobody may be left to tell).
    for (PreferenceWriter* writer : {userWriter_.get(), allUsersWriter_.get()}) {
        // The event loop may be gone already (the program's end): nothing is posted to it.
        writer->SetReportNotice({});
        // Finish carries out the writes already asked for and asks for none itself. The report is
        // taken after it, so that a failure of the very last write is in it.
        writer->Finish();
        for (const QString& failure : writer->TakeReport().failures)
            SystemLog::Write(QStringLiteral("The preferences could not be written: %1").arg(failure));
    }
}

PreferenceBackend& PreferenceBackend::Shared()
{
    // The default folders depend on the organization and application names, and they are fixed at
    // the first call, so the names must be set before it.
    auto& slot = SharedSlot();
    if (!slot)
        slot = std::make_unique<PreferenceBackend>(DefaultUserFolder(), DefaultAllUsersFolder());
    return *slot;
}

void PreferenceBackend::UseFolders(const QString& userFolder, const QString& allUsersFolder)
{
    // The assignment destroys the previous backend, whose destructor does the waiting; a reference
    // obtained from Shared earlier is invalid afterwards.
    SharedSlot() = std::make_unique<PreferenceBackend>(userFolder, allUsersFolder);
}

QString PreferenceBackend::DefaultUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString PreferenceBackend::DefaultAllUsersFolder()
{
    // The last of the configuration folders is the system's own (/etc/xdg unless the
    // environment names others).
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::AppConfigLocation);
    // The first entry is the user's own folder. With no other entry, taking the last would give
    // both domains the same file.
    if (folders.size() > 1)
        return folders.last();
    return QStringLiteral("/etc/xdg/%1/%2")
        .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

QString PreferenceBackend::FilePath(Domain domain) const
{
    const QString& folder = domain == Domain::AllUsers ? allUsersFolder_ : userFolder_;
    return folder + QLatin1Char('/') + QLatin1String(BuildSettings::kBundleIdentifier) + QLatin1String(".plist");
}

PreferenceBackend::State& PreferenceBackend::StateOf(Domain domain)
{
    State& state = domain == Domain::AllUsers ? allUsers_ : user_;
    if (!state.loaded) {
        state.values = WriterOf(domain).Read();
        state.loaded = true;
    }
    return state;
}

PreferenceWriter& PreferenceBackend::WriterOf(Domain domain)
{
    return domain == Domain::AllUsers ? *allUsersWriter_ : *userWriter_;
}

void PreferenceBackend::KeepCopyBeforeNextWrite(Domain domain, const QString& kind)
{
    WriterOf(domain).KeepCopyBeforeNextWrite(kind);
}

PropertyListValue PreferenceBackend::CopyValue(const QString& key, Domain domain)
{
    return StateOf(domain).values.ValueFor(key);
}

void PreferenceBackend::SetValue(const QString& key, const PropertyListValue& value, Domain domain)
{
    StateOf(domain).values.Set(key, value);
    WriterOf(domain).Change(key, value);
}

void PreferenceBackend::WriteSoon(Domain domain, FailureReport report)
{
    StateOf(domain).report = std::move(report);
    WriterOf(domain).WriteSoon();
}

bool PreferenceBackend::Synchronize(Domain domain)
{
    State& state = StateOf(domain);
    lastError_.clear();
    PreferenceDomainFile::Outcome outcome = WriterOf(domain).WriteNow();
    // Taken even after a failed write: the outcome still carries the unwritten changes on top of
    // the file's values, so memory does not lose them.
    state.values = std::move(outcome.values);
    if (!outcome.written)
        lastError_ = outcome.error;
    return outcome.written;
}

void PreferenceBackend::Discard(Domain domain)
{
    State& state = StateOf(domain);
    // Dropped before the reload, or they would still go out with the next write. A write in
    // progress may have taken them already; Read waits for it and so returns what it left in the
    // file.
    WriterOf(domain).DropChanges();
    state.values = WriterOf(domain).Read();
}

bool PreferenceBackend::WaitForWrites(std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    bool done = true;
    for (PreferenceWriter* writer : {userWriter_.get(), allUsersWriter_.get()}) {
        // Both writers share one deadline: with 500 ms, if the first takes 300, the second gets
        // about 200. At zero the second is still asked whether it is done.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        done = writer->Wait(std::max(left, std::chrono::milliseconds(0))) && done;
    }
    DeliverWriteReports();
    return done;
}

void PreferenceBackend::DeliverWriteReports()
{
    for (Domain domain : {Domain::CurrentUser, Domain::AllUsers}) {
        // Picked directly rather than through StateOf, so that delivering a report does not load a
        // domain nobody has used.
        State& state = domain == Domain::AllUsers ? allUsers_ : user_;
        PreferenceWriter::Report report = WriterOf(domain).TakeReport();
        // What the file held at the write, other processes' changes included.
        if (report.values && state.loaded)
            state.values = std::move(*report.values);
        for (const QString& failure : report.failures) {
            if (state.report)
                state.report(failure);
            else
                SystemLog::Write(QStringLiteral("The preferences could not be written: %1").arg(failure));
        }
    }
}

bool PreferenceBackend::WritesPending() const
{
    return userWriter_->Busy() || allUsersWriter_->Busy();
}

void PreferenceBackend::FinishSharedWrites(std::chrono::milliseconds timeout)
{
    if (const auto& backend = SharedSlot())
        for (PreferenceWriter* writer : {backend->userWriter_.get(), backend->allUsersWriter_.get()})
            writer->Wait(timeout);
}

void PreferenceBackend::AwaitWritesFromSignalHandler(int milliseconds) noexcept
{
    constexpr int kPollMs = 5;
    const timespec pause{0, kPollMs * 1000 * 1000};
    // Counts the pauses asked for, not measured time, so the limit rounds up to whole polls: 12 ms
    // allows pauses at 0, 5 and 10, about 15 ms in all.
    for (int waited = 0; !PreferenceWriter::AllWritesDone() && waited < milliseconds; waited += kPollMs)
        ::nanosleep(&pause, nullptr);
}
