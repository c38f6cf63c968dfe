// The level editor on a level of 10,000 rows, on a real X display of at least 1920 x 1080 (run
// it under xvfb-run -s "-screen 0 1920x1080x24"), where the editor and its yardstick stand side
// by side, each wholly on the screen:
// repainting the part of the grid the window shows (each cell's tile picture and the selected
// row's outline), and one click's change of a cell, from the press to the repainted grid (the
// cell's new code, the row's selection, the title and the toolbar's enabling).
//
// Each timing ends when the X server has drawn what the program sent: a pixel of the window is
// read back from the server, which answers only after every request before it. Beside each
// timed step of the editor the same step is taken, untimed, by the yardstick: a plain widget of
// the grid's size, shown beside it, that draws the same tile pictures from pixmaps made once
// (the quickest way the window system's painter has) and repaints the one cell a click
// changes. The figure is the editor's median step over the yardstick's; target: at most 1.5.
#include "BenchMain.h"
#include "editor/LevelCells.h"
#include "editor/LevelGridList.h"
#include "editor/wndLevelEditor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kRows = 10'000;
constexpr const char* kTarget = "target: x_plain at most 1.5";

// An editor showing one level of kRows mixed rows, scrolled to the middle.
std::unique_ptr<wndLevelEditor> EditorWithLongLevel()
{
    auto editor = std::make_unique<wndLevelEditor>();
    editor->Constructor();
    editor->ToolbarInitialize();
    DravelLevel level;
    level.Note = QStringLiteral("Long");
    const QString rows[] = {QStringLiteral("THVX|-^$%3197SSS"), QStringLiteral("SSSSSSSSSSSSSSSS"),
                            QStringLiteral("tthhxx--||ss"), QStringLiteral("HHHHHHHHHHHHHHHHHHHH")};
    for (int i = 0; i < kRows; ++i)
        level.Lines.append(rows[i % 4]);
    editor->xLevels = {level};
    editor->DisplayLevel(0, kRows / 2);
    editor->move(0, 0);
    editor->show();
    return editor;
}

// The yardstick: the grid's cells on show as tile pictures, nothing else.
class PlainTiles : public QWidget {
public:
    // The codes of the cells the editor's grid shows, row by row.
    explicit PlainTiles(const LevelGridList& grid) : cells_(VisibleCodes(grid))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(grid.viewport()->size());
    }

    // A cell's code changes, and only its square is repainted.
    void Click(int row, int column)
    {
        QString& code = cells_[std::size_t(row)][std::size_t(column)];
        code = LevelCells::NextCode(code);
        update(column * LevelCells::kCellSize, row * LevelCells::kCellSize, LevelCells::kCellSize,
               LevelCells::kCellSize);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        for (std::size_t row = 0; row < cells_.size(); ++row)
            for (std::size_t column = 0; column < cells_[row].size(); ++column) {
                const QPoint at(int(column) * LevelCells::kCellSize, int(row) * LevelCells::kCellSize);
                if (dirty.intersects(QRect(at, QSize(LevelCells::kCellSize, LevelCells::kCellSize))))
                    painter.drawPixmap(at, PixmapFor(cells_[row][column]));
            }
    }

private:
    static std::vector<std::vector<QString>> VisibleCodes(const LevelGridList& grid)
    {
        std::vector<std::vector<QString>> cells;
        const int rows = (grid.viewport()->height() + LevelCells::kCellSize - 1) / LevelCells::kCellSize;
        for (int row = grid.ScrollPosition(); row < grid.ScrollPosition() + rows && row < grid.ListCount(); ++row) {
            std::vector<QString> codes;
            for (int column = 0; column < LevelCells::kColumns; ++column)
                codes.push_back(grid.CellTag(row, column).toString());
            cells.push_back(std::move(codes));
        }
        return cells;
    }

    const QPixmap& PixmapFor(const QString& code)
    {
        const PicturePtr picture = LevelCells::PictureFor(code);
        for (const auto& [made, pixmap] : pixmaps_)
            if (made == picture)
                return pixmap;
        pixmaps_.emplace_back(picture, QPixmap::fromImage(picture->Image()));
        return pixmaps_.back().second;
    }

    std::vector<std::vector<QString>> cells_;
    std::vector<std::pair<PicturePtr, QPixmap>> pixmaps_;
};

// Waits until the X server has drawn everything sent before: one of the widget's pixels is
// read back from it, through its window (asking the widget itself for a window of the system's
// would make it a native window of its own, painted another way).
void PixelFromServer(QWidget& widget)
{
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    const QPixmap pixel = widget.screen()->grabWindow(widget.window()->winId(), at.x(), at.y(), 1, 1);
    benchmark::DoNotOptimize(pixel.cacheKey());
}

// The editor and its yardstick, both on show.
struct Scene {
    std::unique_ptr<wndLevelEditor> editor = EditorWithLongLevel();
    std::unique_ptr<PlainTiles> plain;

    Scene()
    {
        QApplication::processEvents();
        plain = std::make_unique<PlainTiles>(*editor->lstLines());
        plain->move(editor->frameGeometry().right() + 10, 0);
        plain->show();
        if (!plain->screen()->geometry().contains(plain->frameGeometry()))
            throw std::runtime_error("the display is too small for the editor and its yardstick side by side");
        // Both windows up and drawn once before anything is timed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((!editor->lstLines()->viewport()->isVisible() || !plain->isVisible()) &&
               std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QApplication::processEvents();
        PixelFromServer(*editor->lstLines()->viewport());
        PixelFromServer(*plain);
    }
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Times the editor's step; after each, the yardstick's step is timed apart, untimed for the
// benchmark, so that both see the same stretch of a shared machine.
void Measure(benchmark::State& state, const std::function<void()>& editorStep, const std::function<void()>& plainStep)
{
    std::vector<double> editorTimes;
    std::vector<double> plainTimes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        editorStep();
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        const auto plainStart = std::chrono::steady_clock::now();
        plainStep();
        plainTimes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - plainStart).count());
        editorTimes.push_back(std::chrono::duration<double>(end - start).count());
        state.ResumeTiming();
    }
    state.counters["editor_ms"] = Median(editorTimes) * 1e3;
    state.counters["plain_ms"] = Median(plainTimes) * 1e3;
    state.counters["x_plain"] = Median(editorTimes) / Median(plainTimes);
    state.SetLabel(kTarget);
}

void BM_EditorVisibleGridRepaint(benchmark::State& state)
{
    Scene scene;
    QWidget* viewport = scene.editor->lstLines()->viewport();
    Measure(
        state,
        [&] {
            viewport->repaint();
            PixelFromServer(*viewport);
        },
        [&] {
            scene.plain->repaint();
            PixelFromServer(*scene.plain);
        });
    state.counters["rows"] = scene.editor->lstLines()->ListCount();
}
BENCHMARK(BM_EditorVisibleGridRepaint)->Unit(benchmark::kMillisecond);

void BM_EditorClickChangesACell(benchmark::State& state)
{
    Scene scene;
    LevelGridList* grid = scene.editor->lstLines();
    QWidget* viewport = grid->viewport();
    int column = 0;
    Measure(
        state,
        [&] {
            // A plain click on a cell of the second row on show, then the repaint it asks for.
            const QPointF at(column * LevelCells::kCellSize + 25, LevelCells::kCellSize + 25);
            QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &press);
            QApplication::sendEvent(viewport, &release);
            QApplication::processEvents();
            PixelFromServer(*viewport);
        },
        [&] {
            scene.plain->Click(1, column);
            QApplication::processEvents();
            PixelFromServer(*scene.plain);
            column = (column + 1) % LevelCells::kColumns;
        });
    state.counters["rows"] = grid->ListCount();
}
BENCHMARK(BM_EditorClickChangesACell)->Unit(benchmark::kMillisecond);

// Not under the target above, for reference: filling the grid with the whole level, as
// showing another level or loading a set does.
void BM_EditorShowsTheLongLevel(benchmark::State& state)
{
    auto editor = EditorWithLongLevel();
    for (auto _ : state)
        editor->DisplayLevel(0, -1);
    state.counters["rows"] = editor->lstLines()->ListCount();
}
BENCHMARK(BM_EditorShowsTheLongLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The grid is measured as the user sees it: drawn by the X server.
    ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    QApplication app(argc, argv);
    BenchMain::UseBuildTreeAsBundle();
    return BenchMain::RunBenchmarks(argc, argv);
}
