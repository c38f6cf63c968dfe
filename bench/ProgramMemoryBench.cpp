// The peak resident memory of the real program while it plays: bin/tolvane started on an X
// display of its own (Xvfb with a window manager) of the size given, with a level-set file on
// its command line that holds the last level of the shipped set. The load is announced in a
// message, which is answered; the level's title is dismissed and the level played for 10 s
// (steering left and right, a present now and then, Return after a crash), as a player would,
// through XTest keys. Then VmHWM of the program's own process is read (/proc/<pid>/status) and
// printed beside its target: below 150 MB.
//
// BM_ProgramMemory/<width>/<height>: the screen's size.
#include "ProgramProcess.h"
#include "support/PrivateDisplay.h"
#include "windows/StageGeometry.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kPeakTargetMb = 150.0;
constexpr int kPlayMs = 10000;

// A level-set file that holds the shipped set's last level alone; its path, empty when the
// shipped set cannot be read.
QString LastShippedLevel(const TempDir& folder)
{
    const QString shipped = ProgramProcess::BinFolder() + QStringLiteral("/../Resources/levels.dvx");
    pugi::xml_document document;
    if (!document.load_file(shipped.toLocal8Bit().constData()))
        return QString();
    pugi::xml_node levels = document.child("levels");
    pugi::xml_node last = levels.last_child();
    while (last && std::string_view(last.name()) != "level")
        last = last.previous_sibling();
    if (!last)
        return QString();
    while (levels.first_child() != last)
        levels.remove_child(levels.first_child());
    const std::filesystem::path file = folder.Path() / "last-level.dvx";
    return document.save_file(file.c_str()) ? QString::fromStdString(file.string()) : QString();
}

// The program's visible windows, found by the window class.
QStringList ProgramWindows(const PrivateDisplay& display)
{
    const QString ids = display.Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                QStringLiteral("--class"), QStringLiteral("^tolvane$")});
    return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The program's windows smaller than the stage: its message boxes.
QStringList MessageBoxes(const PrivateDisplay& display)
{
    QStringList boxes;
    for (const QString& id : ProgramWindows(display)) {
        const QSize size = display.WindowSize(id);
        if (!size.isEmpty() && size.width() < StageGeometry::kStageSize.width() &&
            size.height() < StageGeometry::kStageSize.height())
            boxes.append(id);
    }
    return boxes;
}

// Whether a level's title banner (white text on green across the stage's middle) shows.
bool BannerShown(const QImage& screen)
{
    const QPoint stage = StageGeometry::CentredOrigin(screen.size(), StageGeometry::kStageSize);
    auto near = [](int a, int b) { return std::abs(a - b) <= 35; };
    int filled = 0;
    for (int dy = -12; dy <= 12; dy += 4)
        for (int x = stage.x(); x < stage.x() + StageGeometry::kStageSize.width(); ++x) {
            const QColor c(screen.pixel(x, stage.y() + 300 + dy));
            if (near(c.red(), 0) && near(c.green(), 150) && near(c.blue(), 0))
                ++filled;
        }
    return filled > 600;
}

// Answers the load's message and dismisses the level's title; false when the game did not get
// that far.
bool StartPlaying(const PrivateDisplay& display, ProgramProcess& program)
{
    QStringList boxes;
    if (!WaitUntil([&] { return !(boxes = MessageBoxes(display)).isEmpty() || !program.Running(); }, 30000) ||
        boxes.isEmpty())
        return false;
    display.KeyInWindow(boxes.first(), QStringLiteral("Return"));
    if (!WaitUntil([&] { return BannerShown(display.Grab()); }, 20000))
        return false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        display.Hold(QStringLiteral("Return"), 150);
        if (WaitUntil([&] { return !BannerShown(display.Grab()); }, 800))
            return true;
    }
    return false;
}

void Play(const PrivateDisplay& display)
{
    QElapsedTimer played;
    played.start();
    while (played.elapsed() < kPlayMs) {
        display.Hold(QStringLiteral("Left"), 400);
        display.Hold(QStringLiteral("space"), 100);
        display.Hold(QStringLiteral("Right"), 400);
        display.Hold(QStringLiteral("space"), 100);
        // After a crash the next sleigh comes with Return.
        display.Hold(QStringLiteral("Return"), 100);
    }
}

void BM_ProgramMemory(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    for (auto _ : state) {
        PrivateDisplay display(QSize(width, height));
        if (!display.Up()) {
            state.SkipWithError(display.Problem().toStdString().c_str());
            return;
        }
        ProgramProcess program(display.Name(), ProgramProcess::BinFolder() + QStringLiteral("/tolvane"));
        const QString levels = LastShippedLevel(program.Home());
        if (levels.isEmpty()) {
            state.SkipWithError("the shipped level set could not be read");
            return;
        }
        if (!program.Start({levels}) || !StartPlaying(display, program)) {
            state.SkipWithError("the program did not come to play the level");
            return;
        }
        Play(display);
        const double peak = program.PeakResidentMb();
        if (!program.Running() || peak < 0) {
            state.SkipWithError("the program ended while it played");
            return;
        }
        program.Stop();
        state.counters["peak_rss_mb"] = peak;
        state.counters["peak_rss_target_mb"] = kPeakTargetMb;
        std::printf("%d x %d, the program playing the last shipped level for %d s: peak resident %.1f MB "
                    "(target < %.0f: %s)\n",
                    width, height, kPlayMs / 1000, peak, kPeakTargetMb, peak < kPeakTargetMb ? "met" : "MISSED");
        std::fflush(stdout);
    }
}
BENCHMARK(BM_ProgramMemory)->Args({1280, 800})->Args({1920, 1080})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
