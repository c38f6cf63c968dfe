// The sprite engine's frame work and its pixel collider.
//
// BM_DensestLevelFrame: one frame (sprite updates, collision pass, re-sort) of the densest level
// of the shipped set: every cell a sprite, all its houses and planes, the sleigh and its ring
// and five presents in flight. The surface is not shown, so the frame does no painting. Budget:
// 2 % of a 33 ms frame, 660 µs.
//
// BM_ColliderPairs / BM_NaivePixelPairs: one 64 × 64 pair tested at the same many offsets and
// angles, by the collider and by a per-pixel comparison; the collider should be at least ten
// times faster.
#include "BenchMain.h"
#include "common/ProjectPictures.h"
#include "platform/FolderItemExtension.h"
#include "platform/Random.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/private_sprite_collider.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Level {
    std::vector<std::string> rows;
    int planes = 0;
};

// The shipped level with the most sprites.
Level DensestLevel()
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/levels.dvx");
    pugi::xml_document document;
    Level densest;
    if (!document.load_file(file.toStdString().c_str()))
        return densest;
    std::size_t most = 0;
    for (pugi::xml_node level : document.child("levels").children("level")) {
        Level candidate;
        for (const QString& row : QString::fromUtf8(level.child_value("layout")).split(QLatin1Char('*')))
            candidate.rows.push_back(row.left(16).toStdString());
        for (const QString& speed :
             QString::fromUtf8(level.child_value("enemies")).split(QLatin1Char('-'), Qt::SkipEmptyParts))
            (void)speed, ++candidate.planes;
        const std::size_t count = candidate.rows.size() * 16 + std::size_t(candidate.planes);
        if (count > most) {
            most = count;
            densest = candidate;
        }
    }
    return densest;
}

PicturePtr CellPicture(char code)
{
    switch (code) {
    case 'T':
        return ProjectPictures::picTree1();
    case 'H':
        return ProjectPictures::picHouse1();
    case '|':
    case '-':
    case 'V':
    case '^':
    case '$':
    case '%':
    case '3':
    case '1':
    case '9':
    case '7':
    case 'X':
        return ProjectPictures::picRoadVert();
    default:
        return ProjectPictures::picSnowField();
    }
}

// The level built as the game builds it, bottom row first, with the sleigh near the bottom of
// the view and the presents falling from it onto the houses below.
void BuildLevel(LumoGLSpriteSurface& surface, const Level& level)
{
    const int height = int(level.rows.size()) * 50;
    surface.SetScrollY(float(height - surface.height()));
    for (std::size_t r = level.rows.size(); r-- > 0;) {
        for (int c = 0; c < 16; ++c) {
            const char code = c < int(level.rows[r].size()) ? level.rows[r][std::size_t(c)] : 'S';
            auto sprite = surface.NewSprite(CellPicture(code), c * 50, int(r) * 50);
            sprite->SetGroup(code == 'H' ? 3 : 0);
            sprite->SetPriority(1);
        }
    }
    Random random(7);
    for (int p = 0; p < level.planes; ++p) {
        auto plane = surface.NewSprite(ProjectPictures::picPlane1(), random.InRange(1, 800),
                                       random.InRange(1, 2 * height) - height);
        plane->SetGroup(3);
        plane->SetPriority(3);
    }
    auto sleigh = surface.NewSprite(ProjectPictures::picSanta(), 380, height - 100);
    sleigh->SetGroup(1);
    sleigh->SetPriority(4);
    auto ring = surface.NewSprite(ProjectPictures::picSantaRingold(), 370, height - 110);
    ring->SetPriority(4);
    for (int i = 0; i < 5; ++i) {
        auto present = surface.NewSprite(ProjectPictures::picPresent1(), 300 + i * 40, height - 150 - i * 60);
        present->SetGroup(2);
        present->SetPriority(2);
    }
}

void BM_DensestLevelFrame(benchmark::State& state)
{
    const Level level = DensestLevel();
    if (level.rows.empty() || !ProjectPictures::picTree1()) {
        state.SkipWithError("the shipped levels or pictures were not found");
        return;
    }
    LumoGLSpriteSurface surface;
    surface.resize(800, 600);
    BuildLevel(surface, level);
    // The first frame sorts the new sprites and reads the colliders' pixels once.
    surface.Update();
    for (auto _ : state) {
        surface.Update();
        benchmark::DoNotOptimize(surface.SpriteCount());
    }
    state.counters["sprites"] = surface.SpriteCount();
}
BENCHMARK(BM_DensestLevelFrame)->Unit(benchmark::kMicrosecond);

// A 64 × 64 sprite picture: a dark disc with a light hole, on see-through white.
PicturePtr Ring64()
{
    auto pic = Picture::Create(64, 64);
    QImage& image = pic->Image();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            if (d <= 30 && d >= 8)
                image.setPixel(x, y, qRgb(40, 60, 90));
        }
    pic->Transparent = 1;
    return pic;
}

struct Pose {
    float x, y, angle;
};

// Offsets from −70 to 70 in both directions, each at a few angles (half of them unturned).
std::vector<std::pair<Pose, Pose>> Poses()
{
    std::vector<std::pair<Pose, Pose>> poses;
    const float angles[] = {0.0f, 0.0f, 0.4f, 1.3f};
    for (int dy = -70; dy <= 70; dy += 10)
        for (int dx = -70; dx <= 70; dx += 10)
            for (float angle : angles)
                poses.push_back({{100, 100, angle}, {100.0f + float(dx), 100.0f + float(dy), angle == 0 ? 0 : 0.2f}});
    return poses;
}

bool Solid(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const QRgb p = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    return !(qRed(p) >= 255 && qGreen(p) >= 255 && qBlue(p) >= 255);
}

// Every solid pixel of A, placed and turned, looked up in B turned back; stops at the first
// shared pixel.
bool NaiveOverlap(const QImage& a, Pose pa, const QImage& b, Pose pb)
{
    const double acx = std::trunc(pa.x + a.width() / 2.0);
    const double acy = std::trunc(pa.y + a.height() / 2.0);
    const double bcx = std::trunc(pb.x + b.width() / 2.0);
    const double bcy = std::trunc(pb.y + b.height() / 2.0);
    const double ca = std::cos(pa.angle), sa = std::sin(pa.angle);
    const double cb = std::cos(pb.angle), sb = std::sin(pb.angle);
    for (int j = 0; j < a.height(); ++j)
        for (int i = 0; i < a.width(); ++i) {
            if (!Solid(a, i, j))
                continue;
            const double px = pa.x + i - acx;
            const double py = pa.y + j - acy;
            const double qx = ca * px - sa * py + acx - bcx;
            const double qy = ca * py + sa * px + acy - bcy;
            const double ux = cb * qx + sb * qy + bcx - pb.x;
            const double uy = cb * qy - sb * qx + bcy - pb.y;
            if (Solid(b, int(std::lround(ux)), int(std::lround(uy))))
                return true;
        }
    return false;
}

void BM_ColliderPairs(benchmark::State& state)
{
    const PicturePtr pic = Ring64();
    private_sprite_collider a(pic, 255);
    private_sprite_collider b(pic, 255);
    const auto poses = Poses();
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [pa, pb] : poses) {
            a.Update(pa.x, pa.y, pa.angle);
            b.Update(pb.x, pb.y, pb.angle);
            hits += a.CollidingWith(b) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(poses.size()));
}
BENCHMARK(BM_ColliderPairs)->Unit(benchmark::kMicrosecond);

void BM_NaivePixelPairs(benchmark::State& state)
{
    const PicturePtr pic = Ring64();
    const QImage image = pic->Image();
    const auto poses = Poses();
    int hits = 0;
    for (auto _ : state)
        for (const auto& [pa, pb] : poses)
            hits += NaiveOverlap(image, pa, image, pb) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(poses.size()));
}
BENCHMARK(BM_NaivePixelPairs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Nothing here draws: no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    BenchMain::UseBuildTreeAsBundle();
    return BenchMain::RunBenchmarks(argc, argv);
}
