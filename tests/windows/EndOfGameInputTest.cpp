// The windows that open as a game ends, on the test display, with the real modal closing message:
// the drop key tapped or held through the end of a level, Return and clicks in the first moment
// after a window shows, answer neither the closing message nor the name dialog; after that
// moment Return, Space and a click answer the message, and Return adds the name.
#include "GameWindowsFixture.h"

#include "dialogs/wndMsgBoxModal.h"
#include "game/LocalPreferences.h"
#include "game/TolvaneSS.h"
#include "controls/TextFieldUndo.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "sprites/LumoGLSprite.h"
#include "windows/CoreEngine.h"
#include "windows/wndGame.h"
#include "windows/wndNewHighScore.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Longer than the first moment in which a window that opens under the player's hands takes no
// input, and shorter than any pause a player would make before answering.
constexpr std::int64_t kPastTheFirstMoment = 700'000;

enum class Answer { Return, Space, Click };

class EndOfGameInputTest : public GameWindowsFixture {
protected:
    void SetUp() override
    {
        GameWindowsFixture::SetUp();
        clock.Set(5'000'000);
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; });
        // The real message windows, not the recorder.
        ChangeServices<PlatformServices>([&](auto& services) { services.Messages = nullptr; });
    }
    void TearDown() override
    {
        ChangeServices<PlatformServices>([&](auto& services) {
            services.Messages = messages;
            services.ProgramClock = nullptr;
        });
        GameWindowsFixture::TearDown();
    }

    // A game whose next frame ends its level below the goal ("Ooops! …"), with the drop key
    // held down as the player holds it.
    TolvaneSS* GameEndingAtTheNextFrame(std::int32_t score)
    {
        CoreEngine::StartNewGame(Fixture("one-level.dvx"), false);
        const QList<wndGame*> games = OpenWindowsOf<wndGame>();
        EXPECT_EQ(games.size(), 1);
        if (games.isEmpty() || !QTest::qWaitForWindowExposed(games.first()))
            return nullptr;
        TolvaneSS* surface = games.first()->ssGame();
        surface->iTotalScore = score;
        QTest::keyPress(games.first(), Qt::Key_Space);
        for (TolvaneSS::SpritePtr* banner : {&surface->xLevelTitleSprite, &surface->xLevelPaused}) {
            if (*banner)
                (*banner)->Close();
            banner->reset();
        }
        surface->SetScrollY(0);
        return surface;
    }

    // Runs the script once inside the closing message's own loop, as soon as it is up.
    void WhenTheMessageShows(std::function<void(wndMsgBoxModal&)> script)
    {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this, script] {
            // Keys reach it once it is the active window.
            auto* box = qobject_cast<wndMsgBoxModal*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->isActiveWindow() || scripted)
                return;
            scripted = true;
            header = box->lblHeader()->text();
            script(*box);
        });
        poll.start();
    }

    // A key event as the keyboard sends it to the focused control, an auto-repeat included.
    static void Send(QWidget* to, QEvent::Type type, int key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
        QApplication::sendEvent(to, &event);
    }
    static void Tap(QWidget* to, int key)
    {
        Send(to, QEvent::KeyPress, key);
        Send(to, QEvent::KeyRelease, key);
    }

    // Everything a player still at the game's keys sends as the message comes up: the release
    // of the drop key held from play, taps of the drop key, Return and a click in the first
    // moment, and the drop key pressed in that moment and held on long after it.
    void StrayInput(wndMsgBoxModal& box)
    {
        QWidget* focus = box.btnDismiss();
        Send(focus, QEvent::KeyRelease, Qt::Key_Space);
        Tap(focus, Qt::Key_Space);
        Tap(focus, Qt::Key_Return);
        QTest::mouseClick(box.btnDismiss(), Qt::LeftButton);
        clock.Advance(300'000);
        Tap(focus, Qt::Key_Space);
        Tap(focus, Qt::Key_Space);
        Send(focus, QEvent::KeyPress, Qt::Key_Space);
        clock.Advance(kPastTheFirstMoment);
        Send(focus, QEvent::KeyPress, Qt::Key_Space, true);
        Send(focus, QEvent::KeyPress, Qt::Key_Space, true);
        Send(focus, QEvent::KeyRelease, Qt::Key_Space);
    }

    ManualClock clock;
    QTimer poll;
    bool scripted = false;
    QString header;
};

}  // namespace

TEST_F(EndOfGameInputTest, TheClosingMessageOutlastsTheDropKeyAndIsAnsweredAfterItsFirstMoment)
{
    for (const Answer answer : {Answer::Return, Answer::Space, Answer::Click}) {
        scripted = false;
        bool openAfterStrayInput = false;
        bool closedByTheAnswer = false;
        WhenTheMessageShows([&](wndMsgBoxModal& box) {
            StrayInput(box);
            openAfterStrayInput = box.isVisible();
            switch (answer) {
            case Answer::Return: Tap(box.btnDismiss(), Qt::Key_Return); break;
            case Answer::Space: Tap(box.btnDismiss(), Qt::Key_Space); break;
            case Answer::Click: QTest::mouseClick(box.btnDismiss(), Qt::LeftButton); break;
            }
            closedByTheAnswer = !box.isVisible();
            if (!closedByTheAnswer)
                box.close();
        });
        TolvaneSS* surface = GameEndingAtTheNextFrame(0);
        ASSERT_NE(surface, nullptr);
        ASSERT_TRUE(WaitFor([&] { return scripted && OpenWindowsOf<wndGame>().isEmpty(); }, 10000)) << int(answer);
        poll.stop();
        QObject::disconnect(&poll, nullptr, nullptr, nullptr);
        EXPECT_TRUE(header.startsWith(QStringLiteral("Ooops!"))) << header.toStdString();
        EXPECT_TRUE(openAfterStrayInput) << "answered by the drop key or the first moment's input; " << int(answer);
        EXPECT_TRUE(closedByTheAnswer) << int(answer);
        EXPECT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; })) << int(answer);
    }
}

// Return answers the closing message after its first moment and is still down when the name
// dialog opens: its repeats and its release, Return and Escape tapped in the dialog's first
// moment and the drop key add nothing and close nothing; then the typed name goes in with Return.
TEST_F(EndOfGameInputTest, TheNameDialogTakesNoKeyHeldFromTheMessageOrTappedInItsFirstMoment)
{
    WhenTheMessageShows([&](wndMsgBoxModal& box) {
        clock.Advance(kPastTheFirstMoment);
        Send(box.btnDismiss(), QEvent::KeyPress, Qt::Key_Return);
        if (box.isVisible())
            box.close();
    });
    ASSERT_NE(GameEndingAtTheNextFrame(500), nullptr);
    ASSERT_TRUE(WaitFor([&] { return scripted && !OpenWindowsOf<wndNewHighScore>().isEmpty(); }, 10000));
    wndNewHighScore* dialog = OpenWindowsOf<wndNewHighScore>().first();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QPointer<wndNewHighScore> watched(dialog);
    QWidget* field = dialog->txtName();
    Send(field, QEvent::KeyPress, Qt::Key_Return, true);
    Send(field, QEvent::KeyRelease, Qt::Key_Return);
    Tap(field, Qt::Key_Space);
    Tap(field, Qt::Key_Return);
    Tap(field, Qt::Key_Escape);
    QTest::mouseClick(dialog->btnAddMe(), Qt::LeftButton);
    clock.Advance(kPastTheFirstMoment);
    Send(field, QEvent::KeyPress, Qt::Key_Return, true);
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(LocalPreferences::HighScores().isEmpty());
    EXPECT_EQ(dialog->txtName()->text(), QString());

    QTest::keyClicks(field, QStringLiteral("Ann"));
    Tap(field, Qt::Key_Return);
    ASSERT_EQ(LocalPreferences::HighScores().size(), 1);
    EXPECT_EQ(LocalPreferences::HighScores().first().Name, QStringLiteral("Ann"));
    EXPECT_EQ(LocalPreferences::HighScores().first().Score, 500);
    EXPECT_TRUE(WaitFor([&] { return watched.isNull(); }));
}
