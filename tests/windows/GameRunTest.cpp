// The real program from the build tree, with the shipped resources, on a display of its own
// with a window manager: the title window, a game started with the Start button and played
// by keys (the level title dismissed, steering, drops, a level skipped), ended with Escape, a
// name entered for the high-score table and seen in the list, the Exit button, and the score
// in the preference file. Screenshots of the title window, the game and the list are kept in
// the build tree's "screenshots" folder.
#include "platform/PropertyListFile.h"
#include "support/PrivateDisplay.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"
#include "windows/StageGeometry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

using StageGeometry::TitleButton;

constexpr QSize kScreen{1280, 1024};

// Pixels of the picture inside the area that differ from the reference picture.
double ChangedShare(const QImage& a, const QImage& b, const QRect& area)
{
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    return double(changed) / (((area.width() + 3) / 4) * ((area.height() + 3) / 4));
}

// Whether a level's title banner (white on pure green across the middle of the stage) shows.
bool BannerShown(const QImage& screen, QPoint stage)
{
    int green = 0;
    for (int dy = -12; dy <= 12; dy += 4)
        for (int x = stage.x(); x < stage.x() + StageGeometry::kStageSize.width(); ++x) {
            const QColor c(screen.pixel(x, stage.y() + 300 + dy));
            if (c.red() < 30 && c.blue() < 30 && c.green() > 120)
                ++green;
        }
    return green > 600;
}

// Pixels dark (text) in the picture that were light in the earlier one.
int NewInk(const QImage& now, const QImage& before)
{
    int ink = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (qGray(now.pixel(x, y)) < 110 && qGray(before.pixel(x, y)) > 200)
                ++ink;
    return ink;
}

}  // namespace

TEST(GameRun, StartPlayEndEnterANameSeeItListedQuitAndFindItStored)
{
    PrivateDisplay display;
    if (!display.Up())
        GTEST_SKIP() << "no private X display could be started";
    TempDir home;
    QProcessEnvironment env = PrivateProgramEnvironment(home);
    env.insert(QStringLiteral("DISPLAY"), display.Name());
    // The media back end unloads its plug-ins before the program ends, so in the sanitizer build
    // the memory they keep shows as leaks of unnamed modules; this run checks behaviour, the
    // test programs check leaks of the same code in process.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    const QString homePath = QString::fromStdString(home.Path().string());
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/tolvane"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QString errors;
    auto running = [&] {
        errors += QString::fromUtf8(program.readAllStandardError());
        return program.state() == QProcess::Running;
    };

    // The title window, full screen, with the title picture under the centred stage.
    ASSERT_TRUE(WaitUntil([&] { return running() && !display.WindowsNamed(QStringLiteral("Tolvane")).isEmpty(); }, 30000))
        << errors.toStdString();
    QThread::msleep(1500);
    const QPoint stage = StageGeometry::CentredOrigin(kScreen, StageGeometry::kStageSize);
    const QImage titlePicture = QImage(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/picTitle.jpg")).convertToFormat(QImage::Format_RGB32);
    const QImage title = display.Screenshot(QStringLiteral("title-window"));
    ASSERT_EQ(title.size(), kScreen);
    for (const QPoint at : {QPoint(400, 300), QPoint(100, 450), QPoint(700, 100)})
        EXPECT_EQ(title.pixel(stage + at), titlePicture.pixel(at)) << at.x() << "," << at.y();
    EXPECT_EQ(QColor(title.pixel(stage.x() / 2, kScreen.height() / 2)), QColor(Qt::black));

    // The empty high-score list, for comparison; then closed again.
    display.Click(StageGeometry::TitleButtonRectInWindow(TitleButton::HighScores, kScreen).center());
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("High Scores")).isEmpty(); }, 10000));
    QThread::msleep(800);
    const QImage emptyList = display.Screenshot(QStringLiteral("high-scores-empty"));
    display.Key(QStringLiteral("ctrl+w"));
    ASSERT_TRUE(WaitUntil([&] { return display.WindowsNamed(QStringLiteral("High Scores")).isEmpty(); }, 10000));

    // Start: the game window covers the title window.
    display.Click(StageGeometry::TitleButtonRectInWindow(TitleButton::StartGame, kScreen).center());
    ASSERT_TRUE(WaitUntil([&] { return display.WindowsNamed(QStringLiteral("Tolvane")).size() == 2; }, 15000))
        << errors.toStdString();
    QThread::msleep(1500);
    const QRect stageArea(stage, StageGeometry::kStageSize);
    display.Screenshot(QStringLiteral("game-level-title"));
    // The game reads its keys once a frame: every key is held for a few frames, and the keys
    // that change what is shown are pressed again until the screen shows it (a busy machine may
    // let a frame or the window's focus come late).
    auto holdUntil = [&](const QString& key, bool bannerWanted, const char* what) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            if (BannerShown(display.Screenshot(QStringLiteral("game-step")), stage) == bannerWanted)
                return true;
            display.Hold(key, 200);
            QThread::msleep(400);
        }
        ADD_FAILURE() << what;
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return BannerShown(display.Screenshot(QStringLiteral("game-step")), stage); }, 10000))
        << "the first level's title";
    ASSERT_TRUE(holdUntil(QStringLiteral("Return"), false, "the level's title goes"));
    display.Hold(QStringLiteral("Left"), 500);
    display.Hold(QStringLiteral("space"), 150);
    display.Hold(QStringLiteral("Up"), 300);
    display.Hold(QStringLiteral("Right"), 700);
    display.Hold(QStringLiteral("space"), 150);
    QThread::msleep(300);
    const QImage playing = display.Screenshot(QStringLiteral("game-in-play"));
    EXPECT_GT(ChangedShare(playing, title, stageArea), 0.5) << "the map covers the stage";
    // R: the level counts as done, and the next one shows its title.
    ASSERT_TRUE(holdUntil(QStringLiteral("r"), true, "the next level's title"));
    display.Screenshot(QStringLiteral("game-next-level"));
    ASSERT_TRUE(holdUntil(QStringLiteral("Return"), false, "the next level's title goes"));
    display.Hold(QStringLiteral("Down"), 300);
    display.Hold(QStringLiteral("Left"), 300);
    ASSERT_TRUE(running()) << errors.toStdString();

    // Escape ends the game; a closing message, if any, is answered; the name dialog follows.
    display.Hold(QStringLiteral("Escape"), 200);
    int waited = 0;
    const bool offered = WaitUntil([&] {
        if (!display.WindowsNamed(QStringLiteral("New High Score!")).isEmpty())
            return true;
        // Still in the game a second later: Escape again.
        if (++waited % 10 == 0 && display.WindowsNamed(QStringLiteral("Tolvane")).size() == 2) {
            display.Hold(QStringLiteral("Escape"), 200);
            return false;
        }
        const QString active = display.ActiveWindowName();
        if (!active.isEmpty() && active != QStringLiteral("Tolvane"))
            display.Key(QStringLiteral("Return"));
        return false;
    }, 20000);
    if (!offered)
        display.Screenshot(QStringLiteral("no-name-dialog"));
    ASSERT_TRUE(offered) << errors.toStdString();
    EXPECT_EQ(display.WindowsNamed(QStringLiteral("Tolvane")).size(), 1) << "the game window has closed";
    QThread::msleep(500);
    display.Type(QStringLiteral("Tester"));
    display.Key(QStringLiteral("Return"));

    // The list shows the new entry.
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("High Scores")).isEmpty(); }, 10000));
    QThread::msleep(800);
    // The list window opens where it did before: what is new on the screen is the first row's
    // ink, the name and the score.
    const QImage list = display.Screenshot(QStringLiteral("high-scores"));
    EXPECT_GT(NewInk(list, emptyList), 60) << "a row in the list";

    // Exit quits, saving the table.
    display.Click(StageGeometry::TitleButtonRectInWindow(TitleButton::Exit, kScreen).center());
    ASSERT_TRUE(program.waitForFinished(20000)) << errors.toStdString();
    running();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("Exception Type"))) << errors.toStdString();

    const QString preferences = homePath + QStringLiteral("/config/Pelmar Software/Tolvane/com.pelmar.tolvane.plist");
    const PropertyListFile::ReadResult stored = PropertyListFile::Read(preferences);
    ASSERT_EQ(stored.status, PropertyListFile::ReadResult::Status::Read) << preferences.toStdString();
    const QString table = QString::fromUtf8(stored.parsed.value.ValueFor(QStringLiteral("HighScores")).XML());
    EXPECT_TRUE(table.contains(QStringLiteral("<string>Tester</string>"))) << table.toStdString();
    const QRegularExpressionMatch score =
        QRegularExpression(QStringLiteral("<key>Score</key>\\s*<(?:integer|real)>(-?\\d+)")).match(table);
    ASSERT_TRUE(score.hasMatch()) << table.toStdString();
    EXPECT_GE(score.captured(1).toInt(), 900) << "the skipped level's bonus, less a few misses";
}
