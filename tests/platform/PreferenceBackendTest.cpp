/*
 * Checks PreferenceBackend on real property list files, one for each domain. SetValue changes
 * memory only; the change reaches the file through Synchronize on the calling thread or WriteSoon
 * on a writing thread, and both merge it with what the file holds by then. The outcome of a
 * WriteSoon comes back later, through the event loop, DeliverWriteReports or WaitForWrites. Many
 * tests open a second backend on the same folders, either to play another program or to read what
 * is really on the disk. The last ones put damaged, huge or special files in place and check that
 * nothing is lost or waited for.
 */
#include "platform/PreferenceBackend.h"
#include "platform/PropertyListFile.h"
#include "support/LogCapture.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using Domain = PreferenceBackend::Domain;
using V = PropertyListValue;

// The paths are built from dir, and members are initialised in the order they are declared, so dir
// must stay first. Neither folder is created here; a test that needs one before the first write
// has to make it.
struct Folders {
    TempDir dir;
    QString user = QString::fromStdString((dir.Path() / "user").string());
    QString all = QString::fromStdString((dir.Path() / "all").string());
};

// The user's file was copied aside once, as it was before it was replaced.
void ExpectOneCopyOf(const Folders& f, const QByteArray& original)
{
    const QStringList copies = QDir(f.user).entryList({"*.unreadable-*"});
    // ASSERT leaves this function only, not the test that called it; it also guards the use of
    // copies[0] below.
    ASSERT_EQ(copies.size(), 1);
    QFile copy(f.user + "/" + copies[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original);
}

TEST(PreferenceBackend, DomainsAreSeparateFilesNamedAfterTheProgram)
{
    Folders f;
    PreferenceBackend backend(f.user, f.all);
    EXPECT_EQ(backend.FilePath(Domain::CurrentUser), f.user + "/com.pelmar.tolvane.plist");
    EXPECT_EQ(backend.FilePath(Domain::AllUsers), f.all + "/com.pelmar.tolvane.plist");
    // The same key in both domains shows that one does not cover the other.
    backend.SetValue("k", V::FromString("mine"), Domain::CurrentUser);
    backend.SetValue("k", V::FromString("shared"), Domain::AllUsers);
    ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
    ASSERT_TRUE(backend.Synchronize(Domain::AllUsers));
    // A new backend has nothing in memory, so what it returns must come from the files.
    PreferenceBackend other(f.user, f.all);
    EXPECT_EQ(other.CopyValue("k", Domain::CurrentUser).StringValue(), "mine");
    EXPECT_EQ(other.CopyValue("k", Domain::AllUsers).StringValue(), "shared");
}

TEST(PreferenceBackend, SynchronizeMergesWhatAnotherWriterStored)
{
    Folders f;
    // Two backends on the same folders act as two programs, each with its own memory and its own
    // pending changes.
    PreferenceBackend first(f.user, f.all);
    PreferenceBackend second(f.user, f.all);
    first.SetValue("a", V::FromInteger(1), Domain::CurrentUser);
    first.SetValue("gone", V::FromInteger(0), Domain::CurrentUser);
    ASSERT_TRUE(first.Synchronize(Domain::CurrentUser));
    // The second writer loaded nothing before the first wrote; its change must not undo "a".
    second.SetValue("b", V::FromInteger(2), Domain::CurrentUser);
    // Setting a nil value removes the key, and the removal is a change to be merged like any
    // other.
    second.SetValue("gone", V(), Domain::CurrentUser);
    // The file holds a = 1 and gone = 0. Only this backend's own changes are laid over that, which
    // leaves a = 1 and b = 2.
    ASSERT_TRUE(second.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(second.CopyValue("a", Domain::CurrentUser), V::FromInteger(1));
    // The first backend has nothing of its own to write, yet this call brings in b and drops gone.
    ASSERT_TRUE(first.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(first.CopyValue("b", Domain::CurrentUser), V::FromInteger(2));
    EXPECT_TRUE(first.CopyValue("gone", Domain::CurrentUser).IsNil());
}

TEST(PreferenceBackend, FailedWritesStayPendingUntilTheyCanBeWritten)
{
    Folders f;
    // A plain file where the folder should be makes the write fail for root too, which mode bits
    // would not.
    f.dir.WriteFile("user", "a file where the folder belongs");
    PreferenceBackend backend(f.user, f.all);
    backend.SetValue("k", V::FromBoolean(true), Domain::CurrentUser);
    EXPECT_FALSE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_TRUE(backend.LastError().contains(f.user));
    // The failed write must not take the value out of memory.
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser), V::FromBoolean(true));
    QFile::remove(f.user);
    // No value is set again before this call: the change from the failed write was still pending
    // and is written now.
    EXPECT_TRUE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(PreferenceBackend(f.user, f.all).CopyValue("k", Domain::CurrentUser), V::FromBoolean(true));
    backend.SetValue("k", V::FromBoolean(false), Domain::CurrentUser);
    // Only the unsaved false is dropped; the true written before it comes back.
    backend.Discard(Domain::CurrentUser);
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser), V::FromBoolean(true));
}

// Writes on the writing thread and writes on the caller's thread keep the order of the changes:
// a later change is never undone by an earlier one written after it.
TEST(PreferenceBackend, WritesOnTheWritingThreadKeepTheOrderOfTheChanges)
{
    Folders f;
    PreferenceBackend backend(f.user, f.all);
    // In round 3 the values are 6 and then 7, and 7 must be left in the file and in memory. The
    // many rounds give the two writes a chance to meet at different moments.
    for (int round = 0; round < 50; ++round) {
        backend.SetValue("k", V::FromInteger(2 * round), Domain::CurrentUser);
        // The empty function means that no report of this write is wanted.
        backend.WriteSoon(Domain::CurrentUser, {});
        backend.SetValue("k", V::FromInteger(2 * round + 1), Domain::CurrentUser);
        // Even rounds make the second write on this thread while the first may still be under way;
        // odd rounds leave both to the writing thread.
        if (round % 2 == 0)
            ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
        else
            backend.WriteSoon(Domain::CurrentUser, {});
        // The file may be read only after the writing thread is done; the time limit turns a hang
        // into a failure.
        ASSERT_TRUE(backend.WaitForWrites(std::chrono::seconds(30)));
        EXPECT_EQ(PreferenceBackend(f.user, f.all).CopyValue("k", Domain::CurrentUser), V::FromInteger(2 * round + 1));
        EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser), V::FromInteger(2 * round + 1));
    }
}

// Until the writing thread is done, without handing on what it found.
bool WritingThreadDone(const PreferenceBackend& backend)
{
    // WaitForWrites would also bring the results into memory, but the tests below need them to
    // arrive late. WritesPending only asks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (backend.WritesPending())
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    return true;
}

// The news of a write arrives later than the write: it never takes back a change made since.
TEST(PreferenceBackend, MemoryKeepsTheLatestChangesWhenAWritesNewsArrivesLate)
{
    Folders f;
    PreferenceBackend backend(f.user, f.all);
    backend.SetValue("k", V::FromInteger(1), Domain::CurrentUser);
    backend.WriteSoon(Domain::CurrentUser, {});
    // From here on 1 is in the file, but the news of it has not been handed to the backend.
    ASSERT_TRUE(WritingThreadDone(backend));
    // Changed again and written on this thread before the news of the first write comes.
    backend.SetValue("k", V::FromInteger(2), Domain::CurrentUser);
    // Now 2 is in memory and in the file, and the news of 1 is older than both.
    ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
    // The news can come through the event loop or through the direct call after it; both are
    // tried, so that it has surely arrived before the check.
    QCoreApplication::processEvents();
    backend.DeliverWriteReports();
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser), V::FromInteger(2));

    backend.SetValue("k", V::FromInteger(3), Domain::CurrentUser);
    backend.WriteSoon(Domain::CurrentUser, {});
    ASSERT_TRUE(WritingThreadDone(backend));
    // Changed again, not written yet.
    backend.SetValue("k", V::FromInteger(4), Domain::CurrentUser);
    QCoreApplication::processEvents();
    // The news of 3 arrives while 4 is still waiting to be written. It must neither replace 4 in
    // memory nor count it as written, which the write below proves.
    backend.DeliverWriteReports();
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser), V::FromInteger(4));
    ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(PreferenceBackend(f.user, f.all).CopyValue("k", Domain::CurrentUser), V::FromInteger(4));
}

TEST(PreferenceBackend, AFailedWriteOnTheWritingThreadIsReportedAndItsChangesKept)
{
    Folders f;
    f.dir.WriteFile("user", "a file where the folder belongs");
    PreferenceBackend backend(f.user, f.all);
    QStringList reported;
    backend.SetValue("k", V::FromBoolean(true), Domain::CurrentUser);
    // The function holds a reference to the list, so the list has to outlive the write and its
    // report.
    backend.WriteSoon(Domain::CurrentUser, [&reported](const QString& error) { reported.append(error); });
    // The report comes through the event loop of the backend's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty(); }));
    EXPECT_TRUE(reported[0].contains(f.user)) << reported[0].toStdString();
    // A write that failed is finished as well; its change is kept, but no write is pending any
    // more.
    EXPECT_FALSE(backend.WritesPending());

    QFile::remove(f.user);
    // Only "other" is changed here, so if "k" is in the file afterwards it came from the write
    // that failed.
    backend.SetValue("other", V::FromInteger(1), Domain::CurrentUser);
    backend.WriteSoon(Domain::CurrentUser, {});
    ASSERT_TRUE(backend.WaitForWrites(std::chrono::seconds(30)));
    EXPECT_EQ(PreferenceBackend(f.user, f.all).CopyValue("k", Domain::CurrentUser), V::FromBoolean(true))
        << "the change of the failed write came with the next";
    // The function went with the first write alone; the later one was given none and adds nothing.
    EXPECT_EQ(reported.size(), 1);
}

// What another process wrote reaches memory with the next write on the writing thread.
TEST(PreferenceBackend, AWriteOnTheWritingThreadBringsBackWhatAnotherWriterStored)
{
    Folders f;
    PreferenceBackend mine(f.user, f.all);
    mine.SetValue("a", V::FromInteger(1), Domain::CurrentUser);
    ASSERT_TRUE(mine.Synchronize(Domain::CurrentUser));
    // This backend writes b after the first one has last looked at the file, so the first knows
    // nothing of it yet.
    PreferenceBackend other(f.user, f.all);
    other.SetValue("b", V::FromInteger(2), Domain::CurrentUser);
    ASSERT_TRUE(other.Synchronize(Domain::CurrentUser));

    mine.SetValue("c", V::FromInteger(3), Domain::CurrentUser);
    mine.WriteSoon(Domain::CurrentUser, {});
    ASSERT_TRUE(mine.WaitForWrites(std::chrono::seconds(30)));
    // No Synchronize was called: the writing thread read b while merging, and WaitForWrites handed
    // it to memory.
    EXPECT_EQ(mine.CopyValue("b", Domain::CurrentUser), V::FromInteger(2));
    EXPECT_EQ(mine.CopyValue("c", Domain::CurrentUser), V::FromInteger(3));
    EXPECT_EQ(PreferenceBackend(f.user, f.all).CopyValue("a", Domain::CurrentUser), V::FromInteger(1));
}

TEST(PreferenceBackend, DamageIsReportedOnceAndTheFileCopiedBeforeItIsReplaced)
{
    Folders f;
    // The text breaks off inside the tag of x's value. The pair for k is complete before that
    // point, so it can still be read.
    const QByteArray damaged = "<plist><dict><key>k</key><string>v</string><key>x</key><integ";
    f.dir.WriteFile("user/com.pelmar.tolvane.plist", damaged);
    // The capture has to start before the backend reads the file, or the one line about the damage
    // would be missed.
    LogCapture log;
    PreferenceBackend backend(f.user, f.all);
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser).StringValue(), "v");
    // With nothing changed there is nothing to write, so the damaged file stays as it is and no
    // copy is made. The second call shows that the damage is not logged again.
    EXPECT_TRUE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_TRUE(backend.Synchronize(Domain::CurrentUser));
    EXPECT_EQ(log.Lines().size(), 1) << log.Lines().join('\n').toStdString();
    EXPECT_TRUE(QDir(f.user).entryList({"*.unreadable-*"}).isEmpty());

    // The first real change makes the backend replace the file, and that is when the damaged one
    // is copied aside.
    backend.SetValue("y", V::FromInteger(3), Domain::CurrentUser);
    ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
    ExpectOneCopyOf(f, damaged);
    // Read directly and not through a backend, since only the parser's own result tells whether
    // the new file is complete.
    const auto reread = PropertyListFile::Read(backend.FilePath(Domain::CurrentUser));
    EXPECT_TRUE(reread.parsed.complete);
    EXPECT_EQ(reread.parsed.value.ValueFor("k").StringValue(), "v");
    EXPECT_EQ(reread.parsed.value.ValueFor("y"), V::FromInteger(3));
}

TEST(PreferenceBackend, ADeeplyNestedFileIsDamageWhoseRewriteStaysSmall)
{
    Folders f;
    // Ten thousand arrays inside each other, a depth at which a parser that calls itself for every
    // level may run out of stack.
    QByteArray nested;
    for (int i = 0; i < 10'000; ++i)
        nested += "<array>";
    for (int i = 0; i < 10'000; ++i)
        nested += "</array>";
    const QByteArray original =
        "<plist><dict><key>k</key><string>v</string><key>deep</key>" + nested + "</dict></plist>";
    f.dir.WriteFile("user/com.pelmar.tolvane.plist", original);
    LogCapture log;
    PreferenceBackend backend(f.user, f.all);
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser).StringValue(), "v");
    // The reason has to be the depth: the text itself is well formed, with each array closed.
    EXPECT_TRUE(log.Contains("nested deeper")) << log.Lines().join('\n').toStdString();

    backend.SetValue("y", V::FromInteger(3), Domain::CurrentUser);
    ASSERT_TRUE(backend.Synchronize(Domain::CurrentUser));
    ExpectOneCopyOf(f, original);
    // The nested tags alone take 15 bytes a level, 150,000 in all. Written back with one more
    // character of indent for each level they would take about 100 million more, so a smaller file
    // shows that they were not carried over.
    EXPECT_LT(QFileInfo(backend.FilePath(Domain::CurrentUser)).size(), original.size());
    const auto reread = PropertyListFile::Read(backend.FilePath(Domain::CurrentUser));
    EXPECT_TRUE(reread.parsed.complete);
    EXPECT_EQ(reread.parsed.value.ValueFor("y"), V::FromInteger(3));
}

// What the user's file is, as the tests below leave it: a pipe, a link or a file of a size.
std::string KindOf(const fs::path& path)
{
    std::error_code error;
    // symlink_status looks at the link itself; status would follow it and describe /dev/null. With
    // the error argument a missing file does not throw and ends up as "something else".
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_fifo(status))
        return "pipe";
    if (fs::is_symlink(status))
        return "link to " + fs::read_symlink(path).string();
    if (fs::is_regular_file(status))
        return "file of " + std::to_string(fs::file_size(path)) + " bytes";
    return "something else";
}

TEST(PreferenceBackend, AFileThatCannotBeReadSafelyIsNeitherWaitedForNorReplaced)
{
    const QByteArray stored = "<plist><dict><key>k</key><string>from the file</string></dict></plist>";
    // Widened before the multiplication, so that four times the limit cannot overflow a smaller
    // type.
    constexpr std::uintmax_t kHuge = std::uintmax_t(PropertyListFile::kLargestFile) * 4;
    // For each case, make puts the special file at the path it is given, and kind is what KindOf
    // must still say of it at the end. Only the pipe case returns an object; the others return
    // null.
    const struct {
        const char* name;
        std::function<std::unique_ptr<PipeWithoutWriter>(const fs::path&)> make;
        std::string kind;
    } cases[] = {
        {"a named pipe", [](const fs::path& at) { return std::make_unique<PipeWithoutWriter>(at); }, "pipe"},
        // The way to tell a program to keep nothing: its settings file links to /dev/null.
        {"a link to a device",
         [](const fs::path& at) {
             fs::create_symlink("/dev/null", at);
             return nullptr;
         },
         "link to /dev/null"},
        // Sparse: no room on the disk, but read whole it would fill the memory.
        {"far larger than any preference file",
         [&](const fs::path& at) {
             // The file starts with a readable list that holds k, so the nil value expected below
             // shows that not even its beginning is used.
             QFile file(QString::fromStdString(at.string()));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(stored) == stored.size());
             file.close();
             fs::resize_file(at, kHuge);
             return nullptr;
         },
         "file of " + std::to_string(kHuge) + " bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        // The special file is put there before the backend has written anything, so its folder has
        // to be made first.
        QDir().mkpath(f.user);
        const fs::path file = f.dir.Path() / "user" / "com.pelmar.tolvane.plist";
        // Kept until the end of the round, because it is asked below whether a reader waited on
        // the pipe.
        const std::unique_ptr<PipeWithoutWriter> pipe = c.make(file);
        LogCapture log;
        PreferenceBackend backend(f.user, f.all);
        // Opening a named pipe for reading normally blocks until a writer comes, and none does
        // here. Stopping at a failure keeps the test from going on to the write.
        ASSERT_TRUE(backend.CopyValue("k", Domain::CurrentUser).IsNil()) << "the defaults are used";
        // A reader that waited once would wait again at the write, with no writer left to come.
        ASSERT_FALSE(pipe && pipe->ReaderWaited());
        ASSERT_EQ(log.Lines().size(), 1);
        EXPECT_TRUE(log.Lines()[0].contains(f.user)) << log.Lines()[0].toStdString();

        // Nothing can be kept of it, so it is not replaced; the value stays in memory.
        backend.SetValue("k", V::FromString("mine"), Domain::CurrentUser);
        EXPECT_FALSE(backend.Synchronize(Domain::CurrentUser));
        EXPECT_TRUE(backend.LastError().contains(f.user)) << backend.LastError().toStdString();
        EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser).StringValue(), "mine");
        // The size is part of the text, so a file that was cut short or rewritten would show here
        // as well.
        EXPECT_EQ(KindOf(file), c.kind);
        EXPECT_TRUE(QDir(f.user).entryList({"*.unreadable-*"}).isEmpty());
    }
}

TEST(PreferenceBackend, AFileKeptElsewhereBehindALinkIsReadThroughIt)
{
    Folders f;
    QDir().mkpath(f.user);
    const fs::path kept = f.dir.WriteFile("dotfiles/tolvane.plist",
                                          "<plist><dict><key>k</key><string>from the link</string></dict></plist>");
    // The /dev/null case above is a link too. What counts is what the link leads to: a device is
    // refused, an ordinary file is read.
    fs::create_symlink(kept, f.dir.Path() / "user" / "com.pelmar.tolvane.plist");
    PreferenceBackend backend(f.user, f.all);
    EXPECT_EQ(backend.CopyValue("k", Domain::CurrentUser).StringValue(), "from the link");
}

}  // namespace
