// The crash log, the crash handler and the roads by which a crash reaches it. The roads run in
// child processes (death tests), which must end with exit code 1 and leave the report: the
// crash window's log (read here from the child's standard error) or, where no window can show,
// the report file that the next start offers.
#include "app/Wiring.h"
#include "bugreport/BugReporter.h"
#include "bugreport/GlobalExceptionHandlerZRQ.h"
#include "bugreport/ReportServices.h"
#include "files/XMLExtension.h"
#include "gl/LumoGLException.h"
#include "platform/PlatformServices.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "support/ChangeServices.h"
#include "support/LogCapture.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {

// The crash handling and every service as the test program started with them, before and after.
class ResetBugReporter {
public:
    // The destructor does the same work as the constructor, so a test that ends early at a failed
    // ASSERT still leaves a fresh state. The death tests below do without this class, because they
    // change services and crash only inside child processes.
    ResetBugReporter() { Reset(); }
    ~ResetBugReporter() { Reset(); }

private:
    static void Reset()
    {
        BugReporter::Reset();
        Wiring::ResetForTests();
    }
};

const QString kNvBegin = QStringLiteral("------> NV Stack: Begin <------");
const QString kNvEnd = QStringLiteral("------> NV Stack: End <------");
const QString kMacBegin = QStringLiteral("------> Mac Stack: Begin <------");
const QString kMacEnd = QStringLiteral("------> Mac Stack: End <------");

// The crash window's log, as HandleCrash hands it over.
QStringList CrashWindowLog(const QString& typeName, const RuntimeException* error)
{
    // The installed function keeps a reference to this local list after the return. Use the helper
    // once per test, with a ResetBugReporter in place: a second crash is not shown, so a second
    // call would return an empty list.
    QStringList shown;
    ChangeServices<ReportServices>([&](auto& services) {
        services.ShowReport = [&shown](const QString& log, bool fromCrash) {
            EXPECT_TRUE(fromCrash);
            shown = log.split(QLatin1Char('\n'));
        };
    });
    BugReporter::HandleCrash(typeName, error, std::nullopt, QString());
    return shown;
}

// A folder both the test and its child processes know: inside the test program's home.
std::filesystem::path SharedReportsFolder(const char* name)
{
    // The path is built from the environment and the name alone, so a child that runs the test
    // again arrives at the same folder. TOLVANE_TEST_HOME must be set, because a path cannot be
    // built from the null pointer that getenv returns otherwise.
    return std::filesystem::path(std::getenv("TOLVANE_TEST_HOME")) / "crash-reports" / name;
}

std::vector<std::filesystem::path> ReportsIn(const std::filesystem::path& folder)
{
    // With the error code passed in, a folder that does not exist gives an empty list instead of
    // an exception. The test of a second crash relies on this when no report was written and the
    // folder was not created.
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        reports.push_back(entry.path());
    return reports;
}

QString Contents(const std::filesystem::path& file)
{
    QFile f(QString::fromStdString(file.string()));
    // A file that cannot be opened reads as empty text, which then fails the caller's comparison.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// In a child: the crash window's log goes to standard error, as the user would see it.
void ShowCrashWindowsOnStandardError()
{
    // Log lines are kept off standard error, because the parent matches that stream against a
    // pattern. Some patterns cover the whole output, and a single stray line would break them.
    ChangeServices<PlatformServices>([&](auto& services) { services.LogToStandardError = false; });
    ChangeServices<ReportServices>([&](auto& services) {
        services.ShowReport = [](const QString& log, bool fromCrash) {
            std::fprintf(stderr, "CRASH WINDOW (%s)\n%s\nEND OF LOG\n", fromCrash ? "crash" : "earlier",
                         qPrintable(log));
        };
    });
}

// A death test's child runs the test from its start up to its own case: what the parent checks
// of the cases before must not run there (nor remove what they left).
bool InDeathTestChild()
{
    // In the "threadsafe" style googletest starts the test program anew for each child and passes
    // it this internal flag. In the parent the flag is empty.
    return !GTEST_FLAG_GET(internal_run_death_test).empty();
}

// It stays false. Being volatile, it must be read in each call, so the compiler cannot conclude
// that the recursion has no end and transform it on that basis.
volatile bool gStopOverflow = false;

// Recurses until the stack is gone: each frame keeps a block that is used after the call.
[[gnu::noinline]] int Overflow(int depth)
{
    // Reading the block after the inner call keeps the recursion from being turned into a loop, so
    // each call really uses up at least 1024 bytes. On a stack of 8 MiB, for example, fewer than
    // 8192 calls fit. The handler for the fault that follows can only run on an alternate signal
    // stack, as the normal one is full.
    volatile char block[1024];
    block[0] = static_cast<char>(depth);
    if (gStopOverflow)
        return 0;
    return Overflow(depth + 1) + block[0];
}

// Nothing here quits the loop, so the crash has to end the process from inside it. If the loop did
// return, most children would go on to exit code 0 and fail the test.
void RunEventsUntilTheProcessEnds()
{
    QEventLoop loop;
    loop.exec();
}

}  // namespace

TEST(CrashLog, ANilObjectExceptionGivesItsTypeMessageAndNumber)
{
    ResetBugReporter reset;
    LogCapture log;
    const NilObjectException error;
    const QStringList lines = CrashWindowLog(QStringLiteral("RuntimeException"), &error);
    // The check guards the access to lines[5] below. Entries 0 to 4 are the marker, type, message,
    // number and a blank line, so the first recorded frame is entry 5.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{kNvBegin, QStringLiteral("Exception Type: NilObjectException"),
                                            QStringLiteral("Message: "), QStringLiteral("Error Number: 0"), QString()}));
    // The recorded stack of the exception follows: the frames where it was made.
    EXPECT_NE(lines[5], kNvEnd);
    // The caller passed "RuntimeException", but the exception's own class name replaces it. As the
    // whole log is searched, the name may not turn up in a stack frame either.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("RuntimeException")));
    EXPECT_EQ(log.Lines(), (QStringList{QStringLiteral("Exception Type: NilObjectException"), QStringLiteral("Message: "),
                                        QStringLiteral("Error Number: 0"), QString(), QString()}));
}

TEST(CrashLog, WithoutAnExceptionTheTypeNameStandsAndTheStackLeadsIntoTheHandler)
{
    ResetBugReporter reset;
    LogCapture log;
    // With no exception object there is no message and no number, so the blank line follows
    // directly after the type.
    const QStringList lines = CrashWindowLog(QStringLiteral("C++ exception"), nullptr);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{kNvBegin, QStringLiteral("Exception Type: C++ exception"), QString()}));
    const qsizetype end = lines.indexOf(kNvEnd);
    // The first three entries are the marker, the type and a blank line. An end marker at index 3
    // would mean an empty block, so anything above 3 proves at least one frame.
    EXPECT_GT(end, 3) << "the stack of the exception raised in the handler";
    EXPECT_EQ(lines.value(end + 1), QString());
    EXPECT_EQ(lines.value(end + 2), kMacBegin);
    // The native block opens at end + 2. Its closing marker would stand at end + 3 if there were
    // no frames, so it has to come later than that.
    EXPECT_GT(lines.indexOf(kMacEnd), end + 3) << "the native stack";
    EXPECT_EQ(lines.last(), kMacEnd);
    EXPECT_EQ(log.Lines(), (QStringList{QStringLiteral("Exception Type: C++ exception"), QString(), QString()}));
}

TEST(CrashLog, BothStackBlocksStandEvenWhenTheStacksAreEmpty)
{
    const LumoGLException error(QStringLiteral("Unable to bind context"));
    // This overload takes both stacks from the caller, so the result does not depend on where the
    // test runs. It builds the text without claiming a crash, which is why no reset is needed.
    const BugReporter::CrashLog log =
        BugReporter::BuildCrashLog(QStringLiteral("ignored"), &error, QStringList(), QStringList(), std::nullopt,
                                   QStringLiteral("line one\nline two"));
    // The type name "ignored" gives way to the exception's class. The details stay one entry
    // although they contain a newline; they are not split the way the text of a report file is.
    EXPECT_EQ(log.Lines,
              (QStringList{kNvBegin, QStringLiteral("Exception Type: LumoGLException"),
                           QStringLiteral("Message: Unable to bind context"), QStringLiteral("Error Number: 0"),
                           QString(), kNvEnd, QString(), kMacBegin, kMacEnd, QString(),
                           QStringLiteral("------> Extra Details <------"), QStringLiteral("line one\nline two")}));
}

TEST(CrashLog, AReportFileThatCannotBeReadAddsOnlyItsNameAndIsDeleted)
{
    ResetBugReporter reset;
    TempDir dir;
    // A named pipe exists as a path but is not a regular file, and reading one can wait for as
    // long as its writer keeps it open. The feeder supplies text so that a handler that did read
    // it would show that text in the log.
    const FifoFeeder fifo(dir.Path() / "Tolvane_fifo.crash", "text of a pipe\n");
    QStringList shown;
    ChangeServices<ReportServices>([&](auto& services) {
        services.ShowReport = [&shown](const QString& log, bool) { shown = log.split(QLatin1Char('\n')); };
    });
    LogCapture log;
    BugReporter::HandleCrash(QStringLiteral("C++ exception"), nullptr, FolderItem(fifo.Path()), QString());
    ASSERT_GE(shown.size(), 2);
    // The name is the last entry, with the end of the native stack right before it, so none of the
    // pipe's text got in. The file is deleted all the same.
    EXPECT_EQ(shown.last(), QStringLiteral("Crash Peport: Tolvane_fifo.crash"));
    EXPECT_EQ(shown.at(shown.size() - 2), kMacEnd);
    EXPECT_FALSE(std::filesystem::exists(fifo.Path()));
}

TEST(CrashLog, TheReportFileOfACrashIsCopiedInAndDeleted)
{
    ResetBugReporter reset;
    TempDir dir;
    const std::filesystem::path report = dir.WriteFile("Tolvane_1.crash", "one\ntwo\n");
    QStringList shown;
    ChangeServices<ReportServices>([&](auto& services) {
        services.ShowReport = [&shown](const QString& log, bool) { shown = log.split(QLatin1Char('\n')); };
    });
    LogCapture log;
    BugReporter::HandleCrash(QStringLiteral("C++ exception"), nullptr, FolderItem(report), QString());
    // The last four entries are the name, the two lines and an empty one, which comes from the
    // newline at the end of "one\ntwo\n".
    EXPECT_EQ(shown.mid(shown.size() - 4),
              (QStringList{QStringLiteral("Crash Peport: Tolvane_1.crash"), QStringLiteral("one"), QStringLiteral("two"),
                           QString()}));
    EXPECT_FALSE(std::filesystem::exists(report));
}

TEST(CrashHandler, ASecondCrashLeavesNoTrace)
{
    ResetBugReporter reset;
    BugReporter::Initialize();
    int windows = 0;
    ChangeServices<ReportServices>([&](auto& services) {
        services.ShowReport = [&windows](const QString&, bool) { ++windows; };
    });
    const OutOfBoundsException first(QStringLiteral("row 3"));
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &first, std::nullopt, QString());
    // The first crash has already given up the reserve, so the calls below run without it.
    EXPECT_FALSE(BugReporter::HoldsReserve());
    // The capture starts after the first crash, so that only lines from the later ones could land
    // in it.
    LogCapture log;
    const NilObjectException second;
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &second, std::nullopt, QStringLiteral("details"));
    BugReporter::HandleCrash(QStringLiteral("C++ exception"), nullptr, std::nullopt, QString());
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(log.Lines().isEmpty());
    // The claim stays with the first crash until BugReporter::Reset gives it back.
    EXPECT_FALSE(BugReporter::ClaimCrash());
}

TEST(CrashHandler, OneNativeExceptionHandlerHoweverOftenTheReporterIsInitialised)
{
    ResetBugReporter reset;
    // Together with the call after the loop this makes four initialisations. Reset releases the
    // reserve but leaves the native handler in place, so the number of handlers made must still be
    // 1.
    for (int i = 0; i < 3; ++i) {
        BugReporter::Initialize();
        BugReporter::Reset();  // releases the reserve, so that the next call allocates again
    }
    BugReporter::Initialize();
    EXPECT_TRUE(BugReporter::HoldsReserve());
    ASSERT_NE(GlobalExceptionHandlerZRQ::Instance(), nullptr);
    EXPECT_EQ(GlobalExceptionHandlerZRQ::InstancesMade(), 1);
}

TEST(CrashHandler, AFailureWhileTheCrashIsShownStillReturnsToTheCaller)
{
    ResetBugReporter reset;
    BugReporter::Initialize();
    ChangeServices<ReportServices>([&](auto& services) {
        // The exception comes from inside HandleCrash's own call to the service. It must be caught
        // there and logged with its message, for otherwise it would leave the handler and become a
        // crash of its own.
        services.ShowReport = [](const QString&, bool) { throw IOException(QStringLiteral("no window")); };
    });
    LogCapture log;
    const NilObjectException error;
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &error, std::nullopt, QString());
    EXPECT_TRUE(log.Contains(QStringLiteral("The crash report could not be shown: no window")));
    EXPECT_FALSE(BugReporter::HoldsReserve());
    EXPECT_TRUE(BugReporter::AppCrashed());
}

TEST(CrashHandler, SmallFunctions)
{
    // A missing date and an invalid one are separate cases, and both give the same text.
    EXPECT_EQ(BugReporter::DateString(std::nullopt), QStringLiteral("n/a"));
    EXPECT_EQ(BugReporter::DateString(QDateTime()), QStringLiteral("n/a"));
    const QDateTime date(QDate(2026, 12, 24), QTime(18, 30, 5));
    // The expected text comes from the formatter itself, so the test does not fix a date format.
    // The check after it prevents two empty strings from passing as equal.
    EXPECT_EQ(BugReporter::DateString(date), XMLExtension::NiceDateZRQ(date, false));
    EXPECT_FALSE(BugReporter::DateString(date).isEmpty());
    EXPECT_EQ(BugReporter::GetExceptionName(KeyNotFoundException()), QStringLiteral("KeyNotFoundException"));
    // A null object is answered with an exception and not with an empty name.
    EXPECT_THROW(BugReporter::GetObjectClassNameMBS(nullptr), NilObjectException);
    LogCapture log;
    EXPECT_EQ(BugReporter::Log(QStringLiteral("a line")), QStringLiteral("a line"));
    EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("a line")});
}

TEST(CrashHandler, TheNativeStackLeavesOutItsOwnFrames)
{
    // The first argument limits the number of frames, with 0 for no limit, and the second leaves
    // out that many. All calls are made from this one function, so their depths can be compared:
    // with 10 frames in all, skipping 2 gives 8.
    const QStringList all = BugReporter::BacktraceMBS(0, 0);
    const QStringList skipped = BugReporter::BacktraceMBS(0, 2);
    // More than 3 frames are required so that the limit of 3 below really cuts something off.
    ASSERT_GT(all.size(), 3);
    EXPECT_EQ(skipped.size(), all.size() - 2);
    EXPECT_EQ(BugReporter::BacktraceMBS(3, 0).size(), 3);
}

// --- the roads, in child processes ---------------------------------------------------------

TEST(CrashRoadDeathTest, EveryEscapedExceptionEndsWithCodeOneAfterTheCrashWindow)
{
    // The child starts as a fresh process instead of a fork, which would carry over only the
    // calling thread. It runs this function again from the top until it reaches its own case.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The cases hold plain function pointers, so their lambdas may not capture anything. A case
    // that needs a service looks it up or changes it when it runs in the child.
    const struct {
        const char* name;
        void (*crash)();
        const char* expected;
    } cases[] = {
        {"the program's exception escaping into Qt",
         [] {
             // The timer makes the throw happen inside the event loop, so that the exception has
             // to pass through Qt's delivery code and not just out of the test body.
             QTimer::singleShot(0, [] { throw NilObjectException(QStringLiteral("no level"), 7); });
             RunEventsUntilTheProcessEnds();
         },
         "CRASH WINDOW \\(crash\\)\n------> NV Stack: Begin <------\nException Type: NilObjectException\n"
         "Message: no level\nError Number: 7\n\n"},
        {"a C++ exception escaping into Qt",
         [] {
             // The text "bad" is not expected in the log's head: the pattern wants a blank line
             // straight after the type, which leaves no room for a message line.
             QTimer::singleShot(0, [] { throw std::runtime_error("bad"); });
             RunEventsUntilTheProcessEnds();
         },
         "CRASH WINDOW \\(crash\\)\n------> NV Stack: Begin <------\nException Type: C\\+\\+ exception\n\n"},
        {"an exception of no class escaping into Qt",
         [] {
             // An int has no base class to catch it by, so only a handler for exceptions of any
             // type can deal with it.
             QTimer::singleShot(0, [] { throw 42; });
             RunEventsUntilTheProcessEnds();
         },
         "CRASH WINDOW \\(crash\\)\n------> NV Stack: Begin <------\nException Type: C\\+\\+ exception\n\n"},
        {"std::terminate", [] { std::terminate(); },
         "CRASH WINDOW \\(crash\\)\n------> NV Stack: Begin <------\nException Type: C\\+\\+ exception\n\n"},
        {"a failure inside the crash handler",
         [] {
             // This runs after ShowCrashWindowsOnStandardError and replaces its window with one
             // that fails. Logging to standard error is turned back on below, because the logged
             // failure is the only output the parent can match.
             ChangeServices<ReportServices>([&](auto& services) {
                 services.ShowReport = [](const QString&, bool) { throw std::bad_alloc(); };
             });
             ChangeServices<PlatformServices>([&](auto& services) { services.LogToStandardError = true; });
             QTimer::singleShot(0, [] { throw NilObjectException(); });
             RunEventsUntilTheProcessEnds();
         },
         "The crash report could not be shown: std::bad_alloc"},
    };
    for (const auto& c : cases) {
        // The pattern may match anywhere in the child's standard error. A case that returns
        // without crashing runs into std::exit(0), and the wrong exit code fails the test.
        EXPECT_EXIT(
            {
                BugReporter::Initialize();
                ShowCrashWindowsOnStandardError();
                c.crash();
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), c.expected)
            << c.name;
    }
}

TEST(CrashRoadDeathTest, ACrashWhileTheCrashWindowIsOpenEndsTheProcessWithoutASecondWindow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        void (*second)();
    } cases[] = {
        {"the program's exception", [] { throw OutOfBoundsException(); }},
        {"a C++ exception", [] { throw std::logic_error("again"); }},
        {"a fault", [] { std::raise(SIGSEGV); }},
    };
    const std::filesystem::path folder = SharedReportsFolder("second crash");
    for (const auto& c : cases) {
        // Only the parent clears the folder, once before each case, so a report found afterwards
        // was written by that case.
        if (!InDeathTestChild())
            std::filesystem::remove_all(folder);
        EXPECT_EXIT(
            {
                ChangeServices<ReportServices>([&](auto& services) {
                    services.ReportsFolder = FolderItem(SharedReportsFolder("second crash"));
                });
                BugReporter::Initialize();
                ChangeServices<PlatformServices>([&](auto& services) { services.LogToStandardError = false; });
                static void (*second)() = c.second;
                ChangeServices<ReportServices>([&](auto& services) {
                    // The function reads the static pointer declared above, which needs no
                    // capture, and so does the timer's lambda inside it.
                    services.ShowReport = [](const QString&, bool) {
                        std::fprintf(stderr, "first window\n");
                        // The window's modal loop runs while the user reads it.
                        QTimer::singleShot(0, [] { second(); });
                        // This nested loop runs while HandleCrash is still waiting for its window,
                        // so the second crash strikes in the middle of handling the first.
                        RunEventsUntilTheProcessEnds();
                        // Reached only if the nested loop returns. The pattern spans the whole
                        // output, so this line, or a second "first window", would fail the test.
                        std::fprintf(stderr, "the first window closed\n");
                    };
                });
                QTimer::singleShot(0, [] { throw NilObjectException(); });
                RunEventsUntilTheProcessEnds();
            },
            ::testing::ExitedWithCode(1), "^first window\n$")
            << c.name;
        EXPECT_TRUE(ReportsIn(folder).empty()) << c.name << ": no report for the next start either";
    }
}

TEST(CrashRoadDeathTest, FaultsAndCrashesOfOtherThreadsLeaveAReportForTheNextStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        void (*crash)();
        const char* type;
    } cases[] = {
        {"segv",
         [] {
             // A write to a page that may not be written: a real fault, and not undefined
             // behaviour the sanitizers would stop first.
             void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             *static_cast<volatile int*>(page) = 1;
         },
         "Exception Type: SIGSEGV (segmentation fault)\n"},
        {"abort", [] { std::abort(); }, "Exception Type: SIGABRT (aborted)\n"},
        {"fpe", [] { std::raise(SIGFPE); }, "Exception Type: SIGFPE (arithmetic fault)\n"},
        {"stack overflow",
         [] { std::fprintf(stderr, "%d", Overflow(0)); },
         "Exception Type: SIGSEGV (segmentation fault)\n"},
        {"thread",
         [] {
             // An exception that leaves a thread's function calls std::terminate on that thread.
             // The join therefore does not return, and the process ends while the main thread
             // waits in it.
             std::thread worker([] { throw std::runtime_error("native"); });
             worker.join();
         },
         "Exception Type: C++ exception\n"},
    };
    for (const auto& c : cases) {
        // Each case has its own folder, named after it, so the reports of different cases do not
        // mix.
        const std::filesystem::path folder = SharedReportsFolder(c.name);
        if (!InDeathTestChild())
            std::filesystem::remove_all(folder);
        // The windows are set to print, although none is expected: the pattern for empty output
        // then proves that no window was shown on these roads.
        EXPECT_EXIT(
            {
                ShowCrashWindowsOnStandardError();
                ChangeServices<ReportServices>([&](auto& services) {
                    services.ReportsFolder = FolderItem(SharedReportsFolder(c.name));
                });
                BugReporter::Initialize();
                c.crash();
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), "^$")
            << c.name;
        // A child also passes the cases before its own, whose results are for the parent to check.
        if (InDeathTestChild())
            continue;
        const std::vector<std::filesystem::path> reports = ReportsIn(folder);
        // Exactly one report may exist, so a fault that is handled twice would show here. The
        // check also protects the access to reports[0].
        ASSERT_EQ(reports.size(), 1u) << c.name;
        const std::string name = reports[0].filename().string();
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(name.rfind("Tolvane_", 0), 0u) << name;
        EXPECT_TRUE(name.ends_with(".crash")) << name;
        const QString report = Contents(reports[0]);
        EXPECT_TRUE(report.startsWith(kNvBegin + QLatin1Char('\n') + QLatin1String(c.type))) << c.name << "\n"
                                                                                              << qPrintable(report);
        // The newlines on both sides make sure that the marker fills a line of its own.
        EXPECT_TRUE(report.contains(QLatin1Char('\n') + kMacBegin + QLatin1Char('\n'))) << c.name;
        EXPECT_TRUE(report.endsWith(kMacEnd)) << c.name;
        // Laid out as BuildCrashLog does it without an exception, a report with no frames has 7
        // lines: four for the first block, a blank one and the two native markers. More than 8
        // therefore asks for at least two lines of frames.
        EXPECT_GT(report.split(QLatin1Char('\n')).size(), 8) << c.name << ": the stacks";
    }
}
