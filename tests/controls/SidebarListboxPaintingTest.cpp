/*
 * Paints a small two-column list into an image and compares single pixels or small areas of it
 * with expected colours. The fixture shows a list with 20-pixel rows and known colours before each
 * test, so positions and values can be worked out by hand. A test then fills or changes the list,
 * takes a Shot, and reads it through Rgb or one of the scanning helpers. The highlight colours are
 * set through GlobalMethods rather than on the list, so the fixture sets them again each time.
 */
#include "controls/CellGraphics.h"
#include "controls/SidebarListbox.h"

#include "PixelTesting.h"

#include "common/GlobalMethods.h"
#include "common/PictureZRQ.h"
#include "platform/Picture.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Whether the list's window is the active one is the probe's to say: test programs share one
// display, where another program's window may take the activation at any time.
class PaintProbe : public SidebarListbox {
public:
    using SidebarListbox::CurrentAppleTheme;
    using SidebarListbox::EvenRowColor;
    using SidebarListbox::OddRowColor;
    using SidebarListbox::PaintGradient;
    // Starts true so that tests get the active look without asking for it; a test may clear it
    // between two shots, as each grab paints afresh.
    bool active = true;
    bool Active() const override { return active; }
};

// Whether some pixel of the rectangle is darker than the given grey level.
bool HasDarkPixel(const QImage& image, const QRect& area, int level = 128)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < level)
                return true;
    return false;
}

// All three channels must exceed 0xE0, so blended edges of white text count, while the inactive
// highlight D4D4D4 does not. That lets a test prove that white text is gone from a grey row.
bool HasLightPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 0xE0 && qGreen(p) > 0xE0 && qBlue(p) > 0xE0)
                return true;
        }
    return false;
}

// Needs an exact match, with colours written without an alpha byte. White text is found only if at
// least one of its pixels is pure white.
bool HasColour(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Rgb(image, x, y) == colour)
                return true;
    return false;
}

// GoogleTest makes a new fixture for each test, so rows, styles and signal connections on the list
// do not carry over.
class SidebarListboxPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // At 20 pixels a row this leaves room for rows beyond the last one. With the widths below,
        // x 60 falls in the first column and x 200 in the second.
        list.resize(240, 200);
        list.SetDefaultRowHeight(20);
        list.SetColumnCount(2);
        list.SetColumnWidths(QStringLiteral("120,*"));
        list.SetTextFont(QStringLiteral("SmallSystem"));
        list.SetBackgroundStyle(1);
        list.SetScrollBarVertical(false);
        list.show();
        // A fatal failure here keeps the test body from running, so no pixels are judged on a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        // Known row colours, as a theme would give them.
        list.EvenRowColor = QColor(kEven);
        list.OddRowColor = QColor(kOdd);
        GlobalMethods::SetDarkHighlightColor(QColor(kDarkHighlight));
        GlobalMethods::SetInactiveHighlightColor(QColor(kInactiveHighlight));
    }

    // The values all differ, so a pixel tells which state painted it. QColor ignores the alpha of
    // a QRgb and makes the colour opaque, so the missing alpha byte does no harm.
    static constexpr QRgb kEven = 0xEDF3FE;
    static constexpr QRgb kOdd = 0xFFFFFF;
    static constexpr QRgb kDarkHighlight = 0x3875D7;
    static constexpr QRgb kInactiveHighlight = 0xD4D4D4;

    // grab() paints the viewport at once, without waiting for a paint event. Handlers connected to
    // the painting signals therefore run inside this call, and coordinates count from the
    // viewport's corner.
    QImage Shot() { return list.viewport()->grab().toImage(); }
    // The default offset is the middle of a row, so RowY(1) is 30 and RowY(1, 1) is 21. This holds
    // only for 20-pixel rows without a heading.
    static int RowY(int row, int offset = 10) { return row * 20 + offset; }

    PaintProbe list;
};

TEST_F(SidebarListboxPainting, RowsAlternateFromAnEvenFirstRowBeyondTheLastRow)
{
    // Two rows are enough: rows 2, 3 and 8 then lie in the empty space below, where the
    // alternation must go on. The empty strings keep text away from the measured points.
    list.AddRow({QString(), QString()});
    list.AddRow({QString(), QString()});
    const QImage image = Shot();
    for (int row : {0, 1, 2, 3, 8}) {
        const QRgb expected = row % 2 ? 0xFFFFFF : 0xEDF3FE;
        EXPECT_EQ(Rgb(image, 60, RowY(row)), expected) << row;
        EXPECT_EQ(Rgb(image, 200, RowY(row)), expected) << row;
    }
}

TEST_F(SidebarListboxPainting, HeaderRowsShowTheThemeGradientWithBoldWhiteText)
{
    list.AddRowSmartZRQ(QStringLiteral("HEADER"), true, {}, nullptr, 0);
    list.AddRow({QStringLiteral("row")});
    QImage image = Shot();
    EXPECT_EQ(Rgb(image, 200, 0), 0x2D79DEu);  // the top line
    const QRgb upper = Rgb(image, 200, 2);
    const QRgb lower = Rgb(image, 200, 18);
    EXPECT_GT(qBlue(upper), qBlue(lower));  // from 4797EA down towards 0959D4
    // Two lines down a 20-pixel row, the red part is 71 * 18 / 20 + 9 * 2 / 20 = 63 + 0 in whole
    // numbers. The tolerance of 3 allows for rounding in the painted gradient.
    EXPECT_NEAR(qRed(upper), 0x47 * 18 / 20 + 0x09 * 2 / 20, 3);
    // White text somewhere on the header, none on the plain row's background.
    EXPECT_TRUE(HasColour(image, QRect(0, 2, 100, 16), 0xFFFFFF));
    EXPECT_TRUE(HasDarkPixel(image, QRect(0, 22, 100, 16)));

    // The header row is not added again: a new theme name and a repaint must be enough to turn its
    // top line from 2D79DE to 68788C.
    list.CurrentAppleTheme = QStringLiteral("com.apple.theme.appearance.aqua.graphite");
    list.Refresh();
    image = Shot();
    EXPECT_EQ(Rgb(image, 200, 0), 0x68788Cu);
}

TEST_F(SidebarListboxPainting, SelectionStyle0UsesTheHighlightOnlyWhileFocused)
{
    list.AddRow({QStringLiteral("selected"), QString()});
    list.AddRow({QStringLiteral("plain"), QString()});
    // Set by hand, so the result does not depend on whether the window really gets the keyboard
    // focus.
    list.HasFocus = true;
    list.SetListIndex(0);
    QImage image = Shot();
    EXPECT_EQ(Rgb(image, 200, RowY(0)), kDarkHighlight);
    EXPECT_TRUE(HasLightPixel(image, QRect(0, 2, 100, 16)));  // white text

    // Disabling the list must be enough to drop the strong highlight, without the test clearing
    // HasFocus itself. The text colour has to change along with it, or white text would stand on
    // light grey.
    list.setEnabled(false);
    image = Shot();
    EXPECT_EQ(Rgb(image, 200, RowY(0)), kInactiveHighlight);
    EXPECT_FALSE(HasLightPixel(image, QRect(0, 2, 100, 16)));  // black text now
    EXPECT_TRUE(HasDarkPixel(image, QRect(0, 2, 100, 16)));
}

TEST_F(SidebarListboxPainting, SelectionStyle1GoesGreyWhenTheListIsNotActive)
{
    list.SetSelectionStyle(1);
    list.AddRow({QStringLiteral("row")});
    list.SetListIndex(0);
    EXPECT_EQ(Rgb(Shot(), 200, 0), 0x2D79DEu);
    list.active = false;
    const QImage image = Shot();
    EXPECT_EQ(Rgb(image, 200, 0), 0x7E7E7Eu);
    // The limit is 60 because the grey gradient starts at 7E, which is 126 and would already pass
    // as dark at the default of 128.
    EXPECT_TRUE(HasDarkPixel(image, QRect(0, 2, 100, 16), 60));  // the text stays black
}

TEST_F(SidebarListboxPainting, SelectionStyle2RingsTheDragHighlightRow)
{
    list.SetSelectionStyle(2);
    for (const char* text : {"a", "b", "c"})
        list.AddRow({QString::fromLatin1(text)});
    // The highlight and the selection are separate: row 1 gets the ring while row 2 is selected,
    // so one shot shows both looks.
    list.SetHighlightRow(1);
    list.SetListIndex(2);
    list.Refresh();
    QImage image = Shot();
    EXPECT_EQ(list.GetHighlightRow(), 1);
    EXPECT_EQ(Rgb(image, 200, RowY(1, 1)), 0x4D73D4u);  // the ring
    EXPECT_EQ(Rgb(image, 200, RowY(1, 10)), 0xCFDFF3u);  // inside it
    EXPECT_EQ(Rgb(image, 200, RowY(2, 0)), 0xA1B1C9u);   // the selected row's light gradient
    // Both selected and highlighted: a solid ring colour.
    list.SetListIndex(1);
    // The middle of row 1 was CFDFF3 when it was only highlighted; now the ring colour has to fill
    // it.
    image = Shot();
    EXPECT_EQ(Rgb(image, 200, RowY(1, 10)), 0x4D73D4u);
    // -1 means no highlighted row. Row 1 is still selected, so it falls back to the plain
    // selection gradient.
    list.SetHighlightRow(-1);
    list.Refresh();
    EXPECT_EQ(Rgb(Shot(), 200, RowY(1, 0)), 0xA1B1C9u);
}

TEST_F(SidebarListboxPainting, SelectionStyle2GivesSelectedRowsWhiteTextWithAShadow)
{
    list.SetSelectionStyle(2);
    list.AddRow({QStringLiteral("WWWW")});
    list.SetListIndex(0);
    const QImage image = Shot();
    EXPECT_TRUE(HasColour(image, QRect(0, 0, 60, 20), 0xFFFFFF));
    // The shadow is darker than the gradient behind it.
    bool shadow = false;
    // Searches the left 60 pixels of row 0 and stops at the first match.
    for (int y = 1; y < 20 && !shadow; ++y)
        for (int x = 0; x < 60 && !shadow; ++x) {
            const QRgb p = Rgb(image, x, y);
            // A shadow pixel is both clearly blue and dark. The gradient's top line A1B1C9 fails
            // both halves: blue is exactly 40 above red, and its grey level is 175. Black text
            // would fail the first half, as its channels are equal.
            shadow = qBlue(p) > qRed(p) + 40 && qGray(p) < 0x80;
        }
    EXPECT_TRUE(shadow);
}

TEST_F(SidebarListboxPainting, TheRightBorderIsInTheLastColumnOnly)
{
    list.SetHasRightBorder(true);
    list.AddRow({QString(), QString()});
    list.AddRow({QString(), QString()});
    const QImage image = Shot();
    // The x just past the second column. The border starts 3 pixels before it, and the pixel at
    // last - 4 still has the row's colour.
    const int last = list.ColumnWidthActual(0) + list.ColumnWidthActual(1);
    EXPECT_EQ(Rgb(image, last - 3, RowY(0)), 0xC3C3C3u);
    // Offset 19 is the bottom line of row 1, so the border must reach down the full height of a
    // row.
    EXPECT_EQ(Rgb(image, last - 3, RowY(1, 19)), 0xC3C3C3u);
    EXPECT_EQ(Rgb(image, last - 4, RowY(0)), 0xEDF3FEu);
    EXPECT_NE(Rgb(image, list.ColumnWidthActual(0) - 3, RowY(0)), 0xC3C3C3u);
}

TEST_F(SidebarListboxPainting, CountBoxesSitAtTheRightOfTheCellAndSwapColoursWhenSelected)
{
    // One column puts the text and the count box in the same cell, and the fixture's two widths
    // are replaced to match.
    list.SetColumnCount(1);
    list.SetColumnWidths(QString());
    list.AddRow({QStringLiteral("Inbox")});
    list.AddRow({QStringLiteral("Sent")});
    list.SetRowShowCount(0, true);
    list.SetRowCountBoxValue(0, 1234);
    list.SetRowShowCount(1, true);
    list.SetRowCountBoxValue(1, 5);
    QImage image = Shot();
    const int right = list.ColumnWidthActual(0) - 1;
    // Measured on a line near the box's top, above the digits.
    auto box = [&](int row, QRgb background) {
        // Walks left from the cell's edge over the background to the box's right end, then over
        // the box to the background on its far side. The caller passes the row's own colour
        // because rows alternate. Without a box, the x > 0 tests end the walk at the image's edge.
        const int y = RowY(row, 4);
        int x = right;
        while (x > 0 && Rgb(image, x, y) == background)
            --x;
        const int boxRight = x;
        while (x > 0 && Rgb(image, x, y) != background)
            --x;
        return std::make_pair(x + 1, boxRight);
    };
    const auto [left0, right0] = box(0, 0xEDF3FE);
    const auto [left1, right1] = box(1, 0xFFFFFF);
    // The boxes share their right end, so a longer number can only grow to the left.
    EXPECT_EQ(right0, right1);
    EXPECT_GE(right - right0, 3);  // 4 pixels from the cell's edge, less the rounded end
    EXPECT_LE(right - right0, 8);
    EXPECT_LT(left0, left1 - 10);  // "1,234" makes a wider box than "5"
    EXPECT_EQ(Rgb(image, (left0 + right0) / 2, RowY(0, 4)), 0x868686u);

    list.HasFocus = true;
    list.SetListIndex(0);
    image = Shot();
    // The edges measured before are used again, since selecting the row does not change the number
    // in the box.
    EXPECT_EQ(Rgb(image, (left0 + right0) / 2, RowY(0, 4)), 0xFFFFFFu);  // light box when selected
}

TEST_F(SidebarListboxPainting, AWindowThatDrawsTheTextItselfGetsTheListsPosition)
{
    list.AddRow({QStringLiteral("hidden text"), QString()});
    std::vector<std::pair<int, int>> positions;
    // Setting handled tells the list to leave that text undrawn, which is why the cell shows no
    // dark pixel afterwards. Other cells are left to the list.
    QObject::connect(&list, &SidebarListbox::CellTextPaint,
                     [&](CellGraphics&, int row, int column, int x, int y, bool& handled) {
                         if (row == 0 && column == 0) {
                             positions.emplace_back(x, y);
                             handled = true;
                         }
                     });
    const QImage image = Shot();
    EXPECT_FALSE(HasDarkPixel(image, QRect(0, 0, 110, 20)));
    ASSERT_FALSE(positions.empty());
    // The signal may have been raised by earlier paints as well, so the last position is the one
    // that belongs to this shot.
    EXPECT_EQ(positions.back().first, 0);  // background style 1, no picture: x 0
    EXPECT_GT(positions.back().second, 8);
    EXPECT_LT(positions.back().second, 20);
}

TEST_F(SidebarListboxPainting, SourceListStyleIndentsOrdinaryRows)
{
    list.SetBackgroundStyle(2);
    list.AddRowSmartZRQ(QStringLiteral("H"), true, {}, nullptr, 0);
    list.AddRow({QStringLiteral("r")});
    EXPECT_EQ(list.GetRowTextIndent(0, 0), 4);
    // An ordinary row gets 12 more than the header's 4. SkipDefaultIndent takes those 12 away
    // again, giving 4, and a cell offset of 10 is added on top, giving 14.
    EXPECT_EQ(list.GetRowTextIndent(1, 0), 16);
    list.SkipDefaultIndent = true;
    EXPECT_EQ(list.GetRowTextIndent(1, 0), 4);
    list.SetCellAlignmentOffset(1, 0, 10);
    EXPECT_EQ(list.GetRowTextIndent(1, 0), 14);
    const QImage image = Shot();
    // Row 1 would be white under background style 1; here the source list colour replaces the
    // alternating ones.
    EXPECT_EQ(Rgb(image, 200, RowY(1)), 0xDDE4EAu);
}

TEST_F(SidebarListboxPainting, AGradientOfNoHeightDrawsItsTopLine)
{
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Width 6 and height 0: the gradient has no lines to spread over, yet its top line must still
    // appear. The image is 3 lines high so that anything drawn below would show.
    CellGraphics g(painter, 6, 0);
    list.PaintGradient(g, QColor(0x123456), QColor(0xFF0000), QColor(0x0000FF));
    // Painting has to end before the image is read.
    painter.end();
    EXPECT_EQ(Rgb(image, 3, 0), 0x123456u);
    EXPECT_EQ(Rgb(image, 3, 1), 0xFFFFFFu);
}

TEST_F(SidebarListboxPainting, AHighScoreTableIsFilledSortedAndPainted)
{
    // The high-score window's list: two columns, headings, scores sorted as numbers.
    list.SetDefaultRowHeight(18);
    // Only the first column gets a width, so the scores start at x 190, where the score check
    // below begins.
    list.SetColumnWidths(QStringLiteral("190"));
    list.SetHasHeading(true);
    list.SetHeading(0, QStringLiteral("Name"));
    list.SetHeading(1, QStringLiteral("Score"));
    list.SearchOnKeydown = true;
    list.resize(300, 220);
    const std::vector<std::pair<const char*, int>> scores{
        {"Ann", 900}, {"Bob", 12000}, {"Cy", 1000}, {"Di", 95}, {"Ed", 0}, {"Flo", 3400}};
    list.DeleteAllRows();
    for (const auto& [name, score] : scores) {
        list.AddRow({QString::fromLatin1(name)});
        list.SetCell(list.LastIndex(), 1, QString::number(score));
    }
    list.SetSortedColumn(1);
    // -1 sorts downwards. Compared as text, the order would be Di, Ann, Flo, Bob, Cy, Ed, because
    // "95" comes after "900" and "12000".
    list.SetColumnSortDirection(1, -1);
    list.Sort();
    QStringList names;
    for (int i = 0; i < list.ListCount(); ++i)
        names << list.Cell(i, 0);
    EXPECT_EQ(names, (QStringList{"Bob", "Flo", "Cy", "Ann", "Di", "Ed"}));

    const QImage image = Shot();
    const int heading = list.HeadingHeight();
    ASSERT_GT(heading, 0);
    EXPECT_TRUE(HasDarkPixel(image, QRect(2, 2, 60, heading - 4)));  // "Name"
    // Goes two rows past the six scores to see the alternation continue. RowY does not fit here,
    // as rows are 18 high and start below the heading; x 185 lies between the names and the
    // scores.
    for (int row = 0; row < 8; ++row) {
        const int y = heading + row * 18;
        const QRgb expected = row % 2 ? 0xFFFFFF : 0xEDF3FE;
        EXPECT_EQ(Rgb(image, 185, y + 9), expected) << row;
        if (row < list.ListCount()) {
            EXPECT_TRUE(HasDarkPixel(image, QRect(0, y + 2, 60, 14))) << "name of row " << row;
            EXPECT_TRUE(HasDarkPixel(image, QRect(190, y + 2, 100, 14))) << "score of row " << row;
        }
    }
}

TEST_F(SidebarListboxPainting, RowColoursComeFromTheThemeAtConstruction)
{
    // The fixture has overwritten the colours of its own list, so a new probe is needed to see
    // what the constructor chose.
    PaintProbe fresh;
    EXPECT_EQ(fresh.OddRowColor, GlobalMethods::GetThemeBrushColor(56, QColor(0xFFFFFF)));
    EXPECT_EQ(fresh.EvenRowColor, GlobalMethods::GetThemeBrushColor(57, QColor(0xEDF3FE)));
}

// A single flat colour lets one pixel identify the picture, and the shared pointer lets tests
// check that the list hands back the very same object.
std::shared_ptr<PictureZRQ> Square(int size, QRgb colour)
{
    PicturePtr picture = Picture::Create(size, size);
    picture->Image().fill(QColor(colour));
    return std::make_shared<PictureZRQ>(picture, nullptr);
}

TEST_F(SidebarListboxPainting, RowPicturesGoBeforeTheTextInTheirColumn)
{
    const auto red = Square(16, 0xC02020);
    list.AddRowSmartZRQ(QStringLiteral("picture"), false, {}, red, 0);
    list.SetCell(0, 1, QStringLiteral("other"));
    EXPECT_EQ(list.RowPictureRetina(0), red);
    std::map<int, int> textX;
    // Leaves handled alone, so the list still draws the text. Each shot overwrites the entries, so
    // textX holds the positions of the latest paint.
    QObject::connect(&list, &SidebarListbox::CellTextPaint,
                     [&](CellGraphics&, int row, int column, int x, int, bool&) {
                         if (row == 0)
                             textX[column] = x;
                     });
    QImage image = Shot();
    // Background style 1: the picture at x 0 of the text area (4 in from the cell), text at 20.
    EXPECT_EQ(Rgb(image, 5, 10), 0xC02020u);
    // The picture covers x 4 to 19, so this is its last column. The text's 20 counts from the text
    // area and is the picture's 16 plus a gap of 4.
    EXPECT_EQ(Rgb(image, 19, 2), 0xC02020u);
    EXPECT_EQ(textX[0], 20);
    EXPECT_EQ(textX[1], 0);

    // The picture moves to x 124 to 139, the first column's text returns to 0, and the second
    // column's text makes room instead.
    list.CustomRowPictureColumn = 1;
    list.Refresh();
    image = Shot();
    EXPECT_NE(Rgb(image, 5, 10), 0xC02020u);
    EXPECT_EQ(Rgb(image, 120 + 5, 10), 0xC02020u);
    EXPECT_EQ(textX[0], 0);
    EXPECT_EQ(textX[1], 20);

    // The window's own icon takes the place of the row's picture.
    const auto blue = Square(16, 0x2040C0);
    // Answers for every row. RowPictureRetina asks this signal too, so it returns blue although
    // the record still holds red.
    QObject::connect(&list, &SidebarListbox::GetCustomRowIcon,
                     [&](int, std::shared_ptr<PictureZRQ>& icon) { icon = blue; });
    EXPECT_EQ(list.RowPictureRetina(0), blue);
    list.Refresh();
    EXPECT_EQ(Rgb(Shot(), 120 + 5, 10), 0x2040C0u);
    // Setting the picture does not repaint by itself, and the window's answer still stands.
    list.SetRowPictureRetina(0, red);
    EXPECT_EQ(list.RowPictureRetina(0), blue);
}

}  // namespace
