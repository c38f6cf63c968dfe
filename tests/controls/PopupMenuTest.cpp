/*
 * Fills popup menus with tagged rows and checks which row a search by text or by tag selects, and
 * what the fallback does when the search finds nothing. A table of cases runs against one shared
 * popup, so each case first sets a known row.
 */
#include "controls/PopupMenuZRQ.h"

#include <gtest/gtest.h>

namespace {

struct SelectionCase {
    const char* name;
    QVariant value;
    bool byTag;
    QVariant fallback;
    // Decides how the fallback is read: false takes it as a row index, true searches for it the
    // way the value was searched. Tag 30 is missing, so its fallback tag 10 finds Red at row 0.
    bool fallbackIsValue;
    int selected;
};

TEST(PopupMenuZRQ, SelectsARowByTagOrTextWithItsFallbacks)
{
    PopupMenuZRQ popup;
    popup.AddRowWithTagZRQ(QStringLiteral("Red"), 10);
    popup.AddRowWithTagZRQ(QStringLiteral("Green"), 20);
    popup.AddRowWithTagZRQ(QStringLiteral("green"), 20);
    const SelectionCase cases[] = {
        {"text, case aside", QStringLiteral("GREEN"), false, -2, false, 1},
        {"tag", 20, true, -2, false, 1},
        {"a whole-number tag as a real", 10.0, true, -2, false, 0},
        {"missing tag, index fallback", 30, true, 0, false, 0},
        {"missing, fallback -2", QStringLiteral("Blue"), false, -2, false, -1},
        {"missing, fallback -1", QStringLiteral("Blue"), false, -1, false, -1},
        {"missing, index fallback 2", QStringLiteral("Blue"), false, 2, false, 2},
        {"missing, value fallback found", QStringLiteral("Blue"), false, QStringLiteral("red"), true, 0},
        {"missing, value fallback missing", QStringLiteral("Blue"), false, QStringLiteral("Pink"), true, -1},
        {"missing tag, tag fallback", 30, true, 10, true, 0},
    };
    for (const SelectionCase& c : cases) {
        // Starting on row 1 makes a result of -1 show that the selection was really cleared.
        popup.SetListIndex(1);
        popup.SetPopupSelectionZRQ(c.value, c.byTag, c.fallback, c.fallbackIsValue);
        EXPECT_EQ(popup.ListIndex(), c.selected) << c.name;
    }
}

TEST(PopupMenuZRQ, TheTagOfARowAddedToAnEmptyPopupSelectsIt)
{
    PopupMenuZRQ popup;
    popup.AddRowWithTagZRQ(QStringLiteral("Only"), QStringLiteral("only-tag"));
    EXPECT_EQ(popup.ListCount(), 1);
    EXPECT_EQ(popup.RowTag(0), QVariant(QStringLiteral("only-tag")));
    // The selection is cleared first, so that row 0 can come from the tag search alone.
    popup.SetListIndex(-1);
    popup.SetPopupSelectionZRQ(QStringLiteral("only-tag"), true, -2, false);
    EXPECT_EQ(popup.ListIndex(), 0);
}

}  // namespace
