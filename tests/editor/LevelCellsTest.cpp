// The editor's pure rules: the click cycle through the cell codes both ways, the picture each
// code shows in the grid, the window title and the plane speed names.
#include "common/ProjectPictures.h"
#include "editor/EnemySpeeds.h"
#include "editor/LevelCells.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The forward click order, with snow at index 0. Both cycle tests start from "S" and work out the
// expected code from the click number, so their sums hold only while "S" stays first.
const QStringList kCycle{"S", "T", "H", "|", "-", "V", "^", "$", "%", "3", "1", "9", "7", "X"};

}  // namespace

TEST(LevelCells, PlainClicksStepForwardThroughEveryCodeAndBackToSnow)
{
    QString code = QStringLiteral("S");
    // With 14 codes, click 1 expects index 1 ("T"), click 13 expects index 13 ("X") and click 14
    // wraps to index 0 ("S").
    for (int i = 1; i <= kCycle.size(); ++i) {
        code = LevelCells::NextCode(code);
        EXPECT_EQ(code, kCycle.at(i % kCycle.size())) << "click " << i;
    }
    EXPECT_EQ(code, "S") << "fourteen clicks bring a cell back to snow";
}

TEST(LevelCells, BackwardClicksStepTheCycleTheOtherWay)
{
    QString code = QStringLiteral("S");
    for (int i = 1; i <= kCycle.size(); ++i) {
        code = LevelCells::PreviousCode(code);
        // Click 1 gives (14 - 1) % 14 = 13, which is "X", and click 14 gives 0, which is "S". The
        // outer modulo keeps the index in range if i is ever 0.
        EXPECT_EQ(code, kCycle.at((kCycle.size() - i) % kCycle.size())) << "click " << i;
    }
    EXPECT_EQ(LevelCells::PreviousCode("T"), "S");
    EXPECT_EQ(LevelCells::PreviousCode("S"), "X");
}

TEST(LevelCells, CodesAreReadWithoutRegardToCaseAndOthersStartTheCycle)
{
    struct Case {
        const char* code;
        const char* next;
        const char* previous;
    };
    // Lower-case codes step like their upper-case twins, and the result is upper case. An unknown
    // code counts as snow, so it goes to "T" or back to "X". "TT" is among these because the whole
    // text must match, not its first character.
    const Case cases[] = {
        {"s", "T", "X"},  {"t", "H", "S"},   {"x", "S", "7"}, {"v", "^", "-"},
        {"", "T", "X"},   {"Q", "T", "X"},   {"TT", "T", "X"}, {"*", "T", "X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCells::NextCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.next)) << c.code;
        EXPECT_EQ(LevelCells::PreviousCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.previous)) << c.code;
    }
}

TEST(LevelCells, EachCodeShowsItsPictureAndAnythingElseSnow)
{
    using namespace ProjectPictures;
    struct Case {
        const char* code;
        Accessor picture;
    };
    // Both letter cases are listed because rows can hold either. The last entries pin the
    // fallback: an empty or unknown code draws snow.
    const Case cases[] = {
        {"T", picTree1},       {"t", picTree1},      {"H", picHouse1},    {"h", picHouse1},   {"|", picRoadVert},
        {"-", picRoadHoriz},   {"V", picRoadDLR},    {"^", picRoadULR},   {"$", picRoadUDL},  {"%", picRoadUDR},
        {"3", picRoadDL},      {"1", picRoadDR},     {"9", picRoadUL},    {"7", picRoadUR},   {"X", picRoadFourWay},
        {"x", picRoadFourWay}, {"S", picSnowField}, {"s", picSnowField}, {"", picSnowField}, {"Z", picSnowField},
    };
    for (const Case& c : cases) {
        const PicturePtr picture = LevelCells::PictureFor(QString::fromLatin1(c.code));
        // Stops the test here on null, because the checks below read the picture's size.
        ASSERT_NE(picture, nullptr) << c.code;
        // Compares the pointers, so the cell must use the very picture that the accessor hands
        // out, not an equal copy.
        EXPECT_EQ(picture, c.picture()) << c.code;
        EXPECT_EQ(picture->Width(), LevelCells::kCellSize) << c.code;
        EXPECT_EQ(picture->Height(), LevelCells::kCellSize) << c.code;
    }
}

TEST(LevelCells, TheTitleNamesTheLevelAndTheSelectedRowOrTheRowCount)
{
    struct Case {
        const char* note;
        // Level and selected count from 0, and -1 means no selected row. The title counts from 1,
        // so level 0 of 3 reads "Level 1/3".
        int level, levels, selected, rows;
        const char* title;
    };
    // Without a selection the title gives the row count, with "Line" for exactly one row and
    // "Lines" for 0 or 8. An empty note leaves its place before the comma blank, and 9999 becomes
    // 10000 with no digit grouping.
    const Case cases[] = {
        {"Town", 0, 3, 2, 8, "Level Editor (Town, Level 1/3): Line 3/8"},
        {"Town", 0, 3, -1, 8, "Level Editor (Town, Level 1/3): 8 Lines"},
        {"My Level", 0, 1, 0, 8, "Level Editor (My Level, Level 1/1): Line 1/8"},
        {"One", 1, 2, -1, 1, "Level Editor (One, Level 2/2): 1 Line"},
        {"", 4, 5, -1, 0, "Level Editor (, Level 5/5): 0 Lines"},
        {"Long", 0, 1, 9999, 10000, "Level Editor (Long, Level 1/1): Line 10000/10000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelCells::EditorTitle(QString::fromUtf8(c.note), c.level, c.levels, c.selected, c.rows),
                  QString::fromUtf8(c.title));
}

TEST(LevelCells, LevelsAreTheSameToTheUserUpToWhatTheGridDoesNotShow)
{
    const struct {
        const char* a;
        const char* b;
        // Rows are compared as stored, not as drawn: "ts" and "tsS" look alike in the grid, yet
        // they differ because their lengths differ within the first 16 codes.
        bool same;
    } rows[] = {
        {"SSSSSSSSSSSSSSSS", "SSSSSSSSSSSSSSSS", true},
        {"HHHHHHHHHHHHHHHHXXXX", "HHHHHHHHHHHHHHHH", true},  // beyond the 16th: never shown
        {"HHHHHHHHHHHHHHHHXXXX", "HHHHHHHHHHHHHHHHTT", true},
        {"ts", "TS", false},  // the file keeps the letter case
        {"ts", "tsS", false},
        {"", "S", false},
    };
    for (const auto& c : rows)
        EXPECT_EQ(LevelCells::SameRow(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same) << c.a << " " << c.b;

    DravelLevel level;
    level.Note = QStringLiteral("Town");
    level.Lines = {QStringLiteral("TTTTTTTTTTTTTTTTTT"), QStringLiteral("ss")};
    level.Enemies = {1, 2};
    DravelLevel shown = level;
    // Cuts the 18 codes to the 16 that the grid holds. The level must still count as the same, or
    // merely showing a long row would look like an edit.
    shown.Lines[0].truncate(16);
    EXPECT_TRUE(LevelCells::SameLevel(level, shown));
    // Each function alters one part of the level, so a comparison that skips the note, the enemies
    // or the rows fails on its own entry.
    for (const auto& change : std::initializer_list<std::function<void(DravelLevel&)>>{
             [](DravelLevel& l) { l.Note += QLatin1Char(' '); },
             [](DravelLevel& l) { l.Enemies.append(3); },
             [](DravelLevel& l) { l.Enemies[0] = 9; },
             [](DravelLevel& l) { l.Lines.append(QStringLiteral("S")); },
             [](DravelLevel& l) { l.Lines[1] = QStringLiteral("sT"); },
         }) {
        // A fresh copy for each change, so that an earlier difference can't hide one that goes
        // unnoticed.
        DravelLevel changed = level;
        change(changed);
        EXPECT_FALSE(LevelCells::SameLevel(level, changed));
    }
}

TEST(EnemySpeeds, EverySpeedFromStillToLightspeedHasItsNameAndOthersNone)
{
    const QStringList names{"Still", "Slowest", "Slow",     "Normal",  "Fast",
                            "Faster", "Speeding", "Jet", "Extreme", "Lightspeed"};
    // The names are indexed by speed, so their order matters and kCount must not exceed the ten
    // entries of this list.
    for (int speed = 0; speed < EnemySpeeds::kCount; ++speed)
        EXPECT_EQ(EnemySpeeds::SpeedName(speed), names.at(speed));
    EXPECT_TRUE(EnemySpeeds::SpeedName(-1).isEmpty());
    // 10 is the first number past "Lightspeed", so this checks the upper edge.
    EXPECT_TRUE(EnemySpeeds::SpeedName(10).isEmpty());
    EXPECT_TRUE(EnemySpeeds::SpeedName(12).isEmpty());
}
