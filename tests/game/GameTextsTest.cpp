/*
 * Checks the wording of the status line and banners, the cap on scores, the rules of the
 * high-score table and the duplication of a level. Inputs and expected results are literals, and
 * texts are compared whole, so a changed space or punctuation mark already fails. Where a rule has
 * several edges, the test loops over a table with one row per edge. The tests share no state and
 * touch no window or file.
 */
#include "game/DravelLevel.h"
#include "game/GameTexts.h"
#include "game/HighScoreOffer.h"

#include <gtest/gtest.h>

namespace {

struct StatusCase {
    std::int32_t score, delivered, houses, level;
    const char* note;
    std::int32_t lives;
    const char* expected;
};

TEST(GameTexts, StatusLineReadsEveryPartInOrder)
{
    // The percentage is worked out from delivered and houses: 3 of 12 gives 25, and 2 of 3, which
    // is 66.7, gives 67. Lives are printed as they are, so -1 stays -1.
    const StatusCase cases[] = {
        {120, 3, 12, 2, "Hilltop", 4, "Total Score: 120 | Level Score: 3/12 (25%) | Level: 2 (Hilltop) | Lives: 4"},
        // A level without houses counts as fully delivered.
        {0, 0, 0, 1, "", 4, "Total Score: 0 | Level Score: 0/0 (100%) | Level: 1 () | Lives: 4"},
        // Halves are rounded up: 1 of 8 is 12.5 %.
        {10, 1, 8, 3, "A", 0, "Total Score: 10 | Level Score: 1/8 (13%) | Level: 3 (A) | Lives: 0"},
        {0, 2, 3, 1, "B", -1, "Total Score: 0 | Level Score: 2/3 (67%) | Level: 1 (B) | Lives: -1"},
        // A name holding placeholders or markup comes out as it is.
        {5, 1, 1, 1, "%1 & <b>%7</b>", 2, "Total Score: 5 | Level Score: 1/1 (100%) | Level: 1 (%1 & <b>%7</b>) | Lives: 2"},
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(GameTexts::StatusLine(c.score, c.delivered, c.houses, c.level, QString::fromUtf8(c.note), c.lives),
                  QString::fromUtf8(c.expected));
}

TEST(GameTexts, BannerTexts)
{
    EXPECT_EQ(GameTexts::LevelTitle(1, {}), QStringLiteral("Level: 1 (). Hit enter to continue."));
    EXPECT_EQ(GameTexts::LevelTitle(12, QStringLiteral("Ünter %2")),
              QStringLiteral("Level: 12 (Ünter %2). Hit enter to continue."));
    EXPECT_EQ(GameTexts::PausedTitle(), QStringLiteral("Game Paused. Hit P to resume."));
    EXPECT_EQ(GameTexts::CrashTitle(), QStringLiteral("Your sleigh has crashed! Hit enter to continue."));
}

TEST(GameTexts, ScoreIsCappedBelowOneBillion)
{
    // The highest score kept is 999,999,999: one billion comes down by one, the limit itself
    // passes unchanged.
    EXPECT_EQ(GameTexts::CappedScore(1'234'567'890), 999'999'999);
    EXPECT_EQ(GameTexts::CappedScore(1'000'000'000), 999'999'999);
    EXPECT_EQ(GameTexts::CappedScore(999'999'999), 999'999'999);
    EXPECT_EQ(GameTexts::CappedScore(350), 350);
}

QList<DravelHighScore> Table(std::initializer_list<std::int32_t> scores)
{
    QList<DravelHighScore> table;
    for (const std::int32_t score : scores)
        table.append({score, QStringLiteral("P")});
    return table;
}

TEST(HighScoreOffer, WhichScoresQualify)
{
    // Ten entries fill the table, so a score must beat the lowest, 500: 510 gets in, an equal 500
    // does not.
    const QList<DravelHighScore> full = Table({900, 800, 700, 650, 600, 590, 580, 570, 560, 500});
    // The same ten scores with the lowest in second place: a comparison with the last entry, 560,
    // would refuse 501.
    const QList<DravelHighScore> unsorted = Table({600, 500, 900, 700, 800, 650, 590, 580, 570, 560});
    const QList<DravelHighScore> empty;
    // One place is still free, so 10 qualifies although each entry has 900; 0 is refused even
    // then.
    const QList<DravelHighScore> nine = Table({900, 900, 900, 900, 900, 900, 900, 900, 900});
    const struct {
        const QList<DravelHighScore>& table;
        std::int32_t score;
        bool qualifies;
    } cases[] = {
        {empty, 0, false},  {empty, 1, true},  {empty, -5, false},     {nine, 10, true},      {nine, 0, false},
        {full, 500, false}, {full, 510, true}, {full, 499, false},  {unsorted, 500, false}, {unsorted, 501, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HighScoreOffer::Qualifies(c.score, c.table), c.qualifies)
            << "score " << c.score << " with " << c.table.size() << " entries";
}

TEST(HighScoreOffer, AnOpenEntryKeepsTheHigherScore)
{
    EXPECT_EQ(HighScoreOffer::ScoreForOpenEntry(350, 120), 350);
    EXPECT_EQ(HighScoreOffer::ScoreForOpenEntry(120, 350), 350);
}

TEST(DravelLevel, DuplicateOwnsItsArrays)
{
    DravelLevel level;
    level.Enemies = {1, 2, 1, 3};
    level.Lines = {QStringLiteral("TH"), QStringLiteral("SS")};
    level.Note = QStringLiteral("Hilltop");

    DravelLevel copy = level.duplicateMe();
    EXPECT_EQ(copy, level);
    // Writes in place and an append are both tried, since either would show in the source if the
    // two levels shared an array.
    copy.Enemies[0] = 9;
    copy.Lines[1] = QStringLiteral("XX");
    copy.Enemies.append(4);
    copy.Note = QStringLiteral("Other");
    EXPECT_EQ(level.Enemies, (QList<std::int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(level.Lines, (QStringList{QStringLiteral("TH"), QStringLiteral("SS")}));
    EXPECT_EQ(level.Note, QStringLiteral("Hilltop"));
    EXPECT_EQ(DravelLevel().duplicateMe(), DravelLevel());
}

}  // namespace
