/*
 * Paints the moving pictures of the game with QPainter and saves them as PNG files in one folder.
 * WriteSprites is the entry point: it runs the plane and present writers, then handles the sleigh
 * and the rings itself. A picture goes from a drawing function, through ArtKit::Render, to
 * ArtKit::SaveSprite with a name built by Path. The drawing functions use fixed pixel coordinates
 * and paint from back to front, so the order of their calls decides what covers what. They set
 * their own pens and brushes and leave the last ones in place.
 */
#include "SpriteArt.h"

#include "ArtKit.h"
#include "Palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

using namespace Palette;

namespace SpriteArt {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The slash is added whatever the folder ends with, so pass the folder without one and the name
// without its extension: "art" and "picSanta" give "art/picSanta.png".
QString Path(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

// --- Planes: seen from above, nose down, flying towards the sleigh --------------------------

constexpr int kPlaneW = 44;
// The shapes in DrawPlane are written for this 44 by 40 canvas, with the nose at the high y
// values. Mirror takes its axis, x = 22, from the width, but the literal coordinates do not follow
// a change here.
constexpr int kPlaneH = 40;

// The kind picks the silhouette and the extras such as propellers or roundels. A value outside 0
// to 4 gets the delta's shape without its roundels, because the switch falls to default while the
// roundels test for exactly 4.
struct PlaneLook {
    QColor body;
    QColor trim;
    int kind;  // 0 propeller, 1 twin engine, 2 jet, 3 biplane, 4 delta
};

// Adding a polygon leaves its last edge open, so the path is closed by hand; otherwise the pen
// would leave that side without a line.
QPainterPath Outline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// Completes a shape from its left half. The half must reach x = 22, the middle of the canvas, or
// the two sides will not join.
QPainterPath Mirror(const QPainterPath& half)
{
    // The scale acts on a point before the translation does, so x becomes 44 - x: a wing tip at 2
    // lands at 42 and the axis at 22 stays put.
    QTransform flip;
    flip.translate(kPlaneW, 0);
    flip.scale(-1, 1);
    // Uniting the halves removes the edge they share on the axis, so the outline pen draws no seam
    // down the middle.
    return half.united(flip.map(half)).simplified();
}

// The wide see-through ellipse stands for the spinning blades, with the solid hub painted over it.
// No pen is active on return.
void DrawPropeller(QPainter& p, QPointF hub)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 64, 76, 150));
    p.drawEllipse(hub, 9, 2.2);
    p.setBrush(kInk);
    p.drawEllipse(hub, 2, 2);
}

// The switch only builds paths; the painting below it is common to all kinds. Wings and tail come
// first, then the markings, and the fuselage after them so that it hides the wing roots and the
// middle of the highlight.
void DrawPlane(QPainter& p, const PlaneLook& look)
{
    const QColor body = look.body;
    const QColor dark = ArtKit::Mix(body, kInk, 0.45);
    const QColor light = ArtKit::Mix(body, QColor(250, 246, 236), 0.35);
    QPainterPath wings, tail, fuselage;
    switch (look.kind) {
    case 0:
        wings.addRoundedRect(QRectF(2, 16, 40, 9), 4, 4);
        tail.addRoundedRect(QRectF(13, 2, 18, 6), 3, 3);
        fuselage.addRoundedRect(QRectF(18, 0, 8, 36), 4, 4);
        break;
    case 1: {
        wings.addRoundedRect(QRectF(1, 15, 42, 8), 3, 3);
        wings.addRoundedRect(QRectF(7, 11, 7, 18), 3, 3);
        wings.addRoundedRect(QRectF(30, 11, 7, 18), 3, 3);
        tail.addRoundedRect(QRectF(12, 1, 20, 6), 3, 3);
        fuselage.addRoundedRect(QRectF(18, 0, 8, 38), 4, 4);
        break;
    }
    case 2: {
        wings = Mirror(Outline({{22, 10}, {2, 24}, {2, 28}, {22, 24}}));
        tail = Mirror(Outline({{22, 1}, {12, 6}, {12, 9}, {22, 8}}));
        QPainterPath nose;
        nose.moveTo(18, 0);
        nose.lineTo(26, 0);
        nose.lineTo(26, 30);
        // The control point at y 40 pulls the curve down to y 35 at most, halfway between it and
        // the ends at 30, so the rounded nose stays inside the picture.
        nose.quadTo(22, 40, 18, 30);
        nose.closeSubpath();
        fuselage = nose;
        break;
    }
    case 3:
        wings.addRoundedRect(QRectF(1, 13, 42, 7), 3, 3);
        wings.addRoundedRect(QRectF(4, 22, 36, 6), 3, 3);
        tail.addRoundedRect(QRectF(14, 1, 16, 6), 3, 3);
        fuselage.addRoundedRect(QRectF(18, 0, 8, 35), 4, 4);
        break;
    default: {
        // The long edge from (22, 38) to (22, 2) lies on the mirror axis and vanishes in the
        // union. What is left is a triangle-like wing with its tips at x 1 and 43.
        wings = Mirror(Outline({{22, 38}, {22, 2}, {1, 8}, {4, 12}}));
        fuselage.addRoundedRect(QRectF(19, 2, 6, 34), 3, 3);
        break;
    }
    }
    p.setPen(QPen(dark, 1.2));
    p.setBrush(body);
    p.drawPath(wings);
    // The delta sets no tail, so its path is still empty here.
    if (!tail.isEmpty())
        p.drawPath(tail);
    // Markings: a stripe across each wing and roundels that tell the planes apart.
    p.setPen(Qt::NoPen);
    p.setBrush(look.trim);
    // The stripes are placed from the bounds of the wings, so they sit at the tips of any kind:
    // the jet's wings span 2 to 42, which puts them at 2 to 7 and 37 to 42.
    const QRectF wingBox = wings.boundingRect();
    p.save();
    // The clip trims the plain rectangles to the wing's shape. Without it a swept wing would get
    // square blocks at its tips, and without the restore the fuselage would be cut to the wings as
    // well.
    p.setClipPath(wings);
    p.drawRect(QRectF(wingBox.left(), wingBox.top(), 5, wingBox.height()));
    p.drawRect(QRectF(wingBox.right() - 5, wingBox.top(), 5, wingBox.height()));
    p.restore();
    p.setBrush(light);
    p.save();
    p.setClipPath(wings);
    p.drawRect(QRectF(wingBox.left(), wingBox.top(), wingBox.width(), 2));
    p.restore();
    QLinearGradient shine(QPointF(18, 0), QPointF(26, 0));
    shine.setColorAt(0, light);
    shine.setColorAt(1, dark);
    p.setPen(QPen(dark, 1.1));
    p.setBrush(shine);
    p.drawPath(fuselage);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 190, 236));
    // The jet's glass sits two pixels further back than the others', and its glint below moves
    // with it.
    p.drawEllipse(QPointF(22, look.kind == 2 ? 22 : 24), 2.4, 4);  // the cockpit glass
    p.setBrush(QColor(210, 236, 250));
    p.drawEllipse(QPointF(21.3, look.kind == 2 ? 21 : 23), 0.9, 1.6);
    if (look.kind == 0 || look.kind == 3)
        DrawPropeller(p, QPointF(22, 37));
    if (look.kind == 1) {
        // The hubs line up with the engine pods, which are 7 wide and start at 7 and 30, so their
        // middles are 10.5 and 33.5.
        DrawPropeller(p, QPointF(10.5, 30));
        DrawPropeller(p, QPointF(33.5, 30));
    }
    if (look.kind == 4) {
        p.setBrush(look.trim);
        p.drawEllipse(QPointF(12, 10), 2.5, 2.5);
        p.drawEllipse(QPointF(32, 10), 2.5, 2.5);
    }
}

void WritePlanes(const QString& folder)
{
    // The position in this table, not the kind, gives the file number: the first row becomes
    // picPlane1. Moving a row therefore renames pictures.
    const PlaneLook looks[] = {
        {QColor(196, 54, 48), QColor(236, 190, 72), 0},
        {QColor(70, 108, 72), QColor(214, 200, 120), 1},
        {QColor(128, 136, 152), QColor(200, 56, 56), 2},
        {QColor(226, 178, 52), QColor(60, 92, 156), 3},
        {QColor(70, 58, 96), QColor(236, 120, 60), 4},
    };
    int n = 1;
    for (const PlaneLook& look : looks) {
        ArtKit::SaveSprite(ArtKit::Render(kPlaneW, kPlaneH, 1, [look](QPainter& p) { DrawPlane(p, look); }),
                           Path(folder, QStringLiteral("picPlane%1").arg(n++)));
    }
}

// --- Presents: a box that shrinks as it falls away from the sleigh ---------------------------

constexpr int kPresent = 24;

// Everything is derived from the size around the middle of the canvas. At size 20 the box runs
// from 2 to 22 and the ribbon is 3.3 wide.
void DrawPresent(QPainter& p, double size, bool landed)
{
    const QPointF c(kPresent / 2.0, kPresent / 2.0);
    const QRectF box(c.x() - size / 2, c.y() - size / 2, size, size);
    if (landed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 168, 200));
        // The shadow reaches past the box on all sides but furthest to the right and below. It has
        // to be painted before the box, which covers its middle.
        p.drawEllipse(box.adjusted(-2, -1, 3, 3));
    }
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, ArtKit::Mix(kRed, QColor(250, 240, 236), 0.25));
    g.setColorAt(1, kRedDark);
    // The lower limits keep thin lines visible on small boxes: size 20 gives a pen of 1.25, while
    // size 10 would give 0.63 and is held at 0.8.
    p.setPen(QPen(kRedDark, std::max(0.8, size / 16)));
    p.setBrush(g);
    p.drawRoundedRect(box, size / 10, size / 10);
    const double band = std::max(1.5, size / 6);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawRect(QRectF(c.x() - band / 2, box.top(), band, size));
    p.drawRect(QRectF(box.left(), c.y() - band / 2, size, band));
    // The bow: two loops and a knot.
    const double loop = size / 4.2;
    p.setPen(QPen(kGoldDark, std::max(0.6, size / 24)));
    // The loops nearly meet at the centre and are filled with the ribbon's gold, which is still
    // the active brush. The knot comes last to cover the place where they join.
    p.drawEllipse(QPointF(c.x() - loop * 0.8, c.y() - loop * 0.55), loop * 0.75, loop * 0.5);
    p.drawEllipse(QPointF(c.x() + loop * 0.8, c.y() - loop * 0.55), loop * 0.75, loop * 0.5);
    p.setBrush(ArtKit::Mix(kGold, QColor(250, 246, 236), 0.35));
    p.drawEllipse(c, band * 0.7, band * 0.7);
}

void WritePresents(const QString& folder)
{
    // The list runs from nearest to furthest, and the loop count and the landed index 4 depend on
    // its five entries. Only the last stage gets a shadow.
    const double sizes[] = {20, 17, 14, 12, 10};
    for (int i = 0; i < 5; ++i) {
        const double size = sizes[i];
        const bool landed = i == 4;
        // The canvas stays 24 by 24 at every stage, so the box shrinks around one fixed centre.
        ArtKit::SaveSprite(
            ArtKit::Render(kPresent, kPresent, 1, [size, landed](QPainter& p) { DrawPresent(p, size, landed); }),
            Path(folder, QStringLiteral("picPresent%1").arg(i + 1)));
    }
}

// --- The sleigh, seen from above, flying up the map ------------------------------------------

constexpr int kSleighW = 40;
constexpr int kSleighH = 52;

// Every colour of the sleigh and the reindeer passes through here, so the normal and the faded
// picture have the same shapes and differ in colour alone. A new part needs the same treatment.
QColor Faded(const QColor& c, bool faded) { return faded ? ArtKit::Mix(c, QColor(236, 242, 252), 0.62) : c; }

// The given point is the middle of the body's top edge: the body hangs 14 below it, while head and
// antlers rise above.
void DrawReindeer(QPainter& p, QPointF at, bool rudolph, bool faded)
{
    const QColor fur = Faded(QColor(138, 92, 58), faded);
    const QColor furDark = Faded(QColor(92, 58, 36), faded);
    p.setPen(QPen(furDark, 0.9));
    p.setBrush(fur);
    p.drawEllipse(QRectF(at.x() - 4, at.y(), 8, 14));        // body
    p.drawEllipse(QRectF(at.x() - 2.6, at.y() - 5, 5.2, 6));  // head
    p.setPen(QPen(Faded(QColor(196, 160, 110), faded), 1.1, Qt::SolidLine, Qt::RoundCap));
    // Antlers.
    p.drawLine(at + QPointF(-1.5, -4), at + QPointF(-5, -8));
    p.drawLine(at + QPointF(-4, -7), at + QPointF(-4, -10));
    p.drawLine(at + QPointF(1.5, -4), at + QPointF(5, -8));
    p.drawLine(at + QPointF(4, -7), at + QPointF(4, -10));
    p.setPen(Qt::NoPen);
    p.setBrush(Faded(rudolph ? QColor(236, 40, 40) : QColor(60, 40, 30), faded));
    p.drawEllipse(at + QPointF(0, -5), 1.4, 1.4);
}

// Painted from the bottom up: harness, reindeer, runners, sleigh, sack and then Santa. The harness
// comes first so that its ends disappear under the animals and the sleigh.
void DrawSleigh(QPainter& p, bool faded)
{
    // Harness from the reindeer to the sleigh.
    p.setPen(QPen(Faded(kGold, faded), 1.0));
    p.drawLine(QPointF(11, 20), QPointF(15, 30));
    p.drawLine(QPointF(29, 20), QPointF(25, 30));
    DrawReindeer(p, QPointF(11, 8), true, faded);
    DrawReindeer(p, QPointF(29, 8), false, faded);
    // Runners.
    p.setPen(QPen(Faded(kGoldDark, faded), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 31), QPointF(10, 51));
    p.drawLine(QPointF(30, 31), QPointF(30, 51));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so this is the
    // upper half of the ellipse. Its middle is at y 31, where the runners start.
    p.drawArc(QRectF(8, 27, 5, 8), 0, 180 * 16);
    p.drawArc(QRectF(27, 27, 5, 8), 0, 180 * 16);
    // The sleigh body.
    QLinearGradient g(QPointF(11, 0), QPointF(29, 0));
    g.setColorAt(0, Faded(ArtKit::Mix(kRed, QColor(250, 236, 230), 0.2), faded));
    g.setColorAt(1, Faded(kRedDark, faded));
    p.setPen(QPen(Faded(kGold, faded), 1.3));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(11, 29, 18, 22), 5, 5);
    // The sack of presents behind Santa.
    p.setPen(QPen(Faded(QColor(110, 80, 50), faded), 0.9));
    p.setBrush(Faded(QColor(168, 128, 82), faded));
    p.drawEllipse(QRectF(13.5, 41, 13, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(Faded(kGreen, faded));
    p.drawRect(QRectF(15.5, 42.5, 3, 3));
    p.setBrush(Faded(kBlue, faded));
    p.drawRect(QRectF(21, 43, 3, 3));
    // Santa: arms forward on the reins, shoulders, and the hat with its fur and bobble.
    p.setPen(QPen(Faded(QColor(60, 40, 30), faded), 0.8));
    p.drawLine(QPointF(14, 31), QPointF(11, 21));
    p.drawLine(QPointF(26, 31), QPointF(29, 21));
    p.setPen(QPen(Faded(QColor(196, 40, 44), faded), 3.2, Qt::SolidLine, Qt::RoundCap));
    // The thick round-capped pen turns each line into a sleeve. The gloves then cover the front
    // ends and the shoulders the back ends.
    p.drawLine(QPointF(15, 37), QPointF(14, 31));
    p.drawLine(QPointF(25, 37), QPointF(26, 31));
    p.setPen(Qt::NoPen);
    p.setBrush(Faded(QColor(40, 34, 40), faded));
    p.drawEllipse(QPointF(14, 30.5), 1.7, 1.7);
    p.drawEllipse(QPointF(26, 30.5), 1.7, 1.7);
    p.setPen(QPen(Faded(kRedDark, faded), 0.9));
    p.setBrush(Faded(QColor(214, 50, 50), faded));
    p.drawEllipse(QRectF(13.5, 33, 13, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(Faded(QColor(40, 34, 40), faded));
    p.drawRect(QRectF(14, 39.5, 12, 1.6));  // the belt
    p.setBrush(Faded(QColor(244, 240, 232), faded));
    p.drawEllipse(QPointF(20, 36), 5.2, 5.2);  // fur rim of the hat
    p.setBrush(Faded(QColor(200, 36, 44), faded));
    // The smaller red circle leaves 1.4 pixels of the pale one showing as the rim.
    p.drawEllipse(QPointF(20, 36), 3.8, 3.8);
    p.setBrush(Faded(QColor(244, 240, 232), faded));
    p.drawEllipse(QPointF(21.5, 38.5), 1.6, 1.6);  // the bobble, fallen back
}

// --- Drop-zone rings ----------------------------------------------------------------------------

constexpr int kRing = 64;
// Every stroke stays this far inside the picture. The game puts the ring's picture a few pixels
// past the bottom of the view at the start of a level, and the picture's outermost pixels are
// the first to go when it is drawn at a fractional place; a margin keeps the whole ring on show.
constexpr double kRingMargin = 6;
// With a 64 pixel picture this is 32 - 6 = 26. Both rings derive their radius from it, so a wider
// pen needs a smaller radius to stay within it.
constexpr double kRingReach = kRing / 2.0 - kRingMargin;  // the outermost stroke's edge, from the centre

void DrawTargetRing(QPainter& p)
{
    const QPointF c(kRing / 2.0, kRing / 2.0);
    const QColor red(214, 40, 40);
    const QColor dark(70, 16, 16);
    // The radius is 22 and the dark pen is 4 wide, so the band covers 20 to 24. The red pen of 2
    // leaves a dark edge of 1 on either side.
    const double radius = kRingReach - 4;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dark, 4));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(red, 2));
    p.drawEllipse(c, radius, radius);
    // Ticks at the four sides and a small cross at the centre, where a present lands.
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 2 * i;
        const QPointF dir(std::cos(a), std::sin(a));
        p.setPen(QPen(dark, 4, Qt::SolidLine, Qt::FlatCap));
        // Flat caps end the tick exactly at 26; round or square ones would push it 2 further, into
        // the margin.
        p.drawLine(c + dir * (radius - 5), c + dir * kRingReach);
        p.setPen(QPen(red, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + dir * (radius - 5), c + dir * kRingReach);
        p.drawLine(c + dir * 2.5, c + dir * 6);
    }
}

void DrawClassicRing(QPainter& p)
{
    const QPointF c(kRing / 2.0, kRing / 2.0);
    // The radius is 23.5, so the pen of 5 covers 21 to 26 and just touches the limit. The gold
    // band inside it covers 22 to 25, the same span as the twelve ticks.
    const double radius = kRingReach - 2.5;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 80, 20), 5));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(kGold, 3));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(120, 80, 20), 1));
    for (int i = 0; i < 12; ++i) {
        const QPointF dir(std::cos(2 * kPi * i / 12), std::sin(2 * kPi * i / 12));
        p.drawLine(c + dir * (radius - 1.5), c + dir * (radius + 1.5));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(c, 2, 2);
}

}  // namespace

// The folder is handed on as it is, and no result is returned. The sleigh needs small lambdas to
// fix its faded flag, while the ring functions already have the form that Render takes.
void WriteSprites(const QString& folder)
{
    WritePlanes(folder);
    WritePresents(folder);
    ArtKit::SaveSprite(ArtKit::Render(kSleighW, kSleighH, 1, [](QPainter& p) { DrawSleigh(p, false); }),
                       Path(folder, QStringLiteral("picSanta")));
    ArtKit::SaveSprite(ArtKit::Render(kSleighW, kSleighH, 1, [](QPainter& p) { DrawSleigh(p, true); }),
                       Path(folder, QStringLiteral("picSanta2")));
    ArtKit::SaveSprite(ArtKit::Render(kRing, kRing, 1, DrawTargetRing), Path(folder, QStringLiteral("picSantaRing")));
    ArtKit::SaveSprite(ArtKit::Render(kRing, kRing, 1, DrawClassicRing),
                       Path(folder, QStringLiteral("picSantaRing-old")));
}

}  // namespace SpriteArt
