/*
 * Draws the interface icons as vector shapes and writes them at each size needed. Every drawing
 * function paints in a fixed logical box, and the two writers at the end pass these functions to
 * ArtKit, which scales, renders and saves them. Larger drawings are built from smaller ones: the
 * bug-report picture and the level-set document both contain the application icon. Because paint
 * order decides what lies on top, the order of calls inside a drawing matters. Scattered details
 * come from ArtKit::Hash with fixed seeds, so they repeat from run to run.
 */
#include "IconArt.h"

#include "ArtKit.h"
#include "Palette.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

using namespace Palette;

namespace IconArt {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Both gradient ends share the box's left edge, so the colour changes with y alone. Beyond the box
// the end colours simply continue.
QLinearGradient Vertical(const QRectF& box, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

QColor Lighter(const QColor& c) { return ArtKit::Mix(c, QColor(250, 248, 240), 0.35); }

// --- Toolbar icons, 32 x 32 -------------------------------------------------------------------

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width)
{
    // The outline is built from u, the unit vector along the arrow, and n, the same vector turned
    // by a right angle, so one path serves every direction. The two points must differ, since the
    // direction is divided by their distance.
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    // The head is as long as it is wide to each side. For width 5 it is 9.5 long and 19 across, so
    // the disk's 16-unit arrow keeps a shaft of 6.5.
    const double head = width * 1.9;
    QPainterPath path;
    path.moveTo(from + n * (width / 2));
    path.lineTo(to - u * head + n * (width / 2));
    path.lineTo(to - u * head + n * head);
    path.lineTo(to);
    path.lineTo(to - u * head - n * head);
    path.lineTo(to - u * head - n * (width / 2));
    path.lineTo(from - n * (width / 2));
    path.closeSubpath();
    p.setPen(QPen(ArtKit::Mix(colour, kInk, 0.5), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Vertical(path.boundingRect(), Lighter(colour), colour));
    p.drawPath(path);
}

void DrawDisk(QPainter& p)
{
    const QRectF body(4, 4, 24, 24);
    p.setPen(QPen(kBlueDark, 1.4));
    p.setBrush(Vertical(body, Lighter(kBlue), kBlue));
    p.drawRoundedRect(body, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 240, 248));
    p.drawRect(QRectF(8, 5, 16, 9));
    p.setBrush(QColor(120, 130, 150));
    p.drawRect(QRectF(19, 6, 3, 7));
    p.setBrush(QColor(210, 218, 232));
    p.drawRoundedRect(QRectF(8, 18, 16, 9), 1.5, 1.5);
    // Painted last so that it lies over the shutter and the label; y grows downwards, so this
    // arrow points down into the disk.
    Arrow(p, QPointF(16, 9), QPointF(16, 25), kGreen, 5);
}

void DrawFolder(QPainter& p)
{
    p.setPen(QPen(QColor(150, 104, 30), 1.2));
    p.setBrush(QColor(222, 170, 70));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(14, 11);
    back.lineTo(28, 11);
    back.lineTo(28, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(236, 240, 248));
    p.drawRect(QRectF(7, 9, 17, 12));
    QPainterPath front;
    front.moveTo(2, 14);
    front.lineTo(30, 14);
    front.lineTo(27, 27);
    front.lineTo(4, 27);
    front.closeSubpath();
    p.setBrush(Vertical(front.boundingRect(), QColor(246, 204, 110), QColor(214, 154, 50)));
    p.drawPath(front);
    // The end point has the smaller y, so this one points up, out of the folder, and covers the
    // front flap.
    Arrow(p, QPointF(16, 24), QPointF(16, 3), kBlue, 5);
}

void DrawRevert(QPainter& p)
{
    const QPointF c(16, 17);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ArtKit::Mix(kGreen, kInk, 0.5), 6.4, Qt::SolidLine, Qt::FlatCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. Starting at
    // 100 and spanning 280 degrees, the arc ends at 20 and leaves a gap at the upper right. This
    // dark stroke is 2.4 wider than the green one painted over it, which leaves a rim of 1.2 on
    // each side.
    p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), 100 * 16, 280 * 16);
    p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), 100 * 16, 280 * 16);
    QPolygonF head;
    // The head sits on the arc's 100-degree end, near (14.3, 7.2), and its tip at (21, 7) points
    // into the gap. Changing the start angle means moving these points as well.
    head << QPointF(14, 1) << QPointF(21, 7) << QPointF(13, 12);
    p.setPen(QPen(ArtKit::Mix(kGreen, kInk, 0.5), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kGreen);
    p.drawPolygon(head);
}

void DrawTrash(QPainter& p)
{
    // This rectangle only sets the span of the gradient; the outline is the tapering path below.
    const QRectF can(8, 9, 16, 20);
    p.setPen(QPen(QColor(70, 76, 92), 1.3));
    p.setBrush(Vertical(can, QColor(196, 202, 214), QColor(130, 138, 152)));
    QPainterPath body;
    body.moveTo(7, 9);
    body.lineTo(25, 9);
    body.lineTo(23, 29);
    body.lineTo(9, 29);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(QColor(90, 96, 112), 1.2));
    for (double x : {12.0, 16.0, 20.0})
        p.drawLine(QPointF(x, 12), QPointF(x, 26));
    p.setPen(QPen(QColor(70, 76, 92), 1.3));
    p.setBrush(QColor(170, 176, 190));
    p.drawRoundedRect(QRectF(5, 5, 22, 4), 1.5, 1.5);
    p.drawRoundedRect(QRectF(13, 2, 6, 3), 1, 1);
    // The red cross comes last so that it stays on top of the bin and its ribs.
    p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 14), QPointF(29, 23));
    p.drawLine(QPointF(29, 14), QPointF(20, 23));
}

// A round, lit badge filling most of a toolbar icon.
void DrawBadge(QPainter& p, const QColor& colour, const QColor& rim)
{
    const QPointF c(16, 16);
    // The gradient's centre is moved up and to the left of the disc's, which makes the badge look
    // lit from that side.
    QRadialGradient g(c - QPointF(4, 4), 16);
    g.setColorAt(0, Lighter(colour));
    g.setColorAt(1, colour);
    p.setPen(QPen(rim, 1.4));
    p.setBrush(g);
    p.drawEllipse(c, 13, 13);
}

void DrawPlus(QPainter& p)
{
    DrawBadge(p, kGreen, kGreenDark);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 248, 250));
    p.drawRoundedRect(QRectF(14, 8, 4, 16), 1.5, 1.5);
    p.drawRoundedRect(QRectF(8, 14, 16, 4), 1.5, 1.5);
}

void DrawSmallPlane(QPainter& p, QPointF c, double s, const QColor& colour)
{
    p.save();
    p.translate(c);
    p.scale(s, s);
    // The pen is scaled along with the shape, so its width is divided by s: at 0.75 it is 1.33
    // wide before scaling and 1 after. Planes of different size thus get equally thick outlines.
    p.setPen(QPen(ArtKit::Mix(colour, kInk, 0.5), 1.0 / s));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(-12, -2, 24, 5), 2, 2);
    p.drawRoundedRect(QRectF(-5, -10, 10, 3.5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(-2.5, -11, 5, 22), 2.5, 2.5);
    p.setBrush(QColor(120, 190, 236));
    p.drawEllipse(QPointF(0, 4), 1.4, 2.2);
    p.restore();
}

void DrawEnemies(QPainter& p)
{
    // The nearer, larger plane is painted second so that it overlaps the smaller one.
    DrawSmallPlane(p, QPointF(11, 12), 0.75, QColor(196, 54, 48));
    DrawSmallPlane(p, QPointF(21, 20), 0.95, QColor(128, 136, 152));
}

void DrawChevron(QPainter& p, bool left)
{
    DrawBadge(p, kBlue, kBlueDark);
    p.setPen(QPen(QColor(246, 248, 250), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF v;
    if (left)
        v << QPointF(19, 9) << QPointF(12, 16) << QPointF(19, 23);
    else
        v << QPointF(13, 9) << QPointF(20, 16) << QPointF(13, 23);
    // A polyline stays open, so only the two strokes meeting at the tip are drawn, without a third
    // side.
    p.drawPolyline(v);
}

void DrawGear(QPainter& p)
{
    const QPointF c(16, 16);
    QPainterPath gear;
    const int teeth = 8;
    // Each tooth takes four points, 11.25 degrees apart: for i of 0 to 3 the radii are 10.5, 14,
    // 14, 10.5. Two equal radii in a row give the flat top of a tooth or the flat ground between
    // two teeth.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2 * kPi * i / (teeth * 4);
        const double r = (i % 4 == 1 || i % 4 == 2) ? 14 : 10.5;
        const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
        i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 4.5, 4.5);
    // The hole is cut out of the path rather than painted over, so the background shows through
    // it.
    gear = gear.subtracted(hole);
    p.setPen(QPen(QColor(64, 70, 86), 1.3));
    p.setBrush(Vertical(gear.boundingRect(), QColor(200, 206, 218), QColor(118, 126, 142)));
    p.drawPath(gear);
    p.setPen(QPen(QColor(90, 96, 112), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7.5, 7.5);
}

void DrawGlobe(QPainter& p)
{
    // The globe sits one unit up and left of the middle to leave room for the round badge at the
    // lower right, which reaches x and y 31.
    const QPointF c(15, 15);
    QRadialGradient g(c - QPointF(4, 4), 16);
    g.setColorAt(0, QColor(120, 180, 240));
    g.setColorAt(1, kBlue);
    p.setPen(QPen(kBlueDark, 1.3));
    p.setBrush(g);
    p.drawEllipse(c, 12, 12);
    p.setPen(QPen(QColor(200, 226, 250), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 5, 12);
    p.drawLine(QPointF(3, 15), QPointF(27, 15));
    // Six units above the centre a circle of radius 12 is about 10.4 wide to each side, so a line
    // from 5 to 25 ends just inside the rim.
    p.drawLine(QPointF(5, 9), QPointF(25, 9));
    p.drawLine(QPointF(5, 21), QPointF(25, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(10, 12), 3.5, 2.5);
    p.drawEllipse(QPointF(19, 19), 3, 3.5);
    // The arrow of an update on its way down.
    const QPointF b(24, 24);
    p.setPen(QPen(kGreenDark, 1.2));
    p.setBrush(QColor(250, 246, 236));
    p.drawEllipse(b, 7, 7);
    Arrow(p, b + QPointF(0, -5), b + QPointF(0, 5), kGreen, 3.4);
}

void DrawBug(QPainter& p, QPointF c, double s)
{
    // The bug is drawn around the origin and spans about -12 to 12 across and -15 to 12 down. At
    // (16, 17) and scale 1 it therefore fits a 32-unit icon, while the bug-report picture uses it
    // smaller.
    p.save();
    p.translate(c);
    p.scale(s, s);
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
        // For i of -1, 0 and 1 the legs start at y -5, 0 and 5 and end at -8, -2 and 4, so each
        // foot lies a little above its joint. They come before the body, which covers what it
        // overlaps.
        p.drawLine(QPointF(-6, i * 5), QPointF(-12, i * 6 - 2));
        p.drawLine(QPointF(6, i * 5), QPointF(12, i * 6 - 2));
    }
    p.drawLine(QPointF(-2, -11), QPointF(-5, -15));
    p.drawLine(QPointF(2, -11), QPointF(5, -15));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(0, -9), 4, 3.5);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(0, 2), 8, 10);
    p.drawLine(QPointF(0, -8), QPointF(0, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (const QPointF& spot : {QPointF(-4, -1), QPointF(4, -1), QPointF(-4, 6), QPointF(4, 6)})
        p.drawEllipse(spot, 1.8, 1.8);
    p.setBrush(QColor(250, 236, 230, 170));
    p.drawEllipse(QPointF(-3.5, -4), 2, 1.3);
    p.restore();
}

// --- Application icon: a present under the night sky of Dravel ------------------------------

void DrawAppIcon(QPainter& p, double size)
{
    p.save();
    // Everything below is laid out in a 100-unit square. Saving and restoring the painter keeps
    // this scale from leaking out, which matters to callers that go on drawing or have set a scale
    // of their own.
    p.scale(size / 100.0, size / 100.0);
    const QPointF c(50, 50);
    QRadialGradient sky(QPointF(40, 34), 60);
    sky.setColorAt(0, kNightHigh);
    sky.setColorAt(1, kNight);
    p.setPen(QPen(kGold, 3));
    p.setBrush(sky);
    p.drawEllipse(c, 46, 46);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 16; ++i) {
        // The second argument of Hash picks a separate number for each star: 0 for the angle, 1
        // for the distance, 2 for the size. None depends on the icon's size, so the sky is the
        // same in all sizes.
        const double a = ArtKit::Hash(i, 0, 91) * 2 * kPi;
        const double r = 12 + ArtKit::Hash(i, 1, 91) * 30;
        const QPointF at = c + QPointF(r * std::cos(a), r * std::sin(a) * 0.8 - 10);
        // Stars this low would fall among the snow and the present, so they are dropped, and fewer
        // than sixteen may be drawn.
        if (at.y() > 52)
            continue;
        p.setBrush(QColor(240, 240, 250, 210));
        const double rr = 0.6 + ArtKit::Hash(i, 2, 91);
        p.drawEllipse(at, rr, rr);
    }
    p.setBrush(QColor(248, 240, 206));
    p.drawEllipse(QPointF(70, 28), 9, 9);
    // A second disc in the sky's colour, shifted up and to the right, covers part of the moon and
    // leaves a crescent.
    p.setBrush(kNightHigh);
    p.drawEllipse(QPointF(74, 25), 8, 8);
    // Snow at the bottom of the circle.
    QPainterPath circle;
    // The radius is the disc's 46 less half of its 3-unit pen, so the snow stops at the inner edge
    // of the gold rim. The hill's top lies at y 112 - 38 = 74.
    circle.addEllipse(c, 44.5, 44.5);
    p.save();
    p.setClipPath(circle);
    p.setBrush(QColor(224, 232, 246));
    p.drawEllipse(QPointF(50, 112), 62, 38);
    // This drops the clip again, so the present is not bound by the circle.
    p.restore();
    // The present.
    const QRectF box(28, 44, 44, 36);
    // The translucent shadow must come before the box that stands on it.
    p.setBrush(QColor(90, 100, 140, 120));
    p.drawEllipse(QRectF(24, 74, 56, 10));
    QLinearGradient red(box.topLeft(), box.bottomRight());
    red.setColorAt(0, QColor(230, 70, 70));
    red.setColorAt(1, kRedDark);
    p.setPen(QPen(kRedDark, 1.5));
    p.setBrush(red);
    p.drawRoundedRect(box, 3, 3);
    p.setBrush(QColor(206, 52, 58));
    p.drawRoundedRect(QRectF(25, 38, 50, 10), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawRect(QRectF(46, 38, 8, 42));
    p.setPen(QPen(kGoldDark, 1.5));
    p.setBrush(kGold);
    QPainterPath leftLoop, rightLoop;
    // Both loops start and end at (50, 38), and their control points mirror each other about x 50.
    // The knot drawn afterwards hides the place where they meet.
    leftLoop.moveTo(50, 38);
    leftLoop.cubicTo(30, 18, 26, 40, 50, 38);
    rightLoop.moveTo(50, 38);
    rightLoop.cubicTo(70, 18, 74, 40, 50, 38);
    p.drawPath(leftLoop);
    p.drawPath(rightLoop);
    p.drawEllipse(QPointF(50, 37), 4, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 246, 252));
    p.drawEllipse(QRectF(27, 35, 16, 5));
    p.drawEllipse(QRectF(58, 35, 15, 5));
    p.restore();
}

void DrawSmile(QPainter& p)
{
    // A snowman's happy face: thanks for the report.
    const QPointF c(64, 64);
    QRadialGradient face(c - QPointF(18, 20), 80);
    face.setColorAt(0, QColor(250, 250, 252));
    face.setColorAt(1, QColor(196, 212, 236));
    p.setPen(QPen(QColor(130, 150, 190), 3));
    p.setBrush(face);
    p.drawEllipse(c, 58, 58);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(44, 50), 7, 8);
    p.drawEllipse(QPointF(84, 50), 7, 8);
    for (int i = 0; i < 7; ++i) {
        // The angle runs from 36 to 144 degrees in seven steps. The first dot lands near (36.5,
        // 85.3) and the middle one at (64, 96); as y grows downwards, the middle is the lowest and
        // the mouth smiles.
        const double a = kPi * (0.2 + 0.6 * i / 6.0);
        p.drawEllipse(QPointF(64 - 34 * std::cos(a), 70 + 26 * std::sin(a)), 4, 4);
    }
    QPolygonF carrot;
    carrot << QPointF(62, 60) << QPointF(90, 70) << QPointF(62, 70);
    p.setBrush(QColor(236, 128, 44));
    p.drawPolygon(carrot);
    p.setBrush(QColor(250, 160, 170, 120));
    p.drawEllipse(QPointF(34, 72), 8, 5);
    p.drawEllipse(QPointF(94, 72), 8, 5);
    // Hat brim over the top.
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(30, 4, 68, 16), 7, 7);
    p.setBrush(kGold);
    p.drawRect(QRectF(30, 12, 68, 4));
}

void DrawReportABug(QPainter& p)
{
    // The icon fills the 64-unit box, and the pale disc over its lower right corner reaches 61.75
    // with its outline, just inside the edge. The disc gives the dark bug a light ground.
    DrawAppIcon(p, 64);
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(QColor(246, 246, 240));
    p.drawEllipse(QPointF(46, 46), 15, 15);
    DrawBug(p, QPointF(46, 47), 0.78);
}

// --- Small decorations ----------------------------------------------------------------------

void DrawMarker(QPainter& p, int kind)
{
    // The middle of the 11-unit box. Radius 5 plus half the 0.8 pen makes 5.4, so the outline is
    // not cut off at the edge.
    const QPointF c(5.5, 5.5);
    if (kind == 0) {  // the step on show
        p.setPen(QPen(kBlueDark, 0.8));
        p.setBrush(Vertical(QRectF(0, 0, 11, 11), QColor(110, 160, 236), kBlue));
        p.drawEllipse(c, 5, 5);
        QPolygonF tri;
        tri << QPointF(4.2, 3) << QPointF(8, 5.5) << QPointF(4.2, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(246, 248, 250));
        p.drawPolygon(tri);
    } else if (kind == 1) {  // a step already passed
        p.setPen(QPen(kGreenDark, 0.8));
        p.setBrush(Vertical(QRectF(0, 0, 11, 11), QColor(96, 190, 120), kGreen));
        p.drawEllipse(c, 5, 5);
        p.setPen(QPen(QColor(246, 248, 250), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPolygonF tick;
        tick << QPointF(3.2, 5.6) << QPointF(4.9, 7.4) << QPointF(8, 3.8);
        p.drawPolyline(tick);
    } else {  // a step still ahead
        p.setPen(QPen(QColor(150, 156, 168), 1.1));
        p.setBrush(QColor(232, 234, 240));
        p.drawEllipse(c, 4.6, 4.6);
    }
}

void DrawPopupArrows(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 64, 74));
    QPolygonF up, down;
    // The two triangles mirror each other about y 5, the middle of the 10-unit height, with a gap
    // from 4 to 6.
    up << QPointF(0.5, 4) << QPointF(3.5, 0.5) << QPointF(6.5, 4);
    down << QPointF(0.5, 6) << QPointF(3.5, 9.5) << QPointF(6.5, 6);
    p.drawPolygon(up);
    p.drawPolygon(down);
}

void DrawResizer(QPainter& p)
{
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QPointF at(1.5 + col * 3, 1.5 + row * 3);
            p.setBrush(QColor(246, 248, 250));
            // The light dot goes down first, half a unit lower right, so that the dark one leaves
            // only a thin bright edge of it, like a dent in the surface.
            p.drawEllipse(at + QPointF(0.5, 0.5), 0.9, 0.9);
            p.setBrush(QColor(120, 126, 138));
            p.drawEllipse(at, 0.9, 0.9);
        }
    }
}

void DrawGlyphLine(QPainter& p, bool plus)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(76, 78, 86));
    // The bar is centred in the 8-unit box. Plus and minus share it, so swapping one glyph for the
    // other does not shift it.
    p.drawRect(QRectF(0, 3, 8, 2));
    if (plus)
        p.drawRect(QRectF(3, 0, 2, 8));
}

// A level-set file: a sheet with a folded corner, a small grid of the town on it and the
// application icon in its lower part.
void DrawLevelSetDocument(QPainter& p, double size)
{
    p.save();
    p.scale(size / 100.0, size / 100.0);
    QPainterPath sheet;
    sheet.moveTo(16, 4);
    sheet.lineTo(64, 4);
    sheet.lineTo(84, 24);
    sheet.lineTo(84, 96);
    sheet.lineTo(16, 96);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(120, 128, 150), 2));
    p.setBrush(Vertical(QRectF(16, 4, 68, 92), QColor(250, 250, 252), QColor(226, 230, 240)));
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(64, 4);
    fold.lineTo(64, 24);
    fold.lineTo(84, 24);
    fold.closeSubpath();
    p.setBrush(QColor(206, 212, 226));
    p.drawPath(fold);
    // Cells of a level: snow, trees and houses in rows.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            // The hash lies in [0, 1), so about 30 percent of the cells turn green, 25 percent red
            // and the rest pale. The fixed seed gives every size the same pattern.
            const double h = ArtKit::Hash(column, row, 17);
            const QColor cell = h < 0.3 ? QColor(60, 130, 80) : h < 0.55 ? QColor(196, 70, 60) : QColor(200, 210, 228);
            p.setBrush(cell);
            // The last column ends at 24 + 27 + 7.5 = 58.5, which keeps the grid clear of the fold
            // starting at x 64.
            p.drawRect(QRectF(24 + column * 9, 12 + row * 9, 7.5, 7.5));
        }
    // The scales multiply, so the icon covers 34 to 80 across and 44 to 90 down in the sheet's own
    // units, inside its outline.
    p.translate(34, 44);
    DrawAppIcon(p, 46);
    p.restore();
}

}  // namespace

void WriteDesktopIcons(const QString& iconsFolder)
{
    // The sizes desktops ask for in the hicolor theme.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // arg replaces both places of %1, so 48 gives "/hicolor/48x48".
        const QString folder = iconsFolder + QStringLiteral("/hicolor/%1x%1").arg(size);
        QDir().mkpath(folder + QStringLiteral("/apps"));
        QDir().mkpath(folder + QStringLiteral("/mimetypes"));
        // Each size is drawn anew at scale 1 instead of being shrunk from a larger picture. The
        // size goes both to the canvas and to the drawing, and the two must agree for the icon to
        // fill it.
        ArtKit::SaveWithAlpha(ArtKit::Render(size, size, 1, [size](QPainter& p) { DrawAppIcon(p, size); }),
                              folder + QStringLiteral("/apps/tolvane.png"));
        // Icon themes name a file type's icon after its MIME type with the slash turned into a
        // dash, so this name has to follow the type.
        ArtKit::SaveWithAlpha(ArtKit::Render(size, size, 1, [size](QPainter& p) { DrawLevelSetDocument(p, size); }),
                              folder + QStringLiteral("/mimetypes/application-x-tolvane-levels.png"));
    }
}

void WriteIcons(const QString& folder)
{
    const QString png = QStringLiteral("png");
    const QString tiff = QStringLiteral("tiff");
    // Plain functions and lambdas both fit the Drawing type; the lambdas supply the extra
    // arguments some drawings take. These entries are all drawn for a 32-unit box.
    const struct {
        const char* name;
        ArtKit::Drawing draw;
    } toolbar[] = {
        {"picToolbarSaveToDisk", DrawDisk},
        {"picToolbarOpen", DrawFolder},
        {"picToolbarRevert", DrawRevert},
        {"picToolbarDelete", DrawTrash},
        {"picToolbarAddButton", DrawPlus},
        {"picToolbarEnemies", DrawEnemies},
        {"picToolbarPreviousLevel", [](QPainter& p) { DrawChevron(p, true); }},
        {"picToolbarNextLevel", [](QPainter& p) { DrawChevron(p, false); }},
        {"picToolbarGeneral", DrawGear},
        {"picToolbarSoftwareUpdate", DrawGlobe},
        {"picToolbarDebug", [](QPainter& p) { DrawBug(p, QPointF(16, 17), 1.0); }},
    };
    for (const auto& icon : toolbar)
        ArtKit::SavePair(folder, QString::fromLatin1(icon.name), png, png, 32, 32, icon.draw);

    ArtKit::SavePair(folder, QStringLiteral("picGlyphAdd"), png, png, 8, 8, [](QPainter& p) { DrawGlyphLine(p, true); });
    ArtKit::SavePair(folder, QStringLiteral("picGlyphRemove"), png, png, 8, 8,
                     [](QPainter& p) { DrawGlyphLine(p, false); });
    // The suffix alone selects the file format here, so changing one changes what is written. Qt
    // writes TIFF through a plugin; without it the save fails and ArtKit ends the run.
    ArtKit::SavePair(folder, QStringLiteral("picSetupActive"), png, tiff, 11, 11, [](QPainter& p) { DrawMarker(p, 0); });
    ArtKit::SavePair(folder, QStringLiteral("picSetupFinished"), png, tiff, 11, 11,
                     [](QPainter& p) { DrawMarker(p, 1); });
    ArtKit::SavePair(folder, QStringLiteral("picSetupFinishedNot"), tiff, tiff, 11, 11,
                     [](QPainter& p) { DrawMarker(p, 2); });
    ArtKit::SavePair(folder, QStringLiteral("picAppIcon"), png, png, 64, 64, [](QPainter& p) { DrawAppIcon(p, 64); });
    // The number passed to DrawAppIcon must match the pair's logical size. The twin's doubling
    // comes from Render, which makes that file 768 pixels wide.
    ArtKit::SavePair(folder, QStringLiteral("picAppIcon_384x384"), png, png, 384, 384,
                     [](QPainter& p) { DrawAppIcon(p, 384); });
    ArtKit::SavePair(folder, QStringLiteral("picReportABug"), png, png, 64, 64, DrawReportABug);
    ArtKit::SavePair(folder, QStringLiteral("picSmile128"), png, png, 128, 128, DrawSmile);
    // Drawings without a size parameter fit only the box named here, so a new width or height also
    // needs new coordinates in the drawing.
    ArtKit::SavePair(folder, QStringLiteral("picPopupArrows"), png, png, 7, 10, DrawPopupArrows);
    ArtKit::SavePair(folder, QStringLiteral("picBorderlessResizer"), png, png, 10, 10, DrawResizer);
}

}  // namespace IconArt
