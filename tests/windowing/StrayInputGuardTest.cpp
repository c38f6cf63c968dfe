// The guard of a window that opens under the player's hands, on the test display: what of the
// keys and clicks of its first moment, and of keys held from before, reaches the window's
// button, and that everything pressed afresh after that moment does.
#include "windowing/StrayInputGuard.h"

#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kMoment = StrayInputGuard::kFirstMomentMicroseconds;

// Notes every key event and mouse press that reaches the object, as "press Space",
// "repeat Space", "release Space", "click".
class ReachedLog final : public QObject {
public:
    QStringList seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString what = key->isAutoRepeat() ? QStringLiteral("repeat ")
                                 : event->type() == QEvent::KeyPress ? QStringLiteral("press ")
                                                                      : QStringLiteral("release ");
            seen.append(what + QKeySequence(key->key()).toString());
        } else if (event->type() == QEvent::MouseButtonPress) {
            seen.append(QStringLiteral("click"));
        }
        return false;
    }
};

class StrayInputGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; });
        clock.Set(10'000'000);
        window.resize(200, 100);
        button = new QPushButton(QStringLiteral("OK"), &window);
        button->setGeometry(20, 20, 80, 24);
        button->installEventFilter(&log);
        guard = new StrayInputGuard(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Its first activation begins the first moment again: let it come before the test.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        button->setFocus();
    }
    void TearDown() override
    {
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
    }

    // A key event as the system sends it, an auto-repeat included, at the system's time.
    void Send(QEvent::Type type, int key, bool autoRepeat = false, quint64 timestamp = 0)
    {
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(button, &event);
    }
    void Tap(int key)
    {
        Send(QEvent::KeyPress, key);
        Send(QEvent::KeyRelease, key);
    }

    ManualClock clock;
    QWidget window;
    QPushButton* button = nullptr;
    StrayInputGuard* guard = nullptr;
    ReachedLog log;
};

}  // namespace

TEST_F(StrayInputGuardTest, NoKeyOrClickOfTheFirstMomentReachesTheWindow)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    for (const std::int64_t at : {std::int64_t(0), kMoment / 2, kMoment - 1}) {
        clock.Set(10'000'000 + at);
        EXPECT_FALSE(guard->Settled()) << at;
        for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_A})
            Tap(key);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(log.seen, QStringList());
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(StrayInputGuardTest, AfterTheFirstMomentFreshKeysAndClicksReachTheWindow)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    clock.Advance(kMoment);
    EXPECT_TRUE(guard->Settled());
    Tap(Qt::Key_Return);
    Send(QEvent::KeyPress, Qt::Key_Space);
    Send(QEvent::KeyPress, Qt::Key_Space, true);
    Send(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1) << "Space pressed the button";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 2) << "and so did the click";
    EXPECT_EQ(log.seen, (QStringList{QStringLiteral("press Return"), QStringLiteral("release Return"),
                                     QStringLiteral("press Space"), QStringLiteral("repeat Space"),
                                     QStringLiteral("release Space"), QStringLiteral("click")}));
}

// The drop key still down as the window shows, or pressed in its first moment and held: its
// repeats and its release never reach the window, however late they come. Pressed again, it
// does.
TEST_F(StrayInputGuardTest, AKeyDownBeforeTheFirstMomentEndedIsKeptUntilItsRelease)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    const struct {
        const char* what;
        bool pressedInTheMoment;
    } cases[] = {{"held from play", false}, {"pressed in the first moment", true}};
    for (const auto& c : cases) {
        clock.Set(10'000'000);
        guard->Restart();
        log.seen.clear();
        if (c.pressedInTheMoment)
            Send(QEvent::KeyPress, Qt::Key_Space);
        clock.Advance(3 * kMoment);
        for (int i = 0; i < 3; ++i)
            Send(QEvent::KeyPress, Qt::Key_Space, true);
        Send(QEvent::KeyRelease, Qt::Key_Space);
        EXPECT_EQ(log.seen, QStringList()) << c.what;
        EXPECT_EQ(clicked.count(), 0) << c.what;
        Tap(Qt::Key_Space);
        EXPECT_EQ(log.seen, (QStringList{QStringLiteral("press Space"), QStringLiteral("release Space")})) << c.what;
        EXPECT_EQ(clicked.count(), 1) << c.what;
        clicked.clear();
    }
}

// The keyboard's repeat of a held key comes as a release and a press at the same moment; when
// the system did not pair them, they are plain events of one timestamp, still the held key.
TEST_F(StrayInputGuardTest, AnUnpairedRepeatOfAHeldKeyIsStillTheHeldKey)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    clock.Advance(3 * kMoment);
    for (const quint64 at : {quint64(4000), quint64(4040), quint64(4080)}) {
        Send(QEvent::KeyRelease, Qt::Key_Return, false, at);
        Send(QEvent::KeyPress, Qt::Key_Return, false, at);
    }
    Send(QEvent::KeyRelease, Qt::Key_Return, false, 4100);
    EXPECT_EQ(log.seen, QStringList());
    Send(QEvent::KeyPress, Qt::Key_Return, false, 4350);
    Send(QEvent::KeyRelease, Qt::Key_Return, false, 4420);
    EXPECT_EQ(log.seen, (QStringList{QStringLiteral("press Return"), QStringLiteral("release Return")}));
}

TEST_F(StrayInputGuardTest, AMouseButtonPressedInTheFirstMomentIsNotTakenAtItsRelease)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mousePress(button, Qt::LeftButton);
    clock.Advance(kMoment);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

// Shown again, or brought forward again while shown, the window has a first moment again.
TEST_F(StrayInputGuardTest, ShowingTheWindowAgainBeginsAnotherFirstMoment)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    for (const bool hideFirst : {true, false}) {
        clock.Advance(kMoment);
        ASSERT_TRUE(guard->Settled());
        if (hideFirst) {
            window.hide();
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            button->setFocus();
        } else {
            guard->Restart();
        }
        EXPECT_FALSE(guard->Settled()) << hideFirst;
        Tap(Qt::Key_Space);
        EXPECT_EQ(clicked.count(), 0) << hideFirst;
    }
}

// The keys reach a window once it is the active window, which a window manager may make it a
// while after it shows: the first moment begins again then.
TEST_F(StrayInputGuardTest, TheFirstMomentBeginsAgainWhenTheWindowFirstBecomesActive)
{
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.hide();
    clock.Set(20'000'000);
    window.show();
    clock.Set(20'000'000 + 4 * kMoment / 5);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clock.Set(20'000'000 + 8 * kMoment / 5);
    EXPECT_FALSE(guard->Settled()) << "counted from the activation";
    clock.Set(20'000'000 + 9 * kMoment / 5);
    EXPECT_TRUE(guard->Settled());
    // Later activations are the player's own doing.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(guard->Settled());
}

// The guard answers for its own window only.
TEST_F(StrayInputGuardTest, OtherWindowsTakeTheirKeysAndClicksMeanwhile)
{
    QWidget other;
    other.resize(200, 100);
    auto* otherButton = new QPushButton(QStringLiteral("Other"), &other);
    otherButton->setGeometry(20, 20, 80, 24);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QSignalSpy clicked(otherButton, &QPushButton::clicked);
    ASSERT_FALSE(guard->Settled());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(otherButton, &press);
    QApplication::sendEvent(otherButton, &release);
    QTest::mouseClick(otherButton, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 2);
}
