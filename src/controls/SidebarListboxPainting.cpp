// The painting of SidebarListbox: cell backgrounds in the three styles, text styles, row
// pictures, count boxes and text with its shadow.
#include "controls/SidebarListbox.h"

#include "common/GlobalImages.h"
#include "common/GlobalMethods.h"
#include "common/PictureZRQ.h"
#include "common/UniversalExtension.h"
#include "common/UniversalExtensionWidgets.h"
#include "controls/ControlLook.h"

#include <QPainter>

#include <cmath>

namespace {

// The colours of one gradient as PaintGradient takes them: from fades into to on the way down, and
// topLine covers the first line afterwards.
struct GradientSet {
    QColor topLine;
    QColor from;
    QColor to;
};

// QColor ignores the alpha byte of such a value, so these six-digit numbers give opaque colours.
const GradientSet kGraphite{QColor(0x68788C), QColor(0x8192A5), QColor(0x435A73)};
const GradientSet kBlue{QColor(0x2D79DE), QColor(0x4797EA), QColor(0x0959D4)};
const GradientSet kGrey{QColor(0x7E7E7E), QColor(0x979797), QColor(0x666666)};
const GradientSet kLight{QColor(0xA1B1C9), QColor(0xB0BFD7), QColor(0x8096B6)};
const GradientSet kLightInactive{QColor(0xA8A8A8), QColor(0xC1C1C1), QColor(0x9C9C9C)};

const QString kGraphiteTheme = QStringLiteral("com.apple.theme.appearance.aqua.graphite");

// Rounds to the nearest whole number, halves away from zero: 138.75 gives 139, where a bare cast
// would cut it to 138.
int Whole(double value)
{
    return static_cast<int>(std::lround(value));
}

}  // namespace

// Chooses between the live and the greyed colours; the plain selection fill asks for HasFocus as
// well.
bool SidebarListbox::ActiveAndEnabled() const
{
    return Active() && isEnabled();
}

void SidebarListbox::PaintGradient(CellGraphics& g, const QColor& topLine, const QColor& fromColor,
                                   const QColor& toColor)
{
    const int height = g.Height();
    for (int i = 0; i <= height; ++i) {
        // A cell of no height has one line, in the top colour (the weights would be 0 / 0).
        const double toWeight = height > 0 ? static_cast<double>(i) / height : 0.0;
        const double fromWeight = height > 0 ? static_cast<double>(height - i) / height : 1.0;
        g.ForeColor = QColor(Whole(toColor.red() * toWeight + fromColor.red() * fromWeight),
                             Whole(toColor.green() * toWeight + fromColor.green() * fromWeight),
                             Whole(toColor.blue() * toWeight + fromColor.blue() * fromWeight));
        // The program's worker threads are real threads here: the loop need not give them a
        // turn between lines.
        g.DrawLine(-1, i, g.Width() + 1, i);
    }
    g.ForeColor = topLine;
    g.DrawLine(-1, 0, g.Width() + 1, 0);
}

// Serves both the header rows of background style 1 and the active selection of selection style 1,
// so the two look alike; a theme other than graphite gets the blue set.
void SidebarListbox::PaintTitleGradient(CellGraphics& g)
{
    const GradientSet& set = CurrentAppleTheme == kGraphiteTheme ? kGraphite : kBlue;
    PaintGradient(g, set.topLine, set.from, set.to);
}

// Paints in layers, each over the one before: the style's background, the selection or drag
// highlight, the right border, then whatever the window's handler draws. A row outside the list
// still gets the background, but its record is not read.
bool SidebarListbox::Event_CellBackgroundPaint(CellGraphics& g, int row, int column)
{
    const bool inList = RowInBounds(row);
    const bool header = inList && RowIsHeader(row);
    if (BackgroundStyle() == 1) {
        if (header) {
            PaintTitleGradient(g);
        } else {
            g.ForeColor = row % 2 != 0 ? OddRowColor : EvenRowColor;
            g.FillRect(0, 0, g.Width(), g.Height());
        }
    } else if (BackgroundStyle() == 2) {
        g.ForeColor = ActiveAndEnabled() ? QColor(0xDDE4EA) : QColor(0xEDEDED);
        g.FillRect(0, 0, g.Width(), g.Height());
    }

    // A selected header keeps its header look: the method returns before the selection is painted
    // and reports true whatever the window answers.
    if (header && Selected(row)) {
        SetProperListTextStyle(g, row, column);
        bool ignored = false;
        Q_EMIT CellBackgroundPaint(g, row, column, ignored);
        return true;
    }

    bool paintedSelection = false;
    // inList is tested as well because mDragHighlightRow is -1 while no row is highlighted, and a
    // row of -1 would match it.
    if (inList && (Selected(row) || row == mDragHighlightRow)) {
        paintedSelection = true;
        if (SelectionStyle() == 1) {
            if (ActiveAndEnabled())
                PaintTitleGradient(g);
            else
                PaintGradient(g, kGrey.topLine, kGrey.from, kGrey.to);
        } else if (SelectionStyle() == 2) {
            // The highlight is a rounded box of the row's height. For an unselected row a lighter
            // box lies inside it, inset by 2 on each side, which leaves a ring: in a width of 200
            // the outer box spans 1 to 199 and the inner one 3 to 197. A selected row keeps the
            // solid box.
            if (row == mDragHighlightRow) {
                g.ForeColor = QColor(0x4D73D4);
                g.FillRoundRect(1, 0, g.Width() - 2, RowHeight(), 8, 8);
                if (!Selected(row)) {
                    g.ForeColor = QColor(0xCFDFF3);
                    g.FillRoundRect(3, 2, g.Width() - 6, RowHeight() - 4, 8, 8);
                }
            } else {
                const GradientSet& set = ActiveAndEnabled() ? kLight : kLightInactive;
                PaintGradient(g, set.topLine, set.from, set.to);
            }
        } else {
            g.ForeColor = ActiveAndEnabled() && HasFocus ? GlobalMethods::DarkHighlightColor()
                                                         : GlobalMethods::InactiveHighlightColor();
            g.FillRect(0, 0, g.Width(), g.Height());
        }
    }

    // Comes after the selection fill, which would otherwise cover the line.
    if (HasRightBorder() && column == ColumnCount() - 1) {
        g.ForeColor = QColor(0xC3C3C3);
        g.DrawLine(g.Width() - 3, 0, g.Width() - 3, g.Height() - 1);
    }

    // The fills above have changed ForeColor, so the text style is set before the window's handler
    // draws with g.
    SetProperListTextStyle(g, row, column);
    bool handled = false;
    Q_EMIT CellBackgroundPaint(g, row, column, handled);
    return handled || paintedSelection;
}

// Starts from plain values so that nothing is left over from another cell, then applies the header
// look, the selection and the cell's own styles in that order. It also sets TextShadowEnabled and
// TextShadowColor, which Event_CellTextPaint reads later, so it must run for the same cell before
// the text is drawn.
void SidebarListbox::SetProperListTextStyle(CellGraphics& g, int row, int column)
{
    TextShadowEnabled = false;
    g.TextFont = TextFont();
    g.TextSize = TextSize();
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    const bool inList = RowInBounds(row);
    g.ForeColor = inList && UseAltRowTextColor(row) ? RowTextColor(row) : QColor(Qt::black);

    const bool header = inList && RowIsHeader(row);
    if (header) {
        if (BackgroundStyle() == 1) {
            g.Bold = true;
            g.ForeColor = QColor(0xFFFFFF);
        } else if (BackgroundStyle() == 2) {
            g.Bold = true;
            g.TextFont = QStringLiteral("SmallSystem");
            g.TextSize = 11;
            if (ActiveAndEnabled()) {
                g.ForeColor = QColor(0x728291);
                TextShadowColor = QColor(0xEBEFF2);
                TextShadowEnabled = true;
            } else {
                g.ForeColor = QColor(0x606060);
            }
        }
    }

    // Overrides the colours chosen above, the row's own colour included. Selection style 1 changes
    // nothing here, and style 2 leaves headers alone.
    if (inList && Selected(row)) {
        if (SelectionStyle() == 0) {
            g.ForeColor = ActiveAndEnabled() && HasFocus ? QColor(0xFFFFFF) : QColor(Qt::black);
        } else if (SelectionStyle() == 2 && !header) {
            g.Bold = true;
            TextShadowEnabled = true;
            g.ForeColor = QColor(0xFFFFFF);
            TextShadowColor = ActiveAndEnabled() ? QColor(0x556D91) : QColor(0x646464);
        }
    }

    if (inList && ColumnInBounds(column)) {
        // The cell's flags can add a style but not take one away: a bold header stays bold when
        // CellBold is false.
        g.Bold = g.Bold || CellBold(row, column);
        g.Italic = g.Italic || CellItalic(row, column);
        g.Underline = g.Underline || CellUnderline(row, column);
    }
}

// Ordinary rows in background style 2 start at 16, so they stand in from their headings at 4,
// unless SkipDefaultIndent is set. The cell's alignment offset comes on top: an offset of 10 gives
// 26.
int SidebarListbox::GetRowCellIndent(int row, int column) const
{
    const int base = BackgroundStyle() == 2 && !PrivateRowData(row)->RowIsHeader && !SkipDefaultIndent ? 16 : 4;
    return base + CellAlignmentOffset(row, column);
}

// Adds the picture's width and a gap of 4 to the cell indent, so an indent of 16 and a picture 16
// wide give 36. A CustomRowPictureColumn of -1 puts the picture in column 0.
int SidebarListbox::GetRowTextIndent(int row, int column)
{
    int indent = GetRowCellIndent(row, column);
    const bool pictureColumn = column == CustomRowPictureColumn || (CustomRowPictureColumn == -1 && column == 0);
    if (pictureColumn)
        if (const PictureRef picture = RowPictureRetina(row))
            indent += (picture->Pic ? picture->Pic->Width() : 0) + 4;
    return indent;
}

bool SidebarListbox::Event_CellTextPaint(CellGraphics& g, int row, int column, int x, int)
{
    if (!RowInBounds(row))
        return false;
    SetProperListTextStyle(g, row, column);

    const bool pictureColumn = column == CustomRowPictureColumn || (CustomRowPictureColumn == -1 && column == 0);
    if (pictureColumn)
        if (const PictureRef picture = RowPictureRetina(row)) {
            const int top = Whole((RowHeight() - (picture->Pic ? picture->Pic->Height() : 0)) / 2.0);
            // The picture starts 4 left of the cell indent, as left-aligned text does: at indent
            // 16 and width 16 it covers 12 to 28, and the text begins at 32.
            GlobalImages::DrawPictureZRQ(g.Painter(), picture.get(), GetRowCellIndent(row, column) - 4, top,
                                     static_cast<int>(UniversalExtension::BackingScaleFactorZRQ(this)));
        }

    int reserved = 0;
    if (RowShowCount(row)) {
        const bool light = Selected(row) && !RowIsHeader(row);
        const QString text = UniversalExtension::ToStringZRQ(std::int32_t{RowCountBoxValue(row)}, true);
        const QColor penBefore = g.ForeColor;
        g.TextFont = QStringLiteral("SmallSystem");
        g.TextSize = GlobalMethods::Win32FixFontSize(g.TextFont, 0);
        g.Bold = true;
        // The box is 14 wider than its digits, 7 on each side, and stands 4 from the right edge.
        // Digits 16 wide in a cell of 200 give a box from 166 to 196 with the digits at 173, and
        // 34 reserved.
        const int boxWidth = Whole(g.StringWidth(text)) + 14;
        const int boxHeight = g.TextHeight() + 2;
        reserved = boxWidth + 4;
        // A box that does not fit is left out, and its room goes back to the text.
        if (reserved < g.Width()) {
            g.ForeColor = light ? QColor(0xFFFFFF) : ControlLook::DarkBevelColor();
            g.FillRoundRect(g.Width() - boxWidth - 4, Whole((RowHeight() - boxHeight) / 2.0), boxWidth, boxHeight,
                            boxHeight, boxHeight);
            g.ForeColor = light ? ControlLook::DarkBevelColor() : QColor(0xFFFFFF);
            g.DrawString(text, g.Width() - boxWidth + 3, (RowHeight() - g.TextHeight()) / 2 + g.TextAscent(), 0,
                         false);
        } else {
            reserved = 0;
        }
        g.ForeColor = penBefore;
        // The box needed its own font, size and weight; the cell's must be back before the text is
        // measured below.
        SetProperListTextStyle(g, row, column);
    }

    const QString text = Cell(row, column);
    int alignment = CellAlignment(row, column);
    if (alignment == 0)
        alignment = ColumnAlignment(column);
    const int indent = GetRowTextIndent(row, column);
    const int columnWidth = ColumnWidthActual(column);
    int textX = 0;
    int textWidth = 0;
    if (alignment == 3) {
        textX = indent + x;
        textWidth = columnWidth - textX - reserved;
    } else if (alignment == 2 || alignment == 4) {
        textX = indent + x - reserved;
        textWidth = columnWidth - textX - 4 - reserved;
    } else {
        // With a column width of 200, an indent of 20 and 40 reserved, the text starts at 16 and
        // may be 140 wide, which ends it 4 short of the reserved room.
        textX = indent - 4;
        textWidth = columnWidth - textX - 4 - reserved;
    }
    const double ascent = g.TextAscent();
    // This is the baseline, not the top: a row height of 20, a text height of 16 and an ascent of
    // 12 give 14. Empty text is centred by its ascent instead.
    const int textY = text.isEmpty() ? Whole((RowHeight() - ascent) / 2 + ascent)
                                     : Whole((RowHeight() - g.StringHeight(text, 1000000)) / 2 + ascent);

    bool handled = false;
    // Asked after the picture and count box are drawn, so a handler that answers replaces the text
    // alone.
    Q_EMIT CellTextPaint(g, row, column, textX, textY, handled);
    if (handled)
        return true;
    if (textWidth > 0) {
        // The shadow goes one pixel lower and is drawn first, so the text lies over it.
        if (TextShadowEnabled) {
            const QColor pen = g.ForeColor;
            g.ForeColor = TextShadowColor;
            g.DrawString(text, textX, textY + 1, textWidth, true);
            g.ForeColor = pen;
        }
        g.DrawString(text, textX, textY, textWidth, true);
    }
    return true;
}

// The row highlighted before must lose its look as the new one gains it, so no single cell is
// named for repainting.
void SidebarListbox::SetHighlightRow(int row)
{
    mDragHighlightRow = row;
    InvalidateCell(-1, -1);
}
