// The pixel collider: segments from pixels, the broad phases, the row and crossing tests, and
// the answers against a pixel-by-pixel reference on random poses.
#include "platform/Random.h"
#include "platform/RuntimeException.h"
#include "sprites/private_sprite_collider.h"

#include <QColor>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Segment = private_sprite_collider::Segment;

PicturePtr Solid(int width, int height, QColor colour = QColor(0, 0, 0))
{
    auto pic = Picture::Create(width, height);
    pic->Image().fill(colour);
    return pic;
}

// A black disc on white, radius r, centred in a size × size picture.
PicturePtr Disc(int size, double r)
{
    auto pic = Picture::Create(size, size);
    QImage& image = pic->Image();
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x - c) * (x - c) + (y - c) * (y - c) <= r * r)
                image.setPixel(x, y, qRgb(0, 0, 0));
    return pic;
}

// A black L shape on white: no bounding box tells its pixels apart.
PicturePtr Ell(int size)
{
    auto pic = Picture::Create(size, size);
    QPainter painter(&pic->Image());
    painter.fillRect(0, 0, size / 3, size, Qt::black);
    painter.fillRect(0, size - size / 3, size, size / 3, Qt::black);
    return pic;
}

bool Collide(private_sprite_collider& a, float ax, float ay, float aAngle, private_sprite_collider& b, float bx,
             float by, float bAngle)
{
    a.Update(ax, ay, aAngle);
    b.Update(bx, by, bAngle);
    return a.CollidingWith(b);
}

struct Pose {
    double x, y, angle;
};

bool SolidAt(const QImage& image, int x, int y, int threshold)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const QRgb p = image.pixel(x, y);
    return !(qRed(p) >= threshold && qGreen(p) >= threshold && qBlue(p) >= threshold);
}

// The reference: every solid pixel of A, placed and turned as the collider places it (about the
// whole-numbered centre of its pose), looked up in B turned back; how many land on solid
// pixels of B.
int OverlappingPixels(const QImage& a, Pose pa, const QImage& b, Pose pb, int threshold)
{
    const double acx = std::trunc(pa.x + a.width() / 2.0);
    const double acy = std::trunc(pa.y + a.height() / 2.0);
    const double bcx = std::trunc(pb.x + b.width() / 2.0);
    const double bcy = std::trunc(pb.y + b.height() / 2.0);
    int count = 0;
    for (int j = 0; j < a.height(); ++j) {
        for (int i = 0; i < a.width(); ++i) {
            if (!SolidAt(a, i, j, threshold))
                continue;
            const double px = pa.x + i - acx;
            const double py = pa.y + j - acy;
            const double vx = std::cos(pa.angle) * px - std::sin(pa.angle) * py + acx;
            const double vy = std::cos(pa.angle) * py + std::sin(pa.angle) * px + acy;
            const double qx = vx - bcx;
            const double qy = vy - bcy;
            const double ux = std::cos(pb.angle) * qx + std::sin(pb.angle) * qy + bcx - pb.x;
            const double uy = std::cos(pb.angle) * qy - std::sin(pb.angle) * qx + bcy - pb.y;
            if (SolidAt(b, int(std::lround(ux)), int(std::lround(uy)), threshold))
                ++count;
        }
    }
    return count;
}

// Unturned, at whole-number positions: whether some row holds two neighbouring pixels that are
// solid in both pictures.
bool SharedRowPair(const QImage& a, Pose pa, const QImage& b, Pose pb, int threshold)
{
    const int dx = int(pb.x - pa.x);
    const int dy = int(pb.y - pa.y);
    for (int j = 0; j < a.height(); ++j)
        for (int i = 0; i + 1 < a.width(); ++i)
            if (SolidAt(a, i, j, threshold) && SolidAt(a, i + 1, j, threshold) &&
                SolidAt(b, i - dx, j - dy, threshold) && SolidAt(b, i + 1 - dx, j - dy, threshold))
                return true;
    return false;
}

}  // namespace

TEST(PixelCollider, SolidSquaresTouchOnlyWhenTheirRunsOverlap)
{
    // Boxes that merely touch, or runs sharing one end column, do not collide.
    struct Case {
        float x;
        bool colliding;
    } const cases[] = {{10, false}, {9, false}, {8, true}, {-8, true}, {-9, false}, {0, true}, {30, false}};
    for (const Case& c : cases) {
        private_sprite_collider a(Solid(10, 10), 255);
        private_sprite_collider b(Solid(10, 10), 255);
        EXPECT_EQ(Collide(a, 0, 0, 0, b, c.x, 0, 0), c.colliding) << "B at x " << c.x;
        EXPECT_EQ(Collide(b, c.x, 0, 0, a, 0, 0, 0), c.colliding) << "asked the other way, B at x " << c.x;
    }
    // Rows only have to lie within half a pixel: one shared row is enough.
    for (const Case& c : {Case{10, false}, Case{9, true}, Case{-9, true}, Case{-10, false}}) {
        private_sprite_collider a(Solid(10, 10), 255);
        private_sprite_collider b(Solid(10, 10), 255);
        EXPECT_EQ(Collide(a, 0, 0, 0, b, 0, c.x, 0), c.colliding) << "B at y " << c.x;
    }
}

TEST(PixelCollider, SegmentsAreRunsOfSolidPixelsRowByRow)
{
    auto pic = Picture::Create(6, 3);
    QImage& image = pic->Image();
    // Row 0: ##..## ; row 1: empty ; row 2: .####.
    for (int x : {0, 1, 4, 5})
        image.setPixel(x, 0, qRgb(0, 0, 0));
    for (int x = 1; x <= 4; ++x)
        image.setPixel(x, 2, qRgb(10, 10, 10));
    private_sprite_collider a(pic, 255);
    private_sprite_collider other(pic, 255);
    Collide(a, 0, 0, 0, other, 0, 0, 0);
    const std::vector<Segment> expected = {{0, 0, 1, 0}, {4, 0, 5, 0}, {1, 2, 4, 2}};
    EXPECT_EQ(a.HorizontalSegments(), expected);
    EXPECT_TRUE(a.VerticalSegments().empty()) << "vertical runs are made only for turned tests";
    // The radius is refined from the segment ends about the centre (3, 1.5): (0,0) → 9 + 2.25.
    EXPECT_TRUE(a.RefinedRadius());
    EXPECT_FLOAT_EQ(a.RadiusSquared(), 11.25f);

    // Asked by a turned collider, it makes its column runs, column by column from the left.
    private_sprite_collider columns(pic, 255);
    private_sprite_collider turned(Solid(6, 3), 255);
    Collide(turned, 0, 0, 0.3f, columns, 0, 0, 0);
    const std::vector<Segment> vertical = {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 2, 1, 2}, {2, 2, 2, 2},
                                           {3, 2, 3, 2}, {4, 0, 4, 0}, {4, 2, 4, 2}, {5, 0, 5, 0}};
    EXPECT_EQ(columns.VerticalSegments(), vertical);

    // The same picture with every pixel solid: one full-width run per row.
    private_sprite_collider opaque(pic, 256);
    private_sprite_collider probe(pic, 256);
    Collide(opaque, 0, 0, 0, probe, 0, 0, 0);
    const std::vector<Segment> full = {{0, 0, 5, 0}, {0, 1, 5, 1}, {0, 2, 5, 2}};
    EXPECT_EQ(opaque.HorizontalSegments(), full);
}

TEST(PixelCollider, ThresholdsDecideWhatIsEmpty)
{
    auto nearWhite = Solid(4, 4, QColor(255, 255, 254));
    private_sprite_collider solidAt255(nearWhite, 255);
    private_sprite_collider probe(Solid(4, 4), 255);
    EXPECT_TRUE(Collide(solidAt255, 0, 0, 0, probe, 1, 1, 0)) << "blue 254 is below 255: solid";

    auto white = Solid(4, 4, QColor(255, 255, 255));
    private_sprite_collider emptyAt255(white, 255);
    EXPECT_FALSE(Collide(emptyAt255, 0, 0, 0, probe, 1, 1, 0));
    private_sprite_collider solidAt256(white, 256);
    EXPECT_TRUE(Collide(solidAt256, 0, 0, 0, probe, 1, 1, 0)) << "256: every pixel solid";

    // From a mask: grey 127 is empty at 127, 126 is solid; the picture's own pixels are not read.
    auto masked = Solid(4, 4, QColor(0, 0, 0));
    QImage mask(4, 4, QImage::Format_ARGB32);
    mask.fill(QColor(127, 127, 127));
    masked->SetMask(mask);
    private_sprite_collider fromMask(masked, 127, private_sprite_collider::PixelSource::Mask);
    EXPECT_FALSE(Collide(fromMask, 0, 0, 0, probe, 1, 1, 0));
    mask.fill(QColor(126, 126, 126));
    masked->SetMask(mask);
    private_sprite_collider fromDarkerMask(masked, 127, private_sprite_collider::PixelSource::Mask);
    EXPECT_TRUE(Collide(fromDarkerMask, 0, 0, 0, probe, 1, 1, 0));
}

TEST(PixelCollider, AnEmptyPictureNeverCollides)
{
    private_sprite_collider empty(Solid(8, 8, QColor(255, 255, 255)), 255);
    private_sprite_collider solid(Solid(8, 8), 255);
    EXPECT_FLOAT_EQ(empty.RadiusSquared(), 32.0f) << "the half diagonal until refined";
    EXPECT_FALSE(Collide(empty, 0, 0, 0, solid, 2, 2, 0));
    EXPECT_TRUE(empty.HorizontalSegments().empty());
    EXPECT_TRUE(empty.RefinedRadius());
    EXPECT_FLOAT_EQ(empty.RadiusSquared(), 0.0f);
    EXPECT_FALSE(Collide(empty, 0, 0, 0.7f, solid, 2, 2, 0)) << "turned, too";
    EXPECT_FALSE(Collide(solid, 2, 2, 0.3f, empty, 0, 0, 0));
}

TEST(PixelCollider, OverlappingCornersStillCollideOnceTheRadiusIsRefined)
{
    // 50 × 50 at (0, 0) and (48, 48) share a 2 × 2 corner. The refined radii are √1250 each;
    // the centres are √4608 apart, within their sum: the circles meet at every test.
    private_sprite_collider a(Solid(50, 50), 256);
    private_sprite_collider b(Solid(50, 50), 256);
    EXPECT_TRUE(Collide(a, 0, 0, 0, b, 48, 48, 0));
    EXPECT_TRUE(a.RefinedRadius());
    EXPECT_FLOAT_EQ(a.RadiusSquared(), 1250.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Collide(a, 0, 0, 0, b, 48, 48, 0)) << "test " << i + 2;
    // Far apart, the refined circle rejects before any segment is moved.
    const std::vector<Segment> before = a.HorizontalSegments();
    EXPECT_FALSE(Collide(a, 0, 0, 0, b, 49, 49, 0));
    EXPECT_FALSE(Collide(a, 200, 0, 0, b, 0, 0, 0));
    EXPECT_EQ(a.HorizontalSegments(), before) << "the box test rejected A at 200 before its segments moved";
}

TEST(PixelCollider, SegmentsFollowThePoseOnlyWhenATestNeedsThem)
{
    private_sprite_collider a(Solid(4, 2), 256);
    private_sprite_collider b(Solid(4, 2), 256);
    ASSERT_TRUE(Collide(a, 10, 20, 0, b, 11, 20, 0));
    const std::vector<Segment> atPose = {{10, 20, 13, 20}, {10, 21, 13, 21}};
    EXPECT_EQ(a.HorizontalSegments(), atPose);

    a.Update(30, 40, 0);
    EXPECT_EQ(a.HorizontalSegments(), atPose) << "Update alone moves nothing";
    EXPECT_DOUBLE_EQ(a.X(), 30);

    // A move of at most 0.0001 px is not applied to the segments.
    ASSERT_TRUE(Collide(a, 10.00005f, 20, 0, b, 11, 20, 0));
    EXPECT_EQ(a.HorizontalSegments(), atPose);
    // The stored pose took the tiny move, so the next one is measured from it.
    ASSERT_TRUE(Collide(a, 12, 20, 0, b, 11, 20, 0));
    const double shift = 12 - double(10.00005f);
    EXPECT_NEAR(a.HorizontalSegments()[0].x1, 10 + shift, 1e-9);
    EXPECT_NEAR(a.HorizontalSegments()[1].x2, 13 + shift, 1e-9);
    EXPECT_EQ(a.HorizontalSegments()[1].y1, 21);
}

// Tests between whole-pixel poses keep only the whole offset; the rows, the outline and a
// later finer move still start from the pose of the last test.
TEST(PixelCollider, FinerMovesStartFromTheLastWholePoseTested)
{
    private_sprite_collider a(Solid(4, 2), 256);
    private_sprite_collider b(Solid(4, 2), 256);
    ASSERT_TRUE(Collide(a, 10, 20, 0, b, 11, 20, 0));
    ASSERT_TRUE(Collide(a, 15, 20, 0, b, 16, 21, 0));
    ASSERT_FALSE(Collide(a, 25, 20, 0, b, 16, 21, 0)) << "boxes apart";
    ASSERT_FALSE(Collide(a, 19, 20, 0, b, 16, 21, 0)) << "runs only share an end column";
    a.Update(40, 40, 0);
    const std::vector<Segment> atLastTest = {{19, 20, 22, 20}, {19, 21, 22, 21}};
    EXPECT_EQ(a.HorizontalSegments(), atLastTest);

    ASSERT_TRUE(Collide(a, 18, 20, 0, b, 16, 21, 0));
    const private_sprite_collider::Outline outline = a.DebugOutline();
    const std::vector<private_sprite_collider::OutlineLine> lines = {{18, 20, 21, 20}, {18, 21, 21, 21}};
    EXPECT_EQ(outline.lines, lines);

    // Less than the smallest move from 18: not applied, and the next move is measured from
    // the pose that took it.
    ASSERT_TRUE(Collide(a, 18.00005f, 20, 0, b, 16, 21, 0));
    EXPECT_EQ(a.HorizontalSegments()[0].x1, 18);
    ASSERT_TRUE(Collide(a, 17, 20, 0, b, 16, 21, 0));
    EXPECT_NEAR(a.HorizontalSegments()[0].x1, 18 + (17 - double(18.00005f)), 1e-9);
}

TEST(PixelCollider, TurnedSegmentsRotateAboutTheWholeNumberedCentre)
{
    // A 4 × 1 run at (10, 10) turned a quarter: about (12, 10) it stands upright.
    private_sprite_collider a(Solid(4, 1), 256);
    private_sprite_collider b(Solid(4, 4), 256);
    Collide(a, 10, 10, float(M_PI / 2), b, 11, 8, 0);
    ASSERT_EQ(a.HorizontalSegments().size(), 1u);
    const Segment s = a.HorizontalSegments()[0];
    EXPECT_NEAR(s.x1, 12, 1e-6);
    EXPECT_NEAR(s.y1, 8, 1e-6);
    EXPECT_NEAR(s.x2, 12, 1e-6);
    EXPECT_NEAR(s.y2, 11, 1e-6);

    double x = 3;
    double y = 0;
    private_sprite_collider::private_rotate_point(x, y, 0, 1, 0, 0);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 3, 1e-12);
}

TEST(PixelCollider, TheTurnsChooseWhichFamiliesAreCrossed)
{
    // |sin 0.5| ≈ 0.479 < 0.5: A's rows against B's columns.
    {
        private_sprite_collider a(Solid(10, 10), 256);
        private_sprite_collider b(Solid(10, 10), 256);
        EXPECT_TRUE(Collide(a, 0, 0, 0.5f, b, 5, 5, 0));
        EXPECT_FALSE(a.HorizontalSegments().empty());
        EXPECT_TRUE(a.VerticalSegments().empty());
        EXPECT_FALSE(b.VerticalSegments().empty());
        EXPECT_TRUE(b.HorizontalSegments().empty());
    }
    // A quarter turn against an unturned one: s = 1, rows against rows.
    {
        private_sprite_collider a(Solid(10, 10), 256);
        private_sprite_collider b(Solid(10, 10), 256);
        EXPECT_TRUE(Collide(a, 0, 0, float(M_PI / 2), b, 5, 5, 0));
        EXPECT_TRUE(b.VerticalSegments().empty());
        EXPECT_FALSE(b.HorizontalSegments().empty());
    }
    // A collider whose columns an earlier test made uses them when it asks.
    {
        private_sprite_collider a(Solid(10, 10), 256);
        private_sprite_collider b(Solid(10, 10), 256);
        ASSERT_TRUE(Collide(b, 0, 0, 0.5f, a, 5, 5, 0));
        ASSERT_FALSE(a.VerticalSegments().empty());
        EXPECT_TRUE(Collide(a, 5, 5, 0.2f, b, 0, 0, 0.5f));
        EXPECT_TRUE(a.HorizontalSegments().empty()) << "A went by its columns";
    }
}

TEST(PixelCollider, TheRectangleTestUsesTheBoxOrTheTurnedCirclesBox)
{
    private_sprite_collider a(Solid(20, 20), 256);
    a.Update(100, 100, 0);
    EXPECT_TRUE(a.IntersectingRect(0, 0, 100, 100)) << "touching corners meet";
    EXPECT_FALSE(a.IntersectingRect(0, 0, 99, 99));
    EXPECT_TRUE(a.IntersectingRect(110, 110, 1, 1));
    EXPECT_FALSE(a.IntersectingRect(121, 100, 5, 5));
    // Turned by 0.01 rad the bounding circle (r ≈ 14.1 about (110, 110)) decides.
    a.Update(100, 100, 0.01f);
    EXPECT_TRUE(a.IntersectingRect(0, 0, 97, 97));
    EXPECT_FALSE(a.IntersectingRect(0, 0, 95, 95));
}

TEST(PixelCollider, AnswersAgreeWithAPixelReferenceOnRandomPoses)
{
    // Segment tests approximate pixel overlap within about a pixel: whenever the collider
    // says they touch, the reference finds solid pixels of A on or next to B's; whenever the
    // reference finds a clear overlap, the collider says they touch.
    const PicturePtr shapes[] = {Disc(24, 10), Ell(21), Solid(12, 7)};
    Random random(20261221);
    int hits = 0;
    int misses = 0;
    for (int round = 0; round < 600; ++round) {
        const PicturePtr& picA = shapes[random.InRange(0, 2)];
        const PicturePtr& picB = shapes[random.InRange(0, 2)];
        const bool turned = round % 2 == 1;
        const Pose pa{double(random.InRange(0, 40)), double(random.InRange(0, 40)),
                      turned ? random.Number() * 6.2 - 3.1 : 0.0};
        const Pose pb{double(random.InRange(0, 40)), double(random.InRange(0, 40)),
                      turned && round % 4 == 1 ? random.Number() * 6.2 - 3.1 : 0.0};
        private_sprite_collider a(picA, 255);
        private_sprite_collider b(picB, 255);
        const bool answer = Collide(a, float(pa.x), float(pa.y), float(pa.angle), b, float(pb.x), float(pb.y),
                                    float(pb.angle));
        const int overlap = OverlappingPixels(picA->Image(), pa, picB->Image(), pb, 255);
        // Shifted by one pixel each way: what "next to" means.
        int near = overlap;
        for (int d = -1; d <= 1; ++d)
            for (int e = -1; e <= 1; ++e)
                near = std::max(near, OverlappingPixels(picA->Image(), {pa.x + d, pa.y + e, pa.angle},
                                                        picB->Image(), pb, 255));
        const auto pose = [&] {
            return QStringLiteral("A (%1, %2, %3) B (%4, %5, %6) overlap %7")
                .arg(pa.x).arg(pa.y).arg(pa.angle).arg(pb.x).arg(pb.y).arg(pb.angle).arg(overlap)
                .toStdString();
        };
        if (!turned) {
            // Unturned the row test is exact: two neighbouring pixels of one row solid in both.
            EXPECT_EQ(answer, SharedRowPair(picA->Image(), pa, picB->Image(), pb, 255)) << pose();
        } else {
            if (answer) {
                EXPECT_GT(near, 0) << pose();
            }
            if (overlap >= 6) {
                EXPECT_TRUE(answer) << pose();
            }
        }
        (answer ? hits : misses)++;
    }
    EXPECT_GT(hits, 100) << "the poses exercise both answers";
    EXPECT_GT(misses, 100);
}

TEST(PixelCollider, ANilPictureIsRefused)
{
    EXPECT_THROW(private_sprite_collider(nullptr, 255), NilObjectException);
}

TEST(PixelCollider, TheDebugOutlineShowsOnlySegmentsAtTheCurrentPose)
{
    private_sprite_collider a(Solid(4, 2), 256);
    private_sprite_collider b(Solid(4, 2), 256);
    a.Update(10, 20, 0);
    private_sprite_collider::Outline outline = a.DebugOutline();
    // Half diagonal √5 ≈ 2.24 about (12, 21).
    EXPECT_EQ(outline.circle, (private_sprite_collider::OutlineRect{9, 18, 4, 4}));
    ASSERT_TRUE(outline.hasBox);
    EXPECT_EQ(outline.box, (private_sprite_collider::OutlineRect{10, 20, 4, 2}));
    EXPECT_TRUE(outline.lines.empty()) << "no family made yet";

    ASSERT_TRUE(Collide(a, 10, 20, 0, b, 11, 20, 0));
    outline = a.DebugOutline();
    EXPECT_EQ(outline.lines, (std::vector<private_sprite_collider::OutlineLine>{{10, 20, 13, 20}, {10, 21, 13, 21}}));

    // Moved without a test: circle and box follow, the segments stand elsewhere and are left out.
    a.Update(30, 20, 0);
    outline = a.DebugOutline();
    EXPECT_EQ(outline.box.x, 30);
    EXPECT_TRUE(outline.lines.empty());
    EXPECT_EQ(a.HorizontalSegments()[0].x1, 10) << "working out the outline moved nothing";

    a.Update(10, 20, 0.3f);
    EXPECT_FALSE(a.DebugOutline().hasBox) << "turned: the circle only";
}
