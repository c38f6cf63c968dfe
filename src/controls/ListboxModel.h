#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

// The contents of a list: rows of cells with their tags and styles, the column settings, the
// selection, folders of a hierarchical list and sorting. It knows no widget; the list view
// (Listbox) shows it and hears what changes through the notifications below, which run at once,
// inside the call that made the change, also when a handler changes the list again.
// Row and column indexes out of range raise OutOfBoundsException, as the list's callers expect.
class ListboxModel {
public:
    static constexpr int kMaxColumns = 256;

    // Notifications (each may be empty).
    std::function<void()> SelectionChanged;   // every change of the set of selected rows
    std::function<void()> ContentsChanged;    // rows, cells or columns changed
    // One cell (column -1: one row's selection) changed and nothing else did: run instead of
    // ContentsChanged when set and no batch is open, so that a view repaints that cell alone.
    std::function<void(int row, int column)> CellChanged;
    std::function<void(int row)> ExpandRow;   // a folder opened; rows added now go into it
    std::function<void(int row)> CollapseRow; // a folder closed; its rows are gone

    // Columns.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void SetColumnCount(int count);
    QString Heading(int column) const;
    void SetHeading(int column, const QString& text);
    // 0 default, 1 left, 2 centre, 3 right, 4 decimal.
    int ColumnAlignment(int column) const;
    void SetColumnAlignment(int column, int alignment);
    // 1 ascending, -1 descending.
    int ColumnSortDirection(int column) const;
    void SetColumnSortDirection(int column, int direction);
    int SortedColumn() const { return sortedColumn_; }
    void SetSortedColumn(int column);
    int HeadingIndex() const { return headingIndex_; }
    void SetHeadingIndex(int column);

    // Rows.
    int ListCount() const { return static_cast<int>(rows_.size()); }
    int LastIndex() const { return lastIndex_; }
    void AddRow(const QStringList& cells);
    void InsertRow(int row, const QString& text, int indent = 0);
    void AddFolder(const QString& text);
    void InsertFolder(int row, const QString& text, int indent = 0);
    void RemoveRow(int row);
    void DeleteAllRows();
    // Moves a row (with the rows inside it, when it is an open folder) so that it ends at index
    // to, counted after it was taken out.
    void MoveRow(int from, int to);

    // Cells: any column from 0 to kMaxColumns - 1 holds a value, shown or not.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QVariant CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QVariant& tag);
    int CellAlignment(int row, int column) const;
    void SetCellAlignment(int row, int column, int alignment);
    int CellAlignmentOffset(int row, int column) const;
    void SetCellAlignmentOffset(int row, int column, int offset);
    bool CellBold(int row, int column) const;
    void SetCellBold(int row, int column, bool bold);
    bool CellItalic(int row, int column) const;
    void SetCellItalic(int row, int column, bool italic);
    bool CellUnderline(int row, int column) const;
    void SetCellUnderline(int row, int column, bool underline);
    // 0 default, 1 normal, 2 check box, 3 editable, 4 editable text area.
    int CellType(int row, int column) const;
    void SetCellType(int row, int column, int type);
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);

    // The list's own per-row tag.
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);
    // The framework indentation of the row (its depth in a hierarchical list).
    int RowDepth(int row) const;
    bool RowIsFolder(int row) const;

    // Folders of a hierarchical list.
    bool Hierarchical = false;
    bool Expanded(int row) const;
    void SetExpanded(int row, bool expanded);

    // Selection. SelectionType 0 allows one row, 1 several.
    int SelectionType = 0;
    bool RequiresSelection = false;
    int ListIndex() const;
    void SetListIndex(int row);
    bool Selected(int row) const;
    void SetSelected(int row, bool selected);
    int SelCount() const;

    // Sorts by SortedColumn in its direction (nothing when it is -1). compare answers True when it
    // set result (-1, 0, 1: row1 before, equal to, after row2, ascending); otherwise the texts
    // are compared without regard to letter case. Rows that compare equal keep their order;
    // the rows inside a folder move with it.
    using Compare = std::function<bool(int row1, int row2, int column, int& result)>;
    void Sort(const Compare& compare = {});

    // While one of these lives, ContentsChanged is not run change by change: it runs once when
    // the last one ends, if anything changed (a list filled with thousands of rows would
    // otherwise be measured again after every cell).
    class ChangeBatch {
    public:
        explicit ChangeBatch(ListboxModel& model) : model_(model) { ++model_.batchDepth_; }
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        ListboxModel& model_;
    };

private:
    struct CellData {
        QString text;
        QVariant tag;
        int alignment = 0;
        int alignmentOffset = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int type = 0;
        bool checked = false;
    };
    struct Row {
        std::vector<CellData> cells;
        QVariant tag;
        bool selected = false;
        bool folder = false;
        bool expanded = false;
        int depth = 0;
    };
    struct Column {
        QString heading;
        int alignment = 0;
        int sortDirection = 1;
    };

    void CheckRow(int row) const;
    void CheckColumn(int column) const;
    void CheckInsertRow(int row) const;
    const CellData* FindCell(int row, int column) const;
    CellData& CellAt(int row, int column);
    int InsertAt(int position, Row row);
    int SubtreeEnd(int row) const;
    void Changed();
    void ChangedCell(int row, int column);
    void ReportSelection(bool changed);

    std::vector<Row> rows_;
    std::vector<Column> columns_ = std::vector<Column>(1);
    int lastIndex_ = -1;
    int sortedColumn_ = -1;
    int headingIndex_ = -1;
    // While a folder opens: where its next row goes and at what depth.
    int expandingAt_ = -1;
    int expandingDepth_ = 0;
    // Open change batches, and whether a change came during them.
    int batchDepth_ = 0;
    bool changedInBatch_ = false;
};
