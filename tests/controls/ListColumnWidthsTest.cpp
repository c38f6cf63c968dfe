#include "controls/ListColumnWidths.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct WidthCase {
    const char* widths;
    int columns;
    int available;
    std::vector<int> minimums;
    std::vector<int> maximums;
    std::vector<int> expected;
};

// How a case shows in the test list and in a failure: its widths text and the room.
void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << '"' << c.widths << "\" for " << c.columns << " columns in " << c.available;
}

class ListColumnWidthsCases : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ListColumnWidthsCases, GiveTheDrawnWidths)
{
    const WidthCase& c = GetParam();
    EXPECT_EQ(ListColumnWidths::Compute(QString::fromLatin1(c.widths), c.columns, c.available, c.minimums,
                                        c.maximums),
              c.expected)
        << c.widths;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListColumnWidthsCases,
    ::testing::Values(
        // The level details sheet: a fixed first column, the rest for the second.
        WidthCase{"100,*", 2, 300, {}, {}, {100, 200}},
        // The high-score table: an entry for the first column only; the second takes the rest.
        WidthCase{"190", 2, 300, {}, {}, {190, 110}},
        WidthCase{"", 2, 300, {}, {}, {150, 150}},
        WidthCase{"", 3, 301, {}, {}, {100, 100, 100}},
        WidthCase{"25%,*", 2, 400, {}, {}, {100, 300}},
        WidthCase{"2*,*", 2, 300, {}, {}, {200, 100}},
        WidthCase{" 50 , 2* , * ", 3, 350, {}, {}, {50, 200, 100}},
        // Numbers beyond the width leave nothing for the star columns.
        WidthCase{"200,200,*", 3, 300, {}, {}, {200, 200, 0}},
        // Entries beyond the column count are ignored; unreadable ones count as one share.
        WidthCase{"60,40,30", 2, 500, {}, {}, {60, 40}},
        WidthCase{"abc,*", 2, 200, {}, {}, {100, 100}},
        // Limits: the maximum cuts, the minimum wins over it.
        WidthCase{"*,*", 2, 300, {-1, -1}, {80, -1}, {80, 150}},
        WidthCase{"*,*", 2, 300, {200, -1}, {80, -1}, {200, 150}},
        WidthCase{"10", 1, 300, {-1}, {-1}, {10}}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ListColumnWidths, NoColumnsGiveNoWidths)
{
    EXPECT_TRUE(ListColumnWidths::Compute(QStringLiteral("100"), 0, 300).empty());
}

}  // namespace
