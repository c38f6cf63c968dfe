// The title window on the test display: full screen with the stage centred, its buttons with
// their pictures, hover sound and pressed look, the keys it swallows, its File menu items and
// the Load Levels panel.
#include "GameWindowsFixture.h"

#include "app/App.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "game/LocalSounds.h"
#include "platform/MenuItems.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "controls/ButtonCanvasZRQ.h"
#include "game/TolvaneSS.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/MoviePlayer.h"
#include "windows/CoreEngine.h"
#include "windows/StageGeometry.h"
#include "windows/wndGame.h"
#include "windows/wndHighScores.h"
#include "windows/wndMain.h"
#include "windowing/WindowZRQ.h"

#include <QBackingStore>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using StageGeometry::TitleButton;

// Checks the title window from the outside: a test shows it through the fixture or CoreEngine, or
// builds it unshown with new and Constructor(), then sends it input and compares pixels,
// positions, sounds and open windows with what it expects. Window sizes, pictures and paints may
// come later than the call that causes them, so most such checks poll with WaitFor first. The file
// panel needs the opposite order: its answer is scheduled on a timer before the call that opens
// it, as that call returns only once the panel is done. Sounds played and messages shown are
// recorded by the fixture, and tests compare those records with counts or an empty list.
class TitleWindowTest : public GameWindowsFixture {};

// grab() renders the widget and its children afresh, so this tells what the widget would draw, not
// what the display shows; another window lying over it makes no difference. The point is in the
// widget's own coordinates.
QColor PixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

// Names the file in the panel's name field and confirms, as typing it and pressing Choose
// does. The field is filled at once: the panel lists folders in the background, and on a busy
// machine its list (and the completion that follows typing) may not be there yet.
void ChooseByName(QFileDialog* panel, const QString& path)
{
    // This is the object name inside Qt's own file dialog; a native panel has no such child. When
    // the field is missing, the assertion leaves only this function, and the caller's eight-second
    // timer still closes the panel.
    auto* field = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(path);
    // QFileDialog makes accept() protected, while it is public in QDialog. The call is virtual, so
    // going through the base still runs the file dialog's version, which reads the name field.
    static_cast<QDialog*>(panel)->accept();
}

// The open panel on screen, or nullptr.
QFileDialog* ShownPanel()
{
    // The application's list also holds hidden top-level widgets, so a file panel counts only
    // while it is visible.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* panel = qobject_cast<QFileDialog*>(window); panel && panel->isVisible())
            return panel;
    return nullptr;
}

// Answers the next open panel once it is up: picks the file, or cancels with no file. A panel
// that never comes is reported after ten seconds.
void AnswerOpenPanel(const FolderItemRef& file, bool* seen, int attempt = 0)
{
    // The lambda runs after this function has returned, so it holds its own copy of the file. The
    // flag is held by pointer only and must live until the panel is answered; the callers keep it
    // on the stack across the blocking call that opens the panel.
    QTimer::singleShot(50, [file, seen, attempt] {
        QFileDialog* panel = ShownPanel();
        if (!panel) {
            // Attempts 0 to 200 make 201 looks, 50 ms apart, which is about ten seconds. Each look
            // schedules the next one instead of looping, so the event loop stays free to bring the
            // panel up.
            if (attempt < 200)
                AnswerOpenPanel(file, seen, attempt + 1);
            else
                ADD_FAILURE() << "no open panel came up";
            return;
        }
        *seen = true;
        EXPECT_EQ(panel->windowTitle(), QStringLiteral("Load Levels"));
        EXPECT_EQ(panel->nameFilters(), QStringList{QStringLiteral("*.dvx")});
        // No file means the test wants a cancel. Rejecting ends the panel, and the call that
        // opened it returns.
        if (!file) {
            panel->reject();
            return;
        }
        ChooseByName(panel, file->NativePath());
        // A panel still up after that never took the file: cancelled, so the test reports it
        // instead of waiting.
        QTimer::singleShot(8000, panel, [panel] {
            // The panel is the timer's context object, so a panel destroyed in the meantime drops
            // this call, and one that was merely hidden fails this test. Only a panel still open
            // gets here and is closed, which lets the blocked test go on.
            if (panel->isVisible()) {
                ADD_FAILURE() << "the panel did not take the file: " << panel->selectedFiles().join(',').toStdString();
                panel->reject();
            }
        });
    });
}

}  // namespace

TEST_F(TitleWindowTest, CoversTheScreenOnBlackWithTheStageAndTheTitlePictureCentred)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The full-screen size can arrive some time after the window is shown. The positions below
    // depend on it, so they are read only once it is there.
    ASSERT_TRUE(WaitFor([&] { return window->size() == screen; })) << window->width() << "x" << window->height();
    const QPoint stage = StageGeometry::CentredOrigin(screen, StageGeometry::kStageSize);
    EXPECT_EQ(window->cvsMain()->pos(), stage);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tolvane"));
    EXPECT_FALSE(window->movMusic()->isVisible());
    // The hidden music player is parked outside the window: 32 pixels wide from -44, its last
    // column is -13, and its last row is -21.
    EXPECT_EQ(window->movMusic()->geometry(), QRect(-44, -52, 32, 32));
    EXPECT_TRUE(window->movMusic()->Looping());
    const QMenuBar* menus = window->findChild<QMenuBar*>();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->isVisible());
    EXPECT_EQ(menus->geometry(), QRect(0, 0, screen.width(), menus->sizeHint().height()));
    EXPECT_GT(menus->height(), 10);
    EXPECT_NE(PixelAt(window, QPoint(screen.width() - 5, menus->height() / 2)), QColor(Qt::black))
        << "the menu bar keeps its own colours";

    // The backdrop lies exactly under the stage: its pixels at the stage's corners and middle,
    // black beyond it.
    const QImage shown = window->grab().toImage();
    const QImage title = ProjectPictures::picTitle()->Image();
    for (const QPoint at : {QPoint(400, 300), QPoint(1, 599), QPoint(799, 599), QPoint(100, 500)})
        EXPECT_EQ(shown.pixelColor(stage + at), title.pixelColor(at)) << at.x() << "," << at.y();
    // A display just 800 pixels wide puts the stage at x 0 and leaves no margin to look at. At
    // 1440 by 900 the stage starts at (320, 150), and column 319 is checked.
    if (stage.x() > 0) {
        EXPECT_EQ(shown.pixelColor(stage.x() - 1, screen.height() / 2), QColor(Qt::black));
    }
    // The menu bar takes the top rows and is not black, so the row above the stage is checked only
    // when the stage starts far enough down to clear the bar.
    if (stage.y() > 30) {
        EXPECT_EQ(shown.pixelColor(screen.width() / 2, stage.y() - 1), QColor(Qt::black));
    }
}

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Installed on the application object, the filter sees the events of all its widgets, so
        // the count is not tied to one window. Returning false lets each event go on to its
        // receiver; returning true would stop the painting being counted.
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

}  // namespace

// What start-up does after the title window shows waits for its first frame: the step runs
// once, after the window was painted whole (the same pixels as a title window without one),
// and not again with later frames; a title window that is open already runs it at once.
TEST_F(TitleWindowTest, AStepAfterTheFirstFrameRunsOnceTheTitleIsDrawn)
{
    int runs = 0;
    int paintsBeforeTheStep = -1;
    QImage shownAtTheStep;
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    // The step refers to locals of this test, so it has to run before the test ends. It notes the
    // paint count at its own start; the -1 set above would remain if it never ran.
    CoreEngine::ShowMainWindow([&] {
        ++runs;
        paintsBeforeTheStep = counter.paints;
    });
    auto* window = qobject_cast<wndMain*>(CoreEngine::MainWindow());
    ASSERT_NE(window, nullptr);
    // Read directly after the call, before the test waits on anything: a step run inside
    // ShowMainWindow would already show here.
    EXPECT_EQ(runs, 0) << "the step waits for the first frame";
    // The time limit would run the step even without a frame. Waiting 100 ms less than that limit
    // means a pass can only come from the frame itself.
    ASSERT_TRUE(WaitFor([&] { return runs == 1; }, wndMain::kFirstFrameLatestMs - 100))
        << "the step runs with the first frame, before the time limit";
    qApp->removeEventFilter(&counter);
    EXPECT_GE(paintsBeforeTheStep, 1);

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(WaitFor([&] { return window->size() == screen; }));
    const QPoint stage = StageGeometry::CentredOrigin(screen, StageGeometry::kStageSize);
    const QImage shown = window->grab().toImage();
    const QImage title = ProjectPictures::picTitle()->Image();
    for (const QPoint at : {QPoint(400, 300), QPoint(0, 0), QPoint(799, 599), QPoint(100, 500)})
        EXPECT_EQ(shown.pixelColor(stage + at), title.pixelColor(at)) << at.x() << "," << at.y();

    // Forces one more frame, then waits past the time limit, so a second run from either trigger,
    // a later frame or the limit, would be counted below.
    window->repaint();
    QTest::qWait(wndMain::kFirstFrameLatestMs + 100);
    EXPECT_EQ(runs, 1) << "once only";

    // No wait follows, so the count reaches 2 only if the step runs before ShowMainWindow returns.
    CoreEngine::ShowMainWindow([&] { ++runs; });
    EXPECT_EQ(runs, 2) << "an open title window runs the step at once";
}

// A title window that is never drawn (nothing shows it) does not hold the step up for good.
TEST_F(TitleWindowTest, AStepAfterTheFirstFrameOfAnUndrawnWindowRunsAfterTheTimeLimit)
{
    auto* window = new wndMain;
    window->Constructor();
    int runs = 0;
    window->AfterFirstFrame([&] { ++runs; });
    // Half the limit is well short of it, so a step that has run by now did not wait. The check
    // after it allows twice the limit more, which leaves room for a slow machine.
    QTest::qWait(wndMain::kFirstFrameLatestMs / 2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(WaitFor([&] { return runs == 1; }, wndMain::kFirstFrameLatestMs * 2));
}

TEST_F(TitleWindowTest, TheStageAndItsButtonsStayCentredAtEveryWindowSize)
{
    auto* window = new wndMain;
    window->Constructor();
    // Each origin is half of what the window has beyond 800 by 600: 1440 by 900 gives (640 / 2,
    // 300 / 2), so (320, 150). A smaller window gives a negative origin, (-80, -60) at 640 by 480,
    // which cuts the stage equally on opposite sides.
    const struct {
        QSize size;
        QPoint stage;
    } cases[] = {
        {{800, 600}, {0, 0}},       {{1024, 768}, {112, 84}},  {{1440, 900}, {320, 150}},
        {{1280, 800}, {240, 100}},  {{640, 480}, {-80, -60}},  {{1920, 1080}, {560, 240}},
    };
    for (const auto& c : cases) {
        // A full-screen state would compete with the size set next, so it is cleared first.
        window->setWindowState(Qt::WindowNoState);
        window->resize(c.size);
        // The window is not shown in this test, and Qt holds back the resize events of a hidden
        // widget until it is shown. The layout is therefore asked for directly.
        window->RepositionGameContent();
        EXPECT_EQ(window->cvsMain()->pos(), c.stage) << c.size.width() << "x" << c.size.height();
        for (auto [button, kind] : {std::pair{window->cvsExit(), TitleButton::Exit},
                                    std::pair{window->cvsStartGame(), TitleButton::StartGame},
                                    std::pair{window->cvsHighScores(), TitleButton::HighScores}})
            EXPECT_EQ(QRect(button->mapTo(window, QPoint(0, 0)), button->size()),
                      StageGeometry::TitleButtonRectInWindow(kind, c.size));
    }
    window->resize(1440, 900);
    window->RepositionGameContent();
    // The loop takes its expected rectangles from StageGeometry, so a wrong value there could pass
    // unnoticed. This literal pins one down: with the stage at (320, 150), the button lies at (26,
    // 561) on it.
    EXPECT_EQ(window->cvsHighScores()->mapTo(window, QPoint(0, 0)), QPoint(346, 711));
}

TEST_F(TitleWindowTest, ButtonsDrawTheirPicturesAndThePressedTintMadeOnce)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    ButtonCanvasZRQ* start = window->cvsStartGame();
    ASSERT_TRUE(WaitFor([&] { return start->Icon != nullptr; }));
    for (ButtonCanvasZRQ* button : {window->cvsExit(), start, window->cvsHighScores()}) {
        ASSERT_TRUE(WaitFor([&] { return button->IconPressed != nullptr; })) << button->objectName().toStdString();
        // The normal and disabled icons are separate objects that share the same two pictures,
        // while the pressed icon has pictures of its own in the same sizes.
        EXPECT_NE(button->Icon, button->IconDisabled);
        EXPECT_EQ(button->Icon->Pic, button->IconDisabled->Pic);
        EXPECT_EQ(button->Icon->Pic2x, button->IconDisabled->Pic2x);
        EXPECT_NE(button->IconPressed->Pic, button->Icon->Pic);
        EXPECT_EQ(button->IconPressed->Pic->Image().size(), button->Icon->Pic->Image().size());
        EXPECT_EQ(button->IconPressed->Pic2x->Image().size(), button->Icon->Pic2x->Image().size());
    }
    EXPECT_EQ(start->Icon->Pic, ProjectPictures::picStart());
    EXPECT_EQ(window->cvsExit()->Icon->Pic, ProjectPictures::picExit());
    EXPECT_EQ(window->cvsHighScores()->Icon->Pic2x, ProjectPictures::picHighScores2x());

    // The middle of the Start picture: opaque, and blue while the mouse is held on it.
    const QImage picture = ProjectPictures::picStart()->ComposedImage();
    QPoint inside;
    // Goes through the columns from the middle to the right, each from top to bottom, and stops at
    // the first fully opaque pixel that is light enough to show a tint. A null point, (0, 0),
    // stands for "none yet"; starting at the middle column keeps a real find from being mistaken
    // for it.
    for (int x = picture.width() / 2; x < picture.width() && inside.isNull(); ++x)
        for (int y = 0; y < picture.height() && inside.isNull(); ++y)
            if (qAlpha(picture.pixel(x, y)) == 255 && qGray(picture.pixel(x, y)) > 100)
                inside = QPoint(x, y);
    ASSERT_FALSE(inside.isNull());
    // Holding the pointer keeps this picture alive. If the button made a new one, it could not
    // land at the same address, so the comparison at the end really shows that the tint was
    // reused.
    const std::shared_ptr<PictureZRQ> pressedBefore = start->IconPressed;
    const QColor normal = PixelAt(start, inside);
    QTest::mousePress(start, Qt::LeftButton, {}, inside);
    const QColor pressed = PixelAt(start, inside);
    EXPECT_NE(pressed, normal);
    EXPECT_GT(pressed.blue(), pressed.red());
    EXPECT_GT(pressed.blue(), pressed.green());
    EXPECT_EQ(pressed, start->IconPressed->Pic->ComposedImage().pixelColor(inside));
    // Let go outside the button: no game starts.
    const QPoint outside(-60, start->height() / 2);
    // The pointer leaves the button before the release, so this is a press given up, not a click.
    // The normal look has to return and no game window may open.
    QTest::mouseMove(start, outside);
    QTest::mouseRelease(start, Qt::LeftButton, {}, outside);
    EXPECT_EQ(PixelAt(start, inside), normal);
    EXPECT_EQ(start->IconPressed, pressedBefore);
    EXPECT_TRUE(OpenWindowsOf<wndGame>().isEmpty());
}

TEST_F(TitleWindowTest, EnteringAButtonPlaysTheHoverSoundWhileEffectsAreOn)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    const SoundPtr hover = LocalSounds::sndHover();
    const QPoint away(5, window->height() / 2);
    // The display's pointer leaves the buttons first: an entry it made when the window appeared
    // may arrive late on a loaded machine, and would count as a hover of this test's own.
    const QPoint awayOnScreen = window->mapToGlobal(away);
    QCursor::setPos(awayOnScreen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == awayOnScreen; }, 5000));
    QCoreApplication::processEvents();
    const int before = Plays(hover);
    const int playedBefore = static_cast<int>(played.size());
    int expected = before;
    // Three buttons entered twice make six sounds in a pass with effects on and none with them
    // off, so the count rises by 12 over the three passes. The last pass shows that the sound
    // comes back after being switched off.
    for (bool effects : {true, false, true}) {
        Prefs::SoundEffectsEnabled.Write(effects);
        for (ButtonCanvasZRQ* button : {window->cvsExit(), window->cvsStartGame(), window->cvsHighScores()}) {
            for (int round = 0; round < 2; ++round) {
                // An enter event comes only when the pointer crosses into the button, so each
                // round starts from outside and waits until the button has noticed the leaving.
                QTest::mouseMove(window, away);
                ASSERT_TRUE(WaitFor([&] { return !button->underMouse(); }, 10000)) << button->objectName().toStdString();
                QTest::mouseMove(button, QPoint(button->width() / 2, button->height() / 2));
                ASSERT_TRUE(WaitFor([&] { return button->underMouse(); }, 10000)) << button->objectName().toStdString();
                if (effects)
                    ++expected;
                // With effects off, this holds at once and cannot notice a sound too many. The
                // exact comparison after the three buttons does that.
                EXPECT_TRUE(WaitFor([&] { return Plays(hover) >= expected; }, 10000))
                    << button->objectName().toStdString();
            }
        }
        EXPECT_EQ(Plays(hover), expected);
    }
    // Compares the growth of the whole record of sounds with that of the hover sound, so any other
    // sound played along the way fails the test.
    EXPECT_EQ(static_cast<int>(played.size()) - playedBefore, expected - before);
}

TEST_F(TitleWindowTest, EveryKeyIsSwallowedAndDoesNothing)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    const int windows = static_cast<int>(QApplication::topLevelWidgets().size());
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Left, Qt::Key_Up, Qt::Key_P, Qt::Key_A}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // A new key event starts out accepted. Clearing that first means the flag can be set
        // afterwards only because the window took the key. The click that follows sends the key
        // again as a full press and release.
        press.ignore();
        QApplication::sendEvent(window, &press);
        EXPECT_TRUE(press.isAccepted()) << key;
        QTest::keyClick(window, Qt::Key(key));
    }
    // The wait is meant to run out: a window or message that a key set off with a short delay has
    // 50 ms to turn up.
    EXPECT_FALSE(WaitFor([&] {
        return static_cast<int>(QApplication::topLevelWidgets().size()) != windows || !messages->Messages().isEmpty();
    }, 50));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TitleWindowTest, FileMenuItemsAreOnWhileTheTitleWindowIsInFrontAndZoomIsNot)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
    // The states are read right after an enabling pass made with the title window active, hence
    // the wait for activation before it.
    App()->MenuBar()->RunEnablingPass();
    EXPECT_TRUE(FileNewGame()->Enabled());
    EXPECT_TRUE(FileLoadAlternativeLevels()->Enabled());
    EXPECT_TRUE(FileClose()->Enabled());
    EXPECT_TRUE(WindowMinimize()->Enabled());
    EXPECT_FALSE(WindowZoom()->Enabled());
}

namespace {

// A window that keeps its unsaved changes whenever it is asked to close.
class KeepingWindow : public WindowZRQ {
public:
    int asked = 0;
    bool askedWhileQuitting = false;

protected:
    // True keeps the window open, so the modified flag alone decides. The argument is recorded to
    // tell a close that belongs to quitting from a plain one.
    bool Event_CancelClose(bool appQuitting) override
    {
        ++asked;
        askedWhileQuitting = appQuitting;
        return isWindowModified();
    }
};

}  // namespace

TEST_F(TitleWindowTest, ItsCloseBoxAsksTheWindowsWithUnsavedChangesAndStaysWhenOneKeepsThem)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    KeepingWindow edited;
    edited.Constructor();
    edited.setWindowModified(true);
    edited.show();
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(edited.asked, 1);
    EXPECT_TRUE(edited.askedWhileQuitting) << "asked as quitting asks";
    EXPECT_FALSE(window->bClosedForSure) << "closing the title window would have quit the program";
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(App()->Quitting());
    // With the flag cleared the window no longer refuses to close, so it cannot hold up what comes
    // after the test.
    edited.setWindowModified(false);
}

TEST_F(TitleWindowTest, LoadLevelsPanelCancelledStartsNothingAndAChosenFileStartsAnAnnouncedGame)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    bool seen = false;
    // The answer has to be scheduled first: the action on the next line does not return while the
    // panel is open, so nothing after it could answer. No file makes it a cancel, and the action
    // still reports that it handled the command.
    AnswerOpenPanel(std::nullopt, &seen);
    EXPECT_TRUE(window->_FileLoadAlternativeLevels_Action());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(OpenWindowsOf<wndGame>().isEmpty());
    EXPECT_TRUE(messages->Messages().isEmpty());

    // Reset so that the check after the second action proves a second panel, not the first one
    // again.
    seen = false;
    AnswerOpenPanel(Fixture("five-levels.dvx"), &seen);
    EXPECT_TRUE(window->_FileLoadAlternativeLevels_Action());
    EXPECT_TRUE(seen);
    const QList<wndGame*> games = OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    EXPECT_TRUE(games.first()->isVisible());
    EXPECT_EQ(games.first()->ssGame()->Levels().size(), 5);
    EXPECT_TRUE(games.first()->ssGame()->isRunning);
    // The cancelled panel left no message, so the only one here announces the chosen file. Its
    // level count of 5 agrees with the levels the game holds.
    ASSERT_EQ(messages->Messages().size(), 1);
    EXPECT_TRUE(messages->Messages().first().Header.startsWith(QStringLiteral("The levels file ")));
    EXPECT_TRUE(messages->Messages().first().Description.contains(QStringLiteral("Level Count: 5")))
        << messages->Messages().first().Description.toStdString();
}

TEST_F(TitleWindowTest, StartAndHighScoresButtonsOpenTheirWindows)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    ButtonCanvasZRQ* scores = window->cvsHighScores();
    QTest::mouseClick(scores, Qt::LeftButton, {}, QPoint(20, 17));
    ASSERT_TRUE(WaitFor([] { return !OpenWindowsOf<wndHighScores>().isEmpty(); }));
    EXPECT_TRUE(OpenWindowsOf<wndHighScores>().first()->isVisible());

    ButtonCanvasZRQ* start = window->cvsStartGame();
    // The click is sent to the button itself, so the high scores window still open from the step
    // before does not get in its way.
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(60, 17));
    ASSERT_TRUE(WaitFor([] { return !OpenWindowsOf<wndGame>().isEmpty(); }));
    wndGame* game = OpenWindowsOf<wndGame>().first();
    EXPECT_TRUE(game->isVisible());
    EXPECT_TRUE(game->ssGame()->isRunning);
    // Twelve levels show that the game did not come from the five-level file used in the panel
    // test.
    EXPECT_EQ(game->ssGame()->Levels().size(), 12);
    EXPECT_EQ(game->ssGame()->currentLevel, 0);
    // The game restarted the title music.
    EXPECT_TRUE(window->movMusic()->Movie().has_value());
    EXPECT_TRUE(window->movMusic()->IsPlaying());
}

TEST_F(TitleWindowTest, AGameCoveringItTakesItsPictureAndAfterTheGameItIsOnTheScreenWholeAgain)
{
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(WaitFor([&] { return window->size() == screen->geometry().size(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The stage as the screen shows it, once the window has drawn it.
    const QRect stage(window->mapToGlobal(window->cvsMain()->pos()), StageGeometry::kStageSize);
    // Window 0 is the whole screen, so this reads what the display really shows, including any
    // window lying over the stage. Both pictures are brought to one format because QImage counts
    // pictures of different formats as unequal.
    const auto shownStage = [&] {
        return screen->grabWindow(0, stage.x(), stage.y(), stage.width(), stage.height()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage drawn = window->grab(window->cvsMain()->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(WaitFor([&] { return shownStage() == drawn; }));

    CoreEngine::StartNewGame(std::nullopt, false);
    ASSERT_EQ(OpenWindowsOf<wndGame>().size(), 1);
    wndGame* game = OpenWindowsOf<wndGame>().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    ASSERT_TRUE(WaitFor([&] { return game->geometry().contains(window->geometry()); }));
    // The backing store holds the window's drawn pixels: at 1440 by 900 and four bytes each,
    // 5,184,000 bytes. Shrunk to a single pixel it holds nothing to show again, so the window has
    // to be redrawn when the game goes away.
    EXPECT_TRUE(WaitFor([&] { return window->backingStore()->size() == QSize(1, 1); }))
        << "the screen-sized picture is given back while the game covers the window";

    game->EndGameSilently();
    EXPECT_TRUE(WaitFor([&] { return OpenWindowsOf<wndGame>().isEmpty(); }));
    // Has to read the screen: grab() would render the window afresh and match even if the display
    // were still blank.
    EXPECT_TRUE(WaitFor([&] { return shownStage() == drawn; })) << "the stage is drawn whole again";
    EXPECT_EQ(window->backingStore()->size(), window->size());
    // A 4 by 4 sample at the left edge, halfway down. It lies beside the stage only if the margin
    // is at least four pixels wide, hence the condition.
    const QImage margin = screen->grabWindow(0, 0, window->height() / 2, 4, 4).toImage();
    if (stage.x() >= 4) {
        EXPECT_EQ(margin.pixelColor(0, 0), QColor(Qt::black));
    }
}
