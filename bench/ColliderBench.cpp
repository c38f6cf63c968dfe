// The pixel collider's unturned test against a plain word-packed bitmask (WordBitmask).
//
// Shapes: 64 × 64 discs, and 90 × 70 blobs with holes, thin bars and single pixels, each pair
// at 2,401 offsets (a 49 × 49 grid reaching past both edges). The offsets fall into three
// groups: pixels overlapping, boxes overlapping without pixels (which only the pixel test can
// tell), and apart. Each is timed on its own and all together; "asked 16 times" sets each
// overlapping pose once and asks sixteen times, as when one pose is tested again unchanged.
//
// The bitmask is the yardstick: it tests plain pixel overlap as fast as its method allows (see
// WordBitmask.h), and before anything is timed its answers are checked against a pixel-by-pixel
// test on every offset. The collider answers its own rule (rows within half a pixel, runs that
// only share an end column apart), so the two answers differ on a few offsets.
//
// Target: the collider at most 1.2 times the bitmask's time a test in every row; the table at
// the end prints each ratio beside it (the fastest of the repetitions, with
// --benchmark_repetitions=N, as other work on the machine only ever slows a run down).
#include "WordBitmask.h"
#include "sprites/ColliderShapes.h"
#include "sprites/private_sprite_collider.h"

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kTargetRatio = 1.2;
constexpr int kAskedAgain = 16;
constexpr float kHomeX = 200;
constexpr float kHomeY = 150;

struct Offset {
    int dx, dy;
};

struct Shape {
    std::string name;
    PicturePtr picture;
    int xFrom, xStep, yFrom, yStep;
};

struct Group {
    std::string name;
    std::vector<Offset> offsets;
    int askedPerPose = 1;
};

std::vector<Offset> GridOffsets(const Shape& shape)
{
    std::vector<Offset> offsets;
    for (int j = 0; j < 49; ++j)
        for (int i = 0; i < 49; ++i)
            offsets.push_back({shape.xFrom + i * shape.xStep, shape.yFrom + j * shape.yStep});
    return offsets;
}

bool CollidesAt(const PicturePtr& picture, Offset offset)
{
    private_sprite_collider a(picture, 255);
    private_sprite_collider b(picture, 255);
    a.Update(kHomeX, kHomeY, 0);
    b.Update(kHomeX + float(offset.dx), kHomeY + float(offset.dy), 0);
    return a.CollidingWith(b);
}

std::vector<Group> Groups(const Shape& shape)
{
    const std::vector<Offset> all = GridOffsets(shape);
    const int w = shape.picture->Width();
    const int h = shape.picture->Height();
    Group overlapping{"pixels overlapping", {}};
    Group boxesOnly{"boxes only", {}};
    Group apart{"apart", {}};
    for (const Offset& o : all) {
        // The boxes of two equal pictures meet (touching counts) within one size of each other.
        const bool boxesMeet = o.dx >= -w && o.dx <= w && o.dy >= -h && o.dy <= h;
        if (!boxesMeet)
            apart.offsets.push_back(o);
        else if (CollidesAt(shape.picture, o))
            overlapping.offsets.push_back(o);
        else
            boxesOnly.offsets.push_back(o);
    }
    Group again{"asked 16 times", overlapping.offsets, kAskedAgain};
    return {{"all offsets", all}, overlapping, boxesOnly, apart, again};
}

bool SolidAt(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const QRgb p = image.pixel(x, y);
    return !(qRed(p) >= 255 && qGreen(p) >= 255 && qBlue(p) >= 255);
}

// Whether the bitmask finds exactly the offsets at which some solid pixel lies on another.
bool BitmaskIsRight(const Shape& shape)
{
    const QImage& image = shape.picture->Image();
    const WordBitmask mask(image, 255);
    for (const Offset& o : GridOffsets(shape)) {
        bool overlapping = false;
        for (int y = 0; y < image.height() && !overlapping; ++y)
            for (int x = 0; x < image.width() && !overlapping; ++x)
                overlapping = SolidAt(image, x, y) && SolidAt(image, x - o.dx, y - o.dy);
        if (mask.Overlaps(mask, o.dx, o.dy) != overlapping) {
            std::fprintf(stderr, "the bitmask answers wrongly on %s at (%d, %d)\n", shape.name.c_str(), o.dx, o.dy);
            return false;
        }
    }
    return true;
}

void TimeCollider(benchmark::State& state, PicturePtr picture, Group group)
{
    private_sprite_collider a(picture, 255);
    private_sprite_collider b(picture, 255);
    // A stays where it is, as a sprite tested against the others of a frame; B moves. Its
    // poses are worked out beforehand, as the bitmask's offsets are.
    a.Update(kHomeX, kHomeY, 0);
    struct Place {
        float x, y;
    };
    std::vector<Place> places;
    for (const Offset& o : group.offsets)
        places.push_back({kHomeX + float(o.dx), kHomeY + float(o.dy)});
    int hits = 0;
    for (auto _ : state) {
        for (const Place& p : places) {
            b.Update(p.x, p.y, 0);
            for (int k = 0; k < group.askedPerPose; ++k)
                hits += a.CollidingWith(b) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
}

void TimeBitmask(benchmark::State& state, PicturePtr picture, Group group)
{
    const WordBitmask a(picture->Image(), 255);
    const WordBitmask b(picture->Image(), 255);
    int hits = 0;
    for (auto _ : state) {
        for (const Offset& o : group.offsets)
            for (int k = 0; k < group.askedPerPose; ++k)
                hits += a.Overlaps(b, o.dx, o.dy) ? 1 : 0;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(hits);
}

// Tests a run makes per iteration, by benchmark name.
std::map<std::string, double>& TestsPerIteration()
{
    static std::map<std::string, double> tests;
    return tests;
}

// The console output, then the table of each collider figure beside the bitmask's and the
// target.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            const double tests = TestsPerIteration()[name];
            if (tests <= 0)
                continue;
            // On a shared machine the fastest repetition is the least disturbed one.
            const double ns = run.real_accumulated_time / double(run.iterations) / tests * 1e9;
            const auto known = nanoseconds_.find(name);
            if (known == nanoseconds_.end() || ns < known->second)
                nanoseconds_[name] = ns;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::FILE* out = stdout;
        std::fprintf(out, "\nCollider against the word bitmask, ns a test (target: collider \u2264%.1f\u00d7 bitmask)\n",
                     kTargetRatio);
        std::fprintf(out, "%-6s %-20s %6s %10s %10s %7s %8s\n", "shape", "offsets", "tests", "collider", "bitmask",
                     "ratio", "target");
        for (const auto& [name, collider] : nanoseconds_) {
            if (name.rfind("collider/", 0) != 0)
                continue;
            const std::string rest = name.substr(9);
            const auto bitmask = nanoseconds_.find("bitmask/" + rest);
            if (bitmask == nanoseconds_.end())
                continue;
            const std::size_t slash = rest.find('/');
            const double ratio = collider / bitmask->second;
            std::fprintf(out, "%-6s %-20s %6.0f %10.2f %10.2f %6.2f\u00d7  \u2264%.1f\u00d7 %s\n",
                         rest.substr(0, slash).c_str(), rest.substr(slash + 1).c_str(), TestsPerIteration()[name],
                         collider, bitmask->second, ratio, kTargetRatio, ratio <= kTargetRatio ? "met" : "OVER");
        }
    }

private:
    std::map<std::string, double> nanoseconds_;
};

void RegisterAll()
{
    const std::vector<Shape> shapes = {
        {"discs", ColliderShapes::Disc64(), -72, 3, -72, 3},
        {"blobs", ColliderShapes::HoledBlob(), -96, 4, -72, 3},
    };
    for (const Shape& shape : shapes) {
        if (!BitmaskIsRight(shape))
            std::exit(1);
        for (const Group& group : Groups(shape)) {
            const double tests = double(group.offsets.size()) * group.askedPerPose;
            const std::string suffix = shape.name + "/" + group.name;
            TestsPerIteration()["collider/" + suffix] = tests;
            TestsPerIteration()["bitmask/" + suffix] = tests;
            benchmark::RegisterBenchmark(("collider/" + suffix).c_str(), TimeCollider, shape.picture, group)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("bitmask/" + suffix).c_str(), TimeBitmask, shape.picture, group)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Nothing here draws: no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication app(argc, argv);
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
