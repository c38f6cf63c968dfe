// The level editor on a level of 10,000 rows: repainting the part of the grid the window
// shows (each cell's tile picture and the selected row's outline), and one click's change of a
// cell, from the press to the repainted grid (the cell's new code, the row's selection, the
// title and the toolbar's enabling). Budget: 4 ms each, for the editor to stay responsive.
#include "BenchMain.h"
#include "editor/LevelCells.h"
#include "editor/LevelGridList.h"
#include "editor/wndLevelEditor.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kRows = 10'000;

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
    editor->show();
    QApplication::processEvents();
    return editor;
}

void BM_EditorVisibleGridRepaint(benchmark::State& state)
{
    auto editor = EditorWithLongLevel();
    QWidget* viewport = editor->lstLines()->viewport();
    QImage target(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        viewport->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["rows"] = editor->lstLines()->ListCount();
}
BENCHMARK(BM_EditorVisibleGridRepaint)->Unit(benchmark::kMillisecond);

void BM_EditorClickChangesACell(benchmark::State& state)
{
    auto editor = EditorWithLongLevel();
    LevelGridList* grid = editor->lstLines();
    QWidget* viewport = grid->viewport();
    QImage target(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    int column = 0;
    for (auto _ : state) {
        // A plain click on a cell of the second row on show, then the grid's repaint.
        const QPointF at(column * LevelCells::kCellSize + 25, LevelCells::kCellSize + 25);
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QApplication::sendEvent(viewport, &release);
        viewport->render(&target);
        benchmark::DoNotOptimize(target.constBits());
        column = (column + 1) % LevelCells::kColumns;
    }
    state.counters["rows"] = grid->ListCount();
}
BENCHMARK(BM_EditorClickChangesACell)->Unit(benchmark::kMillisecond);

// Not under the budget above, for reference: filling the grid with the whole level, as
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
    // No OpenGL: the editor's grid is drawn by the window system's painter.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BenchMain::UseBuildTreeAsBundle();
    return BenchMain::RunBenchmarks(argc, argv);
}
