#pragma once

#include "controls/CellGraphics.h"
#include "controls/DragItem.h"
#include "controls/Listbox.h"
#include "controls/SidebarListboxData.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class PictureZRQ;

// The program's owner-drawn list: every row carries a SidebarListboxData record (header flag,
// picture, kind, the user's tag, count box, own text colour) in the list's own row tag. Header
// rows are section headings: drawn with the header look, kept out of the selection, skipped by
// the arrow keys and by typing, their clicks swallowed, and they bound drag reordering. The
// list draws its cells in one of three background and selection styles, selects rows by their
// starting text as the user types, sorts numeric columns by number and fits its columns to
// their contents. Its events reach the window that holds it as the signals below; an event
// nobody answers counts as answered False (or no picture).
class SidebarListbox : public Listbox {
    Q_OBJECT
public:
    using PictureRef = std::shared_ptr<PictureZRQ>;

    explicit SidebarListbox(QWidget* parent = nullptr);
    ~SidebarListbox() override;

    // Looks (each set repaints the whole list, also when the value does not change).
    int SelectionStyle() const { return mSelectionStyle; }
    void SetSelectionStyle(int style);
    int BackgroundStyle() const { return mBackgroundStyle; }
    void SetBackgroundStyle(int style);
    bool HasRightBorder() const { return mHasRightBorder; }
    void SetHasRightBorder(bool border);

    // Settings of the layout.
    bool HandleUpDownArrows = false;
    bool HandleMouseDown = false;
    bool SearchOnKeydown = false;
    int DefaultSearchColumn = 0;
    int CustomRowPictureColumn = -1;
    bool SkipDefaultIndent = false;
    bool CompareRowsCellTag = false;

    // State the list keeps up to date.
    bool HasFocus = false;
    bool MouseWithinBounds = false;
    int LastClickedRow = 0;
    int LastClickedColumn = 0;

    // Adding rows: each adds one row with its record; the indent goes into the alignment
    // offset of column 0.
    void AddRow(const QStringList& cells);
    void InsertRow(int row, const QString& text, int indent = 0);
    void AddFolder(const QString& text);
    void AddRowSmartZRQ(const QString& text, bool isHeader, const QVariant& tag, PictureRef picture, int indent);
    void InsertRowSmartZRQ(int row, const QString& text, bool isHeader, const QVariant& tag, PictureRef picture,
                           int indent);
    void AddFolderSmartZRQ(const QString& text, bool isHeader, const QVariant& tag, PictureRef picture, int indent);
    void InsertFolder(int row, const QString& text, bool isHeader, const QVariant& tag, PictureRef picture,
                      int indent);
    void AddRowWithCellTagsZRQ(const QString& text, const QVariantList& cellTags = {});
    void AddRowWithRowTagAndCellTagsZRQ(const QString& text, const QVariant& rowTag,
                                        const QVariantList& cellTags = {});
    // Columns 0 to 64 of one new row; further values are dropped; no values add no row.
    void AddRowWithColumnsZRQ(const QStringList& cells);
    void RemoveRow(int row);
    void DeleteAllRows();

    // Row records.
    bool RowIsHeader(int row) const;
    void SetRowIsHeader(int row, bool header);
    bool RowShowCount(int row) const;
    void SetRowShowCount(int row, bool show);
    int RowCountBoxValue(int row) const;
    void SetRowCountBoxValue(int row, int value);
    QColor RowTextColor(int row) const;
    void SetRowTextColor(int row, const QColor& color);
    bool UseAltRowTextColor(int row) const;
    void SetUseAltRowTextColor(int row, bool use);
    // The window's GetCustomRowIcon answer first, else the record's picture.
    PictureRef RowPictureRetina(int row);
    void SetRowPictureRetina(int row, PictureRef picture);
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);
    int RowTypeForIndex(int row) const;

    bool RowInBounds(int row) const;
    bool ColumnInBounds(int column) const;
    bool CellInBounds(int row, int column) const;
    int LastListIndex() const { return mLastListIndex; }

    // Painting helpers.
    int GetRowTextIndent(int row, int column);
    void SetProperListTextStyle(CellGraphics& g, int row, int column);
    void SetHighlightRow(int row);
    int GetHighlightRow() const { return mDragHighlightRow; }

    // Selection and hit tests.
    void SetSelectionFromXY(int x, int y);
    using Listbox::ColumnFromXY;
    int ColumnFromXY(int x, int y, bool useFramework) const;
    void SetListboxSelection(const QVariant& tag, const QVariant& otherTag, int fallbackRow);

    // Columns.
    void AdjustColumnWidths();
    QString GetActualColumnWidths(int minimum) const;
    void SetColumnCount(int count);
    void SetSortedColumn(int column);
    void SetHeadingIndex(int column);
    void PressHeader(int column);

    // The numbers the sort comparison reads: whether a text is a number as a whole, and the
    // number a text starts with (0 when it starts with none).
    static bool IsNumeric(const QString& text);
    static double Val(const QString& text);

Q_SIGNALS:
    void KeyDown(const QString& key, bool& consumed);
    void Change();
    void DoubleClick();
    void Open();
    void CellTextPaint(CellGraphics& g, int row, int column, int x, int y, bool& handled);
    void CellBackgroundPaint(CellGraphics& g, int row, int column, bool& handled);
    void GetCustomRowIcon(int row, std::shared_ptr<PictureZRQ>& icon);
    void DragReorderRows(int newPosition, int parentRow, bool& handled);
    void MouseDown(int x, int y, int xInColumn, int row, int column, bool& handled);
    void MouseUp(int x, int y);
    void MouseDrag(int x, int y);
    void CellClick(int row, int column, int x, int y, bool& handled);
    void CollapseRow(int row);
    void DragRow(DragItem& drag, int row, bool& handled);
    void CompareRows(int row1, int row2, int column, int& result, bool& handled);
    void GetCustomCellWidth(int row, int column, int& width, bool& handled);

protected:
    void Event_Open() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_Change() override;
    void Event_DoubleClick() override;
    bool Event_CellClick(int row, int column, int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseEnter() override { MouseWithinBounds = true; }
    void Event_MouseExit() override { MouseWithinBounds = false; }
    void Event_GotFocus() override { HasFocus = true; }
    void Event_LostFocus() override { HasFocus = false; }
    bool Event_CellBackgroundPaint(CellGraphics& g, int row, int column) override;
    bool Event_CellTextPaint(CellGraphics& g, int row, int column, int x, int y) override;
    bool Event_CompareRows(int row1, int row2, int column, int& result) override;
    bool Event_DragReorderRows(int newPosition, int parentRow) override;
    bool Event_DragRow(DragItem& drag, int row) override;
    void Event_CollapseRow(int row) override;

    // State of the list's own handling (kept here, not private, so that the test suite can look).
    bool MouseStillDown = false;
    int MouseDownX = 0;
    int MouseDownY = 0;
    double LastKeyPressedAt = 0;
    QString LastKeyPressed;
    int mDragHighlightRow = -1;
    int mLastListIndex = -1;
    double LastDownAtTicks = 0;
    int LastCellClickColumn = 0;
    int LastCellClickRow = 0;
    QColor TextShadowColor = QColor(Qt::black);
    bool TextShadowEnabled = false;
    QColor OddRowColor;
    QColor EvenRowColor;
    QString CurrentAppleTheme;

    // Fills the cell with a vertical gradient under a top line of its own.
    void PaintGradient(CellGraphics& g, const QColor& topLine, const QColor& fromColor, const QColor& toColor);

private:
    // The record of a row; a row that has none (added around the class) gets a default one.
    std::shared_ptr<SidebarListboxData> PrivateRowData(int row) const;
    void SetPrivateRowData(int row, std::shared_ptr<SidebarListboxData> data);
    void AttachRecord(int row, bool isHeader, PictureRef picture, int rowType, const QVariant& tag, int indent);
    int GetRowCellIndent(int row, int column) const;
    void PaintTitleGradient(CellGraphics& g);
    bool HandleKeyDownSearch(const QString& key);
    bool RaiseKeyDown(const QString& key);
    void Handle_DoubleClick();
    bool ActiveAndEnabled() const;
    void InsertFolder(int row, const QString& text, int indent);

    int mSelectionStyle = 0;
    int mBackgroundStyle = 0;
    bool mHasRightBorder = false;
};
