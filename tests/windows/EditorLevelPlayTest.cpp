// The level a new level editor holds, saved as the editor saves it and played as File > Load
// Alternative Levels plays a file, in the game window on the test display, its frames driven by
// the test: a map shorter than the view shows snow above it, scrolls for as many frames as it
// is high, and only then ends its level.
#include "GameWindowsFixture.h"

#include "editor/wndLevelEditor.h"
#include "game/LevelSetFile.h"
#include "game/TolvaneSS.h"
#include "gl/LumoGLGraphics.h"
#include "platform/FolderItem.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "platform/RunningApplication.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/private_sprite_timer.h"
#include "support/TempDir.h"
#include "windows/CoreEngine.h"
#include "windows/wndGame.h"

#include <QTest>

namespace {

class EditorLevelPlayTest : public GameWindowsFixture {
protected:
    // The level set of a new editor as File > Level Editor opens it, written by the editor's
    // own writer.
    FolderItemRef SavedNewLevel()
    {
        RunningApplication::Current()->CurrentMenuBar()->RunEnablingPass();
        FileLevelEditor()->Action()->trigger();
        const QList<wndLevelEditor*> editors = OpenWindowsOf<wndLevelEditor>();
        EXPECT_EQ(editors.size(), 1);
        if (editors.isEmpty())
            return std::nullopt;
        wndLevelEditor* editor = editors.first();
        newLevels = editor->xLevels;
        FolderItemRef file = dir.Item().Child(QStringLiteral("New Level.dvx"));
        EXPECT_TRUE(LevelSetFile::Write(newLevels, file));
        editor->close();
        return file;
    }

    // The share of the view's pixels in the band (view rows) that are black.
    static double BlackShare(LumoGLGraphics& g, int top, int bottom)
    {
        int black = 0;
        int samples = 0;
        for (int y = top; y < bottom; y += 5)
            for (int x = 2; x < 800; x += 7) {
                const LumoGLColor c = g.RGBAPixel(x, y);
                ++samples;
                if (c.Red < 24 && c.Green < 24 && c.Blue < 24)
                    ++black;
            }
        return double(black) / samples;
    }

    // One frame with the key held, as a player taps it.
    static void Tap(wndGame* window, TolvaneSS* surface, Qt::Key key)
    {
        QTest::keyPress(window, key);
        surface->Update();
        QTest::keyRelease(window, key);
    }

    // Steers the sleigh, a frame for each step, until a present dropped with Space would land
    // centred within 5 pixels of the point of the map; false when it did not get there.
    static bool SteerDropOnto(wndGame* window, TolvaneSS* surface, QPointF target)
    {
        for (int frame = 0; frame < 200 && surface->isRunning; ++frame) {
            const LumoGLSprite& ring = *surface->zSantaCircleSprite;
            const double x = ring.X() + ring.Image()->Width() / 2.0;
            const double y = ring.Y() + 15;
            Qt::Key key = Qt::Key_unknown;
            if (x < target.x() - 5)
                key = Qt::Key_Right;
            else if (x > target.x() + 5)
                key = Qt::Key_Left;
            else if (y < target.y() - 5)
                key = Qt::Key_Down;
            else if (y > target.y() + 5)
                key = Qt::Key_Up;
            else
                return true;
            Tap(window, surface, key);
        }
        return false;
    }

    TempDir dir;
    QList<DravelLevel> newLevels;
};

}  // namespace

TEST_F(EditorLevelPlayTest, TheEditorsNewLevelScrollsUnderSnowUntilItsMapHasPassed)
{
    const FolderItemRef file = SavedNewLevel();
    ASSERT_EQ(newLevels.size(), 1);
    const qsizetype rows = newLevels.first().Lines.size();
    ASSERT_LT(rows * 50, 600) << "the editor's new level is shorter than the view";

    CoreEngine::StartNewGame(file, true);
    const QList<wndGame*> games = OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    wndGame* window = games.first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    TolvaneSS* surface = window->ssGame();
    ASSERT_TRUE(surface->isRunning);
    surface->FrameClock()->stop();
    QPointer<wndGame> watched(window);
    EXPECT_EQ(surface->Levels().first().Lines, newLevels.first().Lines) << "the file's level is played as it is";

    // The first view: the map's rows at the bottom, snow above them where there is no map.
    surface->Update();
    auto g = surface->Graphics();
    ASSERT_TRUE(g);
    const int mapTop = 600 - int(rows) * 50;
    EXPECT_LT(BlackShare(*g, 30, mapTop - 5), 0.02) << "the view above the map is not black";
    EXPECT_LT(BlackShare(*g, mapTop + 5, 595), 0.02);

    // Played: the level lasts one frame per pixel of the map's height, whatever the planes do
    // (a crashed sleigh is sent out again), and ends in the frame after the view reached the
    // top; with no house to serve it passes, and it being the set's only level, the game ends
    // with the congratulations.
    Tap(window, surface, Qt::Key_Return);
    ASSERT_FALSE(surface->xLevelTitleSprite);
    int scrollingFrames = 0;
    float lastScroll = surface->ScrollY();
    for (int frame = 0; frame < 3000 && !watched.isNull() && surface->isRunning; ++frame) {
        if (surface->zSantaDeadSprite) {
            Tap(window, surface, Qt::Key_Return);
            continue;
        }
        lastScroll = surface->ScrollY();
        surface->Update();
        if (surface->isRunning && surface->ScrollY() != lastScroll)
            ++scrollingFrames;
    }
    EXPECT_EQ(scrollingFrames, int(rows) * 50);
    EXPECT_EQ(lastScroll, 0.0f) << "the level ended with the view at the top";
    const QStringList headers = MessageHeaders();
    ASSERT_EQ(headers.size(), 2) << headers.join(u'|').toStdString();
    EXPECT_EQ(headers.first(), QStringLiteral("The levels file \"New Level.dvx\" has been successfully loaded."));
    EXPECT_EQ(headers.last(), QStringLiteral("Congratulations, you have saved Dravel!"));
    EXPECT_EQ(messages->Messages().last().Description, QStringLiteral("This Level Percentage: 100\nTotal Game Score: 0"));
}

// The same map with a house in its top row, the row nearest the snow: the player has the time
// to steer over it and serve it, and the level ends, passed, only when the view reaches the top.
TEST_F(EditorLevelPlayTest, AHouseOnTheEditorsNewLevelCanBeServedBeforeTheLevelEnds)
{
    SavedNewLevel();
    ASSERT_FALSE(newLevels.isEmpty());
    DravelLevel level = newLevels.first();
    level.Enemies.clear();
    level.Lines[0] = QStringLiteral("SSSSSSSHSSSSSSSS");
    FolderItemRef file = dir.Item().Child(QStringLiteral("House.dvx"));
    ASSERT_TRUE(LevelSetFile::Write({level}, file));

    CoreEngine::StartNewGame(file, false);
    const QList<wndGame*> games = OpenWindowsOf<wndGame>();
    ASSERT_EQ(games.size(), 1);
    wndGame* window = games.first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    TolvaneSS* surface = window->ssGame();
    surface->FrameClock()->stop();
    surface->Update();
    Tap(window, surface, Qt::Key_Return);
    ASSERT_EQ(surface->zHouses.size(), 1u);
    const TolvaneSS::SpritePtr house = surface->zHouses.front();
    // Over the house, Space, and on until the level's end.
    const QPointF houseCentre(house->X() + 25, house->Y() + 25);
    ASSERT_TRUE(SteerDropOnto(window, surface, houseCentre)) << "the level ended before the sleigh reached its house";
    Tap(window, surface, Qt::Key_Space);
    for (int i = 0; i < 30 && surface->isRunning; ++i)
        surface->Update();
    EXPECT_EQ(surface->iCurLevelDelivered, 1);
    EXPECT_TRUE(surface->isRunning);
    for (int frame = 0; frame < 1000 && surface->isRunning; ++frame)
        surface->Update();
    EXPECT_FALSE(surface->isRunning);
    const QStringList headers = MessageHeaders();
    ASSERT_EQ(headers.size(), 1) << headers.join(u'|').toStdString();
    EXPECT_EQ(headers.first(), QStringLiteral("Congratulations, you have saved Dravel!"));
    EXPECT_EQ(messages->Messages().last().Description, QStringLiteral("This Level Percentage: 100\nTotal Game Score: 10"));
}
