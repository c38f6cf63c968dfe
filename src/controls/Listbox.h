#pragma once

#include "controls/ListboxModel.h"
#include "windowing/ListControl.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CellGraphics;
class DragItem;
class QLineEdit;

// A list drawn cell by cell: the base the program's own lists extend. It shows a ListboxModel
// with an optional heading row, rows of DefaultRowHeight, columns laid out by a width list
// ("100,*"), scrolling by whole rows, and the list behaviours its subclasses rely on: events
// raised as protected Event_ hooks (a subclass takes them over; those it leaves reach the
// window as signals), a press answered True by MouseDown then receives MouseDrag and MouseUp,
// otherwise the list selects the row itself after CellClick; setting the selection in code
// raises Change at once; heading presses sort through a compare hook.
// Coordinates are the control's own, heading included.
class Listbox : public QAbstractScrollArea, public ListControl {
    Q_OBJECT
public:
    explicit Listbox(QWidget* parent = nullptr);
    ~Listbox() override;

    ListboxModel& Model() { return model_; }
    const ListboxModel& Model() const { return model_; }

    // Runs the Open handling once; the first showing of the list does it too.
    void OpenControl();

    // Rows.
    int ListCount() const { return model_.ListCount(); }
    int LastIndex() const { return model_.LastIndex(); }
    void AddRow(const QStringList& cells) { model_.AddRow(cells); }
    void InsertRow(int row, const QString& text, int indent = 0) { model_.InsertRow(row, text, indent); }
    void AddFolder(const QString& text) { model_.AddFolder(text); }
    void InsertFolder(int row, const QString& text, int indent = 0) { model_.InsertFolder(row, text, indent); }
    void RemoveRow(int row) { model_.RemoveRow(row); }
    void DeleteAllRows() { model_.DeleteAllRows(); }
    QVariant RowTag(int row) const { return model_.RowTag(row); }
    void SetRowTag(int row, const QVariant& tag) { model_.SetRowTag(row, tag); }

    // Cells.
    QString Cell(int row, int column) const { return model_.Cell(row, column); }
    void SetCell(int row, int column, const QString& text) { model_.SetCell(row, column, text); }
    QVariant CellTag(int row, int column) const { return model_.CellTag(row, column); }
    void SetCellTag(int row, int column, const QVariant& tag) { model_.SetCellTag(row, column, tag); }
    int CellAlignment(int row, int column) const { return model_.CellAlignment(row, column); }
    void SetCellAlignment(int row, int column, int a) { model_.SetCellAlignment(row, column, a); }
    int CellAlignmentOffset(int row, int column) const { return model_.CellAlignmentOffset(row, column); }
    void SetCellAlignmentOffset(int row, int column, int o) { model_.SetCellAlignmentOffset(row, column, o); }
    bool CellBold(int row, int column) const { return model_.CellBold(row, column); }
    void SetCellBold(int row, int column, bool b) { model_.SetCellBold(row, column, b); }
    bool CellItalic(int row, int column) const { return model_.CellItalic(row, column); }
    void SetCellItalic(int row, int column, bool b) { model_.SetCellItalic(row, column, b); }
    bool CellUnderline(int row, int column) const { return model_.CellUnderline(row, column); }
    void SetCellUnderline(int row, int column, bool b) { model_.SetCellUnderline(row, column, b); }
    int CellType(int row, int column) const { return model_.CellType(row, column); }
    void SetCellType(int row, int column, int type) { model_.SetCellType(row, column, type); }
    bool CellCheck(int row, int column) const { return model_.CellCheck(row, column); }
    void SetCellCheck(int row, int column, bool c) { model_.SetCellCheck(row, column, c); }
    // Opens an editor over the cell; Return or leaving it stores the text and raises CellAction.
    void EditCell(int row, int column);

    // Columns.
    int ColumnCount() const { return model_.ColumnCount(); }
    void SetColumnCount(int count);
    QString Heading(int column) const { return model_.Heading(column); }
    void SetHeading(int column, const QString& text) { model_.SetHeading(column, text); }
    bool HasHeading() const { return hasHeading_; }
    void SetHasHeading(bool has);
    QString ColumnWidths() const { return columnWidths_; }
    void SetColumnWidths(const QString& widths);
    int ColumnAlignment(int column) const { return model_.ColumnAlignment(column); }
    void SetColumnAlignment(int column, int a) { model_.SetColumnAlignment(column, a); }
    int ColumnWidthActual(int column) const;
    int ColumnMinWidthActual(int column) const;
    void SetColumnMinWidthActual(int column, int width);
    int ColumnMaxWidthActual(int column) const;
    void SetColumnMaxWidthActual(int column, int width);

    // Sorting.
    int SortedColumn() const { return model_.SortedColumn(); }
    void SetSortedColumn(int column) { model_.SetSortedColumn(column); }
    int HeadingIndex() const { return model_.HeadingIndex(); }
    void SetHeadingIndex(int column) { model_.SetHeadingIndex(column); }
    int ColumnSortDirection(int column) const { return model_.ColumnSortDirection(column); }
    void SetColumnSortDirection(int column, int d) { model_.SetColumnSortDirection(column, d); }
    void Sort();
    // A press of the column's heading, as a click on it does.
    void PressHeader(int column);

    // Selection.
    int ListIndex() const { return model_.ListIndex(); }
    void SetListIndex(int row) { model_.SetListIndex(row); }
    bool Selected(int row) const { return model_.Selected(row); }
    void SetSelected(int row, bool s) { model_.SetSelected(row, s); }
    int SelCount() const { return model_.SelCount(); }
    int SelectionType() const { return model_.SelectionType; }
    void SetSelectionType(int type) { model_.SelectionType = type; }
    bool RequiresSelection() const { return model_.RequiresSelection; }
    void SetRequiresSelection(bool r) { model_.RequiresSelection = r; }

    // Folders.
    bool Hierarchical() const { return model_.Hierarchical; }
    void SetHierarchical(bool h);
    bool Expanded(int row) const { return model_.Expanded(row); }
    void SetExpanded(int row, bool e) { model_.SetExpanded(row, e); }

    // Looks and scrolling.
    int RowHeight() const { return rowHeight_; }
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    QString TextFont() const { return textFont_; }
    void SetTextFont(const QString& font);
    int TextSize() const { return textSize_; }
    void SetTextSize(int size);
    int HeadingHeight() const;
    int ScrollPosition() const;
    void SetScrollPosition(int row);
    int ScrollPositionX() const;
    void SetScrollPositionX(int x);
    bool ScrollBarVertical() const { return scrollBarVertical_; }
    void SetScrollBarVertical(bool on);
    bool ScrollBarHorizontal() const { return scrollBarHorizontal_; }
    void SetScrollBarHorizontal(bool on);
    bool AutoHideScrollbars() const { return autoHideScrollbars_; }
    void SetAutoHideScrollbars(bool on);
    bool EnableDrag = false;
    bool EnableDragReorder = false;

    // Where things are: the row (or -1) and the column (or -1) under a point of the control.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;
    // The window of the list is the active one.
    virtual bool Active() const;
    // The press being handled is a contextual click (right button, or Control with the left).
    bool IsContextualClick() const { return contextualClick_; }
    // The modifier keys of the key event being handled.
    Qt::KeyboardModifiers KeyModifiers() const { return keyModifiers_; }

    // Whether every cell of a row in the list paints exactly its own rectangle, all of its
    // pixels and nothing outside it, so that the list neither clears what lies under them first
    // nor cuts their painting to them.
    bool OpaqueCells() const { return opaqueCells_; }
    void SetOpaqueCells(bool opaque) { opaqueCells_ = opaque; }

    // Repaints: a cell, a row (column -1) or every cell (-1, -1); the whole control.
    void InvalidateCell(int row, int column) override;
    void Invalidate(bool eraseBackground = true);
    void Refresh();

Q_SIGNALS:
    // The list's events that no subclass takes over reach the window as they are raised.
    void ExpandRow(int row);
    void SortColumn(int column, bool& handled);
    void HeaderPressed(int column, bool& handled);
    void CellKeyDown(int row, int column, const QString& key, bool& handled);
    void CellAction(int row, int column);

protected:
    // The events of the list, for subclasses; what a hook answers is the list's answer.
    virtual void Event_Open() {}
    virtual bool Event_KeyDown(const QString& key);
    virtual void Event_Change() {}
    virtual void Event_DoubleClick() {}
    virtual bool Event_CellClick(int row, int column, int x, int y);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    virtual void Event_GotFocus() {}
    virtual void Event_LostFocus() {}
    virtual bool Event_CellBackgroundPaint(CellGraphics& g, int row, int column);
    virtual bool Event_CellTextPaint(CellGraphics& g, int row, int column, int x, int y);
    virtual bool Event_CompareRows(int row1, int row2, int column, int& result);
    virtual bool Event_DragReorderRows(int newPosition, int parentRow);
    virtual bool Event_DragRow(DragItem& drag, int row);
    virtual void Event_CollapseRow(int row);
    virtual void Event_ExpandRow(int row);
    virtual bool Event_SortColumn(int column);
    virtual bool Event_HeaderPressed(int column);
    virtual bool Event_CellKeyDown(int row, int column, const QString& key);
    virtual void Event_CellAction(int row, int column);

    // Starts the drag of the rows with the text the DragRow hook gave (a subclass or a test may
    // take it over).
    virtual void StartDrag(const DragItem& drag);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintHeading(QPainter& painter);
    void PaintCell(QPainter& painter, int row, int column, const QRect& cell);
    void FillBackground(QPainter& painter, const QRect& dirty, int firstRow);
    // The metrics of a cell's text font, made once per repaint for plain and for bold text.
    const QFontMetricsF& PaintMetrics(const CellGraphics& g);
    void DefaultBackground(CellGraphics& g, int row);
    void DefaultText(CellGraphics& g, int row, int column, int x, int y);
    void UpdateScrollBars();
    void UpdateColumnWidths();
    void SetColumnLimit(std::vector<int>& limits, int column, int width);
    int VisibleRows() const;
    int TextInset(int row, int column) const;
    QRect CellRect(int row, int column) const;
    QRect RowRect(int row) const;
    int HeadingColumnAt(int x) const;
    void HandlePress(QMouseEvent* event, bool doubleClick);
    void SelectByClick(int row, Qt::KeyboardModifiers modifiers);
    bool NavigateByKey(const QString& key);
    void FinishEditing(bool store);
    void DropReorder(int y);

    ListboxModel model_;
    bool opened_ = false;
    bool hasHeading_ = false;
    QString columnWidths_;
    std::vector<int> widths_;
    std::vector<int> minimums_;
    std::vector<int> maximums_;
    int rowHeight_ = 18;
    QString textFont_ = QStringLiteral("System");
    int textSize_ = 0;
    bool scrollBarVertical_ = true;
    bool scrollBarHorizontal_ = false;
    bool autoHideScrollbars_ = true;
    bool contextualClick_ = false;
    Qt::KeyboardModifiers keyModifiers_;
    // A press the MouseDown hook took: drags and the release go to the hooks.
    bool pressTaken_ = false;
    // A press the list handled: where it was and on which row, for dragging rows.
    bool pressHandled_ = false;
    QPoint pressPoint_;
    int pressRow_ = -1;
    bool reordering_ = false;
    int dropLine_ = -1;
    QLineEdit* editor_ = nullptr;
    int editRow_ = -1;
    int editColumn_ = -1;
    bool opaqueCells_ = false;
    std::optional<QFontMetricsF> paintMetrics_[2];
};
