#pragma once

#include "platform/PropertyListValue.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class PreferenceWriter;
class QObject;

// The program's preference domains, each one XML property-list file named after the program's
// identifier: the current user's own (in the user's configuration folder) and the one that all
// users of this computer share (in the system's configuration folder).
//
// Values are kept in memory per domain; SetValue changes memory only. WriteSoon has the changes
// written on a thread of the domain's own (PreferenceWriter), so the caller never waits for the
// disk; Synchronize writes them at once and reads back what other processes wrote. Either way
// the changes are merged into what the file holds by then. A file that cannot be read whole
// gives what could be read, is reported once in the system log, and is copied aside before it
// is first written again.
//
// A backend belongs to the thread that made it (the GUI thread): what the writing threads find
// reaches it through that thread's event loop, or at once in WaitForWrites and Synchronize.
class PreferenceBackend {
public:
    enum class Domain { CurrentUser, AllUsers };
    // Told why a write on the writing thread failed (on the backend's own thread).
    using FailureReport = std::function<void(const QString& error)>;

    PreferenceBackend(QString userFolder, QString allUsersFolder);
    // Waits for the writes asked for; one that fails then is only logged.
    ~PreferenceBackend();
    PreferenceBackend(const PreferenceBackend&) = delete;
    PreferenceBackend& operator=(const PreferenceBackend&) = delete;

    // The program's backend over the standard folders.
    static PreferenceBackend& Shared();
    // Points the shared backend at other folders and forgets what it held, once its writes are
    // done (tests use this so that they never touch the real configuration).
    static void UseFolders(const QString& userFolder, const QString& allUsersFolder);
    static QString DefaultUserFolder();
    static QString DefaultAllUsersFolder();

    QString FilePath(Domain domain) const;

    // The stored value; nil when the key has none.
    PropertyListValue CopyValue(const QString& key, Domain domain);
    // A nil value removes the key.
    void SetValue(const QString& key, const PropertyListValue& value, Domain domain);
    // Has the domain's changes written on its writing thread and returns at once. The file then
    // holds them in the order they were made; a failed write keeps them for the next one and is
    // told to report (the latest given) from this thread's event loop.
    void WriteSoon(Domain domain, FailureReport report);
    // Writes the domain's changes now (after a write in progress) and reloads it; false when the
    // file could not be written (LastError says why), the changes then stay pending in memory.
    bool Synchronize(Domain domain);
    // Drops the domain's pending changes and reloads it from its file.
    void Discard(Domain domain);
    // Asks for a copy of the domain's file, as it stands then, before it is next written: the
    // copy is named after it with ".<kind>-" and the time. While the copy cannot be made the file
    // is not written (Synchronize fails and the changes stay pending).
    void KeepCopyBeforeNextWrite(Domain domain, const QString& kind);
    QString LastError() const { return lastError_; }

    // Waits until every write asked for has been done or has failed, then hands on what the
    // writes found (failures to their reports); false when the time ran out first.
    bool WaitForWrites(std::chrono::milliseconds timeout);
    // Hands on what the writing threads found since the last time.
    void DeliverWriteReports();
    // Whether a write asked for has not been done yet.
    bool WritesPending() const;

    // For the ends of the process that skip destructors (a start-up failure, a crash): waits
    // up to the timeout for the shared backend's writes, and hands on nothing.
    static void FinishSharedWrites(std::chrono::milliseconds timeout);
    // The same for a fatal signal's handler: only polls atomic counters and sleeps, so it is
    // safe there while the writing threads go on.
    static void AwaitWritesFromSignalHandler(int milliseconds) noexcept;

private:
    struct State {
        bool loaded = false;
        PropertyListValue values = PropertyListValue::EmptyDictionary();
        FailureReport report;
    };

    State& StateOf(Domain domain);
    PreferenceWriter& WriterOf(Domain domain);

    QString userFolder_;
    QString allUsersFolder_;
    State user_;
    State allUsers_;
    QString lastError_;
    // Receives the writing threads' notices on this backend's thread; made before the writers
    // and so gone only after their threads have ended.
    std::unique_ptr<QObject> events_;
    std::unique_ptr<PreferenceWriter> userWriter_;
    std::unique_ptr<PreferenceWriter> allUsersWriter_;
};
