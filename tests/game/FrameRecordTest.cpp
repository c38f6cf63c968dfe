// Whole scripted games, frame by frame, against records kept beside the tests: for every frame
// the touching pairs in the order the surface reported them, the sounds played, the score and
// the counters of the game, and a digest of the sprite list (order, priorities, groups,
// positions, attachment). One game plays the densest level of the shipped set, one a generated
// town of 1,000 rows. The games run without a window: frames are driven by the test and nothing
// is painted.
//
// TOLVANE_WRITE_FRAME_RECORDS=1 writes the records anew instead of comparing.
#include "GeneratedLevel.h"
#include "app/Wiring.h"
#include "common/GlobalMethods.h"
#include "game/LevelSetFile.h"
#include "game/LocalPreferences.h"
#include "game/LocalSounds.h"
#include "game/TolvaneSS.h"
#include "gl/LumoGLGraphics.h"
#include "platform/PlatformServices.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "sprites/LumoGLSprite.h"
#include "support/ChangeServices.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace {

// Mac virtual key codes.
constexpr std::int32_t kReturn = 36;
constexpr std::int32_t kSpace = 49;
constexpr std::int32_t kP = 35;
constexpr std::int32_t kUp = 126;
constexpr std::int32_t kDown = 125;
constexpr std::int32_t kLeft = 123;
constexpr std::int32_t kRight = 124;

QString Describe(const LumoGLSprite& sprite)
{
    return QStringLiteral("g%1p%2@%3,%4")
        .arg(sprite.Group())
        .arg(sprite.Priority())
        .arg(double(sprite.X()), 0, 'g', 9)
        .arg(double(sprite.Y()), 0, 'g', 9);
}

// The game with its keys, button and pointer played from a script of the frame number, and
// every touching pair written down as the surface reports it.
class ScriptedGame : public TolvaneSS {
public:
    std::int64_t frame = 0;
    QStringList pairs;

    bool KeyTest(std::int32_t macKeyCode) override { return Held().count(macKeyCode) > 0; }

protected:
    bool MouseButtonDown() override { return frame % 37 == 5; }
    QPoint MouseInWindow() override { return {int(100 + (frame * 13) % 600), int(100 + (frame * 7) % 400)}; }
    void SystemBeep() override {}
    void Collision(const SpritePtr& first, const SpritePtr& second) override
    {
        pairs.append(Describe(*first) + u';' + Describe(*second));
        TolvaneSS::Collision(first, second);
    }

private:
    // Return dismisses the title and sends the next sleigh after a crash; the sleigh sweeps
    // left and right, climbs and sinks; presents fall every ninth frame; one pause.
    std::set<std::int32_t> Held() const
    {
        std::set<std::int32_t> keys;
        if (frame == 0 || frame % 20 == 10)
            keys.insert(kReturn);
        if (frame % 9 == 0)
            keys.insert(kSpace);
        if (frame == 500 || frame == 530)
            keys.insert(kP);
        switch ((frame / 45) % 4) {
        case 0:
            keys.insert(kRight);
            break;
        case 2:
            keys.insert(kLeft);
            break;
        case 3:
            keys.insert(kRight);
            keys.insert(kUp);
            break;
        default:
            break;
        }
        if ((frame / 70) % 3 == 2)
            keys.insert(kDown);
        return keys;
    }
};

// Order, priority, group, position and attachment of every listed sprite, folded into one number.
std::uint64_t ListDigest(TolvaneSS& game)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (const auto& sprite : game.Sprites()) {
        mix(std::uint32_t(sprite->Priority()));
        mix(std::uint32_t(sprite->Group()));
        mix(std::bit_cast<std::uint32_t>(sprite->X()));
        mix(std::bit_cast<std::uint32_t>(sprite->Y()));
        mix(sprite->Surface() == &game ? 1 : 0);
    }
    return hash;
}

class FrameRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LocalPreferences::SetupLocalDefaults();
        ASSERT_TRUE(LocalSounds::Initialize());
        ChangeServices<PlatformServices>([&](auto& services) {
            services.PlaySound = [this](const Sound& sound) { sounds.append(sound.File().Name()); };
        });
        GlobalMethods::SetMasterRandom(std::make_unique<Random>(4711));
        LumoGLGraphics::ClearCache();
        game.resize(800, 600);
    }

    void TearDown() override
    {
        if (game.isRunning)
            game.EndGame(true, {});
        Wiring::ResetForTests();
        LocalSounds::Unload();
        GlobalMethods::SetMasterRandom(nullptr);
    }

    // Plays the level at index for up to frames frames (fewer when the level ends first) and
    // answers the record.
    QString Play(std::int32_t index, std::int64_t frames)
    {
        game.iTotalScore = 0;
        game.iLivesRemaining = 50;
        game.SetupLevel(index);
        game.isRunning = true;
        game.AllowFramesAndCollisions = true;
        QString record;
        for (game.frame = 0; game.frame < frames; ++game.frame) {
            // The level's last frames end it; the record stops before.
            if (game.ScrollY() < 100 || game.currentLevel != index || !game.isRunning)
                break;
            game.pairs.clear();
            sounds.clear();
            game.Update();
            record += QStringLiteral("%1 score %2 delivered %3 lives %4 god %5 scroll %6 presents %7 sprites %8 list %9\n")
                          .arg(game.frame)
                          .arg(game.iTotalScore)
                          .arg(game.iCurLevelDelivered)
                          .arg(game.iLivesRemaining)
                          .arg(game.bGodMode)
                          .arg(double(game.ScrollY()))
                          .arg(game.zPresents.size())
                          .arg(game.SpriteCount())
                          .arg(ListDigest(game), 16, 16, QLatin1Char('0'));
            for (const QString& pair : game.pairs)
                record += QStringLiteral("  pair ") + pair + u'\n';
            for (const QString& sound : sounds)
                record += QStringLiteral("  sound ") + sound + u'\n';
        }
        return record;
    }

    void Load(const QList<DravelLevel>& levels)
    {
        FolderItemRef file = dir.Item().Child(QStringLiteral("set.dvx"));
        MessageRecorder quiet;
        ASSERT_TRUE(LevelSetFile::Write(levels, file));
        game.LoadLevelSetFromFile(file, false);
        ASSERT_EQ(game.Levels().size(), levels.size());
    }

    // Compares the record with the one kept under name, or keeps it when asked to.
    static void Check(const QString& record, const char* name)
    {
        const std::filesystem::path path = std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests/game/records" / name;
        QFile file(QString::fromStdString(path.string()));
        if (std::getenv("TOLVANE_WRITE_FRAME_RECORDS")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(record.toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QStringList kept = QString::fromUtf8(file.readAll()).split(u'\n');
        const QStringList played = record.split(u'\n');
        for (qsizetype i = 0; i < std::min(kept.size(), played.size()); ++i)
            ASSERT_EQ(played[i], kept[i]) << name << " line " << i + 1;
        ASSERT_EQ(played.size(), kept.size()) << name;
    }

    TempDir dir;
    ScriptedGame game;
    QStringList sounds;
};

TEST_F(FrameRecordTest, DensestShippedLevelPlaysAsRecorded)
{
    MessageRecorder quiet;
    game.LoadLevelSetFromFile(FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR) / "resources/levels.dvx"), false);
    ASSERT_FALSE(game.Levels().isEmpty());
    std::int32_t densest = 0;
    for (qsizetype i = 0; i < game.Levels().size(); ++i) {
        const DravelLevel& level = game.Levels()[i];
        const DravelLevel& best = game.Levels()[densest];
        if (level.Lines.size() * 16 + level.Enemies.size() > best.Lines.size() * 16 + best.Enemies.size())
            densest = std::int32_t(i);
    }
    const QString record = Play(densest, 2400);
    EXPECT_TRUE(record.contains(QStringLiteral(" pair "))) << "the script makes pairs touch";
    Check(record, "densest-shipped-level.txt");
}

TEST_F(FrameRecordTest, GeneratedThousandRowLevelPlaysAsRecorded)
{
    Load({GeneratedLevel(1000, 150, 31)});
    const QString record = Play(0, 1500);
    EXPECT_TRUE(record.contains(QStringLiteral(" pair "))) << "the script makes pairs touch";
    Check(record, "generated-thousand-rows.txt");
}

}  // namespace
