/*
 * Paints the 50 pixel map tiles, which are snow, trees, roads and houses, and saves them as PNG
 * files in one folder. WriteTiles runs the four group writers, and these pass a drawing to
 * ArtKit::Render and its result to ArtKit::SaveOpaque. A tile starts with DrawSnow, which fills
 * the whole square, so it has to come before anything else. Shadows follow, then the objects, lit
 * from the upper left. House parts share one plan from Outline, which serves for the shadow, the
 * snow's clip and the eaves. Scattered details depend on ArtKit::Hash with fixed seeds.
 */
#include "TileArt.h"

#include "ArtKit.h"
#include "Palette.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <vector>

using namespace Palette;

namespace TileArt {
namespace {

// Many coordinates below are literals that assume 50, such as the centre at 25 and the scatter
// range of 46, so this number cannot be changed alone.
constexpr int kTile = 50;
constexpr double kPi = 3.14159265358979323846;

// Expects a folder without a closing slash and a name without its extension.
QString Path(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Snow ground. The texture repeats every 50 pixels in both directions, so neighbouring tiles
// of any kind join without a seam; the sparkles are scattered per tile.
void DrawSnow(QPainter& p, int seed)
{
    QImage ground(kTile, kTile, QImage::Format_ARGB32);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            // One full turn across the tile. The waves below use whole multiples of u and v, so
            // column 50 would equal column 0; a factor such as 1.5 would show a seam at the
            // border.
            const double u = 2 * kPi * x / kTile;
            const double v = 2 * kPi * y / kTile;
            const double wave = 0.45 * std::sin(u + 2 * v + 0.7) + 0.35 * std::sin(3 * u - v + 1.9) +
                                0.25 * std::sin(2 * u + 3 * v + 4.1);
            // The grain depends on the position but not on the seed, so the ground is the same on
            // all tiles and the sparkles alone differ.
            const double grain = ArtKit::Hash(x, y, 17) - 0.5;
            // The three wave weights add up to 1.05, so the waves move t between about 0.27 and
            // 0.73 before the grain is added.
            const double t = 0.5 + 0.22 * wave + 0.18 * grain;
            // The clamp keeps the blend in range whatever the grain adds, and the factor holds it
            // to 0.55 at most, so the ground stays pale.
            ground.setPixelColor(x, y, ArtKit::Mix(kSnowLight, kSnowShade, std::clamp(t, 0.0, 1.0) * 0.55));
        }
    }
    p.drawImage(0, 0, ground);
    for (int i = 0; i < 7; ++i) {
        // A hash of 0.5 gives 2 + 23 = 25. The seed and the index swap places for y, so the two
        // coordinates do not follow each other.
        const int x = 2 + static_cast<int>(ArtKit::Hash(i, seed, 3) * 46);
        const int y = 2 + static_cast<int>(ArtKit::Hash(seed, i, 5) * 46);
        p.fillRect(QRectF(x, y, 1, 1), kSnowLight);
        // The darker pixel below and to the right makes the bright one stand out on the pale
        // ground.
        p.fillRect(QRectF(x + 1, y + 1, 1, 1), kSnowShade);
    }
}

// Call this before painting the object itself, which then hides all but the shifted rim. The save
// and restore keep the shift from reaching later drawing.
void CastShadow(QPainter& p, const QPainterPath& shape, QPointF offset, int alpha = 70)
{
    p.save();
    p.translate(offset);
    // The palette colour is a shared constant, so the transparency is set on a copy.
    QColor shade = kShadow;
    shade.setAlpha(alpha);
    p.fillPath(shape, shade);
    p.restore();
}

// --- Trees, seen from above -------------------------------------------------------------------

QPainterPath Star(QPointF centre, double outer, double inner, int points, double turn)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Corners alternate between the outer and inner radius in steps of pi / points: five
        // points give ten corners 36 degrees apart. As y grows downwards, a turn of -pi / 2 puts
        // the first tip at the top.
        const double a = turn + kPi * i / points;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Stacks three stars of shrinking size, each moved a little further to the upper left, so that the
// tree seems to rise towards the light. Nearly all measures scale with r; the pen, the bulbs and
// the gold star keep their size.
void DrawPine(QPainter& p, QPointF c, double r, bool lights = false)
{
    CastShadow(p, Star(c, r, r * 0.72, 9, 0.2), QPointF(r * 0.28, r * 0.3), 90);
    p.setPen(QPen(kPineDark, 1.0));
    p.setBrush(kPine);
    p.drawPath(Star(c, r, r * 0.68, 9, 0.2));
    p.setPen(Qt::NoPen);
    p.setBrush(kPineLight);
    // This layer has seven points and its own turn, so its tips do not line up with the nine
    // below.
    p.drawPath(Star(c - QPointF(r * 0.08, r * 0.08), r * 0.66, r * 0.45, 7, 0.6));
    p.setBrush(ArtKit::Mix(kPineLight, kSnowLight, 0.25));
    p.drawPath(Star(c - QPointF(r * 0.12, r * 0.12), r * 0.34, r * 0.22, 5, 1.1));
    // Snow caught on the branch tips facing the light.
    p.setBrush(kSnowLight);
    for (int i = 0; i < 5; ++i) {
        // The angles run from 189 to 347 degrees. With y pointing down that is the upper half of
        // the tree, so the lower side stays free of snow.
        const double a = kPi * (1.05 + 0.22 * i);
        p.drawEllipse(QPointF(c.x() + r * 0.72 * std::cos(a), c.y() + r * 0.72 * std::sin(a)), r * 0.13, r * 0.1);
    }
    p.drawEllipse(c - QPointF(r * 0.15, r * 0.15), r * 0.12, r * 0.12);
    if (lights) {
        const QColor bulbs[] = {kWindowLight, kRed, QColor(90, 170, 250), kGold, QColor(250, 120, 200)};
        for (int i = 0; i < 11; ++i) {
            const double a = 2 * kPi * i / 11 + 0.3;
            // Odd bulbs sit near the edge and even ones halfway in: with r = 20 that is 15.6 and
            // 10 from the centre. The colours repeat after five.
            const double rr = r * (i % 2 ? 0.78 : 0.5);
            p.setBrush(bulbs[i % 5]);
            p.drawEllipse(QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a)), 1.5, 1.5);
        }
        p.setBrush(kGold);
        p.drawPath(Star(c, 3.6, 1.6, 5, -kPi / 2));
    }
}

void DrawBareTree(QPainter& p, QPointF c)
{
    QPainterPath shadow;
    // The ellipse is already moved by (4, 4), which is why the shadow call below adds no offset of
    // its own.
    shadow.addEllipse(c + QPointF(4, 4), 17, 15);
    CastShadow(p, shadow, QPointF(0, 0), 45);
    p.setPen(QPen(kBark, 2.6, Qt::SolidLine, Qt::RoundCap));
    // Seven limbs go 10 pixels out and then fork into two twigs that end at 18 and 17. The unequal
    // lengths and angles keep the fork from looking mechanical.
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * kPi * i / 7 + 0.4;
        const QPointF mid(c.x() + 10 * std::cos(a), c.y() + 10 * std::sin(a));
        p.setPen(QPen(kBark, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, mid);
        p.setPen(QPen(kBark, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(mid, QPointF(c.x() + 18 * std::cos(a - 0.3), c.y() + 18 * std::sin(a - 0.3)));
        p.drawLine(mid, QPointF(c.x() + 17 * std::cos(a + 0.35), c.y() + 17 * std::sin(a + 0.35)));
        p.setPen(QPen(kSnowLight, 1.0, Qt::SolidLine, Qt::RoundCap));
        // The snow line is thinner than the limb and shifted up and left, so bark remains visible
        // on the shaded side.
        p.drawLine(c + QPointF(-0.6, -0.6), mid + QPointF(-0.6, -0.6));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ArtKit::Mix(kBark, kInk, 0.3));
    // Painted last to hide the spot where the seven limbs meet.
    p.drawEllipse(c, 3.2, 3.2);
}

void DrawBush(QPainter& p, QPointF c, double r)
{
    // One path serves for both the shadow and the bush, so the two cannot drift apart.
    QPainterPath shape;
    shape.addEllipse(c, r, r * 0.9);
    CastShadow(p, shape, QPointF(2.5, 2.5), 70);
    p.setPen(QPen(kPineDark, 1));
    p.setBrush(ArtKit::Mix(kPine, kPineLight, 0.4));
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(kSnowLight);
    // The snow sits towards the upper left and the berries towards the lower right, so neither
    // hides the other's middle.
    p.drawEllipse(c - QPointF(r * 0.25, r * 0.3), r * 0.55, r * 0.38);
    p.setBrush(kRed);
    p.drawEllipse(c + QPointF(r * 0.35, r * 0.25), 1.3, 1.3);
    p.drawEllipse(c + QPointF(r * 0.05, r * 0.5), 1.3, 1.3);
}

void WriteTrees(const QString& folder)
{
    // The order fixes the file names, as the first entry becomes picTree1. The numbers given to
    // DrawSnow differ from tile to tile so that the sparkles do not repeat.
    const std::vector<ArtKit::Drawing> trees{
        [](QPainter& p) { DrawSnow(p, 41); DrawPine(p, {24, 24}, 20); },
        [](QPainter& p) { DrawSnow(p, 42); DrawPine(p, {16, 17}, 13); DrawPine(p, {33, 33}, 14); },
        [](QPainter& p) {
            DrawSnow(p, 43);
            DrawPine(p, {14, 36}, 10);
            DrawPine(p, {36, 36}, 10);
            DrawPine(p, {25, 15}, 11);
        },
        [](QPainter& p) { DrawSnow(p, 44); DrawBareTree(p, {25, 25}); },
        [](QPainter& p) { DrawSnow(p, 45); DrawPine(p, {24, 24}, 20, true); },
        [](QPainter& p) {
            DrawSnow(p, 46);
            DrawBush(p, {13, 36}, 8);
            DrawBush(p, {37, 38}, 7);
            DrawPine(p, {28, 18}, 14);
        },
    };
    // The index starts at 0 and the names at 1, hence the added one.
    for (size_t i = 0; i < trees.size(); ++i)
        ArtKit::SaveOpaque(ArtKit::Render(kTile, kTile, 1, trees[i]),
                           Path(folder, QStringLiteral("picTree%1").arg(i + 1)));
}

// --- Snow with something in it --------------------------------------------------------------

void DrawAngel(QPainter& p, QPointF c, double turn, double size)
{
    p.save();
    // Steps apply to the shape in reverse: it is scaled, then turned, then moved. The angel
    // therefore turns about its own origin, which lands on c.
    p.translate(c);
    p.rotate(turn);
    p.scale(size, size);
    QPainterPath imprint;
    imprint.setFillRule(Qt::WindingFill);
    // Wings: a fan swept by the arms; skirt: a fan swept by the legs; and the head.
    imprint.moveTo(0, -4);
    // The outline runs down the left side, across the hem and up the right side with the signs of
    // x reversed. Change both sides together to keep the figure even.
    imprint.cubicTo(-16, -14, -18, 2, -6, 3);
    imprint.lineTo(-7, 15);
    imprint.quadTo(0, 19, 7, 15);
    imprint.lineTo(6, 3);
    imprint.cubicTo(18, 2, 16, -14, 0, -4);
    imprint.addEllipse(QPointF(0, -9), 4.2, 4.6);
    p.setPen(QPen(kSnowLight, 1.4));
    p.setBrush(kSnowDeep);
    p.drawPath(imprint.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(kSnowShade);
    // The lighter copy is shifted down and right, leaving a dark sliver at the upper left that
    // makes the figure look pressed in. The shift is inside the transform, so at size 0.65 it is
    // about 0.6 pixels.
    p.drawPath(imprint.simplified().translated(0.9, 0.9));
    p.restore();
}

void DrawFootprints(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSnowShade);
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 puts the first print on the start and the last on the end. The
        // conversion to double matters, since a whole-number division would give 0 for all but the
        // last, and a single step would divide by zero.
        const QPointF at = from + (to - from) * (i / double(steps - 1));
        // The prints swing 2 pixels left and right of the line, sideways in x whatever the
        // direction of the walk.
        const double side = i % 2 ? 2.0 : -2.0;
        p.drawEllipse(at + QPointF(side, 0), 1.4, 2.0);
    }
}

void DrawIgloo(QPainter& p)
{
    const QPointF c(25, 23);
    QPainterPath dome;
    dome.setFillRule(Qt::WindingFill);
    dome.addEllipse(c, 14, 14);
    QPainterPath tunnel;
    tunnel.addRoundedRect(QRectF(20, 29, 10, 14), 4, 4);
    // The union removes the edges inside the igloo, so the pen draws a single outline around dome
    // and tunnel.
    const QPainterPath shape = dome.united(tunnel);
    CastShadow(p, shape, QPointF(3, 3), 90);
    // The bright centre of the gradient sits up and left of the dome's own centre, which makes the
    // flat circle look round.
    QRadialGradient light(c - QPointF(6, 6), 22);
    light.setColorAt(0, kSnowLight);
    light.setColorAt(1, QColor(200, 216, 236));
    p.setPen(QPen(QColor(150, 172, 204), 1.2));
    p.setBrush(light);
    p.drawPath(shape);
    // Rings and joints of the snow blocks.
    p.setPen(QPen(QColor(170, 190, 218), 0.9));
    p.setBrush(Qt::NoBrush);
    for (double r : {4.5, 8.5, 12.0})
        p.drawEllipse(c, r, r);
    for (int ring = 0; ring < 3; ++ring) {
        const double r0 = ring == 0 ? 4.5 : ring == 1 ? 8.5 : 12.0;
        const double r1 = ring == 0 ? 8.5 : ring == 1 ? 12.0 : 14;
        // The bands get 5, 8 and 11 joints, more as they grow longer.
        const int joints = 5 + ring * 3;
        for (int j = 0; j < joints; ++j) {
            // The half step shifts the middle band's joints. In the outer band it adds up to a
            // whole step, so one joint there starts at angle 0 again.
            const double a = 2 * kPi * (j + 0.5 * ring) / joints;
            p.drawLine(QPointF(c.x() + r0 * std::cos(a), c.y() + r0 * std::sin(a)),
                       QPointF(c.x() + r1 * std::cos(a), c.y() + r1 * std::sin(a)));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 82, 110));
    p.drawRoundedRect(QRectF(22.5, 37, 5, 5), 2, 2);
    p.setBrush(kWindowLight);
    p.drawEllipse(QPointF(25, 23), 1.6, 1.6);
}

// Covers the plain field, the three angel tiles and the igloo, with a snow seed for each from 1 to
// 5.
void WriteSnow(const QString& folder)
{
    ArtKit::SaveOpaque(ArtKit::Render(kTile, kTile, 1, [](QPainter& p) { DrawSnow(p, 1); }),
                       Path(folder, QStringLiteral("picSnowField")));
    ArtKit::SaveOpaque(ArtKit::Render(kTile, kTile, 1,
                                      [](QPainter& p) {
                                          DrawSnow(p, 2);
                                          DrawAngel(p, {25, 24}, 0, 1.0);
                                      }),
                       Path(folder, QStringLiteral("picSnowAngel1")));
    ArtKit::SaveOpaque(ArtKit::Render(kTile, kTile, 1,
                                      [](QPainter& p) {
                                          DrawSnow(p, 3);
                                          // Negative turns go anticlockwise on the screen. The
                                          // slightly smaller angel leaves room for the track to
                                          // the lower right corner.
                                          DrawAngel(p, {21, 22}, -35, 0.9);
                                          DrawFootprints(p, {30, 34}, {46, 47});
                                      }),
                       Path(folder, QStringLiteral("picSnowAngel2")));
    ArtKit::SaveOpaque(ArtKit::Render(kTile, kTile, 1,
                                      [](QPainter& p) {
                                          DrawSnow(p, 4);
                                          // Two figures fit on one tile only because both are
                                          // scaled down.
                                          DrawAngel(p, {15, 18}, 20, 0.65);
                                          DrawAngel(p, {34, 31}, -15, 0.75);
                                      }),
                       Path(folder, QStringLiteral("picSnowAngel3")));
    ArtKit::SaveOpaque(ArtKit::Render(kTile, kTile, 1,
                                      [](QPainter& p) {
                                          DrawSnow(p, 5);
                                          DrawIgloo(p);
                                      }),
                       Path(folder, QStringLiteral("picIgloo")));
}

// --- Roads -------------------------------------------------------------------------------------

enum Side { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
// The edges lie equally far from the tile's borders, 13 on either side, so an arm meets the arm of
// a neighbouring tile whichever border they share.
constexpr double kRoadFrom = 13;  // the road runs from 13 to 37 across the tile
constexpr double kRoadTo = 37;

void DrawLaneDashes(QPainter& p, bool vertical, double from, double to)
{
    // Dashes of 10 with gaps of 15 repeat every 25 pixels, so they run on across tiles.
    p.setPen(Qt::NoPen);
    p.setBrush(kLaneMark);
    // Dashes start at 5 and 30, and the next would start at 55, which is 5 on the following tile.
    for (double s = 5; s < kTile; s += 25) {
        const double a = std::max(s, from);
        // Cuts the dash to the allowed stretch. With a range of 0 to 11 the first becomes 5 to 11,
        // while the second would run from 30 to 11 and is skipped.
        const double b = std::min(s + 10, to);
        if (b <= a)
            continue;
        if (vertical)
            p.drawRect(QRectF(24, a, 2, b - a));
        else
            p.drawRect(QRectF(a, 24, b - a, 2));
    }
}

// The argument is a set of Side bits for the arms that are open. The layers go down in a fixed
// order: snow, bank, kerb, surface, tracks, grit and then the lane marks.
void DrawRoad(QPainter& p, int sides)
{
    DrawSnow(p, 60 + sides);
    QPainterPath road;
    road.setFillRule(Qt::WindingFill);
    road.addRect(QRectF(kRoadFrom, kRoadFrom, kRoadTo - kRoadFrom, kRoadTo - kRoadFrom));
    // Arms reach past the tile so that the kerb outline never runs along a tile edge.
    if (sides & kUp)
        road.addRect(QRectF(kRoadFrom, -10, kRoadTo - kRoadFrom, 30));
    if (sides & kDown)
        road.addRect(QRectF(kRoadFrom, 30, kRoadTo - kRoadFrom, 30));
    if (sides & kLeft)
        road.addRect(QRectF(-10, kRoadFrom, 30, kRoadTo - kRoadFrom));
    if (sides & kRight)
        road.addRect(QRectF(30, kRoadFrom, 30, kRoadTo - kRoadFrom));
    // Merges the middle square and the arms into one shape, so that the strokes below follow the
    // edge of the road and not the borders of its parts.
    road = road.simplified();

    p.setClipRect(QRectF(0, 0, kTile, kTile));
    // Banked snow along the kerbs, then the kerb, then the road.
    p.setPen(QPen(kSnowLight, 9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(road);
    p.setPen(QPen(kKerbEdge, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(road);
    p.setPen(QPen(kKerb, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(road);
    p.setPen(Qt::NoPen);
    p.setBrush(kRoad);
    // The fill also covers the inner half of the three strokes.
    p.drawPath(road);

    // Tyre tracks pressed into the packed snow, continuous along every arm.
    QPen track(kRoadTrack, 2.2, Qt::SolidLine, Qt::FlatCap);
    p.setPen(track);
    // An exact match is needed here, because a junction also contains both bits of a straight
    // road.
    const bool straightVertical = sides == (kUp | kDown);
    const bool straightHorizontal = sides == (kLeft | kRight);
    // The wheel lines lie 5.5 inside each road edge, at the same places on every tile, so they
    // continue across the borders.
    auto verticalTracks = [&](double a, double b) {
        p.drawLine(QPointF(18.5, a), QPointF(18.5, b));
        p.drawLine(QPointF(31.5, a), QPointF(31.5, b));
    };
    auto horizontalTracks = [&](double a, double b) {
        p.drawLine(QPointF(a, 18.5), QPointF(b, 18.5));
        p.drawLine(QPointF(a, 31.5), QPointF(b, 31.5));
    };
    // On a straight road the tracks run right through. Elsewhere an arm's tracks stop at the
    // middle, so none run on towards a side that has no arm.
    if (sides & kUp)
        verticalTracks(0, straightVertical ? 50 : 25);
    if (sides & kDown)
        verticalTracks(straightVertical ? 0 : 25, 50);
    if (sides & kLeft)
        horizontalTracks(0, straightHorizontal ? 50 : 25);
    if (sides & kRight)
        horizontalTracks(straightHorizontal ? 0 : 25, 50);
    // A little grit scattered on the road surface.
    p.setPen(Qt::NoPen);
    // Forty spots are tried over the whole tile and those off the road are dropped, so wider
    // junctions end up with more grit.
    for (int i = 0; i < 40; ++i) {
        const QPointF at(ArtKit::Hash(i, sides, 9) * 50, ArtKit::Hash(sides, i, 11) * 50);
        if (!road.contains(at))
            continue;
        p.setBrush(i % 2 ? ArtKit::Mix(kRoad, kSnowLight, 0.35) : ArtKit::Mix(kRoad, kInk, 0.25));
        // Rounding down puts each grain on a whole pixel.
        p.drawRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1));
    }

    // Straight tiles carry dashes along their full length. On the others the dashes end 2 pixels
    // before the crossing square, at 11 and 39.
    if (straightVertical) {
        DrawLaneDashes(p, true, 0, 50);
    } else if (straightHorizontal) {
        DrawLaneDashes(p, false, 0, 50);
    } else {
        // Junctions keep their middle clear and mark the stop lines.
        if (sides & kUp)
            DrawLaneDashes(p, true, 0, kRoadFrom - 2);
        if (sides & kDown)
            DrawLaneDashes(p, true, kRoadTo + 2, 50);
        if (sides & kLeft)
            DrawLaneDashes(p, false, 0, kRoadFrom - 2);
        if (sides & kRight)
            DrawLaneDashes(p, false, kRoadTo + 2, 50);
    }
    p.setClipping(false);
}

void WriteRoads(const QString& folder)
{
    // The table holds all eleven ways to open two or more sides. A name and its bits have to
    // agree, since nothing else checks that the picture matches its file.
    const struct {
        const char* name;
        int sides;
    } roads[] = {
        {"picRoadVert", kUp | kDown},
        {"picRoadHoriz", kLeft | kRight},
        {"picRoadDLR", kDown | kLeft | kRight},
        {"picRoadULR", kUp | kLeft | kRight},
        {"picRoadUDL", kUp | kDown | kLeft},
        {"picRoadUDR", kUp | kDown | kRight},
        {"picRoadDL", kDown | kLeft},
        {"picRoadDR", kDown | kRight},
        {"picRoadUL", kUp | kLeft},
        {"picRoadUR", kUp | kRight},
        {"picRoadFourWay", kUp | kDown | kLeft | kRight},
    };
    for (const auto& road : roads) {
        const int sides = road.sides;
        ArtKit::SaveOpaque(ArtKit::Render(kTile, kTile, 1, [sides](QPainter& p) { DrawRoad(p, sides); }),
                           Path(folder, QString::fromLatin1(road.name)));
    }
}

// --- Houses, seen from above -------------------------------------------------------------------

enum class Roof { GableAcross, GableAlong, Hip, Ell, Round, Flat, Tower, Cabin };

// The chimney is placed on the plan before DrawHouse enlarges it, so it has to be chosen against
// the coordinates in Outline.
struct HouseLook {
    Roof roof;
    QColor colour;
    QPointF chimney;  // centre of the chimney, tile coordinates
};

// A row's position sets both its snow seed and its file number, so the first becomes picHouse1.
// WriteHouses counts to 8 by itself and has to follow the size of this array.
const HouseLook kHouses[8] = {
    {Roof::GableAcross, QColor(184, 52, 54), {34, 14}},
    {Roof::GableAlong, QColor(58, 92, 156), {16, 16}},
    {Roof::Hip, QColor(60, 124, 82), {31, 31}},
    {Roof::Ell, QColor(150, 96, 62), {15, 33}},
    {Roof::Round, QColor(118, 76, 140), {36, 36}},
    {Roof::Flat, QColor(96, 104, 122), {15, 15}},
    {Roof::Tower, QColor(44, 128, 134), {13, 21}},
    {Roof::Cabin, QColor(196, 112, 48), {36, 18}},
};

QColor Lit(const QColor& c, double amount) { return ArtKit::Mix(c, QColor(250, 246, 236), amount); }
// The counterpart of Lit. DrawRoof uses Lit for slopes facing up or left and Dim for those facing
// down or right.
QColor Dim(const QColor& c, double amount) { return ArtKit::Mix(c, kInk, amount); }

// Gives the plan that the shadow, the snow and the eaves follow. DrawRoof paints its slopes with
// the same numbers written out again, so a change here needs the matching change there.
QPainterPath Outline(Roof roof)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (roof) {
    case Roof::GableAcross:
    case Roof::Flat:
    case Roof::Cabin:
        path.addRect(QRectF(8, 10, 34, 28));
        break;
    case Roof::GableAlong:
        path.addRect(QRectF(11, 7, 28, 34));
        break;
    case Roof::Hip:
        path.addRect(QRectF(8, 9, 34, 30));
        break;
    case Roof::Ell:
        // The two wings overlap in the corner from (7, 8) to (25, 24). Simplifying drops the edges
        // inside it, which the final outline would otherwise draw across the roof.
        path.addRect(QRectF(7, 8, 36, 16));
        path.addRect(QRectF(7, 8, 18, 34));
        path = path.simplified();
        break;
    case Roof::Round:
        path.addEllipse(QPointF(25, 24), 17, 17);
        break;
    case Roof::Tower:
        path.addRect(QRectF(7, 16, 30, 24));
        path.addEllipse(QPointF(33, 15), 9, 9);
        path = path.simplified();
        break;
    }
    return path;
}

// The cap may be larger than the roof, because the clip cuts it to the plan. The restore also
// brings back the caller's pen and brush.
void SnowCap(QPainter& p, const QPainterPath& clip, const QPainterPath& cap)
{
    p.save();
    p.setClipPath(clip);
    p.setPen(QPen(kSnowShade, 0.8));
    p.setBrush(kSnowLight);
    p.drawPath(cap);
    p.restore();
}

QPainterPath Wavy(double x0, double x1, double y, double depth, bool down)
{
    // A band of snow from the top edge at y0-20 down to a wavy lower edge at y.
    QPainterPath path;
    // The band starts 30 above y and sticks out 2 on each side, so it relies on the clip in
    // SnowCap.
    path.moveTo(x0 - 2, y - 30);
    path.lineTo(x1 + 2, y - 30);
    path.lineTo(x1 + 2, y);
    const int bumps = 5;
    // The path has come down the right side, so the bumps are laid from right to left.
    for (int i = bumps; i > 0; --i) {
        const double a = x0 + (x1 - x0) * i / bumps;
        const double b = x0 + (x1 - x0) * (i - 1) / bumps;
        // A curve reaches half the way to its control point. With a depth of 3 the odd bumps sink
        // 1.5 and the even ones, at 0.4 of that, 0.6.
        path.quadTo((a + b) / 2, y + (down ? depth : -depth) * (i % 2 ? 1 : 0.4), b, y);
    }
    path.closeSubpath();
    return path;
}

// Each case paints its slopes, then the snow, then the ridge, so that the ridge line stays on top.
// The outline after the switch is common to all and tidies the outer edge.
void DrawRoof(QPainter& p, const HouseLook& look)
{
    const QColor c = look.colour;
    const QPainterPath outline = Outline(look.roof);
    // The slopes are filled without a pen, since lines around them would show where two of them
    // meet.
    p.setPen(Qt::NoPen);
    switch (look.roof) {
    case Roof::GableAcross: {
        p.setBrush(Lit(c, 0.18));
        p.drawRect(QRectF(8, 10, 34, 14));
        p.setBrush(Dim(c, 0.22));
        p.drawRect(QRectF(8, 24, 34, 14));
        // The snow ends at about 20.5 at its lowest, so a strip of bare roof shows above the ridge
        // at 24.
        SnowCap(p, outline, Wavy(8, 42, 19, 3, true));
        p.setPen(QPen(Dim(c, 0.45), 1));
        p.drawLine(QPointF(8, 24), QPointF(42, 24));
        break;
    }
    case Roof::GableAlong: {
        p.setBrush(Lit(c, 0.2));
        p.drawRect(QRectF(11, 7, 14, 34));
        p.setBrush(Dim(c, 0.2));
        p.drawRect(QRectF(25, 7, 14, 34));
        QPainterPath cap;
        // The snow stops 3 pixels short of the ridge at x 25.
        cap.addRoundedRect(QRectF(11, 7, 11, 34), 4, 4);
        SnowCap(p, outline, cap);
        p.setPen(QPen(Dim(c, 0.45), 1));
        p.drawLine(QPointF(25, 7), QPointF(25, 41));
        // Shingle rows on the shaded side.
        p.setPen(QPen(Dim(c, 0.35), 0.7));
        for (double y = 11; y < 41; y += 4)
            p.drawLine(QPointF(26, y), QPointF(39, y));
        break;
    }
    case Roof::Hip: {
        // a, b, d and e are the corners, clockwise from the upper left, and r1 and r2 are the ends
        // of the ridge. The four faces share these points, so they meet without gaps.
        const QPointF a(8, 9), b(42, 9), d(42, 39), e(8, 39), r1(18, 24), r2(32, 24);
        auto face = [&](std::initializer_list<QPointF> pts, const QColor& col) {
            QPolygonF poly(pts);
            p.setBrush(col);
            p.drawPolygon(poly);
        };
        face({a, b, r2, r1}, Lit(c, 0.25));
        face({a, r1, e}, Lit(c, 0.08));
        face({b, d, r2}, Dim(c, 0.18));
        // The face turned away from the light is the darkest of the four.
        face({e, r1, r2, d}, Dim(c, 0.3));
        QPainterPath cap;
        cap.moveTo(a);
        cap.lineTo(b);
        cap.lineTo(r2 + QPointF(0, -3));
        cap.lineTo(r1 + QPointF(0, -3));
        cap.closeSubpath();
        SnowCap(p, outline, cap);
        p.setPen(QPen(Dim(c, 0.5), 0.9));
        p.drawLine(r1, r2);
        p.drawLine(a, r1);
        p.drawLine(e, r1);
        p.drawLine(b, r2);
        p.drawLine(d, r2);
        break;
    }
    case Roof::Ell: {
        p.setBrush(Lit(c, 0.15));
        p.drawRect(QRectF(7, 8, 36, 8));
        p.setBrush(Dim(c, 0.2));
        p.drawRect(QRectF(7, 16, 36, 8));
        p.setBrush(Lit(c, 0.05));
        // The lower wing starts at y 24 so that its slopes do not cover the upper wing. Its ridge
        // line below begins at 16 to meet the other ridge.
        p.drawRect(QRectF(7, 24, 9, 18));
        p.setBrush(Dim(c, 0.3));
        p.drawRect(QRectF(16, 24, 9, 18));
        SnowCap(p, outline, Wavy(7, 43, 13, 2.5, true));
        QPainterPath cap;
        cap.addRect(QRectF(7, 24, 7, 18));
        SnowCap(p, outline, cap);
        p.setPen(QPen(Dim(c, 0.45), 1));
        p.drawLine(QPointF(7, 16), QPointF(43, 16));
        p.drawLine(QPointF(16, 16), QPointF(16, 42));
        break;
    }
    case Roof::Round: {
        QRadialGradient g(QPointF(19, 18), 22);
        g.setColorAt(0, Lit(c, 0.35));
        g.setColorAt(1, Dim(c, 0.3));
        p.setBrush(g);
        p.drawPath(outline);
        QPainterPath cap;
        // An ellipse up and left of the middle reads as snow on the lit side of the dome.
        cap.addEllipse(QPointF(21, 19), 11, 9);
        SnowCap(p, outline, cap);
        p.setPen(QPen(Dim(c, 0.4), 0.8));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * kPi * i / 8;
            // The seams run from 6 out to 17, the radius of the outline, leaving the middle free
            // for the gold knob.
            p.drawLine(QPointF(25 + 6 * std::cos(a), 24 + 6 * std::sin(a)),
                       QPointF(25 + 17 * std::cos(a), 24 + 17 * std::sin(a)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawEllipse(QPointF(25, 24), 2.2, 2.2);
        break;
    }
    case Roof::Flat: {
        p.setBrush(Dim(c, 0.1));
        p.drawRect(QRectF(8, 10, 34, 28));
        p.setBrush(kSnowLight);
        // The snow is set 2 pixels in from the edge, so the darker roof shows around it as a rim.
        p.drawRoundedRect(QRectF(10, 12, 30, 24), 5, 5);
        p.setBrush(kSnowShade);
        p.drawRoundedRect(QRectF(26, 24, 12, 10), 3, 3);
        p.setBrush(QColor(90, 120, 160));
        p.drawRect(QRectF(22, 17, 9, 6));  // a skylight
        p.setPen(QPen(Dim(c, 0.4), 1));
        p.setBrush(Qt::NoBrush);
        // Half a pixel in on each side keeps the whole 1 pixel line within the plan, which runs
        // from 8 to 42.
        p.drawRect(QRectF(8.5, 10.5, 33, 27));
        break;
    }
    case Roof::Tower: {
        p.setBrush(Lit(c, 0.15));
        p.drawRect(QRectF(7, 16, 30, 12));
        p.setBrush(Dim(c, 0.25));
        p.drawRect(QRectF(7, 28, 30, 12));
        SnowCap(p, outline, Wavy(7, 37, 23, 2.5, true));
        p.setPen(QPen(Dim(c, 0.45), 1));
        p.drawLine(QPointF(7, 28), QPointF(37, 28));
        // The round tower with its cone roof.
        QRadialGradient g(QPointF(30, 12), 11);
        g.setColorAt(0, Lit(c, 0.45));
        g.setColorAt(1, Dim(c, 0.35));
        p.setPen(QPen(Dim(c, 0.5), 0.8));
        p.setBrush(g);
        // The snow band above also spreads into the round part of the plan. The cone has to come
        // after it to cover that snow.
        p.drawEllipse(QPointF(33, 15), 9, 9);
        for (int i = 0; i < 6; ++i) {
            const double a = 2 * kPi * i / 6 + 0.3;
            p.drawLine(QPointF(33, 15), QPointF(33 + 9 * std::cos(a), 15 + 9 * std::sin(a)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kSnowLight);
        p.drawEllipse(QPointF(31, 13), 3, 2.5);
        break;
    }
    case Roof::Cabin: {
        p.setBrush(Lit(c, 0.1));
        p.drawRect(QRectF(8, 10, 34, 14));
        p.setBrush(Dim(c, 0.28));
        p.drawRect(QRectF(8, 24, 34, 14));
        p.setPen(QPen(Dim(c, 0.4), 0.8));
        for (double x = 12; x < 42; x += 4.5) {
            p.drawLine(QPointF(x, 11), QPointF(x, 23));
            // The lower boards are shifted by 2 against the upper ones. The last pair is at 39 and
            // 41, still inside the right edge at 42.
            p.drawLine(QPointF(x + 2, 25), QPointF(x + 2, 37));
        }
        SnowCap(p, outline, Wavy(8, 42, 16, 3, true));
        QPainterPath lower;
        // A narrow strip just below the ridge, painted after the boards so that it covers their
        // upper ends.
        lower.addRect(QRectF(8, 24, 34, 4));
        SnowCap(p, outline, lower);
        p.setPen(QPen(Dim(c, 0.5), 1));
        p.drawLine(QPointF(8, 24), QPointF(42, 24));
        break;
    }
    }
    p.setPen(QPen(Dim(c, 0.55), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

// The point is the middle of a 6 by 6 stack. Its shadow is painted first, and the dark flue in it
// is 3 wide.
void DrawChimney(QPainter& p, QPointF at, bool smoking)
{
    const QRectF box(at.x() - 3, at.y() - 3, 6, 6);
    p.setPen(Qt::NoPen);
    QColor shade = kShadow;
    shade.setAlpha(110);
    p.setBrush(shade);
    p.drawRect(box.translated(2, 2));
    p.setBrush(QColor(150, 70, 56));
    p.setPen(QPen(QColor(90, 40, 34), 0.8));
    p.drawRect(box);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(54, 40, 40));
    p.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5));
    if (smoking) {
        for (int i = 0; i < 4; ++i) {
            QColor puff(200, 206, 222, 170 - i * 30);
            p.setBrush(puff);
            // Later puffs drift right and up, grow and fade: the first is 2.4 wide in radius with
            // an alpha of 170, the fourth 5.1 with 80.
            p.drawEllipse(at + QPointF(2 + i * 2.6, -3 - i * 2.8), 2.4 + i * 0.9, 2.2 + i * 0.8);
        }
    }
}

// The delivered look: light pouring from the windows onto the snow, a wreath on the roof and
// smoke from the chimney, so that a delivery reads at a glance while the map scrolls.
void DrawDelivered(QPainter& p, const HouseLook& look)
{
    p.setPen(Qt::NoPen);
    QPainterPath wreath;
    // The wreath moves with the plan. On the ell the default point (25, 31) would fall on the edge
    // of the lower wing, so it goes onto the upper one.
    const QPointF centre = look.roof == Roof::Round ? QPointF(25, 33)
                           : look.roof == Roof::Ell ? QPointF(32, 19)
                           : look.roof == Roof::Tower ? QPointF(19, 33)
                                                      : QPointF(25, 31);
    p.setPen(QPen(kGreenDark, 1));
    p.setBrush(kGreen);
    p.drawEllipse(centre, 5, 5);
    p.setBrush(look.colour);
    p.setPen(Qt::NoPen);
    // Painting the middle in the darkened roof colour makes the green disc look like a ring.
    p.setBrush(Dim(look.colour, 0.25));
    p.drawEllipse(centre, 2.2, 2.2);
    p.setBrush(kRed);
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * i / 5 - 0.4;
        p.drawEllipse(QPointF(centre.x() + 3.6 * std::cos(a), centre.y() + 3.6 * std::sin(a)), 0.9, 0.9);
    }
    QPolygonF bow;
    bow << centre + QPointF(0, 4) << centre + QPointF(-3, 8) << centre + QPointF(0, 6.5) << centre + QPointF(3, 8);
    p.drawPolygon(bow);
    // A gold star: the present has arrived.
    p.setBrush(kGold);
    p.setPen(QPen(kGoldDark, 0.7));
    // The star normally goes 10 to the left of the wreath, so 25 gives 15, and switches to the
    // right if the wreath's centre is below 19.
    p.drawPath(Star(QPointF(centre.x() - 9 < 10 ? centre.x() + 10 : centre.x() - 10, centre.y() - 1), 4, 1.7, 5, -kPi / 2));
}

void DrawGlow(QPainter& p)
{
    // The corners are about 35.4 from the centre, just past the radius of 34. They keep the last
    // colour, whose alpha is 20.
    QRadialGradient glow(QPointF(25, 25), 34);
    glow.setColorAt(0.0, QColor(255, 206, 100, 250));
    glow.setColorAt(0.6, QColor(255, 196, 96, 190));
    glow.setColorAt(1.0, QColor(255, 186, 90, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(QRectF(0, 0, kTile, kTile));
}

// The index must be from 0 to 7, as it is used without a check. Both looks of a house share the
// same snow seed, so the sparkles stay in place when one picture replaces the other.
void DrawHouse(QPainter& p, int index, bool delivered)
{
    const HouseLook& look = kHouses[index];
    DrawSnow(p, 80 + index);
    if (delivered)
        DrawGlow(p);
    // Houses stand a little larger than their plan, so that the targets read well.
    p.save();
    // Moving the centre to the origin and back makes the scale act around (25, 25): a left edge at
    // 8 ends up near 6 and a right edge at 42 near 44.
    p.translate(25, 25);
    p.scale(1.12, 1.12);
    p.translate(-25, -25);
    const QPainterPath outline = Outline(look.roof);
    // The shadow has to come before the window light, which would otherwise be darkened by it.
    CastShadow(p, outline, QPointF(4, 4), 120);
    if (delivered) {
        // Lit windows throw warm patches on the snow below the eaves.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 206, 96, 220));
        const QRectF box = outline.boundingRect();
        // The patches follow the plan's bounding box. A box from 8 to 42 gets three, at 13, 22 and
        // 31; the next would start at 40, past the limit of 38.
        for (double x = box.left() + 5; x < box.right() - 4; x += 9)
            p.drawRect(QRectF(x, box.bottom() + 1, 5, 3));
        for (double y = box.top() + 6; y < box.bottom() - 4; y += 10)
            p.drawRect(QRectF(box.right() + 1, y, 3, 5));
    }
    DrawRoof(p, look);
    // The wreath and star follow the chimney, so they lie over its smoke where the two meet.
    DrawChimney(p, look.chimney, delivered);
    if (delivered)
        DrawDelivered(p, look);
    p.restore();
}

void WriteHouses(const QString& folder)
{
    for (int i = 0; i < 8; ++i) {
        for (bool delivered : {false, true}) {
            // The plain look has no suffix and the delivered one ends in b, which gives picHouse1
            // and picHouse1b for the first row.
            const QString name = QStringLiteral("picHouse%1%2").arg(i + 1).arg(delivered ? QStringLiteral("b") : QString());
            ArtKit::SaveOpaque(
                ArtKit::Render(kTile, kTile, 1, [i, delivered](QPainter& p) { DrawHouse(p, i, delivered); }),
                Path(folder, name));
        }
    }
}

}  // namespace

// The four groups share no state and write different names, so their order does not matter.
void WriteTiles(const QString& folder)
{
    WriteSnow(folder);
    WriteTrees(folder);
    WriteRoads(folder);
    WriteHouses(folder);
}

}  // namespace TileArt
