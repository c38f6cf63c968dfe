// The real program on a display of its own with a window manager, as a user meets its windows:
// the full-screen title window never comes over another window of the program when it is
// clicked; the update offer and a web notice that both come up at launch open apart, each to
// be seen; and after File > Load Alternative Levels nothing of the closed "Load Levels" panel
// (nor of its completion list) stays on the screen behind the message that follows, and the
// next panel for level sets would start in that set's folder. The
// screenshots are kept in the build tree's "screenshots" folder.
#include "net/LocalHttpServer.h"
#include "windows/ProgramWithServerTest.h"
#include "windows/ProgramOnDisplay.h"
#include "windows/StageGeometry.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

bool StartAndWaitForTitle(ProgramRun& program, const PrivateDisplay& display)
{
    return program.Start() &&
           WaitUntil([&] { return program.Running() && !display.WindowsNamed(QStringLiteral("Tolvane")).isEmpty(); },
                     kProgramStartLimitMs) &&
           WaitForTitleWindow(display);
}

// A window's content area on the screen, as the X server has it.
QRect AreaOf(const PrivateDisplay& display, const QString& window)
{
    return QRect(ContentOrigin(display, window), display.WindowSize(window));
}

// The share of pixels of the area that differ between the pictures, leaving out a part of it.
double ChangedOutside(const QImage& a, const QImage& b, const QRect& area, const QRect& leftOut)
{
    int changed = 0, counted = 0;
    const QRect inside = area.intersected(a.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 3)
        for (int x = inside.left(); x <= inside.right(); x += 3) {
            if (leftOut.contains(x, y))
                continue;
            ++counted;
            changed += a.pixel(x, y) != b.pixel(x, y);
        }
    return counted ? double(changed) / counted : 0.0;
}

// Whether the user's preference file holds the text.
bool PreferencesHold(const TempDir& home, const QByteArray& text)
{
    QFile file(QString::fromStdString(
        (home.Path() / "config" / "Pelmar Software" / "Tolvane" / "com.pelmar.tolvane.plist").string()));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// A point of the title window's black margin, left of the stage.
QPoint TitleMargin()
{
    return {StageOrigin().x() / 2, kTestScreen.height() / 2};
}

class WindowArrangementRun : public ProgramOnDisplayTest {};

class LaunchWindowsRun : public ProgramWithServerTest {};

}  // namespace

TEST_F(WindowArrangementRun, ClickingTheTitleWindowLeavesThePreferencesAboveIt)
{
    ASSERT_TRUE(StartAndWaitForTitle(program, display)) << program.Errors().toStdString();
    const QString title = display.WindowsNamed(QStringLiteral("Tolvane")).value(0);
    display.KeyInWindow(title, QStringLiteral("ctrl+comma"));
    QString preferences;
    ASSERT_TRUE(WaitUntil([&] { return !(preferences = display.WindowsNamed(QStringLiteral("General")).value(0)).isEmpty(); },
                          20000))
        << program.Errors().toStdString();
    const QImage opened = display.SettledScreenshot(QStringLiteral("stacking-preferences-opened"));
    const QRect area = AreaOf(display, preferences);
    ASSERT_FALSE(area.isEmpty());

    // A click on the title window's black margin, and one on its picture: the title window
    // takes the focus, and the preferences stay on the screen above it.
    for (const QPoint at : {TitleMargin(), StageOrigin() + QPoint(700, 150)}) {
        display.Click(at);
        ASSERT_TRUE(WaitUntil([&] { return display.ActiveWindowName() != QStringLiteral("General"); }, 10000))
            << "the title window took the focus";
        const QImage clicked = display.SettledScreenshot(
            at == TitleMargin() ? QStringLiteral("stacking-title-margin-clicked") : QStringLiteral("stacking-title-clicked"));
        // Only the title bar may change (it shows the window inactive).
        const QRect content = area.adjusted(0, 4, 0, 0);
        EXPECT_LT(ChangedOutside(opened, clicked, content, {}), 0.05) << "the preferences are still to be seen";
        EXPECT_FALSE(display.WindowsNamed(QStringLiteral("General")).isEmpty());
    }
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
}

TEST_F(LaunchWindowsRun, TheUpdateOfferAndANoticeAtLaunchOpenApart)
{
    server.SetHandler([](const LocalHttpServer::Request& request) {
        if (request.PathAndQuery().startsWith("/webnotices.php?"))
            return LocalHttpServer::Page("<notices><latestnotice><UUID>23</UUID><message><![CDATA[<h1>Holiday "
                                         "hours</h1><p>Our support desk closes early.</p>]]></message>"
                                         "</latestnotice></notices>");
        return LocalHttpServer::Page("<versions><tolvane><version>9.0.0</version></tolvane></versions>");
    });
    ASSERT_TRUE(program.Start()) << program.Errors().toStdString();
    QString offer;
    ASSERT_TRUE(WaitUntil(
        [&] { return !(offer = display.WindowsNamed(QStringLiteral("Update Available")).value(0)).isEmpty(); },
        kProgramStartLimitMs))
        << program.Errors().toStdString();
    QString notice;
    ASSERT_TRUE(WaitUntil([&] { return !(notice = MessageBoxes(display).value(0)).isEmpty(); }, 30000))
        << program.Errors().toStdString();
    display.SettledScreenshot(QStringLiteral("launch-offer-and-notice"));
    const QRect offerArea = AreaOf(display, offer);
    const QRect noticeArea = AreaOf(display, notice);
    ASSERT_FALSE(offerArea.isEmpty());
    ASSERT_FALSE(noticeArea.isEmpty());
    const QPoint corners = offerArea.topLeft() - noticeArea.topLeft();
    const QPoint centres = offerArea.center() - noticeArea.center();
    EXPECT_GE(corners.manhattanLength(), 20) << "the corners lie apart";
    EXPECT_GE(centres.manhattanLength(), 20) << "neither lies centred over the other";
    // Both stay on the screen.
    EXPECT_TRUE(QRect(QPoint(0, 0), kTestScreen).contains(offerArea));
    EXPECT_TRUE(QRect(QPoint(0, 0), kTestScreen).contains(noticeArea));
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
}

TEST_F(WindowArrangementRun, NothingOfTheClosedLoadLevelsPanelStaysBehindTheMessage)
{
    ASSERT_TRUE(StartAndWaitForTitle(program, display)) << program.Errors().toStdString();
    const QImage before = display.SettledScreenshot(QStringLiteral("panel-title-before"));
    const QString title = display.WindowsNamed(QStringLiteral("Tolvane")).value(0);
    display.KeyInWindow(title, QStringLiteral("ctrl+o"));
    QString panel;
    ASSERT_TRUE(
        WaitUntil([&] { return !(panel = display.WindowsNamed(QStringLiteral("Load Levels")).value(0)).isEmpty(); }, 20000))
        << program.Errors().toStdString();
    display.SettledScreenshot(QStringLiteral("panel-opened"));
    // The panel and, once part of a name is typed, its completion list below the name field.
    const QString level = LevelFixture("five-levels.dvx");
    display.Type(level.left(level.size() - 6));
    const QImage completing = display.SettledScreenshot(QStringLiteral("panel-completing"));
    const QRect panelArea = AreaOf(display, panel).adjusted(-8, -30, 8, 120);
    display.Type(level.right(6));
    display.Key(QStringLiteral("Return"));
    QString box;
    ASSERT_TRUE(WaitUntil([&] { return !(box = MessageBoxes(display).value(0)).isEmpty(); }, 30000))
        << program.Errors().toStdString();
    const QImage message = display.SettledScreenshot(QStringLiteral("panel-closed-message"));
    const QRect boxArea = AreaOf(display, box).adjusted(-8, -30, 8, 8);
    EXPECT_GT(ChangedOutside(completing, before, panelArea, boxArea), 0.3) << "the panel was on the screen";
    EXPECT_LT(ChangedOutside(message, before, panelArea, boxArea), 0.02)
        << "around the message the screen shows what it showed before the panel";
    ASSERT_TRUE(AnswerMessage(display, QStringLiteral("panel-message-answered")));
    // The next panel for level sets starts in the folder of this one.
    const QString folder = QFileInfo(level).absolutePath();
    EXPECT_TRUE(WaitUntil([&] { return PreferencesHold(home, "<string>" + folder.toUtf8() + "</string>"); }, 10000));
    EXPECT_TRUE(PreferencesHold(home, "<key>LastLevelSetFolder</key>"));
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
}
