// The editor's grid repaints only what changed and draws each cell as its look is described:
// the tile, the grid lines, the selected row's outline; white below the last row. What the
// screen shows after partial repaints is what a full drawing of the grid shows.
#include "EditorFixture.h"

#include "common/GlobalMethods.h"
#include "editor/LevelCells.h"
#include "editor/LevelGridList.h"
#include "editor/wndLevelEditor.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace {

constexpr int kCell = LevelCells::kCellSize;
const QColor kGridLine(0xC8, 0xC8, 0xC8);

// Collects the parts of a widget that its paint events repaint.
class PaintedParts : public QObject {
public:
    explicit PaintedParts(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintedParts() override { widget_->removeEventFilter(this); }
    const QRegion& Painted() const { return painted_; }
    void Clear() { painted_ = QRegion(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* widget_;
    QRegion painted_;
};

QStringList MixedRows(int count)
{
    const QStringList kinds = {QStringLiteral("THVX|-^$%3197SSS"), QStringLiteral("SSSSSSSSSSSSSSSS"),
                               QStringLiteral("HHTTHHTTHHTTHHTT")};
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(kinds[i % kinds.size()]);
    return rows;
}

// A cell as it is meant to look, drawn with the painter's own lines: the tile, a line along the
// right and the bottom edge, and for a selected row an outline from the corner to (49, 48).
QImage ExpectedCell(const QString& code, bool selected)
{
    QImage cell(kCell, kCell, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.drawImage(0, 0, LevelCells::PictureFor(code)->Image());
    painter.setPen(kGridLine);
    painter.drawLine(kCell - 1, 0, kCell - 1, kCell - 1);
    painter.drawLine(0, kCell - 1, kCell - 1, kCell - 1);
    if (selected) {
        painter.setPen(GlobalMethods::DarkHighlightColor());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, kCell - 1, kCell - 2);
    }
    return cell;
}

}  // namespace

TEST_F(EditorFixture, AClickRepaintsTheRowsWhoseSelectionMovesAndOtherwiseOnlyItsCell)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Long", MixedRows(40))}, 0, 1);
    LevelGridList* grid = editor->lstLines();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    // Where a cell and a row are in the grid's own coordinates, as it is scrolled.
    const auto cellAt = [&](int row, int column) {
        return QRect(column * kCell, (row - grid->ScrollPosition()) * kCell, kCell, kCell);
    };
    const auto rowAt = [&](int row) { return QRect(0, (row - grid->ScrollPosition()) * kCell, 16 * kCell, kCell); };
    // A first click brings the window forward and gives the grid the focus, which repaint more
    // than a click: that settles before the clicks watched.
    ClickCell(1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus() && editor->isActiveWindow(); }));
    QApplication::processEvents();
    PaintedParts parts(grid->viewport());

    // The selection moves: both rows are drawn again (with a window manager the window's
    // relayout after the new title may draw more).
    ClickCell(3, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (QRegion(rowAt(1)) + QRegion(rowAt(3)) - parts.Painted()).isEmpty(); }));
    QApplication::processEvents();

    // The same row again: its selection stays, and the one cell is all that is drawn.
    parts.Clear();
    ClickCell(3, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return parts.Painted().contains(cellAt(3, 5)); }));
    QApplication::processEvents();
    EXPECT_EQ(parts.Painted(), QRegion(cellAt(3, 5)));
}

TEST_F(EditorFixture, EveryCellIsItsTileWithGridLinesAndTheSelectedRowItsOutline)
{
    ASSERT_NE(OpenEditor(), nullptr);
    const QStringList rows = {"THVX|-^$%3197SSS", "ttxx", "HHHHSSSS"};
    GiveLevels({Level("Town", rows)}, 0, 1);
    const QImage grid = GridPicture();
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 16; ++column) {
            const QString code = editor->lstLines()->CellTag(row, column).toString();
            const QImage shown = grid.copy(column * kCell, row * kCell, kCell, kCell);
            EXPECT_EQ(shown, ExpectedCell(code, row == 1)) << "row " << row << ", column " << column;
        }
    // Below the last row the grid is white, across its whole width.
    const int below = rows.size() * kCell;
    ASSERT_GT(grid.height(), below + 10);
    for (int x = 0; x < grid.width(); x += 7)
        EXPECT_EQ(grid.pixel(x, below + 10), qRgb(255, 255, 255)) << "x " << x;
}

TEST_F(EditorFixture, WhatTheScreenShowsAfterClicksAndScrollingIsTheGridDrawnAfresh)
{
    ASSERT_NE(OpenEditor(), nullptr);
    GiveLevels({Level("Long", MixedRows(60))}, 0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    LevelGridList* grid = editor->lstLines();
    QWidget* viewport = grid->viewport();
    ClickCell(1, 1);
    ClickCell(3, 15, Qt::ControlModifier);
    grid->SetScrollPosition(20);
    ClickCell(22, 7);
    ClickCell(22, 8);
    ClickCell(25, 0);
    // The part of the grid that lies on the screen, read back from the display once it has
    // drawn everything, against the grid drawn in full now (both taken again while the
    // window settles, its scroll bar coming in).
    QImage shown;
    QImage fresh;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QApplication::processEvents();
        const QRect onScreen =
            QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()).intersected(viewport->screen()->geometry());
        const QRect local(viewport->mapFromGlobal(onScreen.topLeft()), onScreen.size());
        const QPoint inWindow = viewport->mapTo(viewport->window(), local.topLeft());
        fresh = GridPicture().copy(local);
        shown = viewport->screen()
                    ->grabWindow(viewport->window()->winId(), inWindow.x(), inWindow.y(), local.width(), local.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        return !local.isEmpty() && shown == fresh;
    }));
    EXPECT_EQ(shown, fresh);
}
