/*
 * Keeps the rows, cells, columns and selection of a list in vectors and tells its owner about
 * changes through callbacks. Edits that affect the display end in Changed or ChangedCell, which
 * call out at once or, while a ChangeBatch is open, are merged into one report when the outermost
 * batch ends. Folders have no child lists: a row's children are the deeper rows right after it, so
 * removing, moving, collapsing and sorting work on that run of rows. Opening a folder lets the
 * ExpandRow callback add its children, and closing it erases them. Selection is a flag on each
 * row, reported separately once the rows are in their new state.
 */
#include "controls/ListboxModel.h"

#include "platform/RuntimeException.h"

#include <algorithm>
#include <array>
#include <numeric>

void ListboxModel::CheckRow(int row) const
{
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException(QStringLiteral("Row %1 is not in the list").arg(row));
}

// Tests against kMaxColumns, not the current column count, so cells can be written and read in
// columns the list does not show at present.
void ListboxModel::CheckColumn(int column) const
{
    if (column < 0 || column >= kMaxColumns)
        throw OutOfBoundsException(QStringLiteral("Column %1 is not in the list").arg(column));
}

// Unlike CheckRow this accepts ListCount() itself, which means inserting after the last row.
void ListboxModel::CheckInsertRow(int row) const
{
    if (row < 0 || row > ListCount())
        throw OutOfBoundsException(QStringLiteral("Row %1 cannot be inserted").arg(row));
}

void ListboxModel::Changed()
{
    if (batchDepth_ > 0)
        changedInBatch_ = true;
    else if (ContentsChanged)
        ContentsChanged();
}

// Reports a single cell, or a whole row when column is -1. Inside a batch, or with no CellChanged
// callback set, it falls back to a report of the whole contents.
void ListboxModel::ChangedCell(int row, int column)
{
    if (batchDepth_ > 0 || !CellChanged)
        Changed();
    else
        CellChanged(row, column);
}

ListboxModel::ChangeBatch::~ChangeBatch()
{
    // The count goes down first, so that the Changed call below finds no open batch and calls out
    // instead of setting the flag again. With nested batches, only the outermost one gets past
    // this test.
    if (--model_.batchDepth_ > 0 || !model_.changedInBatch_)
        return;
    model_.changedInBatch_ = false;
    model_.Changed();
}

// Does not look at the batch depth: a selection change is reported at once even while content
// reports are held back.
void ListboxModel::ReportSelection(bool changed)
{
    if (changed && SelectionChanged)
        SelectionChanged();
}

// --- columns -------------------------------------------------------------------------------

void ListboxModel::SetColumnCount(int count)
{
    if (count < 1 || count > kMaxColumns)
        throw OutOfBoundsException(QStringLiteral("A list cannot have %1 columns").arg(count));
    // Shrinking discards the headings, alignments and sort directions of the dropped columns, but
    // the rows keep their cells there.
    columns_.resize(count);
    Changed();
}

QString ListboxModel::Heading(int column) const
{
    return column >= 0 && column < ColumnCount() ? columns_[column].heading : QString();
}

void ListboxModel::SetHeading(int column, const QString& text)
{
    CheckColumn(column);
    // A column below kMaxColumns that the list does not have now is ignored without an exception;
    // one outside that range has already thrown.
    if (column >= ColumnCount())
        return;
    columns_[column].heading = text;
    Changed();
}

int ListboxModel::ColumnAlignment(int column) const
{
    return column >= 0 && column < ColumnCount() ? columns_[column].alignment : 0;
}

void ListboxModel::SetColumnAlignment(int column, int alignment)
{
    CheckColumn(column);
    if (column < ColumnCount()) {
        columns_[column].alignment = alignment;
        Changed();
    }
}

int ListboxModel::ColumnSortDirection(int column) const
{
    return column >= 0 && column < ColumnCount() ? columns_[column].sortDirection : 1;
}

void ListboxModel::SetColumnSortDirection(int column, int direction)
{
    CheckColumn(column);
    // Stores just -1 or 1, with 0 counted as ascending, because Sort multiplies by this value.
    if (column < ColumnCount())
        columns_[column].sortDirection = direction < 0 ? -1 : 1;
}

void ListboxModel::SetSortedColumn(int column)
{
    sortedColumn_ = column;
    Changed();
}

void ListboxModel::SetHeadingIndex(int column)
{
    headingIndex_ = column;
    Changed();
}

// --- rows ----------------------------------------------------------------------------------

int ListboxModel::SubtreeEnd(int row) const
{
    // Returns the index one past the row's descendants, found by depth alone. With depths 0, 1, 2,
    // 1, 0 the subtree of row 0 ends at 4 and that of row 1 ends at 3.
    int end = row + 1;
    while (end < ListCount() && rows_[end].depth > rows_[row].depth)
        ++end;
    return end;
}

// The one place where new rows enter the list. It returns the position really used, which differs
// from the requested one while a folder is opening, and LastIndex gives that same position.
int ListboxModel::InsertAt(int position, Row row)
{
    // Rows added while a folder opens go into that folder, one after the other.
    if (expandingAt_ != -1 && position == ListCount()) {
        // Example: in a list of 5 rows, folder 2 at depth 0 opens, so expandingAt_ is 3 and the
        // depth is 1. The first added row asks for position 5 and lands at 3, the next asks for 6
        // and lands at 4. The depth set here replaces an indent passed by the caller.
        position = expandingAt_++;
        row.depth = expandingDepth_;
    }
    rows_.insert(rows_.begin() + position, std::move(row));
    lastIndex_ = position;
    Changed();
    return position;
}

void ListboxModel::AddRow(const QStringList& cells)
{
    Row row;
    for (int i = 0; i < cells.size() && i < kMaxColumns; ++i) {
        row.cells.emplace_back();
        row.cells.back().text = cells[i];
    }
    InsertAt(ListCount(), std::move(row));
}

void ListboxModel::InsertRow(int row, const QString& text, int indent)
{
    CheckInsertRow(row);
    Row data;
    data.cells.resize(1);
    data.cells[0].text = text;
    data.depth = std::max(0, indent);
    InsertAt(row, std::move(data));
}

void ListboxModel::AddFolder(const QString& text)
{
    Row data;
    data.cells.resize(1);
    data.cells[0].text = text;
    data.folder = true;
    InsertAt(ListCount(), std::move(data));
}

void ListboxModel::InsertFolder(int row, const QString& text, int indent)
{
    CheckInsertRow(row);
    Row data;
    data.cells.resize(1);
    data.cells[0].text = text;
    data.folder = true;
    data.depth = std::max(0, indent);
    InsertAt(row, std::move(data));
}

void ListboxModel::RemoveRow(int row)
{
    CheckRow(row);
    // In a hierarchical list the row takes its descendants with it, as they would otherwise be
    // left under whichever row comes before.
    const int end = Hierarchical ? SubtreeEnd(row) : row + 1;
    // The selection has to be read before the erase, since the flags vanish with the rows.
    bool wasSelected = false;
    for (int i = row; i < end; ++i)
        wasSelected = wasSelected || rows_[i].selected;
    rows_.erase(rows_.begin() + row, rows_.begin() + end);
    Changed();
    ReportSelection(wasSelected);
}

void ListboxModel::DeleteAllRows()
{
    const bool hadSelection = SelCount() > 0;
    rows_.clear();
    lastIndex_ = -1;
    Changed();
    ReportSelection(hadSelection);
}

void ListboxModel::MoveRow(int from, int to)
{
    CheckRow(from);
    const int end = Hierarchical ? SubtreeEnd(from) : from + 1;
    std::vector<Row> moving(std::make_move_iterator(rows_.begin() + from), std::make_move_iterator(rows_.begin() + end));
    rows_.erase(rows_.begin() + from, rows_.begin() + end);
    // The target counts positions after the moved rows have been taken out. Moving row 0 of A, B,
    // C, D to 2 leaves B, C, D and then gives B, C, A, D. Targets outside the list go to the
    // nearest end.
    to = std::clamp(to, 0, ListCount());
    rows_.insert(rows_.begin() + to, std::make_move_iterator(moving.begin()), std::make_move_iterator(moving.end()));
    Changed();
}

// --- cells ---------------------------------------------------------------------------------

const ListboxModel::CellData* ListboxModel::FindCell(int row, int column) const
{
    CheckRow(row);
    CheckColumn(column);
    const auto& cells = rows_[row].cells;
    return column < static_cast<int>(cells.size()) ? &cells[column] : nullptr;
}

// The writing counterpart of FindCell: it lengthens the row as needed, so writing column 3 of a
// row with one cell leaves it with four. The reference lasts only until the row's cells or the
// rows are next rearranged.
ListboxModel::CellData& ListboxModel::CellAt(int row, int column)
{
    CheckRow(row);
    CheckColumn(column);
    auto& cells = rows_[row].cells;
    if (column >= static_cast<int>(cells.size()))
        cells.resize(column + 1);
    return cells[column];
}

// Generates a getter and setter pair for one field of a cell. The setter reports the cell even
// when the value is the same as before.
#define TOLVANE_CELL_PROPERTY(Type, Get, Set, field, fallback)              \
    Type ListboxModel::Get(int row, int column) const                       \
    {                                                                       \
        const CellData* cell = FindCell(row, column);                       \
        return cell ? cell->field : fallback;                               \
    }                                                                       \
    void ListboxModel::Set(int row, int column, const Type& value)          \
    {                                                                       \
        CellAt(row, column).field = value;                                  \
        ChangedCell(row, column);                                           \
    }

// The same pair for small types, with the setter taking its value by copy instead of by reference.
#define TOLVANE_CELL_VALUE(Type, Get, Set, field, fallback)                 \
    Type ListboxModel::Get(int row, int column) const                       \
    {                                                                       \
        const CellData* cell = FindCell(row, column);                       \
        return cell ? cell->field : fallback;                               \
    }                                                                       \
    void ListboxModel::Set(int row, int column, Type value)                 \
    {                                                                       \
        CellAt(row, column).field = value;                                  \
        ChangedCell(row, column);                                           \
    }

TOLVANE_CELL_PROPERTY(QString, Cell, SetCell, text, QString())
TOLVANE_CELL_PROPERTY(QVariant, CellTag, SetCellTag, tag, QVariant())
TOLVANE_CELL_VALUE(int, CellAlignment, SetCellAlignment, alignment, 0)
TOLVANE_CELL_VALUE(int, CellAlignmentOffset, SetCellAlignmentOffset, alignmentOffset, 0)
TOLVANE_CELL_VALUE(bool, CellBold, SetCellBold, bold, false)
TOLVANE_CELL_VALUE(bool, CellItalic, SetCellItalic, italic, false)
TOLVANE_CELL_VALUE(bool, CellUnderline, SetCellUnderline, underline, false)
TOLVANE_CELL_VALUE(int, CellType, SetCellType, type, 0)
TOLVANE_CELL_VALUE(bool, CellCheck, SetCellCheck, checked, false)

#undef TOLVANE_CELL_PROPERTY
#undef TOLVANE_CELL_VALUE

QVariant ListboxModel::RowTag(int row) const
{
    CheckRow(row);
    return rows_[row].tag;
}

void ListboxModel::SetRowTag(int row, const QVariant& tag)
{
    CheckRow(row);
    // Row tags are not drawn from here, so no change is reported, unlike for cell tags.
    rows_[row].tag = tag;
}

int ListboxModel::RowDepth(int row) const
{
    CheckRow(row);
    return rows_[row].depth;
}

bool ListboxModel::RowIsFolder(int row) const
{
    CheckRow(row);
    return rows_[row].folder;
}

// --- folders -------------------------------------------------------------------------------

bool ListboxModel::Expanded(int row) const
{
    CheckRow(row);
    return rows_[row].expanded;
}

void ListboxModel::SetExpanded(int row, bool expanded)
{
    CheckRow(row);
    // Rows that are not folders, and folders already in the wanted state, are left alone and raise
    // no callback.
    if (!rows_[row].folder || rows_[row].expanded == expanded)
        return;
    rows_[row].expanded = expanded;
    if (expanded) {
        // Kept so that a folder opened from within another folder's ExpandRow callback gives the
        // outer one its insertion point back afterwards.
        const int savedAt = expandingAt_;
        const int savedDepth = expandingDepth_;
        expandingAt_ = row + 1;
        expandingDepth_ = rows_[row].depth + 1;
        if (ExpandRow)
            ExpandRow(row);
        expandingAt_ = savedAt;
        expandingDepth_ = savedDepth;
        Changed();
        return;
    }
    // Closing erases all descendants, not only the direct children. Opening the folder again shows
    // just what the ExpandRow callback adds anew.
    const int end = SubtreeEnd(row);
    bool wasSelected = false;
    for (int i = row + 1; i < end; ++i)
        wasSelected = wasSelected || rows_[i].selected;
    rows_.erase(rows_.begin() + row + 1, rows_.begin() + end);
    // The callbacks come after the erase, so CollapseRow already sees the shortened list.
    Changed();
    if (CollapseRow)
        CollapseRow(row);
    ReportSelection(wasSelected);
}

// --- selection -----------------------------------------------------------------------------

int ListboxModel::ListIndex() const
{
    for (int i = 0; i < ListCount(); ++i)
        if (rows_[i].selected)
            return i;
    return -1;
}

// Makes the given row the only selected one, or clears the selection for -1. Callbacks wait until
// every flag is set, so they never see a half-changed selection.
void ListboxModel::SetListIndex(int row)
{
    if (row != -1)
        CheckRow(row);
    // The rows whose selection changed; a few are reported one by one.
    constexpr std::size_t kFewRows = 8;
    std::array<int, kFewRows> changedRows{};
    std::size_t changes = 0;
    for (int i = 0; i < ListCount(); ++i) {
        const bool want = i == row;
        if (rows_[i].selected != want) {
            rows_[i].selected = want;
            if (changes < kFewRows)
                changedRows[changes] = i;
            ++changes;
        }
    }
    // Going from row 3 to row 7 changes two rows and sends two row reports; clearing twelve
    // selected rows sends one report for the whole list. The count runs on past the array's size,
    // which is how the overflow shows here.
    if (changes > kFewRows) {
        Changed();
    } else {
        for (std::size_t i = 0; i < changes; ++i)
            ChangedCell(changedRows[i], -1);
    }
    ReportSelection(changes > 0);
}

bool ListboxModel::Selected(int row) const
{
    CheckRow(row);
    return rows_[row].selected;
}

void ListboxModel::SetSelected(int row, bool selected)
{
    CheckRow(row);
    // With SelectionType 0 selecting a row must drop the others, which SetListIndex does.
    // Deselecting carries on below and touches only this row.
    if (selected && SelectionType == 0) {
        SetListIndex(row);
        return;
    }
    if (rows_[row].selected == selected)
        return;
    rows_[row].selected = selected;
    ChangedCell(row, -1);
    ReportSelection(true);
}

int ListboxModel::SelCount() const
{
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.selected; }));
}

// --- sorting -------------------------------------------------------------------------------

void ListboxModel::Sort(const Compare& compare)
{
    const int column = sortedColumn_;
    if (column < 0 || ListCount() < 2)
        return;
    // Each block is a row with the rows inside it; only the blocks' first rows are compared.
    std::vector<std::pair<int, int>> blocks;
    for (int i = 0; i < ListCount();) {
        const int end = Hierarchical ? SubtreeEnd(i) : i + 1;
        blocks.emplace_back(i, end);
        i = end;
    }
    const int direction = ColumnSortDirection(column);
    auto ordered = [&](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        int result = 0;
        // The callback decides if it returns true; otherwise the cell texts are compared without
        // regard to case.
        if (!compare || !compare(a.first, b.first, column, result))
            result = QString::compare(Cell(a.first, column), Cell(b.first, column), Qt::CaseInsensitive);
        // Reduced to -1, 0 or 1 so that the multiplication cannot overflow whatever the callback
        // returned. For "b" against "a" the result is 1; with direction -1 the product is -1, so
        // "b" comes first. Equal rows give 0 and the stable sort keeps their order.
        result = result < 0 ? -1 : (result > 0 ? 1 : 0);
        return result * direction < 0;
    };
    std::stable_sort(blocks.begin(), blocks.end(), ordered);
    // Rows move only after the sort has finished, because the comparison reads them by their old
    // indexes. Selection flags and tags travel with their rows.
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (const auto& [begin, end] : blocks)
        for (int i = begin; i < end; ++i)
            sorted.push_back(std::move(rows_[i]));
    rows_ = std::move(sorted);
    Changed();
}
