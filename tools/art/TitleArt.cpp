/*
 * Paints the title picture, three menu buttons and the high-score backdrop from shapes, gradients
 * and font outlines, and passes each to ArtKit::SavePair with its name and size. WriteTitle is the
 * way in; the painting functions sit in an unnamed namespace and take the painter they are given.
 * Each scene is built back to front, so the order of calls decides what hides what. The helpers
 * leave their pen and brush set on the shared painter, and some later steps rely on the pen still
 * being off. Positions are plain pixel numbers tied to the sizes in WriteTitle, so a new size
 * means changing both.
 */
#include "TitleArt.h"

#include "ArtKit.h"
#include "Palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

using namespace Palette;

namespace TitleArt {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The two sine terms keep the factor between 0.1 and 1, so the crest stays between base - height
// and base - 0.1 * height: with base 450 and height 90 it runs from y 360 to 441. `waves` counts
// half periods of the main sine across the width, and `phase` slides the crest sideways so that
// the hills differ.
QPainterPath Hill(double width, double base, double height, double phase, double waves)
{
    QPainterPath path;
    // The outline starts and ends 10 pixels outside the picture and goes down to y 700, below the
    // 600-pixel title, so that no side or bottom edge of the shape shows.
    path.moveTo(-10, 700);
    for (double x = -10; x <= width + 10; x += 5) {
        const double y = base - height * (0.55 + 0.3 * std::sin(x / width * waves * kPi + phase) +
                                          0.15 * std::sin(x / width * waves * 2.7 * kPi + phase * 2));
        path.lineTo(x, y);
    }
    path.lineTo(width + 10, 700);
    path.closeSubpath();
    return path;
}

// `height` limits how far down the stars reach, but the spread across is fixed at 800. On the
// 500-pixel high-score picture the stars with a larger x fall outside, so fewer than `count` are
// seen there.
void DrawStars(QPainter& p, int count, double height, int seed)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The second argument of Hash differs for x, y, radius and alpha, so the four values of
        // one star do not come from the same input.
        const double x = ArtKit::Hash(i, 1, seed) * 800;
        const double y = ArtKit::Hash(i, 2, seed) * height;
        const double r = 0.5 + ArtKit::Hash(i, 3, seed) * 1.1;
        const int a = 120 + static_cast<int>(ArtKit::Hash(i, 4, seed) * 120);
        p.setBrush(QColor(240, 240, 250, a));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

// Each curve uses the centre as its control point, which pulls the sides inward and leaves four
// thin points at distance r.
void DrawTwinkle(QPainter& p, QPointF c, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 226, 230));
    QPainterPath star;
    star.moveTo(c + QPointF(0, -r));
    star.quadTo(c, c + QPointF(r, 0));
    star.quadTo(c, c + QPointF(0, r));
    star.quadTo(c, c + QPointF(-r, 0));
    star.quadTo(c, c + QPointF(0, -r));
    p.drawPath(star);
}

void DrawMoon(QPainter& p, QPointF c)
{
    // The glow gradient and its ellipse share the radius 120, so the alpha reaches 0 exactly at
    // the rim and no edge shows against the sky.
    QRadialGradient glow(c, 120);
    glow.setColorAt(0, QColor(250, 236, 190, 120));
    glow.setColorAt(1, QColor(250, 236, 190, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 120, 120);
    // The bright spot lies 14 pixels up and left of the centre, which shades the disc towards the
    // lower right and makes it look round.
    QRadialGradient face(c - QPointF(14, 14), 70);
    face.setColorAt(0, QColor(250, 246, 226));
    face.setColorAt(1, QColor(230, 214, 170));
    p.setBrush(face);
    p.drawEllipse(c, 56, 56);
    p.setBrush(QColor(214, 196, 150, 120));
    p.drawEllipse(c + QPointF(-18, 10), 10, 9);
    p.drawEllipse(c + QPointF(16, -16), 7, 6);
    p.drawEllipse(c + QPointF(20, 20), 5, 5);
}

// Each band is one closed shape: the first loop draws its lower wave from left to right, the
// second comes back along the upper wave about 70 pixels higher.
void DrawAurora(QPainter& p)
{
    for (int band = 0; band < 3; ++band) {
        QPainterPath path;
        const double base = 150 + band * 28;
        path.moveTo(-10, base);
        for (double x = -10; x <= 810; x += 10)
            path.lineTo(x, base + 26 * std::sin(x / 130.0 + band * 1.3) + 10 * std::sin(x / 47.0 + band));
        for (double x = 810; x >= -10; x -= 10)
            path.lineTo(x, base - 70 + 20 * std::sin(x / 150.0 + band * 0.7));
        path.closeSubpath();
        // The light is strongest at 0.7 of the gradient, which is the height `base` itself: for
        // band 0 the gradient runs from y 80 to 180 and peaks at 150. Peak alpha falls from 34 to
        // 27 to 20, so the lower bands are fainter.
        QLinearGradient g(QPointF(0, base - 70), QPointF(0, base + 30));
        g.setColorAt(0, QColor(80, 220, 170, 0));
        g.setColorAt(0.7, QColor(90, 230, 180, 34 - band * 7));
        g.setColorAt(1, QColor(90, 230, 180, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
    }
}

// A flying sleigh and its team, as a silhouette across the moon.
void DrawSleighSilhouette(QPainter& p, QPointF at, double scale)
{
    // Translation, scale and rotation stay in force until restore, so everything below is in
    // sleigh coordinates. The turn of -8 degrees lifts the right end, where the team is, so the
    // sleigh appears to climb.
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    p.rotate(-8);
    const QColor ink(24, 28, 56);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(ink);
    for (int i = 0; i < 4; ++i) {
        const double x = 40 + i * 24;
        // Every second animal sits 3 units lower, which breaks up the row as if they were
        // galloping.
        const double bob = (i % 2) * 3;
        p.drawEllipse(QRectF(x, 2 + bob, 16, 7));
        p.drawLine(QPointF(x + 15, 4 + bob), QPointF(x + 19, -2 + bob));
        p.drawEllipse(QRectF(x + 17, -5 + bob, 6, 4));
        p.drawLine(QPointF(x + 19, -4 + bob), QPointF(x + 17, -10 + bob));
        p.drawLine(QPointF(x + 21, -4 + bob), QPointF(x + 24, -10 + bob));
        p.drawLine(QPointF(x + 3, 8 + bob), QPointF(x - 1, 14 + bob));
        p.drawLine(QPointF(x + 13, 8 + bob), QPointF(x + 17, 14 + bob));
    }
    p.drawLine(QPointF(30, 8), QPointF(140, 4));
    QPainterPath sleigh;
    sleigh.moveTo(0, 0);
    sleigh.lineTo(30, 0);
    sleigh.quadTo(34, 14, 22, 16);
    sleigh.lineTo(2, 16);
    sleigh.quadTo(-4, 8, 0, 0);
    p.drawPath(sleigh);
    p.drawLine(QPointF(-4, 20), QPointF(34, 20));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. The arc starts
    // at the bottom of its box, at (34, 20), where the runner ends, and curls up around the right
    // side to (34, 12).
    p.drawArc(QRectF(30, 12, 8, 8), 270 * 16, 180 * 16);
    p.drawEllipse(QRectF(8, -10, 11, 12));   // Santa
    p.drawEllipse(QRectF(-2, -8, 12, 10));   // the sack
    p.restore();
}

// `base` is the lower left corner of the wall, not its middle. The roof adds 0.6 of the wall
// height, so a house with h 30 reaches 48 pixels above its base.
void DrawTownHouse(QPainter& p, QPointF base, double w, double h, const QColor& wall, bool big)
{
    const double roof = h * 0.6;
    p.setPen(Qt::NoPen);
    p.setBrush(wall);
    p.drawRect(QRectF(base.x(), base.y() - h, w, h));
    QPolygonF gable;
    gable << QPointF(base.x() - 3, base.y() - h) << QPointF(base.x() + w / 2, base.y() - h - roof)
          << QPointF(base.x() + w + 3, base.y() - h);
    p.setBrush(QColor(34, 40, 78));
    p.drawPolygon(gable);
    QPolygonF snow;
    // The fourth point comes back to just under the ridge, which turns the shape into a bent
    // strip: 7 pixels thick at the ridge and running out to nothing at the eaves.
    snow << QPointF(base.x() - 4, base.y() - h + 1) << QPointF(base.x() + w / 2, base.y() - h - roof - 2)
         << QPointF(base.x() + w + 4, base.y() - h + 1) << QPointF(base.x() + w / 2, base.y() - h - roof + 5);
    p.setBrush(QColor(226, 234, 248));
    p.drawPolygon(snow);
    p.setBrush(kWindowLight);
    const int windows = big ? 3 : 2;
    for (int i = 0; i < windows; ++i) {
        // The wall is split into equal parts with a 6-pixel pane centred in each. With w 32 and
        // two windows the centres lie at 8 and 24, so the panes start at 5 and 21.
        const double x = base.x() + w * (i + 0.5) / windows - 3;
        p.drawRect(QRectF(x, base.y() - h * 0.62, 6, 7));
    }
    QRadialGradient glow(QPointF(base.x() + w / 2, base.y() - h * 0.5), w);
    glow.setColorAt(0, QColor(255, 210, 120, 40));
    glow.setColorAt(1, QColor(255, 210, 120, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(base.x() + w / 2, base.y() - h * 0.5), w, w);
}

// Each tier is 0.42 h tall but starts only 0.25 h below the one before, so the triangles overlap
// without gaps. The lowest ends at 0.92 h, which leaves a tree of height 30 about 2.4 pixels above
// its base point.
void DrawPineSilhouette(QPainter& p, QPointF base, double h, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int tier = 0; tier < 3; ++tier) {
        const double top = base.y() - h + tier * h * 0.25;
        const double half = h * (0.22 + tier * 0.1);
        QPolygonF t;
        t << QPointF(base.x(), top) << QPointF(base.x() - half, top + h * 0.42)
          << QPointF(base.x() + half, top + h * 0.42);
        p.drawPolygon(t);
    }
    p.setBrush(QColor(226, 234, 248, 200));
    p.drawEllipse(QPointF(base.x() - h * 0.08, base.y() - h * 0.62), h * 0.1, h * 0.04);
}

// Text with a soft drop shadow under it.
void DrawShadowed(QPainter& p, const QPainterPath& text, QPointF offset, const QColor& shadow, const QBrush& face)
{
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawPath(text.translated(offset));
    p.setBrush(face);
    p.drawPath(text);
}

// Golden letters in a dark red outline (and a red one inside it when `inner` is not 0).
void DrawGoldLettering(QPainter& p, const QPainterPath& text, QPointF shadowOffset, double outer, double inner)
{
    // A stroke lies half inside and half outside the letter's edge, and each later layer covers
    // part of the one before. With outer 10 and inner 5 there remain 2.5 pixels of dark red around
    // 2.5 pixels of red, because the gold fill hides the inner halves. The order must therefore
    // stay shadow, wide stroke, narrow stroke, fill.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(6, 8, 24, 140));
    p.drawPath(text.translated(shadowOffset));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(100, 22, 28), outer, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    if (inner > 0) {
        p.setPen(QPen(QColor(214, 56, 52), inner, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(text);
    }
    // The gradient is measured on the path as passed in, so the text must already be in its final
    // place and the gold always spans the full letter height.
    const QRectF box = text.boundingRect();
    QLinearGradient gold(QPointF(0, box.top()), QPointF(0, box.bottom()));
    gold.setColorAt(0, QColor(250, 240, 190));
    gold.setColorAt(0.45, QColor(242, 196, 84));
    gold.setColorAt(1, QColor(190, 120, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(text);
}

void DrawTitleText(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(118);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath text;
    // The text starts at the origin because its size is only known once the outline exists. It is
    // then measured and moved so that its box is centred on x 400 and ends at y 225, whichever
    // font Qt actually supplies.
    text.addText(0, 0, font, QStringLiteral("Tolvane"));
    const QRectF box = text.boundingRect();
    text.translate(400 - box.center().x(), 205 - box.bottom() + 20);
    const QRectF placed = text.boundingRect();

    DrawGoldLettering(p, text, QPointF(5, 7), 10, 5);
    // Snow resting on the letters.
    p.save();
    // The clip keeps the snow inside the letters. The ellipses follow the top of the whole word,
    // so only letters that reach up there catch any. The restore below lifts the clip again,
    // without which the twinkles and the line of text would be cut off too.
    p.setClipPath(text);
    p.setBrush(QColor(244, 246, 252));
    for (double x = placed.left(); x < placed.right(); x += 9) {
        const double y = placed.top() + 4 + 5 * ArtKit::Hash(static_cast<int>(x), 0, 7);
        p.drawEllipse(QPointF(x, y), 8, 7);
    }
    p.restore();
    DrawTwinkle(p, QPointF(placed.left() + 10, placed.top() + 12), 14);
    DrawTwinkle(p, QPointF(placed.right() - 8, placed.bottom() - 20), 11);

    QFont sub(QStringLiteral("DejaVu Serif"));
    sub.setItalic(true);
    sub.setBold(true);
    sub.setPixelSize(24);
    QPainterPath line;
    line.addText(0, 0, sub, QStringLiteral("Santa is sick. The presents of Dravel are up to you!"));
    const QRectF lb = line.boundingRect();
    // The line was laid out with its baseline at 0, so this puts the baseline 44 pixels under the
    // title's box, at y 269.
    line.translate(400 - lb.center().x(), placed.bottom() + 44);
    DrawShadowed(p, line, QPointF(2, 2), QColor(6, 8, 24, 150), QColor(236, 240, 250));
}

// Everything is placed for an 800 x 600 picture. The sky covers every pixel first, and each layer
// after it stands nearer to the viewer.
void DrawTitle(QPainter& p)
{
    QLinearGradient sky(QPointF(0, 0), QPointF(0, 600));
    sky.setColorAt(0, QColor(8, 12, 40));
    sky.setColorAt(0.45, QColor(36, 44, 104));
    sky.setColorAt(0.75, QColor(104, 86, 150));
    sky.setColorAt(1, QColor(150, 116, 160));
    p.fillRect(QRectF(0, 0, 800, 600), sky);
    DrawStars(p, 220, 420, 3);
    DrawAurora(p);
    DrawMoon(p, QPointF(640, 110));
    // The offset places the team over the moon's disc, which spans x 584 to 696: the animals run
    // from about 586 to 675, while the sleigh itself trails to the left in the glow.
    DrawSleighSilhouette(p, QPointF(548, 112), 0.95);
    for (int i = 0; i < 6; ++i)
        DrawTwinkle(p, QPointF(60 + ArtKit::Hash(i, 9, 4) * 680, 30 + ArtKit::Hash(i, 8, 4) * 200), 3 + i % 3);

    // Far hills, the town on the middle hill, and the near snowfield.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 78, 140));
    p.drawPath(Hill(800, 450, 90, 0.6, 2.2));
    for (int i = 0; i < 30; ++i) {
        const double x = ArtKit::Hash(i, 5, 11) * 800;
        // These trees stand on the far hill and are drawn before the middle one, so that the
        // middle hill can cover their feet.
        DrawPineSilhouette(p, QPointF(x, 420 + 30 * ArtKit::Hash(i, 6, 11)), 26 + 16 * ArtKit::Hash(i, 7, 11),
                           QColor(36, 46, 96));
    }
    p.setBrush(QColor(150, 162, 210));
    p.drawPath(Hill(800, 505, 70, 2.1, 1.6));
    const QColor walls[] = {QColor(120, 54, 64), QColor(70, 76, 130), QColor(98, 70, 58), QColor(60, 92, 90)};
    for (int i = 0; i < 11; ++i) {
        const double x = 40 + i * 70 + 18 * ArtKit::Hash(i, 1, 21);
        const double y = 478 + 14 * std::sin(i * 0.9) + 8 * ArtKit::Hash(i, 2, 21);
        // Houses 1, 4, 7 and 10 are the big ones. The wall colours repeat every four houses, so
        // size and colour do not change in step.
        const bool big = i % 3 == 1;
        DrawTownHouse(p, QPointF(x, y), big ? 44 : 32, big ? 30 : 24, walls[i % 4], big);
        // The tree stands 12 pixels to the right of the wall in both sizes (56 - 44 and 44 - 32).
        // Its lowest tier is 12.6 pixels wide on each side, so it just touches the house.
        DrawPineSilhouette(p, QPointF(x + (big ? 56 : 44), y + 2), 30, QColor(30, 60, 72));
    }
    // Church spire in the middle of town.
    p.setBrush(QColor(84, 70, 110));
    // No outline is wanted here, and the pen is still off from the last tree. Tower, spire and
    // window share the centre x 399, and they come after the houses so that the church stands in
    // front.
    p.drawRect(QRectF(384, 410, 30, 64));
    QPolygonF spire;
    spire << QPointF(380, 412) << QPointF(399, 350) << QPointF(418, 412);
    p.setBrush(QColor(34, 40, 78));
    p.drawPolygon(spire);
    p.setBrush(kWindowLight);
    p.drawEllipse(QPointF(399, 430), 6, 7);

    QLinearGradient near(QPointF(0, 520), QPointF(0, 600));
    near.setColorAt(0, QColor(214, 224, 244));
    near.setColorAt(1, QColor(170, 186, 224));
    p.setBrush(near);
    p.drawPath(Hill(800, 590, 60, 4.0, 1.2));
    // Falling snow over everything.
    for (int i = 0; i < 260; ++i) {
        const double x = ArtKit::Hash(i, 11, 31) * 800;
        const double y = ArtKit::Hash(i, 12, 31) * 600;
        const double r = 0.7 + 1.8 * ArtKit::Hash(i, 13, 31);
        p.setBrush(QColor(236, 240, 250, 110 + static_cast<int>(100 * ArtKit::Hash(i, 14, 31))));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // The lettering comes last, so no snowflake lies across it.
    DrawTitleText(p);
}

// --- Buttons --------------------------------------------------------------------------------

enum class Glyph { Star, Present, Door };

// `c` is the middle of the symbol. The pen and brush set first serve the star; the other two cases
// replace what they need.
void DrawGlyph(QPainter& p, Glyph glyph, QPointF c)
{
    p.setPen(QPen(QColor(60, 36, 10), 1));
    p.setBrush(kGold);
    switch (glyph) {
    case Glyph::Star: {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 4 : 9;
            // The angle starts at straight up, since y grows downwards, and moves on by 36 degrees
            // each time. Even points lie at radius 9 and odd ones at 4, which gives five tips:
            // point 0 is at (0, -9), point 1 at about (2.4, -3.2).
            const double a = -kPi / 2 + kPi * i / 5;
            const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
        break;
    }
    case Glyph::Present:
        p.setBrush(kRed);
        p.setPen(QPen(kRedDark, 1));
        p.drawRect(QRectF(c.x() - 8, c.y() - 6, 16, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawRect(QRectF(c.x() - 1.5, c.y() - 6, 3, 13));
        p.drawRect(QRectF(c.x() - 8, c.y() - 1, 16, 3));
        // The two loops of the bow are outlines only, and both rest on the top edge of the box at
        // c.y - 6.
        p.setPen(QPen(kGold, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(c.x() - 6, c.y() - 11, 6, 5));
        p.drawEllipse(QRectF(c.x(), c.y() - 11, 6, 5));
        break;
    case Glyph::Door:
        p.setPen(QPen(QColor(250, 246, 236), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-6, -6), c + QPointF(6, 6));
        p.drawLine(c + QPointF(6, -6), c + QPointF(-6, 6));
        break;
    }
}

// Only the width varies; the vertical positions assume an image 34 pixels high.
void DrawButton(QPainter& p, double w, const QColor& top, const QColor& bottom, const QString& caption, Glyph glyph)
{
    // The border pen is 2 wide and centred on this box, so the inset of 1 lets it reach exactly
    // from 0 to 34 without being cut off.
    const QRectF box(1, 1, w - 2, 32);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(QColor(110, 72, 20), 2));
    p.setBrush(g);
    p.drawRoundedRect(box, 11, 11);
    p.setPen(QPen(kGold, 1.4));
    p.setBrush(Qt::NoBrush);
    // The corner radius shrinks by the same 1.5 as the box, so the gold line keeps an even
    // distance from the border around the corners.
    p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 9.5, 9.5);
    // Gloss on the upper half.
    QLinearGradient gloss(box.topLeft(), QPointF(box.left(), box.center().y()));
    gloss.setColorAt(0, QColor(250, 250, 252, 90));
    gloss.setColorAt(1, QColor(250, 250, 252, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // This box ends at y 17, where the gloss gradient reaches alpha 0, so the shine has no lower
    // edge.
    p.drawRoundedRect(box.adjusted(4, 3, -4, -box.height() / 2), 7, 7);
    // Snow on the top edge.
    p.setBrush(QColor(244, 246, 252));
    // The row keeps 14 pixels away from both ends because the corners are rounded. The ellipses
    // are 11 wide and 8 apart, so they merge into one cover.
    for (double x = 14; x < w - 14; x += 8)
        p.drawEllipse(QPointF(x, 2.8), 5.5, 2.4 + 1.2 * ArtKit::Hash(static_cast<int>(x), 3, 5));

    const double glyphSpace = 26;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    QPainterPath text;
    // The largest size up to 15 pixels at which glyph and caption fit the button.
    for (int size = 15; size >= 11; --size) {
        font.setPixelSize(size);
        // The path must be emptied on each pass, since addText adds to what is there. If no size
        // fits, the text of size 11 is kept even though it is too wide. For the 92-pixel button
        // the limit is 80, which leaves 54 for the caption.
        text = QPainterPath();
        text.addText(0, 0, font, caption);
        if (text.boundingRect().width() + glyphSpace <= w - 12)
            break;
    }
    const QRectF tb = text.boundingRect();
    const double total = tb.width() + glyphSpace;
    const double left = (w - total) / 2;
    // Glyph and caption are centred as one group: the caption starts 26 pixels after `left`, and
    // the glyph, up to 9 pixels to each side, is centred at left + 9. Subtracting tb.left()
    // removes the gap before the first letter. Both end up centred on y 18.
    text.translate(left + glyphSpace - tb.left(), 17 - tb.center().y() + 1);
    DrawGlyph(p, glyph, QPointF(left + 9, 18));
    DrawShadowed(p, text, QPointF(1.2, 1.4), QColor(20, 12, 8, 160), QColor(250, 248, 240));
}

// --- High-score backdrop (500 x 375; the list lies at 100,98 290x198, the button at y 307) ---

void DrawHighScoreBack(QPainter& p)
{
    QLinearGradient bg(QPointF(0, 0), QPointF(0, 375));
    bg.setColorAt(0, QColor(20, 30, 74));
    bg.setColorAt(1, QColor(58, 48, 110));
    p.fillRect(QRectF(0, 0, 500, 375), bg);
    DrawStars(p, 80, 375, 8);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        p.setBrush(QColor(236, 240, 250, 90 + static_cast<int>(ArtKit::Hash(i, 2, 77) * 120)));
        const double r = 0.8 + 1.6 * ArtKit::Hash(i, 3, 77);
        p.drawEllipse(QPointF(ArtKit::Hash(i, 0, 77) * 500, ArtKit::Hash(i, 1, 77) * 375), r, r);
    }
    // Snowdrifts at the bottom, and a garland across the top.
    QPainterPath drift;
    // The drift closes along the bottom edge, and its two waves keep the surface between y 332 and
    // 364.
    drift.moveTo(0, 375);
    for (double x = 0; x <= 500; x += 5)
        drift.lineTo(x, 348 - 10 * std::sin(x / 60.0) - 6 * std::sin(x / 23.0));
    drift.lineTo(500, 375);
    drift.closeSubpath();
    p.setBrush(QColor(214, 224, 244));
    p.drawPath(drift);
    // The garland is stroked twice along the same path, 7 wide in dark green and then 3 wide in a
    // lighter one, which leaves a dark rim.
    p.setPen(QPen(kGreenDark, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath garland;
    garland.moveTo(0, 8);
    for (int i = 0; i < 5; ++i)
        garland.quadTo(50 + i * 100, 34, 100 + i * 100, 8);
    p.drawPath(garland);
    p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(garland);
    const QColor bulbs[] = {kRed, kGold, QColor(90, 170, 250), QColor(250, 120, 200)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 20; ++i) {
        // The half step keeps the bulbs off both ends: the first hangs at 2.5 percent of the
        // garland, the last at 97.5.
        const QPointF at = garland.pointAtPercent((i + 0.5) / 20.0);
        p.setBrush(bulbs[i % 4]);
        p.drawEllipse(at + QPointF(0, 4), 3.2, 4);
    }
    // Title.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(42);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("High Scores"));
    const QRectF tb = text.boundingRect();
    text.translate(250 - tb.center().x(), 78 - tb.bottom());
    // An inner width of 0 leaves out the red stroke, which suits these smaller letters.
    DrawGoldLettering(p, text, QPointF(3, 3), 4, 0);
    // A frame around the list, with holly in its corners.
    const QRectF frame(92, 90, 306, 214);
    p.setPen(QPen(kGold, 3));
    p.setBrush(QColor(10, 14, 40, 120));
    p.drawRoundedRect(frame, 8, 8);
    for (const QPointF& corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
        p.setPen(QPen(kGreenDark, 1));
        p.setBrush(kGreen);
        for (int i = 0; i < 3; ++i) {
            // Saving and restoring for each leaf keeps the turns from adding up, so the leaves
            // point to 20, 140 and 260 degrees around the corner.
            p.save();
            p.translate(corner);
            p.rotate(120 * i + 20);
            p.drawEllipse(QRectF(2, -3.5, 14, 7));
            p.restore();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(corner + QPointF(-2, -2), 3, 3);
        p.drawEllipse(corner + QPointF(3, 1), 3, 3);
        p.drawEllipse(corner + QPointF(-1, 4), 3, 3);
    }
}

}  // namespace

// The width of each button appears twice, once for SavePair and once for DrawButton, and the two
// must agree or the button will not fill its image.
void WriteTitle(const QString& folder)
{
    // JPEG holds no transparency, which does no harm here because the sky fills the whole picture.
    // The buttons have rounded corners that are left unpainted, and PNG can keep those
    // transparent.
    ArtKit::SavePair(folder, QStringLiteral("picTitle"), QStringLiteral("jpg"), QStringLiteral("jpg"), 800, 600,
                     DrawTitle);
    ArtKit::SavePair(folder, QStringLiteral("picStart"), QStringLiteral("png"), QStringLiteral("png"), 136, 34,
                     [](QPainter& p) {
                         DrawButton(p, 136, QColor(58, 160, 84), QColor(22, 92, 44), QStringLiteral("Start Game"),
                                    Glyph::Present);
                     });
    ArtKit::SavePair(folder, QStringLiteral("picHighScores"), QStringLiteral("png"), QStringLiteral("png"), 224, 34,
                     [](QPainter& p) {
                         DrawButton(p, 224, QColor(72, 112, 196), QColor(30, 54, 120), QStringLiteral("High Scores"),
                                    Glyph::Star);
                     });
    ArtKit::SavePair(folder, QStringLiteral("picExit"), QStringLiteral("png"), QStringLiteral("png"), 92, 34,
                     [](QPainter& p) {
                         DrawButton(p, 92, QColor(206, 62, 58), QColor(128, 26, 32), QStringLiteral("Exit"),
                                    Glyph::Door);
                     });
    ArtKit::SavePair(folder, QStringLiteral("picHighScoreBack"), QStringLiteral("png"), QStringLiteral("png"), 500,
                     375, DrawHighScoreBack);
}

}  // namespace TitleArt
