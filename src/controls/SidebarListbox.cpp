/*
 * Keeps a shared record for each row in the base list's own row tag, holding the header flag,
 * picture, count, colour and the tag callers see. Adding a row goes to the base list first and
 * then attaches the record. The event handlers mostly run a signal first or after their own work,
 * and a handled flag set by a slot replaces the built-in behaviour. Header rows are kept out of
 * the selection by the keyboard, mouse and change handlers, which share the last selected row, the
 * last clicked cell and the flag for a press still held.
 */
#include "controls/SidebarListbox.h"

#include "common/GlobalMethods.h"
#include "controls/ControlLook.h"
#include "platform/Clock.h"
#include "platform/RuntimeException.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

double Ticks()
{
    return static_cast<double>(Clock::Current().Ticks());
}

// Tags compare as the program's values do: texts without regard to letter case.
bool TagsEqual(const QVariant& a, const QVariant& b)
{
    // Only two texts get the comparison without letter case. Everything else goes to QVariant, for
    // which the integer 1 equals the double 1.0, and two empty variants are equal.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

bool VariantIsNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    // A text counts only when the whole of it is a number. Types not listed, such as bool and an
    // empty variant, are not numeric.
    case QMetaType::QString:
        return SidebarListbox::IsNumeric(value.toString());
    default:
        return false;
    }
}

double VariantNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return SidebarListbox::Val(value.toString());
    return value.toDouble();
}

}  // namespace

SidebarListbox::SidebarListbox(QWidget* parent) : Listbox(parent)
{
    mDragHighlightRow = -1;
    // No row has been selected yet, so Event_Change has nothing to go back to when a header is
    // selected first.
    mLastListIndex = -1;
    CurrentAppleTheme = ControlLook::CurrentAppearanceTheme();
    OddRowColor = GlobalMethods::GetThemeBrushColor(56, QColor(0xFFFFFF));
    EvenRowColor = GlobalMethods::GetThemeBrushColor(57, QColor(0xEDF3FE));
}

SidebarListbox::~SidebarListbox() = default;

// --- looks ---------------------------------------------------------------------------------

void SidebarListbox::SetSelectionStyle(int style)
{
    mSelectionStyle = style;
    Invalidate(true);
}

void SidebarListbox::SetBackgroundStyle(int style)
{
    mBackgroundStyle = style;
    Invalidate(true);
}

void SidebarListbox::SetHasRightBorder(bool border)
{
    mHasRightBorder = border;
    Invalidate(true);
}

// --- records -------------------------------------------------------------------------------

std::shared_ptr<SidebarListboxData> SidebarListbox::PrivateRowData(int row) const
{
    // The base class has to be named here: this class's RowTag reads the record through
    // PrivateRowData, and calling it would recurse without end.
    const QVariant tag = Listbox::RowTag(row);
    if (tag.canConvert<std::shared_ptr<SidebarListboxData>>())
        if (auto data = tag.value<std::shared_ptr<SidebarListboxData>>())
            return data;
    // A row added around the class's own operations: it gets the record AddRow would give.
    auto data = std::make_shared<SidebarListboxData>(false, nullptr, 0, QVariant());
    // The new record is stored even though the method is const, so that a setter changing the
    // returned object changes the row's record and not a temporary one. A base tag of another type
    // is replaced by it.
    const_cast<SidebarListbox*>(this)->SetPrivateRowData(row, data);
    return data;
}

void SidebarListbox::SetPrivateRowData(int row, std::shared_ptr<SidebarListboxData> data)
{
    Listbox::SetRowTag(row, QVariant::fromValue(std::move(data)));
}

void SidebarListbox::AttachRecord(int row, bool isHeader, PictureRef picture, int rowType, const QVariant& tag,
                                  int indent)
{
    // Replaces the whole record, so whatever an earlier record of this row held is dropped. The
    // indent is not part of the record: it becomes the alignment offset of the first cell.
    SetPrivateRowData(row, std::make_shared<SidebarListboxData>(isHeader, std::move(picture), rowType, tag));
    SetCellAlignmentOffset(row, 0, indent);
}

// --- adding and removing rows --------------------------------------------------------------

void SidebarListbox::AddRow(const QStringList& cells)
{
    Listbox::AddRow(cells);
    // LastIndex is used instead of ListCount() - 1 because a row added while a folder is opening
    // goes into that folder, which need not be at the end of the list.
    AttachRecord(LastIndex(), false, nullptr, 0, {}, 0);
}

void SidebarListbox::InsertRow(int row, const QString& text, int indent)
{
    // The base list gets depth 0; the indent only shifts the text of the first cell and does not
    // place the row inside a folder.
    Listbox::InsertRow(row, text, 0);
    AttachRecord(row, false, nullptr, 0, {}, indent);
}

void SidebarListbox::AddFolder(const QString& text)
{
    Listbox::AddFolder(text);
    // Row type 1 marks a folder, and Handle_DoubleClick expands or collapses only rows of that
    // type.
    AttachRecord(LastIndex(), false, nullptr, 1, {}, 0);
}

void SidebarListbox::AddRowSmartZRQ(const QString& text, bool isHeader, const QVariant& tag, PictureRef picture,
                                    int indent)
{
    // Goes straight to the base list, since this class's AddRow would attach a plain record that
    // the next line replaces at once.
    Listbox::AddRow({text});
    AttachRecord(LastIndex(), isHeader, std::move(picture), 0, tag, indent);
}

void SidebarListbox::InsertRowSmartZRQ(int row, const QString& text, bool isHeader, const QVariant& tag,
                                       PictureRef picture, int indent)
{
    Listbox::InsertRow(row, text, 0);
    AttachRecord(row, isHeader, std::move(picture), 0, tag, indent);
}

void SidebarListbox::AddFolderSmartZRQ(const QString& text, bool isHeader, const QVariant& tag, PictureRef picture,
                                       int indent)
{
    Listbox::AddFolder(text);
    AttachRecord(LastIndex(), isHeader, std::move(picture), 1, tag, indent);
}

void SidebarListbox::InsertFolder(int row, const QString& text, bool isHeader, const QVariant& tag,
                                  PictureRef picture, int indent)
{
    Listbox::InsertFolder(row, text, 0);
    AttachRecord(row, isHeader, std::move(picture), 1, tag, indent);
}

void SidebarListbox::InsertFolder(int, const QString&, int)
{
    // The three-argument form of the list is not offered by this class.
}

void SidebarListbox::AddRowWithCellTagsZRQ(const QString& text, const QVariantList& cellTags)
{
    AddRow({text});
    for (int i = 0; i < cellTags.size(); ++i)
        SetCellTag(LastIndex(), i, cellTags[i]);
}

void SidebarListbox::AddRowWithRowTagAndCellTagsZRQ(const QString& text, const QVariant& rowTag,
                                                    const QVariantList& cellTags)
{
    AddRow({text});
    // Must follow AddRow, which attaches a fresh record with an empty tag. The row tag goes into
    // that record, while the cell tags below are kept by the base list.
    SetRowTag(LastIndex(), rowTag);
    for (int i = 0; i < cellTags.size(); ++i)
        SetCellTag(LastIndex(), i, cellTags[i]);
}

void SidebarListbox::AddRowWithColumnsZRQ(const QStringList& cells)
{
    int row = -1;
    // Columns 0 to 64 are filled, so of 70 cells the last five are ignored. An empty list adds no
    // row.
    for (int column = 0; column < cells.size() && column <= 64; ++column) {
        if (column == 0) {
            AddRow({cells[0]});
            row = LastIndex();
        } else {
            SetCell(row, column, cells[column]);
        }
    }
}

void SidebarListbox::RemoveRow(int row)
{
    Listbox::RemoveRow(row);
    // Runs after the removal, so the limit is the new row count: with position 8 and 6 rows left,
    // the list scrolls to 6.
    SetScrollPosition(std::min(ScrollPosition(), ListCount()));
}

void SidebarListbox::DeleteAllRows()
{
    // Scrolls to the top while the rows still exist, so that the position does not point past the
    // end once they are gone.
    SetScrollPosition(0);
    Listbox::DeleteAllRows();
}

// --- row accessors -------------------------------------------------------------------------

bool SidebarListbox::RowIsHeader(int row) const
{
    return PrivateRowData(row)->RowIsHeader;
}

void SidebarListbox::SetRowIsHeader(int row, bool header)
{
    PrivateRowData(row)->RowIsHeader = header;
    // The record is changed in place, behind the base list's back, so the repaint has to be
    // requested here.
    InvalidateCell(row, -1);
}

bool SidebarListbox::RowShowCount(int row) const
{
    return PrivateRowData(row)->RowShowCount;
}

void SidebarListbox::SetRowShowCount(int row, bool show)
{
    PrivateRowData(row)->RowShowCount = show;
    InvalidateCell(row, -1);
}

int SidebarListbox::RowCountBoxValue(int row) const
{
    return PrivateRowData(row)->RowCountBoxValue;
}

void SidebarListbox::SetRowCountBoxValue(int row, int value)
{
    PrivateRowData(row)->RowCountBoxValue = value;
    // A count that is not shown changes nothing on the screen and needs no repaint.
    if (RowShowCount(row))
        InvalidateCell(row, -1);
}

QColor SidebarListbox::RowTextColor(int row) const
{
    return PrivateRowData(row)->RowTextColor;
}

void SidebarListbox::SetRowTextColor(int row, const QColor& color)
{
    PrivateRowData(row)->RowTextColor = color;
    InvalidateCell(row, -1);
}

bool SidebarListbox::UseAltRowTextColor(int row) const
{
    return PrivateRowData(row)->UseAltRowTextColor;
}

void SidebarListbox::SetUseAltRowTextColor(int row, bool use)
{
    PrivateRowData(row)->UseAltRowTextColor = use;
    InvalidateCell(row, -1);
}

SidebarListbox::PictureRef SidebarListbox::RowPictureRetina(int row)
{
    PictureRef custom;
    // The slot answers by filling custom, so it must run before this call returns. A picture it
    // supplies wins over the stored one and is not kept in the record.
    Q_EMIT GetCustomRowIcon(row, custom);
    if (custom)
        return custom;
    return PrivateRowData(row)->RowPicture;
}

void SidebarListbox::SetRowPictureRetina(int row, PictureRef picture)
{
    PrivateRowData(row)->RowPicture = std::move(picture);
}

QVariant SidebarListbox::RowTag(int row) const
{
    return PrivateRowData(row)->RowTag;
}

void SidebarListbox::SetRowTag(int row, const QVariant& tag)
{
    PrivateRowData(row)->RowTag = tag;
}

int SidebarListbox::RowTypeForIndex(int row) const
{
    return PrivateRowData(row)->RowType;
}

bool SidebarListbox::RowInBounds(int row) const
{
    return row >= 0 && row <= ListCount() - 1;
}

bool SidebarListbox::ColumnInBounds(int column) const
{
    return column >= 0 && column <= ColumnCount() - 1;
}

bool SidebarListbox::CellInBounds(int row, int column) const
{
    return RowInBounds(row) && ColumnInBounds(column);
}

// --- lifecycle -----------------------------------------------------------------------------

void SidebarListbox::Event_Open()
{
    mDragHighlightRow = -1;
    // Every row gets a fresh record, so tags, header flags, pictures and folder types given before
    // opening are lost. Rows should be filled from the Open signal, which runs after this loop, or
    // later.
    for (int row = 0; row < ListCount(); ++row)
        SetPrivateRowData(row, std::make_shared<SidebarListboxData>(false, nullptr, 0, QVariant()));
    Q_EMIT Open();
}

void SidebarListbox::Event_CollapseRow(int row)
{
    Q_EMIT CollapseRow(row);
}

// --- keyboard ------------------------------------------------------------------------------

bool SidebarListbox::RaiseKeyDown(const QString& key)
{
    bool consumed = false;
    Q_EMIT KeyDown(key, consumed);
    return consumed;
}

bool SidebarListbox::Event_KeyDown(const QString& key)
{
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (HandleUpDownArrows && (code == 30 || code == 31)) {
        // The arrow keys are consumed even with nothing selected or no row to go to, and KeyDown
        // is not emitted for them.
        if (ListIndex() != -1) {
            const int step = code == 30 ? -1 : 1;
            // Steps over headers: with row 2 selected and a header at 3, moving down selects 4.
            // When only headers lie ahead, the selection stays.
            for (int row = ListIndex() + step; row >= 0 && row < ListCount(); row += step)
                if (!RowIsHeader(row)) {
                    SetListIndex(row);
                    break;
                }
        }
        return true;
    }
    if (SearchOnKeydown)
        return HandleKeyDownSearch(key);
    return RaiseKeyDown(key);
}

bool SidebarListbox::HandleKeyDownSearch(const QString& key)
{
    // Keys pressed with Control, Alt or Meta are commands and not search text, so they go to the
    // slots without touching the collected letters.
    if (KeyModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return RaiseKeyDown(key);
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    // Control codes such as return (13), backspace (8) and the arrows are passed on, since as
    // search text they would match no row.
    case 3: case 13: case 8: case 28: case 29: case 30: case 31: case 127:
        return RaiseKeyDown(key);
    default:
        break;
    }
    int column = SortedColumn() != -1 ? SortedColumn() : DefaultSearchColumn;
    if (column == -1)
        column = 0;
    // Needs at least one column, as std::clamp requires its lower bound not to exceed the upper;
    // SetColumnCount refuses zero for the same list.
    column = std::clamp(column, 0, ColumnCount() - 1);

    const double elapsed = Ticks() - LastKeyPressedAt;
    // The same letter again within 20 ticks is dropped from the search. LastKeyPressedAt is left
    // alone, so the 20 ticks count from the last letter accepted, not from the last repeat.
    if (elapsed < 20 && !LastKeyPressed.isEmpty() &&
        key.compare(LastKeyPressed.right(1), Qt::CaseInsensitive) == 0)
        return RaiseKeyDown(key);  // a key repeat
    // Letters less than 60 ticks apart build one prefix: "s" and then "t" after 30 ticks search
    // for "st", but after 60 or more for "t" alone.
    if (elapsed < 60)
        LastKeyPressed += key;
    else
        LastKeyPressed = key;
    LastKeyPressedAt = Ticks();

    const QString wanted = LastKeyPressed.toLower();
    for (int row = 0; row < ListCount(); ++row) {
        if (RowIsHeader(row))
            continue;
        if (Cell(row, column).left(LastKeyPressed.size()).toLower() == wanted) {
            // The first match from the top wins, whatever was selected before. KeyDown is emitted
            // after the move, so its slots already see the new selection.
            SetListIndex(row);
            return RaiseKeyDown(key);
        }
    }
    if (!RequiresSelection())
        SetListIndex(-1);
    return RaiseKeyDown(key);
}

// --- selection -----------------------------------------------------------------------------

void SidebarListbox::Event_Change()
{
    // While a press taken by Event_MouseDown is held, changes made by dragging are neither
    // reported nor remembered in mLastListIndex.
    if (MouseStillDown)
        return;
    const int index = ListIndex();
    if (RowInBounds(index) && RowIsHeader(index) && index != mLastListIndex) {
        auto restore = [this] {
            // The remembered row may have been removed or turned into a header since; then nothing
            // is restored and the selection stays as it is.
            if (RowInBounds(mLastListIndex) && !RowIsHeader(mLastListIndex))
                SetListIndex(mLastListIndex);
        };
        // With headers at 0 and 4 and row 2 remembered, selecting 4 alone puts the selection back
        // on 2, and this call emits no Change.
        if (SelCount() < 2) {
            restore();
            return;
        }
        // The headers are collected before any is deselected, because SetSelected changes the
        // selection being scanned and can bring control back into this handler.
        std::vector<int> headers;
        bool anyOther = false;
        for (int row = 0; row < ListCount(); ++row) {
            if (!Selected(row))
                continue;
            if (RowIsHeader(row))
                headers.push_back(row);
            else
                anyOther = true;
        }
        if (!anyOther) {
            restore();
            return;
        }
        for (int row : headers)
            SetSelected(row, false);
        return;
    }
    Q_EMIT Change();
    // Read again after the signal, since a slot may have moved the selection.
    mLastListIndex = ListIndex();
}

void SidebarListbox::SetSelectionFromXY(int x, int y)
{
    const int row = RowFromXY(x, y);
    // A point on a header or below the last row leaves the selection alone, so dragging across a
    // header keeps the row selected before it.
    if (!RowInBounds(row) || RowIsHeader(row))
        return;
    if (row != ListIndex())
        SetListIndex(row);
}

void SidebarListbox::SetListboxSelection(const QVariant& tag, const QVariant& otherTag, int fallbackRow)
{
    // The whole list is searched for tag before otherTag gets its turn, so a late row matching tag
    // beats an early one matching otherTag. An empty variant matches the first row without a tag.
    for (const QVariant& wanted : {tag, otherTag})
        for (int row = 0; row < ListCount(); ++row)
            if (TagsEqual(RowTag(row), wanted)) {
                SetListIndex(row);
                return;
            }
    SetListIndex(fallbackRow);
}

// --- mouse ---------------------------------------------------------------------------------

bool SidebarListbox::Event_CellClick(int row, int column, int x, int y)
{
    // Remembered before the header test and the signal, because Handle_DoubleClick later uses this
    // cell to decide what to edit.
    LastCellClickColumn = column;
    LastCellClickRow = row;
    if (RowInBounds(row) && RowIsHeader(row))
        return true;
    bool handled = false;
    Q_EMIT CellClick(row, column, x, y, handled);
    return handled;
}

int SidebarListbox::ColumnFromXY(int x, int y, bool useFramework) const
{
    if (useFramework)
        return Listbox::ColumnFromXY(x, y);
    // Columns start left of the view when it is scrolled. With widths 50 and 80 and a scroll of
    // 20, column 0 covers -20 to 30 and column 1 covers 30 to 110; the shared edge at 30 goes to
    // column 0.
    int left = -ScrollPositionX();
    for (int i = 0; i < ColumnCount(); ++i) {
        const int width = ColumnWidthActual(i);
        if (x >= left && x <= left + width)
            return i;
        left += width;
    }
    return -1;
}

bool SidebarListbox::Event_MouseDown(int x, int y)
{
    LastClickedRow = RowFromXY(x, y);
    LastClickedColumn = ColumnFromXY(x, y, false);
    MouseDownX = x;
    MouseDownY = y;
    int xInColumn = x;
    for (int i = 0; i < LastClickedColumn; ++i)
        xInColumn -= ColumnWidthActual(i);
    bool handled = false;
    Q_EMIT MouseDown(x, y, xInColumn, LastClickedRow, LastClickedColumn, handled);
    // Leaves before MouseStillDown is set, so Event_MouseUp will not take the release for the end
    // of a press of its own.
    if (handled)
        return true;
    if (!HandleMouseDown || IsContextualClick())
        return false;
    setFocus(Qt::MouseFocusReason);
    SetSelectionFromXY(x, y);
    // Set after the selection was made, so that Event_Change still reports the row pressed on and
    // holds back only the changes that follow during the drag.
    MouseStillDown = true;
    LastDownAtTicks = Ticks();
    return true;
}

void SidebarListbox::Event_MouseDrag(int x, int y)
{
    Q_EMIT MouseDrag(x, y);
    SetSelectionFromXY(x, y);
}

void SidebarListbox::Event_MouseUp(int x, int y)
{
    if (HandleMouseDown) {
        // Only the end of a press the list handled itself can be a long press: a press the
        // window took leaves the time of an older press behind, which would look long.
        const bool ownPress = MouseStillDown;
        // Cleared before the selection is updated; otherwise Event_Change would swallow the final
        // change at the release.
        MouseStillDown = false;
        SetSelectionFromXY(x, y);
        // True when the press lasted more than 60 ticks: pressed at 600, a release at 660 compares
        // 11 with 11 and fails, one at 661 passes. Such a press acts as a double click.
        if (ownPress && LastDownAtTicks / 60.0 + 1 < Ticks() / 60.0) {
            LastDownAtTicks = 0;
            Handle_DoubleClick();
            Q_EMIT DoubleClick();
        }
    }
    Q_EMIT MouseUp(x, y);
}

void SidebarListbox::Event_DoubleClick()
{
    Handle_DoubleClick();
    Q_EMIT DoubleClick();
}

void SidebarListbox::Handle_DoubleClick()
{
    const int index = ListIndex();
    // The folder is taken from the current selection, while the cell to edit below is taken from
    // the last click.
    if (index != -1 && Hierarchical() && RowTypeForIndex(index) == 1)
        SetExpanded(index, !Expanded(index));
    // The clicked cell is checked again because rows can go away after the click, also through the
    // collapse just above.
    if (RowInBounds(LastCellClickRow) && ColumnInBounds(LastCellClickColumn)) {
        const int type = CellType(LastCellClickRow, LastCellClickColumn);
        if (type == 3 || type == 4)
            EditCell(LastCellClickRow, LastCellClickColumn);
    }
}

// --- dragging ------------------------------------------------------------------------------

bool SidebarListbox::Event_DragReorderRows(int newPosition, int parentRow)
{
    const int index = ListIndex();
    if (index == -1)
        return true;
    int first = index;
    // Finds the run of rows between two headers that holds the selected row. With headers at 0 and
    // 4 and row 2 selected, first becomes 1 and last 3, so a drop at 4 is refused. A selected
    // header forms a run of itself alone.
    for (int n = index; n >= 0 && !RowIsHeader(n); --n)
        first = n;
    int last = index;
    for (int i = index; i < ListCount() && !RowIsHeader(i); ++i)
        last = i;
    // Answering true ends the reorder here, without asking the slots of DragReorderRows.
    if (newPosition < first || newPosition > last)
        return true;
    bool handled = false;
    Q_EMIT DragReorderRows(newPosition, parentRow, handled);
    return handled;
}

bool SidebarListbox::Event_DragRow(DragItem& drag, int row)
{
    bool handled = false;
    Q_EMIT DragRow(drag, row, handled);
    if (handled)
        return true;
    if (!EnableDrag)
        return false;
    QStringList lines;
    // The headings lead the text only when every row is selected, so a partial selection gives
    // rows alone.
    if (SelCount() == ListCount() && HasHeading()) {
        QStringList headings;
        for (int i = 0; i < ColumnCount(); ++i)
            headings << Heading(i);
        lines << headings.join(QLatin1Char('\t'));
    }
    // All selected rows are put into the text, not just the dragged one; row is used only for the
    // signal.
    for (int r = 0; r < ListCount(); ++r) {
        if (!Selected(r))
            continue;
        QStringList cells;
        for (int i = 0; i < ColumnCount(); ++i)
            cells << Cell(r, i);
        lines << cells.join(QLatin1Char('\t'));
    }
    drag.Text = lines.join(QLatin1Char('\n'));
    return true;
}

// --- sorting -------------------------------------------------------------------------------

bool SidebarListbox::IsNumeric(const QString& text)
{
    bool ok = false;
    // The whole text must be a number apart from spaces around it: " 12 " passes, "12 kg" and an
    // empty text do not.
    text.trimmed().toDouble(&ok);
    return ok;
}

double SidebarListbox::Val(const QString& text)
{
    // Takes the longest number at the start and ignores the rest: " -3.5kg" gives -3.5, "1e3x"
    // gives 1000 and "abc" gives 0. Being static, the pattern is built once.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

bool SidebarListbox::Event_CompareRows(int row1, int row2, int column, int& result)
{
    bool handled = false;
    Q_EMIT CompareRows(row1, row2, column, result, handled);
    if (handled)
        return true;
    // Answering false leaves the pair to the list's own text comparison.
    if (column == -1)
        return false;
    double a = 0;
    double b = 0;
    if (CompareRowsCellTag) {
        const QVariant tag1 = CellTag(row1, column);
        const QVariant tag2 = CellTag(row2, column);
        if (!VariantIsNumeric(tag1) && !VariantIsNumeric(tag2))
            return false;
        a = VariantNumber(tag1);
        b = VariantNumber(tag2);
    } else {
        const QString text1 = Cell(row1, column);
        const QString text2 = Cell(row2, column);
        // One numeric cell is enough to compare both as numbers, the other counting as whatever
        // Val reads from it. So "10" comes after "9", which as text it would not, and "abc" sorts
        // as 0.
        if (!IsNumeric(text1) && !IsNumeric(text2))
            return false;
        a = Val(text1);
        b = Val(text2);
    }
    result = a > b ? 1 : (a < b ? -1 : 0);
    return true;
}

// --- columns -------------------------------------------------------------------------------

void SidebarListbox::AdjustColumnWidths()
{
    if (ListCount() == 0) {
        SetColumnWidths(QString());
        return;
    }
    // Nothing is drawn: the one-pixel image only gives the painter a surface, so that texts can be
    // measured in the list's font.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    CellGraphics g(painter, 1, 1);
    g.TextFont = TextFont();
    g.TextSize = TextSize();
    QStringList widths;
    for (int c = 0; c < ColumnCount(); ++c) {
        double w = 0;
        for (int r = 0; r < ListCount(); ++r) {
            int custom = 0;
            bool handled = false;
            Q_EMIT GetCustomCellWidth(r, c, custom, handled);
            if (handled) {
                // A width from the slot is taken as it is, without the indent, check box and
                // padding added to measured cells.
                w = std::max<double>(w, custom);
                continue;
            }
            g.Bold = CellBold(r, c);
            const int extra = CellType(r, c) == 2 ? 16 : 0;
            // A check box cell with no indent and a text 40 wide needs 0 + 16 + 40 + 4 = 60. With
            // a heading 30 wide the column gets max(42, 60) + 4 = 64.
            w = std::max(GetRowTextIndent(r, c) + extra + g.StringWidth(Cell(r, c)) + 4, w);
        }
        // The heading is measured with the boldness of the last cell measured by its text.
        w = std::max(g.StringWidth(Heading(c)) + 12, w) + 4;
        int width = static_cast<int>(std::lround(w));
        // A limit of -1 means none. The minimum is applied last, so it wins when it is larger than
        // the maximum.
        if (ColumnMaxWidthActual(c) != -1)
            width = std::min(width, ColumnMaxWidthActual(c));
        if (ColumnMinWidthActual(c) != -1)
            width = std::max(width, ColumnMinWidthActual(c));
        // Added after the limits, so the first column of a hierarchical list with a maximum of 100
        // can be 113 wide.
        if (c == 0 && Hierarchical())
            width += 13;
        widths << QString::number(width);
    }
    painter.end();
    SetColumnWidths(widths.join(QLatin1Char(',')));
}

QString SidebarListbox::GetActualColumnWidths(int minimum) const
{
    QStringList widths;
    // Narrow columns are raised to the minimum in the text only; the list keeps its widths. Widths
    // 40 and 90 with a minimum of 60 give "60,90".
    for (int i = 0; i < ColumnCount(); ++i)
        widths << QString::number(std::max(ColumnWidthActual(i), minimum));
    return widths.join(QLatin1Char(','));
}

void SidebarListbox::SetColumnCount(int count)
{
    if (count <= 0)
        throw OutOfBoundsException(QStringLiteral("A list needs at least one column"));
    // Going from 5 columns to 3 leaves 2 as the last index, so a heading or sorted column of 3 or
    // 4 would point at nothing. Both are cleared before the columns go.
    if (count < ColumnCount() && (count - 1 < HeadingIndex() || count - 1 < SortedColumn())) {
        SetHeadingIndex(-1);
        SetSortedColumn(-1);
    }
    Listbox::SetColumnCount(count);
}

void SidebarListbox::SetSortedColumn(int column)
{
    // The heading index and the sorted column are kept equal by writing both through the base
    // class in either setter; calling each other instead would recurse without end.
    Listbox::SetHeadingIndex(column);
    Listbox::SetSortedColumn(column);
}

void SidebarListbox::SetHeadingIndex(int column)
{
    Listbox::SetHeadingIndex(column);
    Listbox::SetSortedColumn(column);
}

void SidebarListbox::PressHeader(int column)
{
    // The pressed column becomes the sorted one before the base class handles the press, so
    // whatever that runs already sees the new column.
    Listbox::SetHeadingIndex(column);
    Listbox::SetSortedColumn(column);
    Listbox::PressHeader(column);
}
