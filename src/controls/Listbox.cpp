/*
 * Draws a scrolling list of rows and columns and turns mouse and keyboard input into changes of
 * model_. The model reports back through hooks set in the constructor, which repaint the list or
 * pass the news on to Event_ methods. Painting and hit testing both work from widths_, rowHeight_
 * and the scroll positions, so a change to one of these must be followed by new scroll ranges and
 * a repaint. The vertical scroll bar counts rows, the horizontal one pixels. The Event_ methods
 * are the places to step in: a true result from Event_CellTextPaint or Event_SortColumn, for
 * example, replaces the built-in work.
 */
#include "controls/Listbox.h"

#include "controls/CellGraphics.h"
#include "controls/DragItem.h"
#include "controls/KeyText.h"
#include "controls/ListColumnWidths.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Room the list leaves at the left of a cell's text, and per level of a hierarchical list.
constexpr int kTextInset = 4;
constexpr int kDisclosureWidth = 13;
constexpr int kDepthIndent = 12;
constexpr int kCheckBoxWidth = 16;

}  // namespace

Listbox::Listbox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    // The painting covers all it is asked to repaint (white where nothing else goes), so what
    // lies behind the list is not painted first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    model_.SelectionChanged = [this] { Event_Change(); };
    // The number of rows may have changed, so the range is set before the repaint; the scroll bar
    // then pulls its value back into the range and painting does not start past the end.
    model_.ContentsChanged = [this] {
        UpdateScrollBars();
        viewport()->update();
    };
    model_.CellChanged = [this](int row, int column) { InvalidateCell(row, column); };
    model_.ExpandRow = [this](int row) { Event_ExpandRow(row); };
    model_.CollapseRow = [this](int row) { Event_CollapseRow(row); };
    SetScrollBarVertical(true);
    SetScrollBarHorizontal(false);
    UpdateColumnWidths();
}

Listbox::~Listbox()
{
    // The hooks must not run on a list that is going away.
    model_.SelectionChanged = nullptr;
    model_.ContentsChanged = nullptr;
    model_.CellChanged = nullptr;
    model_.ExpandRow = nullptr;
    model_.CollapseRow = nullptr;
}

// Runs Event_Open once in the life of the list. The flag is set first, so a call made from inside
// Event_Open returns at once.
void Listbox::OpenControl()
{
    if (opened_)
        return;
    opened_ = true;
    Event_Open();
}

void Listbox::showEvent(QShowEvent* event)
{
    // Opening comes first, so rows and columns set up in Event_Open are counted when the widths
    // and scroll ranges are worked out below. Later shows only refresh the geometry.
    OpenControl();
    QAbstractScrollArea::showEvent(event);
    UpdateColumnWidths();
    UpdateScrollBars();
}

// --- settings ------------------------------------------------------------------------------

void Listbox::SetColumnCount(int count)
{
    model_.SetColumnCount(count);
    // Columns that stay keep their limits, new ones start with none (-1), and the limits of
    // dropped columns are lost.
    minimums_.resize(count, -1);
    maximums_.resize(count, -1);
    UpdateColumnWidths();
}

void Listbox::SetHasHeading(bool has)
{
    hasHeading_ = has;
    // The heading takes height from the rows, so fewer of them fit and the vertical range changes.
    UpdateScrollBars();
    viewport()->update();
}

void Listbox::SetColumnWidths(const QString& widths)
{
    columnWidths_ = widths;
    UpdateColumnWidths();
}

namespace {

// Any column number may be asked for: one outside the vector gives the fallback, which is 0 for a
// width and -1 for a limit.
int LimitOf(const std::vector<int>& limits, int column, int none)
{
    return column >= 0 && column < static_cast<int>(limits.size()) ? limits[column] : none;
}

}  // namespace

int Listbox::ColumnWidthActual(int column) const
{
    return LimitOf(widths_, column, 0);
}

int Listbox::ColumnMinWidthActual(int column) const
{
    return LimitOf(minimums_, column, -1);
}

int Listbox::ColumnMaxWidthActual(int column) const
{
    return LimitOf(maximums_, column, -1);
}

// Sets one entry of minimums_ or maximums_, whichever the caller passes, and lays the columns out
// again. A width of -1 takes the limit away; a column that does not exist is ignored.
void Listbox::SetColumnLimit(std::vector<int>& limits, int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return;
    limits.resize(ColumnCount(), -1);
    limits[column] = width;
    UpdateColumnWidths();
}

void Listbox::SetColumnMinWidthActual(int column, int width)
{
    SetColumnLimit(minimums_, column, width);
}

void Listbox::SetColumnMaxWidthActual(int column, int width)
{
    SetColumnLimit(maximums_, column, width);
}

void Listbox::SetHierarchical(bool h)
{
    model_.Hierarchical = h;
    viewport()->update();
}

void Listbox::SetDefaultRowHeight(int height)
{
    // The height is a divisor in the scrolling, painting and hit testing code, so it must not fall
    // below 1.
    rowHeight_ = std::max(1, height);
    UpdateScrollBars();
    viewport()->update();
}

void Listbox::SetTextFont(const QString& font)
{
    textFont_ = font;
    viewport()->update();
}

void Listbox::SetTextSize(int size)
{
    textSize_ = size;
    viewport()->update();
}

int Listbox::HeadingHeight() const
{
    return hasHeading_ ? 18 : 0;
}

// The scroll bars come after the widths because the horizontal range is built from their sum. With
// bars that hide themselves, a new range can show or hide a bar, which resizes the viewport and
// leads back here through resizeEvent.
void Listbox::UpdateColumnWidths()
{
    minimums_.resize(ColumnCount(), -1);
    maximums_.resize(ColumnCount(), -1);
    widths_ = ListColumnWidths::Compute(columnWidths_, ColumnCount(), viewport()->width(), minimums_, maximums_);
    UpdateScrollBars();
    viewport()->update();
}

void Listbox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateColumnWidths();
}

// --- scrolling -----------------------------------------------------------------------------

int Listbox::VisibleRows() const
{
    // Counts whole rows only: a viewport of 110 pixels with a heading of 18 and rows of 20 gives
    // 92 / 20 = 4, and the row cut off at the bottom is left out.
    return std::max(0, (viewport()->height() - HeadingHeight()) / rowHeight_);
}

// The largest vertical value is the first row that still lets the last one show whole: 100 rows
// with 4 visible give 0 to 96. When all rows fit the range is 0 to 0.
void Listbox::UpdateScrollBars()
{
    verticalScrollBar()->setRange(0, std::max(0, ListCount() - VisibleRows()));
    verticalScrollBar()->setPageStep(std::max(1, VisibleRows()));
    int total = 0;
    for (int w : widths_)
        total += w;
    horizontalScrollBar()->setRange(0, std::max(0, total - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
}

// The wish is stored apart from the policy, so SetAutoHideScrollbars can apply it again when the
// hiding rule changes.
void Listbox::SetScrollBarVertical(bool on)
{
    scrollBarVertical_ = on;
    setVerticalScrollBarPolicy(!on ? Qt::ScrollBarAlwaysOff
                                   : (autoHideScrollbars_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn));
}

void Listbox::SetScrollBarHorizontal(bool on)
{
    scrollBarHorizontal_ = on;
    setHorizontalScrollBarPolicy(!on ? Qt::ScrollBarAlwaysOff
                                     : (autoHideScrollbars_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn));
}

void Listbox::SetAutoHideScrollbars(bool on)
{
    autoHideScrollbars_ = on;
    SetScrollBarVertical(scrollBarVertical_);
    SetScrollBarHorizontal(scrollBarHorizontal_);
}

int Listbox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void Listbox::SetScrollPosition(int row)
{
    // The scroll bar cuts a value to its range, so the range is brought up to date first;
    // otherwise a row added since the last update could not be reached.
    UpdateScrollBars();
    verticalScrollBar()->setValue(std::max(0, row));
}

int Listbox::ScrollPositionX() const
{
    return horizontalScrollBar()->value();
}

void Listbox::SetScrollPositionX(int x)
{
    horizontalScrollBar()->setValue(std::max(0, x));
}

void Listbox::scrollContentsBy(int, int)
{
    // The viewport is painted anew instead of having its pixels shifted, so the heading stays in
    // place while the rows move under it.
    viewport()->update();
}

// --- geometry ------------------------------------------------------------------------------

int Listbox::RowFromXY(int x, int y) const
{
    // The heading must be ruled out before the division below: integer division rounds towards
    // zero, so a point just above the rows would otherwise count as the first visible row.
    if (x < 0 || x >= viewport()->width() || y < HeadingHeight())
        return -1;
    // With row 10 on top, a heading of 18 and rows of 20, y = 60 gives 10 + 42 / 20 = 12.
    const int row = ScrollPosition() + (y - HeadingHeight()) / rowHeight_;
    return row < ListCount() ? row : -1;
}

// The left edge belongs to a column and the right edge to the next one, so no point matches two
// and a column of width 0 is never hit. Right of the last column the result is -1.
int Listbox::ColumnFromXY(int x, int) const
{
    int left = -ScrollPositionX();
    for (int i = 0; i < ColumnCount(); ++i) {
        const int w = ColumnWidthActual(i);
        if (x >= left && x < left + w)
            return i;
        left += w;
    }
    return -1;
}

int Listbox::HeadingColumnAt(int x) const
{
    return ColumnFromXY(x, 0);
}

// The rectangle is in viewport coordinates and may lie outside the viewport: a row scrolled off
// the top has a top edge above the heading.
QRect Listbox::CellRect(int row, int column) const
{
    int left = -ScrollPositionX();
    for (int i = 0; i < column; ++i)
        left += ColumnWidthActual(i);
    const int top = HeadingHeight() + (row - ScrollPosition()) * rowHeight_;
    return QRect(left, top, ColumnWidthActual(column), rowHeight_);
}

QRect Listbox::RowRect(int row) const
{
    int width = 0;
    for (int column = 0; column < ColumnCount(); ++column)
        width += ColumnWidthActual(column);
    return QRect(-ScrollPositionX(), HeadingHeight() + (row - ScrollPosition()) * rowHeight_, width, rowHeight_);
}

// Gives the distance from the cell's left edge to its text. At depth 2 of a hierarchical list the
// first column has 4 + 13 + 2 * 12 = 41, and a check box makes it 57. Painting and HandlePress
// both find the check box by going back from this value.
int Listbox::TextInset(int row, int column) const
{
    int inset = kTextInset;
    if (column == 0 && Hierarchical() && row >= 0 && row < ListCount())
        inset += kDisclosureWidth + model_.RowDepth(row) * kDepthIndent;
    if (row >= 0 && row < ListCount() && CellType(row, column) == 2)
        inset += kCheckBoxWidth;
    return inset;
}

bool Listbox::Active() const
{
    return isActiveWindow();
}

// --- repainting ----------------------------------------------------------------------------

void Listbox::InvalidateCell(int row, int column)
{
    // A negative row stands for the whole list, and below a negative column stands for the whole
    // row.
    if (row < 0) {
        viewport()->update();
        return;
    }
    // A row outside the part on show has nothing to repaint.
    const QRect rect = column < 0 ? RowRect(row) : CellRect(row, column);
    if (rect.intersects(viewport()->rect()))
        viewport()->update(rect);
}

void Listbox::Invalidate(bool)
{
    viewport()->update();
}

void Listbox::Refresh()
{
    // Draws before it returns, unlike Invalidate, which leaves the repaint to the event loop.
    viewport()->repaint();
}

void Listbox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // Only what the repaint exposes is drawn: the painter is cut to it anyway.
    const QRect dirty = event->rect();
    const int first = ScrollPosition();
    const int top = HeadingHeight();
    // Rounded up, unlike VisibleRows, so a row cut off at the bottom is painted: 92 pixels with
    // rows of 20 give 5.
    const int visible = (viewport()->height() - top + rowHeight_ - 1) / rowHeight_;
    // With a heading of 18 and rows of 20, a dirty strip from y = 50 to 70 needs only first + 1 to
    // first + 2. The lower bound is held at the first visible row because a strip that starts in
    // the heading gives a negative offset.
    const int firstRow = std::max(first, first + (dirty.top() - top) / rowHeight_);
    const int lastRow = std::min(first + visible - 1, first + std::max(0, dirty.bottom() - top) / rowHeight_);
    FillBackground(painter, dirty, first);
    // The metrics are kept for one painting only, so a font changed in between is picked up by the
    // next one.
    paintMetrics_[0].reset();
    paintMetrics_[1].reset();
    // Rows below the last one are painted too, so the background runs to the bottom.
    for (int row = firstRow; row <= lastRow; ++row) {
        int left = -ScrollPositionX();
        for (int column = 0; column < ColumnCount(); ++column) {
            const QRect cell(left, top + (row - first) * rowHeight_, ColumnWidthActual(column), rowHeight_);
            // Moved on before the skip below, so the columns after a skipped one still start at
            // the right place.
            left += cell.width();
            if (cell.width() <= 0 || !cell.intersects(dirty))
                continue;
            PaintCell(painter, row, column, cell);
        }
    }
    // The line is drawn after the cells, two pixels high across the upper edge of row dropLine_. A
    // value equal to the number of rows puts it under the last one.
    if (reordering_ && dropLine_ >= 0) {
        const int y = top + (dropLine_ - ScrollPosition()) * rowHeight_;
        painter.fillRect(QRect(0, y - 1, viewport()->width(), 2), QColor(0x4D73D4));
    }
    if (hasHeading_)
        PaintHeading(painter);
}

// With opaqueCells_ set, each cell of a row in the list must fill itself. DefaultBackground paints
// nothing for an unselected row, so Event_CellBackgroundPaint has to do it; otherwise old pixels
// stay, because the viewport is not cleared before painting.
void Listbox::FillBackground(QPainter& painter, const QRect& dirty, int firstRow)
{
    if (!opaqueCells_) {
        painter.fillRect(dirty, Qt::white);
        return;
    }
    // The cells of the rows in the list cover themselves: white goes only around them.
    int width = 0;
    for (int column = 0; column < ColumnCount(); ++column)
        width += ColumnWidthActual(column);
    const int rows = std::max(0, ListCount() - firstRow);
    // The height is multiplied in 64 bits and cut to 16777216, since a very long list would
    // overflow an int. The cut is far below any viewport, so the white area comes out the same.
    const QRect cells(-ScrollPositionX(), HeadingHeight(), width, int(std::min<qint64>(qint64(rows) * rowHeight_, 1 << 24)));
    for (const QRect& rest : QRegion(dirty).subtracted(QRegion(cells)))
        painter.fillRect(rest, Qt::white);
}

// Paints in layers: background, folder arrow, check box, then text. Rows past the end get the
// background alone.
void Listbox::PaintCell(QPainter& painter, int row, int column, const QRect& cell)
{
    painter.save();
    const bool inList = row >= 0 && row < ListCount();
    // The clip is given in viewport coordinates, so it has to be set before the painter is moved
    // to the cell.
    if (!opaqueCells_ || !inList || hasHeading_)
        painter.setClipRect(cell.intersected(QRect(0, HeadingHeight(), viewport()->width(), viewport()->height())));
    painter.translate(cell.topLeft());
    {
        CellGraphics g(painter, cell.width(), cell.height());
        g.TextFont = textFont_;
        g.TextSize = textSize_;
        // The hook is also asked for rows past the end, where there is no cell to read, so an
        // override has to check the row before using it.
        if (!Event_CellBackgroundPaint(g, row, column))
            DefaultBackground(g, row);
    }
    if (inList) {
        if (column == 0 && Hierarchical() && model_.RowIsFolder(row)) {
            // HandlePress works out the same position to see whether the arrow was hit; the two
            // must change together.
            const int x = kTextInset + model_.RowDepth(row) * kDepthIndent;
            const int mid = cell.height() / 2;
            QPolygon arrow;
            if (Expanded(row))
                arrow << QPoint(x, mid - 3) << QPoint(x + 8, mid - 3) << QPoint(x + 4, mid + 3);
            else
                arrow << QPoint(x + 1, mid - 4) << QPoint(x + 7, mid) << QPoint(x + 1, mid + 4);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x707070));
            painter.drawPolygon(arrow);
        }
        if (CellType(row, column) == 2) {
            const int x = TextInset(row, column) - kCheckBoxWidth;
            const QRect box(x, (cell.height() - 12) / 2, 12, 12);
            painter.setPen(QColor(0x707070));
            painter.setBrush(Qt::white);
            painter.drawRect(box);
            if (CellCheck(row, column)) {
                painter.setPen(QPen(Qt::black, 2));
                painter.drawLine(box.left() + 2, box.center().y(), box.center().x(), box.bottom() - 2);
                painter.drawLine(box.center().x(), box.bottom() - 2, box.right() - 2, box.top() + 2);
            }
        }
        const int inset = TextInset(row, column);
        // From here x = 0 is the start of the text area and g.Width() is the room left after the
        // inset, also for Event_CellTextPaint.
        painter.translate(inset, 0);
        CellGraphics g(painter, std::max(0, cell.width() - inset), cell.height());
        g.TextFont = textFont_;
        g.TextSize = textSize_;
        g.Bold = CellBold(row, column);
        const QString text = Cell(row, column);
        const double textWidth = text.isEmpty() ? 0.0 : g.StringWidth(text);
        int alignment = CellAlignment(row, column);
        // An alignment of 0 on the cell hands the choice to the column; a result other than 2, 3
        // or 4 stays at the left.
        if (alignment == 0)
            alignment = ColumnAlignment(column);
        int x = 0;
        // In a cell 100 wide with an inset of 4 the room is 96. A text 40 wide gets x = 96 - 40 -
        // 8 = 48 and ends 8 pixels before the cell's right edge. Centred it gets (96 - 4 - 40) / 2
        // = 26, which leaves 30 pixels on both sides of it in the cell.
        if (alignment == 3)
            x = static_cast<int>(std::lround(g.Width() - textWidth - 2 * kTextInset));
        else if (alignment == 2 || alignment == 4)
            x = static_cast<int>(std::lround((g.Width() - kTextInset - textWidth) / 2));
        const QFontMetricsF& metrics = PaintMetrics(g);
        // This is the baseline that centres the text in height: a row of 20 with ascent 12 and
        // descent 4 gives 14, so the text reaches from 2 to 18.
        const int y = static_cast<int>(std::lround((cell.height() + metrics.ascent() - metrics.descent()) / 2));
        if (!Event_CellTextPaint(g, row, column, x, y))
            DefaultText(g, row, column, x, y);
    }
    painter.restore();
}

void Listbox::DefaultBackground(CellGraphics& g, int row)
{
    const bool selected = row >= 0 && row < ListCount() && Selected(row);
    if (!selected)
        return;
    // The highlight colour is for a list with the focus in the active window; otherwise the
    // selection is grey. DefaultText tests the same condition, so the text colour suits the
    // background.
    g.ForeColor = Active() && hasFocus() ? palette().color(QPalette::Active, QPalette::Highlight)
                                         : QColor(0xD4D4D4);
    g.FillRect(0, 0, g.Width(), g.Height());
}

// Keeps one set of metrics for plain and one for bold text, made on first use, so the cells of a
// painting share them. The reference is good until paintEvent empties both slots.
const QFontMetricsF& Listbox::PaintMetrics(const CellGraphics& g)
{
    std::optional<QFontMetricsF>& metrics = paintMetrics_[g.Bold ? 1 : 0];
    if (!metrics)
        metrics.emplace(g.CurrentFont());
    return *metrics;
}

void Listbox::DefaultText(CellGraphics& g, int row, int column, int x, int y)
{
    // Nothing to draw: the font and its metrics are not made for it.
    if (Cell(row, column).isEmpty())
        return;
    const bool selected = Selected(row);
    g.ForeColor = selected && Active() && hasFocus() ? palette().color(QPalette::Active, QPalette::HighlightedText)
                                                     : QColor(Qt::black);
    g.DrawString(Cell(row, column), x, y, g.Width() - x, true);
}

void Listbox::PaintHeading(QPainter& painter)
{
    const int height = HeadingHeight();
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0xFAFAFA));
    shade.setColorAt(1, QColor(0xE2E2E2));
    painter.fillRect(QRect(0, 0, viewport()->width(), height), shade);
    const QFont font = CellGraphics::FontFor(QStringLiteral("SmallSystem"), 0);
    painter.setFont(font);
    // The heading starts from the horizontal scroll position, as the cells do, so titles stay
    // above their columns; the vertical position plays no part.
    int left = -ScrollPositionX();
    for (int i = 0; i < ColumnCount(); ++i) {
        const QRect box(left, 0, ColumnWidthActual(i), height);
        if (i == HeadingIndex())
            painter.fillRect(box, QColor(0xC8D6EA));
        painter.setPen(QColor(0xB0B0B0));
        painter.drawLine(box.right(), 2, box.right(), height - 3);
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(kTextInset, 0, -kTextInset, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(font).elidedText(Heading(i), Qt::ElideRight, std::max(0, box.width() - 8)));
        if (i == SortedColumn()) {
            const int x = box.right() - 12;
            const int mid = height / 2;
            QPolygon arrow;
            // A negative sort direction points the arrow down, any other up.
            if (ColumnSortDirection(i) < 0)
                arrow << QPoint(x, mid - 2) << QPoint(x + 7, mid - 2) << QPoint(x + 3, mid + 2);
            else
                arrow << QPoint(x, mid + 2) << QPoint(x + 7, mid + 2) << QPoint(x + 3, mid - 2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x505050));
            painter.drawPolygon(arrow);
        }
        left += box.width();
    }
    painter.setPen(QColor(0xB0B0B0));
    painter.drawLine(0, height - 1, viewport()->width(), height - 1);
}

// --- sorting -------------------------------------------------------------------------------

void Listbox::Sort()
{
    // The result of Event_CompareRows tells the model whether the hook decided the order, and the
    // order itself comes back in result. The default returns false and leaves result alone.
    model_.Sort([this](int row1, int row2, int column, int& result) {
        return Event_CompareRows(row1, row2, column, result);
    });
}

// Event_HeaderPressed is asked before anything changes, so a true result leaves the sort state as
// it was. Pressing the sorted column turns its direction round; another column is sorted in the
// direction it already has.
void Listbox::PressHeader(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    if (Event_HeaderPressed(column))
        return;
    if (column == SortedColumn())
        SetColumnSortDirection(column, -ColumnSortDirection(column));
    model_.SetHeadingIndex(column);
    model_.SetSortedColumn(column);
    // Asked after the column and direction are set, so a handler that sorts by itself can read the
    // new state.
    if (!Event_SortColumn(column))
        Sort();
}

// --- default hooks -------------------------------------------------------------------------

bool Listbox::Event_KeyDown(const QString&) { return false; }
bool Listbox::Event_CellClick(int, int, int, int) { return false; }
bool Listbox::Event_MouseDown(int, int) { return false; }
void Listbox::Event_MouseDrag(int, int) {}
void Listbox::Event_MouseUp(int, int) {}
bool Listbox::Event_CellBackgroundPaint(CellGraphics&, int, int) { return false; }
bool Listbox::Event_CellTextPaint(CellGraphics&, int, int, int, int) { return false; }
bool Listbox::Event_CompareRows(int, int, int, int&) { return false; }
bool Listbox::Event_DragReorderRows(int, int) { return false; }
bool Listbox::Event_DragRow(DragItem&, int) { return false; }
void Listbox::Event_CollapseRow(int) {}

void Listbox::Event_ExpandRow(int row)
{
    Q_EMIT ExpandRow(row);
}

// The flag travels by reference, so a receiver called directly can set it before the emit returns.
// Without a receiver it stays false and the built-in sort runs.
bool Listbox::Event_SortColumn(int column)
{
    bool handled = false;
    Q_EMIT SortColumn(column, handled);
    return handled;
}

bool Listbox::Event_HeaderPressed(int column)
{
    bool handled = false;
    Q_EMIT HeaderPressed(column, handled);
    return handled;
}

bool Listbox::Event_CellKeyDown(int row, int column, const QString& key)
{
    bool handled = false;
    Q_EMIT CellKeyDown(row, column, key, handled);
    return handled;
}

void Listbox::Event_CellAction(int row, int column)
{
    Q_EMIT CellAction(row, column);
}

// --- keyboard ------------------------------------------------------------------------------

void Listbox::keyPressEvent(QKeyEvent* event)
{
    const QString key = KeyText::FromKey(event->key(), event->text());
    // Keys without a character, such as function keys, are left to the base class.
    if (key.isEmpty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The modifiers are held only while the handlers run, as these get nothing but the character.
    keyModifiers_ = event->modifiers();
    // Navigation is tried only when Event_KeyDown did not take the key. If neither did, the event
    // is ignored and can go on to the parent widget.
    const bool handled = Event_KeyDown(key) || NavigateByKey(key);
    keyModifiers_ = Qt::NoModifier;
    if (handled)
        event->accept();
    else
        event->ignore();
}

// Moves the selection for the codes that KeyText gives the arrow, Home, End and page keys, then
// scrolls just far enough to show the new row. An empty list or another key gives false.
bool Listbox::NavigateByKey(const QString& key)
{
    if (ListCount() == 0)
        return false;
    const int code = key.at(0).unicode();
    const int current = ListIndex();
    int target = -1;
    switch (code) {
    // Without a current row (-1), both Up and Down choose the first one.
    case 30: target = current <= 0 ? 0 : current - 1; break;
    case 31: target = current < 0 ? 0 : std::min(ListCount() - 1, current + 1); break;
    case 1: target = 0; break;
    case 4: target = ListCount() - 1; break;
    // A page is the number of whole rows on show, at least 1: with 5 visible, Page Up goes from
    // row 12 to 7 and from row 3 to 0.
    case 11: target = std::max(0, (current < 0 ? 0 : current) - std::max(1, VisibleRows())); break;
    case 12: target = std::min(ListCount() - 1, (current < 0 ? 0 : current) + std::max(1, VisibleRows())); break;
    default: return false;
    }
    SetListIndex(target);
    if (target < ScrollPosition())
        SetScrollPosition(target);
    else if (VisibleRows() > 0 && target >= ScrollPosition() + VisibleRows())
        SetScrollPosition(target - VisibleRows() + 1);
    return true;
}

// --- mouse ---------------------------------------------------------------------------------

void Listbox::mousePressEvent(QMouseEvent* event)
{
    HandlePress(event, false);
}

void Listbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so it goes through all the steps of a
    // press: a check box clicked twice is switched twice.
    HandlePress(event, true);
}

// Offers a press to one taker after another: the heading, Event_MouseDown, the folder arrow,
// Event_CellClick, the check box and at last the selection. Each of the first four can end the
// handling, so their order decides who gets the press.
void Listbox::HandlePress(QMouseEvent* event, bool doubleClick)
{
    // An open edit is stored before the point is looked up, because storing runs hooks that may
    // change the rows.
    if (editor_)
        FinishEditing(true);
    const QPoint p = event->position().toPoint();
    pressTaken_ = false;
    pressHandled_ = false;
    reordering_ = false;
    if (p.y() < HeadingHeight()) {
        if (event->button() == Qt::LeftButton)
            PressHeader(HeadingColumnAt(p.x()));
        return;
    }
    // The flag is true only while Event_MouseDown runs. A left press with the Meta modifier counts
    // too; on macOS Qt reports the Control key that way.
    contextualClick_ = event->button() == Qt::RightButton ||
                       (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    const bool taken = Event_MouseDown(p.x(), p.y());
    contextualClick_ = false;
    if (taken) {
        // From now until the release, moves go to Event_MouseDrag and the release to
        // Event_MouseUp, and the list itself neither selects nor drags.
        pressTaken_ = true;
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const int row = RowFromXY(p.x(), p.y());
    if (row == -1) {
        if (!RequiresSelection())
            SetListIndex(-1);
        return;
    }
    const int column = ColumnFromXY(p.x(), p.y());
    if (column == 0 && Hierarchical() && model_.RowIsFolder(row) && event->button() == Qt::LeftButton) {
        const int arrowLeft = kTextInset + model_.RowDepth(row) * kDepthIndent;
        const QRect cell = CellRect(row, 0);
        // The area is a little wider than the arrow: at depth 1 the arrow starts at 16 and x from
        // 14 to 28 in the cell is a hit. Such a press opens or closes the row without selecting
        // it.
        if (p.x() - cell.left() >= arrowLeft - 2 && p.x() - cell.left() < arrowLeft + kDisclosureWidth) {
            SetExpanded(row, !Expanded(row));
            return;
        }
    }
    const QRect cell = column >= 0 ? CellRect(row, column) : QRect();
    if (column >= 0 && Event_CellClick(row, column, p.x() - cell.left(), p.y() - cell.top()))
        return;
    if (column >= 0 && CellType(row, column) == 2 && event->button() == Qt::LeftButton) {
        const int box = TextInset(row, column) - kCheckBoxWidth;
        if (p.x() - cell.left() >= box && p.x() - cell.left() < box + 14) {
            // The new state is stored before the action event, so a handler reads the changed
            // value. The press then goes on to select the row as well.
            SetCellCheck(row, column, !CellCheck(row, column));
            Event_CellAction(row, column);
        }
    }
    SelectByClick(row, event->modifiers());
    // Arms a drag: mouseMoveEvent acts only after a left press that got this far, and measures
    // from pressPoint_.
    pressHandled_ = event->button() == Qt::LeftButton;
    pressPoint_ = p;
    pressRow_ = row;
    // Comes after the selection, so a handler finds the clicked row already selected.
    if (doubleClick && event->button() == Qt::LeftButton)
        Event_DoubleClick();
}

// Control and Shift have an effect only with selection type 1. Control switches one row; Shift
// adds all rows between the current one and the clicked one, in either direction, and leaves other
// selected rows as they are. Anything else selects the clicked row alone.
void Listbox::SelectByClick(int row, Qt::KeyboardModifiers modifiers)
{
    if (SelectionType() == 1 && (modifiers & Qt::ControlModifier)) {
        SetSelected(row, !Selected(row));
        return;
    }
    if (SelectionType() == 1 && (modifiers & Qt::ShiftModifier) && ListIndex() != -1) {
        const int from = std::min(ListIndex(), row);
        const int to = std::max(ListIndex(), row);
        for (int i = from; i <= to; ++i)
            if (!Selected(i))
                SetSelected(i, true);
        return;
    }
    // Clicking the one selected row again changes nothing, so the selection is not set a second
    // time.
    if (SelCount() == 1 && Selected(row))
        return;
    SetListIndex(row);
}

void Listbox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (pressTaken_) {
        Event_MouseDrag(p.x(), p.y());
        return;
    }
    if (!pressHandled_ || pressRow_ < 0 || pressRow_ >= ListCount())
        return;
    // A press that moves less than the system's drag distance stays a click.
    if ((p - pressPoint_).manhattanLength() < QApplication::startDragDistance())
        return;
    if (EnableDragReorder) {
        reordering_ = true;
        // Half a row is added to find the nearest gap between rows: with a heading of 18, rows of
        // 20 and no scrolling, y = 45 gives 37 / 20 = 1 and y = 51 gives 43 / 20 = 2.
        const int line = ScrollPosition() + (p.y() - HeadingHeight() + rowHeight_ / 2) / rowHeight_;
        dropLine_ = std::clamp(line, 0, ListCount());
        viewport()->update();
        return;
    }
    if (EnableDrag) {
        // Cleared before the hook is asked, so one press asks for a drag at most once, whatever
        // the answer. Here a true result from Event_DragRow starts the drag.
        pressHandled_ = false;
        DragItem drag;
        if (Event_DragRow(drag, pressRow_))
            StartDrag(drag);
    }
}

void Listbox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (pressTaken_) {
        pressTaken_ = false;
        Event_MouseUp(p.x(), p.y());
        return;
    }
    // Only a drag that showed the drop line has something on show to take away.
    const bool lineShown = reordering_;
    // The drop reads pressRow_ and has to come before the drag state is reset below.
    if (reordering_)
        DropReorder(p.y());
    pressHandled_ = false;
    reordering_ = false;
    dropLine_ = -1;
    if (lineShown)
        viewport()->update();
}

void Listbox::DropReorder(int y)
{
    // The same sum as in mouseMoveEvent, so the row lands where the line is drawn for that height.
    const int line = std::clamp(ScrollPosition() + (y - HeadingHeight() + rowHeight_ / 2) / rowHeight_, 0, ListCount());
    const int from = pressRow_;
    const int to = line > from ? line - 1 : line;
    if (from < 0 || from >= ListCount() || to == from)
        return;
    // A true result means the hook has dealt with the drop; neither the row nor the selection is
    // then touched here.
    if (Event_DragReorderRows(to, -1))
        return;
    model_.MoveRow(from, to);
    SetListIndex(to);
}

// The QDrag takes ownership of the mime data and is itself a child of the list. The call to exec
// returns only when the drag has ended.
void Listbox::StartDrag(const DragItem& drag)
{
    auto* mime = new QMimeData;
    mime->setText(drag.Text);
    auto* qdrag = new QDrag(this);
    qdrag->setMimeData(mime);
    qdrag->exec(Qt::CopyAction);
}

// --- focus and pointer ---------------------------------------------------------------------

void Listbox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    Event_GotFocus();
}

void Listbox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Event_LostFocus();
}

void Listbox::enterEvent(QEnterEvent* event)
{
    QAbstractScrollArea::enterEvent(event);
    Event_MouseEnter();
}

void Listbox::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    Event_MouseExit();
}

// --- cell editing --------------------------------------------------------------------------

void Listbox::EditCell(int row, int column)
{
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount())
        return;
    // The earlier edit must be finished before editRow_ and editColumn_ are overwritten, because
    // storing it reads them.
    if (editor_)
        FinishEditing(true);
    editRow_ = row;
    editColumn_ = column;
    // The editor is a child of the viewport, so the coordinates from CellRect fit it directly.
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    editor_->setFont(CellGraphics::FontFor(textFont_, textSize_));
    editor_->setText(Cell(row, column));
    editor_->setGeometry(CellRect(row, column));
    // The filter is how Return, Tab, Escape and the loss of focus reach FinishEditing.
    editor_->installEventFilter(this);
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
}

void Listbox::FinishEditing(bool store)
{
    if (!editor_)
        return;
    QLineEdit* editor = editor_;
    // Cleared before anything else happens: hiding the editor and moving the focus can send it a
    // FocusOut, and eventFilter would then finish the same edit again.
    editor_ = nullptr;
    const int row = editRow_;
    const int column = editColumn_;
    // The row may have gone while the editor was open; its text is then dropped.
    if (store && row < ListCount())
        SetCell(row, column, editor->text());
    editor->removeEventFilter(this);
    editor->hide();
    // This can run inside the editor's own event handling, so the widget is deleted later, from
    // the event loop.
    editor->deleteLater();
    setFocus(Qt::OtherFocusReason);
    // The row is tested again because storing the text runs hooks that may remove rows. The editor
    // is already closed here, so a handler may call EditCell for the next cell.
    if (store && row < ListCount())
        Event_CellAction(row, column);
}

bool Listbox::eventFilter(QObject* watched, QEvent* event)
{
    if (editor_ && watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = KeyText::FromKey(key->key(), key->text());
            // The hook comes before the built-in keys, so it can also take Return, Tab or Escape.
            // Returning true keeps the key from the line edit.
            if (!text.isEmpty() && Event_CellKeyDown(editRow_, editColumn_, text))
                return true;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab) {
                FinishEditing(true);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                FinishEditing(false);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the editor stores the text, as Return does. The event still goes on to the
            // line edit, which needs it for its own state.
            FinishEditing(true);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
