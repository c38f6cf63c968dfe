#include "sprites/private_sprite_collider.h"

#include "gl/LumoGLGraphics.h"
#include "platform/RuntimeException.h"
#include "platform/VariantConversion.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr double kMinimalChange = 0.0001;

// Offsets and pose coordinates the packed row test takes: multiples of 2^-28 below 2^23. Runs
// lie below 2^16 pixels, so every sum the row test forms of them has at most 52 significant
// bits and is exact in a double, as is every move between two such coordinates.
constexpr double kExactUnit = 268435456.0;  // 2^28
constexpr double kExactLimit = 8388608.0;   // 2^23
constexpr int kExactPictureLimit = 65536;

bool Exact(double v)
{
    if (!(std::abs(v) < kExactLimit))
        return false;
    // Below 2^51 units the conversion to a whole number is exact and cheap.
    const double units = v * kExactUnit;
    return units == double(std::int64_t(units));
}

// A pose coordinate came from a float: below 2^23 and not below 2^-5 its last bit is worth at
// least 2^-28, so the full test is not needed.
bool ExactPose(double v)
{
    const double size = std::abs(v);
    return size < kExactLimit && (size >= 0.03125 || v == 0);
}

// Whether v is a whole number of pixels (which is then `whole`) that ExactPose takes.
bool WholePixel(double v, int& whole)
{
    if (!(std::abs(v) < kExactLimit))
        return false;
    whole = int(v);
    return double(whole) == v;
}

std::uint64_t NewColliderId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

private_sprite_collider::private_sprite_collider(PicturePtr pic, std::int32_t threshold, PixelSource source)
    : private_image(std::move(pic)), source_(source), private_threshold(threshold)
{
    if (!private_image)
        throw NilObjectException(QStringLiteral("The collider's picture is nil"));
    private_width = float(private_image->Width());
    private_height = float(private_image->Height());
    size_ = DoublePair{double(private_width), double(private_height)};
    half_ = size_ / 2;
    far_ = near_ + size_;
    const double halfW = double(private_width) / 2;
    const double halfH = double(private_height) / 2;
    SetRadiusSquared(float(halfW * halfW + halfH * halfH));
    id_ = NewColliderId();
}

void private_sprite_collider::SetRadiusSquared(float radiusSquared)
{
    private_radius_squared = radiusSquared;
    radius_ = std::sqrt(double(radiusSquared));
}

const std::vector<private_sprite_collider::Segment>& private_sprite_collider::NoRuns()
{
    static const std::vector<Segment> none;
    return none;
}

std::shared_ptr<const PictureRuns> private_sprite_collider::SharedRuns(bool alongRows) const
{
    return PictureRuns::Of(private_image, source_ == PixelSource::Mask, int(private_width), int(private_height),
                           private_threshold, alongRows);
}

bool private_sprite_collider::MakeRunsOnce(std::shared_ptr<const PictureRuns>& runs, double& lastX, double& lastY,
                                           double& lastOrientation, bool alongRows)
{
    // A picture without solid pixels is looked up again at every test, as its pixels may have
    // been drawn since.
    if (runs && !runs->Runs().empty())
        return false;
    lastOrientation = 0;
    lastX = 0;
    lastY = 0;
    runs = SharedRuns(alongRows);
    if (!private_refined_radius) {
        SetRadiusSquared(float(runs->LargestDistanceSquared()));
        private_refined_radius = true;
    }
    ++changes_;
    return true;
}

void private_sprite_collider::private_generate_horizontal_segments()
{
    // Whatever this does to the rows, they are at whole pixels again only once SyncRows finds so.
    CatchUpRows();
    rowsWhole_ = false;
    SetRowsFast(false);
    if (MakeRunsOnce(rows_, private_h_last_x, private_h_last_y, private_h_last_orientation, true)) {
        rowsDx_ = 0;
        rowsDy_ = 0;
        rowsFollowPose_ = true;
        rowsExact_ = private_width < kExactPictureLimit && private_height < kExactPictureLimit;
        rowMask_ = &rows_->Mask();
        // Exact rows are placed only when asked for; other rows follow the pose themselves.
        rowsPlaced_ = !rowsExact_;
        if (!rowsExact_)
            private_horizontal_segments = rows_->Runs();
    }
    private_update_horizontal_segments();
}

inline void private_sprite_collider::SyncRows()
{
    CatchUpRows();
    // Nothing has moved or changed since the rows last took the pose.
    if (changes_ == rowsSyncedAt_)
        return;
    // Rows at whole pixels take a move to whole pixels as it is: such a move is exact and, when
    // not nothing, larger than the smallest one applied.
    int column;
    int row;
    if (rowsWhole_ && Orientation() == private_h_last_orientation && WholePixel(X(), column) &&
        WholePixel(Y(), row)) {
        TakeExactMove();
        rowsColumn_ = column;
        rowsRow_ = row;
        return;
    }
    SyncRowsToAnyPose();
}

void private_sprite_collider::SyncRowsToAnyPose()
{
    // While the offset has taken every move it equals the stored pose, and a whole move to
    // an exact pose leaves it equal to the new one.
    const double dx = X() - private_h_last_x;
    const double dy = Y() - private_h_last_y;
    const bool exactRows = rowsExact_ && rowsFollowPose_ && !RowRuns().empty();
    if (exactRows && (dx == 0 || std::abs(dx) > kMinimalChange) && (dy == 0 || std::abs(dy) > kMinimalChange) &&
        Orientation() == private_h_last_orientation && ExactPose(X()) && ExactPose(Y()))
        TakeExactMove();
    else
        private_generate_horizontal_segments();
    // A picture without solid pixels is read again at every test, as its pixels may have been
    // drawn since.
    if (RowRuns().empty())
        return;
    rowsSyncedAt_ = changes_;
    rowsWhole_ = rowsExact_ && rowsFollowPose_ && WholePixel(private_h_last_x, rowsColumn_) &&
                 WholePixel(private_h_last_y, rowsRow_);
    SetRowsFast(rowsWhole_ && private_h_last_orientation == 0);
}

inline void private_sprite_collider::TakeExactMove()
{
    rowsDx_ = X();
    rowsDy_ = Y();
    private_h_last_x = X();
    private_h_last_y = Y();
    rowsPlaced_ = false;
    rowsSyncedAt_ = ++changes_;
}

bool private_sprite_collider::RowsMoveExactly() const
{
    if (!ExactPose(X()) || !ExactPose(Y()) ||
        std::abs(Orientation() - private_h_last_orientation) > kMinimalChange)
        return false;
    // An offset that has taken every move so far equals the pose again after this one.
    if (rowsFollowPose_)
        return true;
    const double dx = X() - private_h_last_x;
    const double dy = Y() - private_h_last_y;
    return Exact(std::abs(dx) > kMinimalChange ? rowsDx_ + dx : rowsDx_) &&
           Exact(std::abs(dy) > kMinimalChange ? rowsDy_ + dy : rowsDy_);
}

void private_sprite_collider::MoveRowsExactly()
{
    // The same steps as moving the segments: a move of at most kMinimalChange is dropped.
    const double dx = X() - private_h_last_x;
    const double dy = Y() - private_h_last_y;
    if (std::abs(dx) > kMinimalChange) {
        rowsDx_ += dx;
        rowsPlaced_ = false;
    } else if (dx != 0) {
        rowsFollowPose_ = false;
    }
    if (std::abs(dy) > kMinimalChange) {
        rowsDy_ += dy;
        rowsPlaced_ = false;
    } else if (dy != 0) {
        rowsFollowPose_ = false;
    }
    if (private_h_last_x != X() || private_h_last_y != Y() ||
        private_h_last_orientation != Orientation())
        ++changes_;
    private_h_last_x = X();
    private_h_last_y = Y();
    private_h_last_orientation = Orientation();
}

void private_sprite_collider::PlaceRows() const
{
    if (rowsPlaced_)
        return;
    private_horizontal_segments = RowRuns();
    for (Segment& s : private_horizontal_segments) {
        s.x1 += rowsDx_;
        s.x2 += rowsDx_;
        s.y1 += rowsDy_;
        s.y2 += rowsDy_;
    }
    rowsPlaced_ = true;
}

const std::vector<private_sprite_collider::Segment>& private_sprite_collider::HorizontalSegments() const
{
    CatchUpRows();
    if (rowsExact_)
        PlaceRows();
    return private_horizontal_segments;
}

void private_sprite_collider::private_generate_vertical_segments()
{
    if (MakeRunsOnce(columns_, private_v_last_x, private_v_last_y, private_v_last_orientation, false))
        private_vertical_segments = columns_->Runs();
    BringToPose(private_vertical_segments, private_v_last_x, private_v_last_y, private_v_last_orientation);
}

void private_sprite_collider::private_translate_segments(std::vector<Segment>& segments, double dx, double dy)
{
    if (std::abs(dx) > kMinimalChange) {
        for (Segment& s : segments) {
            s.x1 += dx;
            s.x2 += dx;
        }
    }
    if (std::abs(dy) > kMinimalChange) {
        for (Segment& s : segments) {
            s.y1 += dy;
            s.y2 += dy;
        }
    }
}

void private_sprite_collider::private_rotate_point(double& x, double& y, double cos, double sin, std::int32_t cx,
                                                   std::int32_t cy)
{
    const double ox = x;
    const double oy = y;
    x = cos * (ox - cx) - sin * (oy - cy) + cx;
    y = cos * (oy - cy) + sin * (ox - cx) + cy;
}

void private_sprite_collider::private_rotate_segments(std::vector<Segment>& segments, double angle, double x,
                                                      double y) const
{
    if (std::abs(angle) <= kMinimalChange)
        return;
    // The centre is made whole anew at every turn, as the pose it belongs to may be fractional.
    const std::int32_t cx = VariantConversion::DoubleToInt32(x + double(private_width) / 2);
    const std::int32_t cy = VariantConversion::DoubleToInt32(y + double(private_height) / 2);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (Segment& segment : segments) {
        private_rotate_point(segment.x1, segment.y1, c, s, cx, cy);
        private_rotate_point(segment.x2, segment.y2, c, s, cx, cy);
    }
}

void private_sprite_collider::BringToPose(std::vector<Segment>& segments, double& lastX, double& lastY,
                                          double& lastOrientation)
{
    if (lastX != X() || lastY != Y() || lastOrientation != Orientation())
        ++changes_;
    private_translate_segments(segments, X() - lastX, Y() - lastY);
    lastX = X();
    lastY = Y();
    private_rotate_segments(segments, Orientation() - lastOrientation, X(), Y());
    lastOrientation = Orientation();
}

void private_sprite_collider::private_update_horizontal_segments()
{
    if (rowsExact_) {
        if (RowsMoveExactly()) {
            MoveRowsExactly();
            return;
        }
        // From here on the segments themselves follow the pose, exactly as the offset had.
        PlaceRows();
        rowsExact_ = false;
    }
    BringToPose(private_horizontal_segments, private_h_last_x, private_h_last_y, private_h_last_orientation);
}

void private_sprite_collider::private_update_vertical_segments()
{
    BringToPose(private_vertical_segments, private_v_last_x, private_v_last_y, private_v_last_orientation);
}

inline bool private_sprite_collider::private_detect_radius_collision(const private_sprite_collider& other) const
{
    return CirclesMeet(Pose(), other, other.Pose());
}

bool private_sprite_collider::IntersectingRect(std::int32_t x, std::int32_t y, std::int32_t width,
                                               std::int32_t height) const
{
    // Wide sums so that extreme arguments cannot overflow.
    const std::int64_t right = std::int64_t(x) + width;
    const std::int64_t bottom = std::int64_t(y) + height;
    if (std::abs(Orientation()) < kMinimalChange) {
        return !(double(right) < X() || X() + private_width < x || double(bottom) < Y() ||
                 Y() + private_height < y);
    }
    const double r = radius_;
    const double cx = X() + double(private_width) / 2;
    const double cy = Y() + double(private_height) / 2;
    return !(double(right) < cx - r || cx + r < x || double(bottom) < cy - r || cy + r < y);
}

[[gnu::noinline]] bool private_sprite_collider::UnturnedRowsMeetAnyPose(private_sprite_collider& other)
{
    CatchUpRows();
    other.CatchUpRows();
    Settle();
    other.Settle();
    bool known;
    if (KnownAnswer(other, known))
        return known;
    return KeepAnswer(other, UnturnedRowsCollide(other));
}

bool private_sprite_collider::CollidingTurned(private_sprite_collider& other)
{
    private_sprite_collider& a = *this;
    private_sprite_collider& b = other;
    const bool aTurned = a.Turned();
    const bool bTurned = b.Turned();

    using VariantConversion::DoubleToInt32;
    bool near;
    if (!aTurned)
        near = b.IntersectingRect(DoubleToInt32(a.X()), DoubleToInt32(a.Y()), DoubleToInt32(a.private_width),
                                  DoubleToInt32(a.private_height));
    else if (bTurned)
        near = a.private_detect_radius_collision(b);
    else
        near = a.IntersectingRect(DoubleToInt32(b.X()), DoubleToInt32(b.Y()), DoubleToInt32(b.private_width),
                                  DoubleToInt32(b.private_height));
    if (!near)
        return false;
    a.CatchUpRows();
    b.CatchUpRows();
    a.Settle();
    b.Settle();
    bool known;
    if (a.KnownAnswer(b, known))
        return known;

    // Runs across each other's direction cross reliably; runs of one direction are tested
    // against the other family's runs when the turns differ by less than half.
    const double s = std::abs(std::abs(std::sin(a.Orientation())) - std::abs(std::sin(b.Orientation())));
    if (a.private_vertical_segments.empty()) {
        a.private_generate_horizontal_segments();
        if (s < 0.5) {
            b.private_generate_vertical_segments();
            return a.KeepAnswer(b, private_detect_collision(a.HorizontalSegments(), b.private_vertical_segments));
        }
        b.private_generate_horizontal_segments();
        return a.KeepAnswer(b, private_detect_collision(a.HorizontalSegments(), b.HorizontalSegments()));
    }
    a.private_update_vertical_segments();
    if (s > 0.5) {
        b.private_generate_vertical_segments();
        return a.KeepAnswer(b, private_detect_collision(a.private_vertical_segments, b.private_vertical_segments));
    }
    b.private_generate_horizontal_segments();
    return a.KeepAnswer(b, private_detect_collision(a.private_vertical_segments, b.HorizontalSegments()));
}

void private_sprite_collider::KeepWholePair(const private_sprite_collider& other)
{
    WholeAnswer& last = lastWholeAnswer_;
    last.other = other.id_;
    last.offset = kNoOffset;
    last.halvesApart = half_ - other.half_;
    // The rounding of CirclesMeet; without a refined radius there is no circle test.
    const double reach = radius_ + other.radius_;
    last.reachSquared = private_refined_radius ? double(float(reach * reach)) : __builtin_inf();
    last.test = PackedRowMask::WholeTestFor(*rowMask_, *other.rowMask_);
    last.onePairsColumn = last.test == &PackedRowMask::OneColumnPairsAtWhole;
}

void private_sprite_collider::CatchUpRows() const
{
    if (!rowsWhole_)
        return;
    const double x = rowsColumn_;
    const double y = rowsRow_;
    if (x == private_h_last_x && y == private_h_last_y)
        return;
    rowsDx_ = x;
    rowsDy_ = y;
    private_h_last_x = x;
    private_h_last_y = y;
    rowsPlaced_ = false;
}

inline bool private_sprite_collider::UnturnedRowsCollide(private_sprite_collider& other)
{
    SyncRows();
    other.SyncRows();
    if (rowsWhole_ && other.rowsWhole_)
        return rowMask_->OverlapsAtWhole(*other.rowMask_, other.rowsColumn_ - rowsColumn_, other.rowsRow_ - rowsRow_);
    if (rowsExact_ && other.rowsExact_)
        return rowMask_->Overlaps(*other.rowMask_, other.rowsDx_ - rowsDx_, other.rowsDy_ - rowsDy_);
    return private_detect_horizontal_collision(HorizontalSegments(), other.HorizontalSegments());
}

inline bool private_sprite_collider::KnownAnswer(const private_sprite_collider& other, bool& answer) const
{
    const Answer& last = lastAnswer_;
    // The other side first: in a frame one sprite is tested against many.
    if (last.otherChanges != other.changes_ || last.myChanges != changes_ || last.other != other.id_)
        return false;
    answer = last.colliding;
    return true;
}

inline bool private_sprite_collider::KeepAnswer(const private_sprite_collider& other, bool answer)
{
    lastAnswer_ = {other.id_, changes_, other.changes_, answer};
    return answer;
}

bool private_sprite_collider::private_detect_horizontal_collision(const std::vector<Segment>& a,
                                                                  const std::vector<Segment>& b)
{
    // Both arrays go down row by row, so the rows of b that lie above the current row of a lie
    // above every later row of a too: the scan of b starts where the previous one found its
    // first candidate.
    std::size_t first = 0;
    for (const Segment& p : a) {
        while (first < b.size() && b[first].y1 < p.y1 - 0.5)
            ++first;
        for (std::size_t k = first; k < b.size(); ++k) {
            const Segment& q = b[k];
            if (p.y1 + 0.5 < q.y1)
                break;
            if (q.y1 < p.y1 - 0.5)
                continue;
            if (p.x1 < q.x2 && q.x1 < p.x2)
                return true;
        }
    }
    return false;
}

bool private_sprite_collider::private_detect_collision(const std::vector<Segment>& a, const std::vector<Segment>& b)
{
    for (const Segment& p : a) {
        const double ex = p.x2 - p.x1;
        const double ey = p.y2 - p.y1;
        for (const Segment& q : b) {
            const double fx = q.x2 - q.x1;
            const double fy = q.y2 - q.y1;
            const double d = ex * fy - ey * fx;
            if (d == 0)
                continue;
            const double s = (fx * (p.y1 - q.y1) - fy * (p.x1 - q.x1)) / d;
            if (!(-0.0001 < s && s < 1.0001))
                continue;
            const double u = (ex * (p.y1 - q.y1) - ey * (p.x1 - q.x1)) / d;
            if (-0.0001 < u && u < 1.0001)
                return true;
        }
    }
    return false;
}

private_sprite_collider::Outline private_sprite_collider::DebugOutline() const
{
    using VariantConversion::DoubleToInt32;
    CatchUpRows();
    Outline outline;
    const double r = std::sqrt(double(private_radius_squared));
    outline.circle = {DoubleToInt32(X() + double(private_width) / 2 - r),
                      DoubleToInt32(Y() + double(private_height) / 2 - r), DoubleToInt32(2 * r),
                      DoubleToInt32(2 * r)};
    if (std::abs(Orientation()) <= kMinimalChange) {
        outline.hasBox = true;
        outline.box = {DoubleToInt32(X()), DoubleToInt32(Y()), DoubleToInt32(private_width),
                       DoubleToInt32(private_height)};
    }
    const auto atPose = [this](double orientation, double x, double y) {
        return std::abs(orientation - Orientation()) <= kMinimalChange && std::abs(x - X()) <= kMinimalChange &&
               std::abs(y - Y()) <= kMinimalChange;
    };
    const std::vector<Segment>* chosen = nullptr;
    if (!HorizontalSegments().empty() && atPose(private_h_last_orientation, private_h_last_x, private_h_last_y))
        chosen = &HorizontalSegments();
    if (!private_vertical_segments.empty() && atPose(private_v_last_orientation, private_v_last_x, private_v_last_y))
        chosen = &private_vertical_segments;
    if (chosen) {
        for (const Segment& s : *chosen)
            outline.lines.push_back({DoubleToInt32(s.x1), DoubleToInt32(s.y1), DoubleToInt32(s.x2), DoubleToInt32(s.y2)});
    }
    return outline;
}

void private_sprite_collider::Draw(LumoGLGraphics& g) const
{
    const Outline outline = DebugOutline();
    g.DrawOval(outline.circle.x, outline.circle.y, outline.circle.width, outline.circle.height);
    if (outline.hasBox)
        g.DrawRect(outline.box.x, outline.box.y, outline.box.width, outline.box.height);
    for (const OutlineLine& line : outline.lines)
        g.DrawLine(line.x1, line.y1, line.x2, line.y2);
}
