#include "platform/PreferenceWriter.h"

#include <atomic>

namespace {

// Writes asked of every writer of the process, and of those the ones done or failed.
std::atomic<std::uint64_t> gAsked{0};
std::atomic<std::uint64_t> gHandled{0};

}  // namespace

PreferenceWriter::PreferenceWriter(QString path) : path_(path), file_(std::move(path)) {}

PreferenceWriter::~PreferenceWriter()
{
    Finish();
}

void PreferenceWriter::Finish()
{
    std::thread ending;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        ending = std::move(thread_);
    }
    wake_.notify_all();
    if (ending.joinable())
        ending.join();
    const std::lock_guard lock(mutex_);
    stopping_ = false;
}

PropertyListValue PreferenceWriter::Read()
{
    const std::lock_guard io(io_);
    return file_.Read();
}

void PreferenceWriter::Change(const QString& key, const PropertyListValue& value)
{
    const std::lock_guard lock(mutex_);
    unwritten_[key] = Pending{value, ++lastStamp_};
}

void PreferenceWriter::DropChanges()
{
    const std::lock_guard lock(mutex_);
    unwritten_.clear();
}

void PreferenceWriter::KeepCopyBeforeNextWrite(const QString& kind)
{
    const std::lock_guard lock(mutex_);
    copyKind_ = kind;
}

void PreferenceWriter::WriteSoon()
{
    {
        const std::lock_guard lock(mutex_);
        ++asked_;
        gAsked.fetch_add(1);
        // Started with the first write: most backends (a second look at a file) never write.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

PreferenceDomainFile::Outcome PreferenceWriter::WriteNow()
{
    const std::lock_guard io(io_);
    return WriteTakenChanges(false);
}

bool PreferenceWriter::Wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, timeout, [this] { return handled_ >= asked_; });
}

bool PreferenceWriter::Busy() const
{
    const std::lock_guard lock(mutex_);
    return handled_ < asked_;
}

PreferenceWriter::Report PreferenceWriter::TakeReport()
{
    const std::lock_guard lock(mutex_);
    Report report = std::exchange(report_, Report());
    // What was changed since that write is not in the file yet, and is what the program holds.
    if (report.values)
        for (const auto& [key, pending] : unwritten_)
            report.values->Set(key, pending.value);
    return report;
}

void PreferenceWriter::SetReportNotice(std::function<void()> notice)
{
    const std::lock_guard lock(mutex_);
    notice_ = std::move(notice);
}

bool PreferenceWriter::AllWritesDone() noexcept
{
    return gHandled.load() >= gAsked.load();
}

void PreferenceWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || handled_ < asked_; });
        if (handled_ >= asked_)
            return;  // stopping, and every write asked for is done
        lock.unlock();
        {
            // The changes are taken only once the file is this thread's: a write on another
            // thread (WriteNow) that took later changes first can then never be undone by this
            // one's earlier ones.
            const std::lock_guard io(io_);
            WriteTakenChanges(true);
        }
        std::function<void()> notice;
        lock.lock();
        notice = notice_;
        if (notice) {
            lock.unlock();
            notice();
            lock.lock();
        }
    }
}

PreferenceDomainFile::Outcome PreferenceWriter::WriteTakenChanges(bool fromThread)
{
    PreferenceDomainFile::Changes changes;
    std::uint64_t takenUpTo = 0;
    std::uint64_t askedThen = 0;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [key, pending] : unwritten_)
            changes.emplace(key, pending.value);
        takenUpTo = lastStamp_;
        askedThen = asked_;
        if (!copyKind_.isEmpty())
            file_.KeepCopyBeforeNextWrite(std::exchange(copyKind_, QString()));
    }

    PreferenceDomainFile::Outcome outcome = file_.Write(changes);

    const std::lock_guard lock(mutex_);
    if (outcome.written)
        std::erase_if(unwritten_, [takenUpTo](const auto& entry) { return entry.second.stamp <= takenUpTo; });
    // What was changed meanwhile is still to be written, and is what the program holds.
    for (const auto& [key, pending] : unwritten_)
        outcome.values.Set(key, pending.value);
    // Every write asked for until the changes were taken is done by this one.
    if (handled_ < askedThen) {
        gHandled.fetch_add(askedThen - handled_);
        handled_ = askedThen;
    }
    if (fromThread) {
        if (!outcome.written)
            report_.failures.append(outcome.error);
        report_.values = outcome.values;
    } else {
        // The caller has the file as it is now: an earlier write's view of it is out of date.
        report_.values.reset();
    }
    done_.notify_all();
    return outcome;
}
