// The report form's worker: the display hand-shake first, then the profile, and a failure while
// gathering that ends the report, not the program.
#include "bugreport/ReportServices.h"
#include "bugreport/ThreadSystemReport.h"
#include "platform/RuntimeException.h"
#include "support/ChangeServices.h"

#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// Replaces services.MakeProfile while the object lives and leaves it empty afterwards. The tests
// declare it before their worker, so the worker goes first and does not find the maker missing
// halfway.
class ProfileMakerForTheTest {
public:
    explicit ProfileMakerForTheTest(std::function<QString(bool detailed)> maker)
    {
        ChangeServices<ReportServices>([&](auto& services) { services.MakeProfile = std::move(maker); });
    }
    ~ProfileMakerForTheTest() { ChangeServices<ReportServices>([&](auto& services) { services.MakeProfile = {}; }); }
};

bool Until(const std::function<bool()>& test)
{
    // Events are handled while it polls, and after 5000 ms it gives up with false, so a condition
    // that is never met fails the assertion.
    return QTest::qWaitFor(test, 5000);
}

}  // namespace

TEST(ThreadSystemReport, TheWorkerWaitsForTheDisplayThenGathersTheProfileIfAsked)
{
    for (const bool obtain : {false, true}) {
        SCOPED_TRACE(obtain ? "with the profile" : "without the profile");
        // Counted on the worker's thread and read on this one, hence atomic.
        std::atomic<int> calls{0};
        ProfileMakerForTheTest maker([&](bool detailed) {
            ++calls;
            return detailed ? QStringLiteral("detailed profile") : QStringLiteral("short");
        });
        ThreadSystemReport worker;
        worker.ObtainProfile = obtain;
        worker.Run();
        ASSERT_TRUE(Until([&] { return worker.WaitsForGUIUpdate(); }));
        // This wait is meant to run out: for 50 ms the maker must stay uncalled although the
        // worker has started.
        EXPECT_FALSE(QTest::qWaitFor([&] { return calls.load() != 0; }, 50))
            << "nothing is gathered before the form has shown its sending page";
        EXPECT_EQ(worker.State(), ThreadZRQ::Sleeping);
        // Wakes the sleeping worker. Without ObtainProfile it ends after the same hand-shake with
        // no call and an empty result.
        worker.GUIUpdateDone();
        ASSERT_TRUE(Until([&] { return worker.State() == ThreadZRQ::NotRunning; }));
        EXPECT_EQ(worker.SystemProfileResult, obtain ? QStringLiteral("detailed profile") : QString());
        EXPECT_EQ(calls.load(), obtain ? 1 : 0);
        EXPECT_FALSE(worker.ProfileFailure());
    }
}

TEST(ThreadSystemReport, AFailureWhileGatheringEndsTheWorkerWithItsMessage)
{
    // The program's exceptions are told as class name, colon and message, without the number 5; a
    // standard exception gives its own text alone, and a thrown value that is no exception object
    // gets a fixed sentence.
    const struct {
        const char* name;
        std::function<QString(bool)> maker;
        const char* failure;
    } cases[] = {
        {"the program's exception", [](bool) -> QString { throw IOException(QStringLiteral("no system log"), 5); },
         "IOException: no system log"},
        {"a C++ exception", [](bool) -> QString { throw std::runtime_error("tool vanished"); }, "tool vanished"},
        {"no class", [](bool) -> QString { throw 3; }, "An exception of unknown type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileMakerForTheTest maker(c.maker);
        ThreadSystemReport worker;
        worker.ObtainProfile = true;
        worker.Run();
        ASSERT_TRUE(Until([&] { return worker.WaitsForGUIUpdate(); }));
        worker.GUIUpdateDone();
        ASSERT_TRUE(Until([&] { return worker.State() == ThreadZRQ::NotRunning; }));
        // Nothing was handed on to the unhandled-exception path: this process still runs.
        QCoreApplication::processEvents();
        // Where no failure was recorded, value_or gives an empty text, so the comparison fails
        // readably.
        EXPECT_EQ(worker.ProfileFailure().value_or(QString()), QString::fromUtf8(c.failure));
        EXPECT_TRUE(worker.SystemProfileResult.isEmpty());
    }
}

TEST(ThreadSystemReport, AnAbandonedWorkerEndsAndGoesWithoutBeingWaitedFor)
{
    // The worker's thread writes to these flags by reference, so the waits at the end also keep
    // them alive until it is done with them.
    std::atomic<bool> gathering{false};
    std::atomic<bool> ended{false};
    ProfileMakerForTheTest maker([&](bool) {
        gathering = true;
        // Returns only once cancellation is requested, so ended turning true shows that Abandon
        // makes that request.
        while (!ThreadZRQ::CurrentThreadCancelRequested())
            QThread::msleep(5);
        ended = true;
        return QStringLiteral("never read");
    });
    // A worker that tells when it is deleted.
    struct WatchedReport : ThreadSystemReport {
        // The flag lives outside the object, as it is read after the object is gone.
        explicit WatchedReport(std::atomic<bool>& gone) : gone_(gone) {}
        ~WatchedReport() override { gone_ = true; }
        std::atomic<bool>& gone_;
    };
    std::atomic<bool> gone{false};
    auto worker = std::make_unique<WatchedReport>(gone);
    worker->ObtainProfile = true;
    worker->Run();
    ASSERT_TRUE(Until([&] { return worker->WaitsForGUIUpdate(); }));
    worker->GUIUpdateDone();
    ASSERT_TRUE(Until([&] { return gathering.load(); }));
    // Ownership passes on here, so worker must not be used below; the waits look at the flags
    // alone.
    ThreadSystemReport::Abandon(std::move(worker));
    EXPECT_TRUE(Until([&] { return ended.load(); }));
    EXPECT_TRUE(Until([&] { return gone.load(); })) << "the abandoned worker is deleted once it has ended";
}
