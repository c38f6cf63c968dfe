// LumoGLGraphics: the pen and the shapes. Outlines lie inside the shape's rectangle, pen width
// across vertical sides and pen height across horizontal ones.
#include "gl/LumoGLGraphics.h"

#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/LumoGLContext.h"
#include "platform/RuntimeException.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kHalfPi = 1.57079633f;

// Drops the fraction toward zero, as every conversion of the drawing library does.
std::int32_t Whole(double value) { return std::int32_t(value); }

// The overload follows the coordinate type, so integer, float and double points each reach GL
// unconverted. Both arguments must have the same type, since a mixed pair would be ambiguous.
void Vertex(std::int32_t x, std::int32_t y) { Gl().Vertex2i(x, y); }
void Vertex(float x, float y) { Gl().Vertex2f(x, y); }
void Vertex(double x, double y) { Gl().Vertex2d(x, y); }

// The angle step of a curve and the count of its steps, from the shape's mean size.
std::int32_t OvalSegments(std::int32_t width, std::int32_t height)
{
    // The mean of the two sides, not of the half-sides, sets the count. A 100 by 60 oval gives 80,
    // then about 502.7, and a quarter of that drops to 125 steps. A 10 by 10 one would come to
    // 15.7 and is raised to 16.
    const float r = float(width + height) / 2;
    const float c = kTwoPi * r;
    return Whole(std::max(16.0, double(c) / 4));
}

std::int32_t CornerSegments(std::int32_t width, std::int32_t height)
{
    // Works from the whole rectangle, not from the arc sizes, and yields a quarter of the oval's
    // count for one corner: 100 by 60 gives 31, and the least is 4.
    const float r = float(width + height) / 2;
    const float c = kTwoPi * r;
    return Whole(std::max(16.0, double(c) / 4) / 4);
}

// Where the pairs start; raises before anything is drawn when the coordinates after the
// start do not form whole pairs.
template <typename T> std::size_t FirstPair(const std::vector<T>& points, bool firstAtZero)
{
    // Without firstAtZero the element at index 0 is skipped and takes no part in the shape.
    const std::size_t start = firstAtZero ? 0 : 1;
    // The comparison keeps the unsigned subtraction from wrapping when the vector is empty and the
    // start is 1. Five values leave two pairs from index 1, but from index 0 they are odd in
    // number and raise.
    const std::size_t count = points.size() > start ? points.size() - start : 0;
    if (count % 2 != 0)
        throw OutOfBoundsException();
    return start;
}

// Half a pixel has no integer form, so integer points pass through unchanged, while a floating
// 10.0 becomes 9.5.
template <typename T> T PixelPenShift(T value)
{
    if constexpr (std::is_integral_v<T>)
        return value;
    else
        return value - T(0.5);
}

}  // namespace

void LumoGLGraphics::SetPenWidth(float width)
{
    private_penwidth = width;
    // The flag depends on both dimensions, so each setter must work it out again. The shapes read
    // it to choose plain GL lines over filled outlines, and only a pen of exactly 1 by 1
    // qualifies.
    private_pixel_pen = private_penwidth == 1.0f && private_penheight == 1.0f;
}

void LumoGLGraphics::SetPenHeight(float height)
{
    private_penheight = height;
    private_pixel_pen = private_penwidth == 1.0f && private_penheight == 1.0f;
}

void LumoGLGraphics::SwitchTexturingOff()
{
    // Binding comes first so that the texture change reaches this object's context. The shapes
    // call this before Begin because GL refuses such state changes between Begin and End.
    Bind();
    private_context->SetTexture(nullptr);
}

void LumoGLGraphics::ClearRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    Bind();
    const GLIntRect& r = private_rect;
    if (x >= r.Width || y >= r.Height)
        return;
    // Cuts the box at the right and bottom edges of the object: with a width of 100, x = 80 and
    // width = 50 leave 20.
    const std::int32_t cw = std::min(width, r.Width - x);
    const std::int32_t ch = std::min(height, r.Height - y);
    // GL refuses an empty or negative box and would then clear the whole object.
    if (cw <= 0 || ch <= 0)
        return;
    const std::int32_t hc = private_context->Height();
    // GL counts rows from the bottom of the context, so the top-based y is turned over. A context
    // height of 200, a Top of 10, y = 5 and ch = 20 give 165.
    private_context->SetScissorBox(r.Left + x, hc - r.Top - y - ch, cw, ch);
    private_context->Clear(-10000);
    // The scissor box stays in force after the clear, so it is set back to the object's whole
    // rectangle for later drawing.
    private_context->SetScissorBox(r.Left, hc - r.Top - r.Height, r.Width, r.Height);
}

void LumoGLGraphics::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    SwitchTexturingOff();
    const float pw = private_penwidth;
    const float ph = private_penheight;
    // A level or upright line is a plain rectangle, with the pen hanging to the right of and below
    // the points. From (10, 5) to (20, 5) a 1 by 1 pen fills 10 to 21 across and 5 to 6 down. Two
    // equal points give one dot of the pen's size.
    if (x1 == x2 || y1 == y2) {
        Gl().Recti(std::min(x1, x2), std::min(y1, y2), Whole(double(std::max(x1, x2)) + pw),
                   Whole(double(std::max(y1, y2)) + ph));
        return;
    }
    if (private_pixel_pen) {
        Gl().Begin(GlConstants::kLines);
        // Whole brings the shifted ends back to integers by dropping toward zero, so 10 becomes 9
        // and 0 stays 0.
        Vertex(Whole(x1 - 0.5), Whole(y1 - 0.5));
        Vertex(Whole(x2 - 0.5), Whole(y2 - 0.5));
        Gl().End();
        return;
    }
    // The hexagon that the pen rectangle sweeps from one end to the other.
    const std::int32_t X1 = Whole(x1 + double(pw));
    const std::int32_t Y1 = Whole(y1 + double(ph));
    const std::int32_t X2 = Whole(x2 + double(pw));
    const std::int32_t Y2 = Whole(y2 + double(ph));
    Gl().Begin(GlConstants::kPolygon);
    // GL polygons must be convex, so each direction lists just the six pen corners on the outer
    // edge, in order around it. From (0, 0) to (10, 5) with a 2 by 2 pen these are (0, 0), (2, 0),
    // (12, 5), (12, 7), (10, 7) and (0, 2). Equal coordinates have already returned, so the
    // remaining branches are strictly falling ones.
    if (x1 < x2 && y1 < y2) {
        Vertex(x1, y1), Vertex(X1, y1), Vertex(X2, y2), Vertex(X2, Y2), Vertex(x2, Y2), Vertex(x1, Y1);
    } else if (x1 < x2) {
        Vertex(x1, y1), Vertex(x2, y2), Vertex(X2, y2), Vertex(X2, Y2), Vertex(X1, Y1), Vertex(x1, Y1);
    } else if (y1 < y2) {
        Vertex(x1, y1), Vertex(X1, y1), Vertex(X1, Y1), Vertex(X2, Y2), Vertex(x2, Y2), Vertex(x2, y2);
    } else {
        Vertex(X1, y1), Vertex(X1, Y1), Vertex(x1, Y1), Vertex(x2, Y2), Vertex(x2, y2), Vertex(X2, y2);
    }
    Gl().End();
}

void LumoGLGraphics::DrawRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    SwitchTexturingOff();
    const std::int32_t r = x + width;
    const std::int32_t b = y + height;
    // The inner edge lies one pen inside the outer one: x = 10, width = 20 and a pen of 2 give 12
    // and 28 between 10 and 30.
    const std::int32_t xi = Whole(x + double(private_penwidth));
    const std::int32_t yi = Whole(y + double(private_penheight));
    const std::int32_t ri = Whole(r - double(private_penwidth));
    const std::int32_t bi = Whole(b - double(private_penheight));
    Gl().Begin(GlConstants::kQuadStrip);
    Vertex(x, y), Vertex(xi, yi);
    Vertex(r, y), Vertex(ri, yi);
    Vertex(r, b), Vertex(ri, bi);
    Vertex(x, b), Vertex(xi, bi);
    // A quad strip does not close itself, so the first outer and inner pair is repeated to draw
    // the left side.
    Vertex(x, y), Vertex(xi, yi);
    Gl().End();
}

void LumoGLGraphics::FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    SwitchTexturingOff();
    Gl().Recti(x, y, x + width, y + height);
}

void LumoGLGraphics::OvalOutline(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool fill)
{
    SwitchTexturingOff();
    const std::int32_t n = OvalSegments(width, height);
    const float step = kTwoPi / float(n);
    float rx = float(width) / 2;
    float ry = float(height) / 2;
    const float cx = float(x) + rx;
    const float cy = float(y) + ry;
    // From the bottom of the oval through its left, top and right.
    if (fill) {
        Gl().Begin(GlConstants::kPolygon);
        // Stops short of angle 0, which is the same point as the full turn: 16 steps give 16
        // vertices.
        for (float a = kTwoPi; a >= 0.0001f; a -= step)
            Vertex(cx + std::sin(a) * rx, cy + std::cos(a) * ry);
        Gl().End();
        return;
    }
    if (private_pixel_pen) {
        // GL centres a line on its path, so the radii shrink by half a pixel to keep the stroke
        // inside the rectangle.
        rx -= 0.5f;
        ry -= 0.5f;
        Gl().Begin(GlConstants::kLineLoop);
        for (float a = kTwoPi; a >= -0.0001f; a -= step)
            Vertex(cx + std::sin(a) * rx, cy + std::cos(a) * ry);
        Gl().End();
        return;
    }
    Gl().Begin(GlConstants::kQuadStrip);
    // The limit just below zero lets the last step in despite small rounding errors from the
    // repeated subtraction. That step returns to the starting point and so closes the strip: 16
    // steps give 17 pairs.
    for (float a = kTwoPi; a >= -0.0001f; a -= step) {
        const float s = std::sin(a);
        const float c = std::cos(a);
        Vertex(cx + s * rx, cy + c * ry);
        // The inner point takes the pen width off the horizontal radius and the pen height off the
        // vertical one, so the ring's thickness passes from one to the other around the oval.
        Vertex(cx + s * (rx - private_penwidth), cy + c * (ry - private_penheight));
    }
    Gl().End();
}

void LumoGLGraphics::DrawOval(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    OvalOutline(x, y, width, height, false);
}

void LumoGLGraphics::FillOval(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    OvalOutline(x, y, width, height, true);
}

void LumoGLGraphics::RoundRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                               std::int32_t arcWidth, std::int32_t arcHeight, bool fill)
{
    SwitchTexturingOff();
    const std::int32_t q = CornerSegments(width, height);
    const float step = kHalfPi / float(q);
    const float arx = float(arcWidth) / 2;
    const float ary = float(arcHeight) / 2;
    const auto r = float(x + width);
    const auto b = float(y + height);
    const auto left = float(x);
    const auto top = float(y);
    const float pw = PenWidth();
    const float ph = PenHeight();
    // The inner centre lies at least one pen from the edge, so the inner radii cannot go negative.
    // An arcWidth of 10 with a pen of 8 gives arx = 5, mx = 8 and irx = 0, which makes the inner
    // corner square.
    const float mx = std::max(arx, pw);
    const float my = std::max(ary, ph);
    const float irx = mx - pw;
    const float iry = my - ph;
    // Holds the centres of the outer and inner arcs, and two functions that turn sin and cos into
    // the direction for that quadrant.
    struct Corner {
        float cx, cy, icx, icy;
        // The vertex at angle a, from sin and cos, about a centre with the given radii.
        float (*vx)(float s, float c);
        float (*vy)(float s, float c);
    };
    // Clockwise on the screen from the top-left corner.
    const Corner corners[4] = {
        {left + arx, top + ary, left + mx, top + my, [](float s, float) { return -s; }, [](float, float c) { return -c; }},
        {r - arx, top + ary, r - mx, top + my, [](float, float c) { return c; }, [](float s, float) { return -s; }},
        {r - arx, b - ary, r - mx, b - my, [](float s, float) { return s; }, [](float, float c) { return c; }},
        {left + arx, b - ary, left + mx, b - my, [](float, float c) { return -c; }, [](float s, float) { return s; }},
    };
    Gl().Begin(fill ? GlConstants::kPolygon : GlConstants::kQuadStrip);
    for (const Corner& corner : corners) {
        // Each corner starts in the direction where the one before it ended, so the straight sides
        // arise between the last vertex of one and the first of the next. The top-left corner runs
        // from the left edge to the top edge.
        for (float a = kHalfPi; a >= -0.0001f; a -= step) {
            const float s = std::sin(a);
            const float c = std::cos(a);
            Vertex(corner.cx + corner.vx(s, c) * arx, corner.cy + corner.vy(s, c) * ary);
            if (!fill)
                Vertex(corner.icx + corner.vx(s, c) * irx, corner.icy + corner.vy(s, c) * iry);
        }
    }
    if (!fill) {
        // Closes the ring on its first pair.
        Vertex(left, top + ary);
        // This is the first inner vertex again, because left + mx - irx comes to left + pw.
        Vertex(left + pw, top + my);
    }
    Gl().End();
}

void LumoGLGraphics::DrawRoundRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                   std::int32_t arcWidth, std::int32_t arcHeight)
{
    RoundRect(x, y, width, height, arcWidth, arcHeight, false);
}

void LumoGLGraphics::FillRoundRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                   std::int32_t arcWidth, std::int32_t arcHeight)
{
    RoundRect(x, y, width, height, arcWidth, arcHeight, true);
}

template <typename T> void LumoGLGraphics::PolygonFill(const std::vector<T>& points, bool firstAtZero)
{
    // Checked before Begin, so a raised exception cannot leave GL inside an open polygon. An empty
    // vector passes and draws nothing.
    const std::size_t start = FirstPair(points, firstAtZero);
    SwitchTexturingOff();
    Gl().Begin(GlConstants::kPolygon);
    for (std::size_t i = start; i + 1 < points.size(); i += 2)
        Vertex(points[i], points[i + 1]);
    Gl().End();
}

template <typename T> void LumoGLGraphics::PolygonOutline(const std::vector<T>& points, bool firstAtZero)
{
    const std::size_t start = FirstPair(points, firstAtZero);
    if (private_pixel_pen) {
        SwitchTexturingOff();
        // The loop joins the last point to the first by itself, so no closing edge is added here.
        Gl().Begin(GlConstants::kLineLoop);
        for (std::size_t i = start; i + 1 < points.size(); i += 2)
            Vertex(PixelPenShift(points[i]), PixelPenShift(points[i + 1]));
        Gl().End();
        return;
    }
    // Edge by edge, the closing edge (from the last pair to the first) first.
    if (points.size() < 2)
        throw OutOfBoundsException();
    // The last pair is counted from the back, and with fewer than two values the unsigned
    // subtraction would wrap, hence the check above.
    std::int32_t fromX = Whole(double(points[points.size() - 2]));
    std::int32_t fromY = Whole(double(points[points.size() - 1]));
    for (std::size_t i = start; i + 1 < points.size(); i += 2) {
        const std::int32_t toX = Whole(double(points[i]));
        const std::int32_t toY = Whole(double(points[i + 1]));
        // Each edge is drawn as a shape of its own, so no Begin may be open around this loop.
        // Points (0, 0), (10, 0) and (10, 10) give the edges (10, 10) to (0, 0), (0, 0) to (10,
        // 0), and (10, 0) to (10, 10).
        DrawLine(fromX, fromY, toX, toY);
        fromX = toX;
        fromY = toY;
    }
}

// The template bodies stand in this source file, so these overloads are what instantiates them. A
// further coordinate type needs its own overload here and a matching Vertex.
void LumoGLGraphics::DrawPolygon(const std::vector<std::int32_t>& points, bool firstAtZero)
{
    PolygonOutline(points, firstAtZero);
}
void LumoGLGraphics::DrawPolygon(const std::vector<float>& points, bool firstAtZero)
{
    PolygonOutline(points, firstAtZero);
}
void LumoGLGraphics::DrawPolygon(const std::vector<double>& points, bool firstAtZero)
{
    PolygonOutline(points, firstAtZero);
}
void LumoGLGraphics::FillPolygon(const std::vector<std::int32_t>& points, bool firstAtZero)
{
    PolygonFill(points, firstAtZero);
}
void LumoGLGraphics::FillPolygon(const std::vector<float>& points, bool firstAtZero)
{
    PolygonFill(points, firstAtZero);
}
void LumoGLGraphics::FillPolygon(const std::vector<double>& points, bool firstAtZero)
{
    PolygonFill(points, firstAtZero);
}
