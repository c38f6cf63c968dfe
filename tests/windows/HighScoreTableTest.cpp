/*
 * Checks the score table's rules on plain lists in memory, with no window or preference store: how
 * a score is written, which entry goes when the table is full, how rows are sorted for display and
 * how two copies of a table merge. TableOf builds a list in stored order and ScoresOf reads the
 * scores back in that order, so a test can tell stored order from display order. AddEntry changes
 * the list it is given, while DisplayRows and Merge hand back new lists.
 */
#include "game/HighScoreTable.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Keeps the entries in the order written, duplicates included. That order matters, since among
// equal scores the position decides which one is evicted.
QList<DravelHighScore> TableOf(std::initializer_list<std::pair<const char*, std::int32_t>> entries)
{
    QList<DravelHighScore> table;
    for (const auto& [name, score] : entries) {
        DravelHighScore entry;
        entry.Name = QString::fromUtf8(name);
        entry.Score = score;
        table.append(entry);
    }
    return table;
}

QList<std::int32_t> ScoresOf(const QList<DravelHighScore>& table)
{
    QList<std::int32_t> scores;
    for (const DravelHighScore& entry : table)
        scores << entry.Score;
    return scores;
}

TEST(HighScoreTable, ScoresShowAsNineDigits)
{
    // Nine digits is a minimum, not a limit: 1000000000 keeps all ten. A minus sign comes on top
    // of the nine digits, so -5 becomes ten characters. The smallest 32-bit value is included
    // because it has no positive counterpart in that type, so a formatter that negates first would
    // overflow.
    const struct {
        std::int32_t score;
        const char* shown;
    } cases[] = {
        {0, "000000000"},         {1, "000000001"},          {1234, "000001234"},
        {999999999, "999999999"}, {1000000000, "1000000000"}, {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {-5, "-000000005"},       {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HighScoreTable::FormatScore(c.score), QString::fromLatin1(c.shown)) << c.score;
}

TEST(HighScoreTable, FullTableEvictsTheEarliestLowest)
{
    // 500, 100, 900, 100 and six more above 100: the first 100 (second in the table) goes.
    auto table = TableOf({{"p", 500}, {"first100", 100}, {"q", 900}, {"second100", 100}, {"r", 200},
                          {"s", 300}, {"t", 400}, {"u", 600}, {"v", 800}, {"w", 1000}});
    EXPECT_EQ(HighScoreTable::IndexToEvict(table), 1);
    HighScoreTable::AddEntry(table, "newcomer", 700);
    ASSERT_EQ(table.size(), 10);
    // Removing index 1 moves the later entries up by one, so second100 goes from index 3 to index
    // 2. The new 700 is appended at the end, not placed by its score.
    EXPECT_EQ(ScoresOf(table), (QList<std::int32_t>{500, 900, 100, 200, 300, 400, 600, 800, 1000, 700}));
    EXPECT_EQ(table[2].Name, "second100");
    EXPECT_EQ(table.last().Name, "newcomer");

    const auto rows = HighScoreTable::DisplayRows(table);
    ASSERT_EQ(rows.size(), 10u);
    QStringList shown;
    for (const auto& row : rows)
        shown << row.Score;
    EXPECT_EQ(shown, (QStringList{"000001000", "000000900", "000000800", "000000700", "000000600", "000000500",
                                  "000000400", "000000300", "000000200", "000000100"}));
    // 700 ranks fourth, after 1000, 900 and 800, which is row 3 counted from zero.
    EXPECT_EQ(rows[3].Name, "newcomer");
}

TEST(HighScoreTable, RoomInTheTableRemovesNothing)
{
    // Nine entries leave one place free, so there is no index to evict and -1 comes back. The
    // added 1 ties with the lowest score, and both stay.
    auto table = TableOf({{"a", 5}, {"b", 1}, {"c", 9}, {"d", 3}, {"e", 7}, {"f", 2}, {"g", 8}, {"h", 4}, {"i", 6}});
    EXPECT_EQ(HighScoreTable::IndexToEvict(table), -1);
    HighScoreTable::AddEntry(table, "j", 1);
    EXPECT_EQ(ScoresOf(table), (QList<std::int32_t>{5, 1, 9, 3, 7, 2, 8, 4, 6, 1}));

    // The smallest case: an empty table takes an entry, and an empty name is no reason to refuse
    // it.
    QList<DravelHighScore> empty;
    HighScoreTable::AddEntry(empty, "", 250);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0].Name, "");
    EXPECT_EQ(empty[0].Score, 250);
}

TEST(HighScoreTable, NameIsKeptExactlyAsTyped)
{
    // Outer spaces are not trimmed, markup characters are not escaped and a tab survives.
    // QString() compares equal to any empty string, so that case only shows that no placeholder
    // name is put in.
    for (const QString& name : {QString(), QStringLiteral("  Ana  "), QStringLiteral("Zoë <&> \"O'Neil\""),
                                QStringLiteral("tab\there")}) {
        QList<DravelHighScore> table;
        HighScoreTable::AddEntry(table, name, 10);
        EXPECT_EQ(table[0].Name, name);
        EXPECT_EQ(HighScoreTable::DisplayRows(table)[0].Name, name);
    }
}

TEST(HighScoreTable, OverfullStoredTableLosesOneEntryPerAddition)
{
    // The stored table is read without a limit; each addition still removes just the lowest.
    auto table = TableOf({{"a", 10}, {"b", 20}, {"c", 30}, {"d", 40}, {"e", 50}, {"f", 60},
                          {"g", 70}, {"h", 80}, {"i", 90}, {"j", 100}, {"k", 5}, {"l", 15}});
    // The lowest score is 5, at index 10. One entry leaves and one arrives, so the size stays at
    // 12 instead of being cut to ten.
    EXPECT_EQ(HighScoreTable::IndexToEvict(table), 10);
    HighScoreTable::AddEntry(table, "m", 200);
    EXPECT_EQ(table.size(), 12);
    EXPECT_FALSE(ScoresOf(table).contains(5));
    EXPECT_EQ(table.last().Score, 200);
}

TEST(HighScoreTable, DisplaySortsDescendingAndLeavesTheTableInItsOrder)
{
    // The two scores of 50 must come out in table order, tieA before tieB, which a sort that is
    // not stable would not promise.
    const auto table = TableOf({{"low", 3}, {"tieA", 50}, {"high", 999999999}, {"tieB", 50}, {"zero", 0}});
    const auto rows = HighScoreTable::DisplayRows(table);
    const std::vector<HighScoreTable::DisplayRow> expected{{"high", "999999999"},
                                                           {"tieA", "000000050"},
                                                           {"tieB", "000000050"},
                                                           {"low", "000000003"},
                                                           {"zero", "000000000"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(ScoresOf(table), (QList<std::int32_t>{3, 50, 999999999, 50, 0}));
    EXPECT_TRUE(HighScoreTable::DisplayRows({}).empty());
}

// A three-way merge: base is the table both copies started from, ours is this copy and stored is
// what is on record now. Comparing each side with base tells an added entry from one that the
// other side erased.
TEST(HighScoreTable, MergeKeepsWhatEitherCopyChangedSinceTheStoredTable)
{
    using T = QList<DravelHighScore>;
    const T base = TableOf({{"A", 500}, {"B", 300}});
    // P1 to P9 score 100 to 900. Here the braces fill Score before Name, the reverse of the pairs
    // given to TableOf.
    T nineBase;
    for (int i = 1; i <= 9; ++i)
        nineBase.append({i * 100, QStringLiteral("P%1").arg(i)});
    T nineOurs = nineBase;
    nineOurs.append({950, "Mine"});
    T nineStored = nineBase;
    nineStored.append({975, "Other"});
    // Both sides together hold eleven entries, 100 to 900 plus 950 and 975. Dropping P1 with its
    // 100 leaves ten, with this copy's addition ahead of the stored one.
    T tenBest = nineBase.mid(1);
    tenBest.append({950, "Mine"});
    tenBest.append({975, "Other"});
    struct Case {
        const char* name;
        T ours, base, stored, merged;
    };
    // Entries are counted, not just looked up. In the last case base holds one A with 500 and each
    // side added another, so 1 + 1 + 1 gives three. When the other side erased the table, A and B
    // count as erased and only Me, absent from base, remains.
    const Case cases[] = {
        {"nothing changed elsewhere", TableOf({{"A", 500}, {"B", 300}, {"Me", 900}}), base, base,
         TableOf({{"A", 500}, {"B", 300}, {"Me", 900}})},
        {"both added; what both held stands once", TableOf({{"A", 500}, {"B", 300}, {"Me", 900}}), base,
         TableOf({{"A", 500}, {"B", 300}, {"It", 700}}),
         TableOf({{"A", 500}, {"B", 300}, {"Me", 900}, {"It", 700}})},
        {"the ten best of both", nineOurs, nineBase, nineStored, tenBest},
        {"this copy erased the table", {}, base, base, {}},
        {"the other erased it, this one added", TableOf({{"A", 500}, {"B", 300}, {"Me", 900}}), base, {},
         TableOf({{"Me", 900}})},
        {"an equal score of another game counts twice", TableOf({{"A", 500}, {"A", 500}}), TableOf({{"A", 500}}),
         TableOf({{"A", 500}, {"A", 500}}), TableOf({{"A", 500}, {"A", 500}, {"A", 500}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HighScoreTable::Merge(c.ours, c.base, c.stored), c.merged);
    }
    // A table loaded longer than ten is not cut while nothing comes in from elsewhere.
    T twelve = nineBase + TableOf({{"X", 1}, {"Y", 2}, {"Z", 3}});
    EXPECT_EQ(HighScoreTable::Merge(twelve, twelve, twelve).size(), 12);
}

}  // namespace
