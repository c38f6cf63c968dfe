#pragma once

#include "platform/PreferenceDomainFile.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

// Writes one preference domain's file on a thread of its own, so that whoever changes a value
// never waits for the disk.
//
// Changes are remembered at once and written in the order they were made: each write takes
// every change made until it starts, so a burst of changes (a slider dragged across its range)
// costs a few writes, and the file always holds every change up to some moment, never a later
// one without an earlier one. A write that fails keeps its changes for the next write. The file
// itself is only ever replaced whole (PreferenceDomainFile), so a kill at any moment leaves the
// old file or the new one.
class PreferenceWriter {
public:
    // What the thread's writes found since the last report was taken.
    struct Report {
        QStringList failures;                   // why each failed write failed, in order
        std::optional<PropertyListValue> values;  // the file after the thread's last write,
                                                  // with the changes not written yet on top;
                                                  // none after a write on another thread
    };

    explicit PreferenceWriter(QString path);
    // Finish().
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    const QString& Path() const { return path_; }

    // What the file holds now; waits for a write in progress.
    PropertyListValue Read();
    // Remembers a change (a nil value removes the key); it is written by the next write.
    void Change(const QString& key, const PropertyListValue& value);
    // Forgets the changes not written yet.
    void DropChanges();
    void KeepCopyBeforeNextWrite(const QString& kind);

    // Asks the thread to write the changes made so far; returns at once.
    void WriteSoon();
    // Writes the changes made so far on the calling thread, after the write in progress.
    PreferenceDomainFile::Outcome WriteNow();

    // Waits until every write asked for so far has been done or has failed; false when the
    // time ran out first.
    bool Wait(std::chrono::milliseconds timeout);
    // Whether a write asked for has not been done yet.
    bool Busy() const;

    Report TakeReport();
    // Lets the thread do the writes asked for (waiting for them), then ends it; the report of
    // those writes can still be taken. A later WriteSoon starts a new thread.
    void Finish();
    // Called on the writer's thread after each of its writes (the report waits to be taken).
    void SetReportNotice(std::function<void()> notice);

    // Whether every write asked of any writer in the process has been done or has failed. Only
    // reads atomic counters, so that a fatal signal's handler may ask while other threads write.
    static bool AllWritesDone() noexcept;

private:
    struct Pending {
        PropertyListValue value;
        std::uint64_t stamp = 0;  // the order of the change among all changes
    };

    void Run();
    // Takes the changes made so far and writes them; io_ must be held.
    PreferenceDomainFile::Outcome WriteTakenChanges(bool fromThread);

    const QString path_;
    std::mutex io_;  // held for every use of file_
    PreferenceDomainFile file_;

    mutable std::mutex mutex_;  // guards everything below
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<QString, Pending> unwritten_;
    std::uint64_t lastStamp_ = 0;
    QString copyKind_;
    std::uint64_t asked_ = 0;    // writes asked of the thread
    std::uint64_t handled_ = 0;  // of those, done or failed
    bool stopping_ = false;
    Report report_;
    std::function<void()> notice_;
    std::thread thread_;
};
