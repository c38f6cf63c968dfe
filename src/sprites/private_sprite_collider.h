#pragma once

#include "platform/Picture.h"
#include "sprites/PictureRuns.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class LumoGLGraphics;
class QImage;

// Decides whether the solid pixels of two sprite images overlap at their current poses, and
// whether an image meets a rectangle. An image is described by run-length segments (horizontal
// runs per row and, when a turned test needs them, vertical runs per column), made once from
// the pixels when first needed (PictureRuns: shared by every collider of the same pixels) and
// afterwards moved and turned with the sprite. Boxes and
// bounding circles reject most pairs before any segment is looked at.
//
// Unturned, the rows are also packed into machine words (PackedRowMask) and only an offset
// follows the pose, so a move costs nothing and the row test is shifts and ANDs. The packed
// test gives exactly the row test's answer as long as the offset and the runs sum without
// rounding; a pose outside that range, or a turn, places the runs and goes on with them.
// A test asked again with nothing changed on either side gives the answer it gave before.
//
// The common case has a path of its own: both sprites unturned on whole pixels, with rows
// that have followed every pose exactly. There a move stores the pose and its box's far
// corner, the boxes are compared two coordinates at a time, and the pixel test is the packed
// mask's at the whole offset; the answer kept is the last one against the same collider at
// the same offset. The rows' own pose bookkeeping is brought up to date only when another path
// or an accessor reads it.
//
// A pixel is empty when its red, green and blue are all at least the threshold (alpha is not
// looked at): 255 empties pure white only, 256 makes every pixel solid, 127 on a mask empties
// its lighter half.
class private_sprite_collider {
    // A pair of coordinates as one value, so that both are added or compared at once.
    using DoublePair = double __attribute__((vector_size(16)));

public:
    // Where the pixels come from: the picture's own pixels or its mask.
    enum class PixelSource { Image, Mask };

    using Segment = PictureRuns::Segment;

    // pic must not be null (NilObjectException otherwise).
    private_sprite_collider(PicturePtr pic, std::int32_t threshold, PixelSource source = PixelSource::Image);
    // The answer kept for a re-test names the other collider: a copy would share its name.
    private_sprite_collider(const private_sprite_collider&) = delete;
    private_sprite_collider& operator=(const private_sprite_collider&) = delete;

    // The debug outline in view coordinates: the bounding circle's square, the box when
    // unturned, and the segments of a family that stands at the current pose (the vertical one
    // when both do). Working it out moves no segment.
    struct OutlineRect {
        std::int32_t x, y, width, height;
        bool operator==(const OutlineRect&) const = default;
    };
    struct OutlineLine {
        std::int32_t x1, y1, x2, y2;
        bool operator==(const OutlineLine&) const = default;
    };
    struct Outline {
        OutlineRect circle;
        bool hasBox = false;
        OutlineRect box;
        std::vector<OutlineLine> lines;
    };
    Outline DebugOutline() const;
    // Draws DebugOutline with g's current colour: the circle as an oval, the box as a frame,
    // each segment as a line.
    void Draw(LumoGLGraphics& g) const;

    bool CollidingWith(private_sprite_collider& other)
    {
        // Boxes apart, the most common answer, without a call, and laid out as the straight
        // path: a jump taken costs a test of boxes apart as much as the test itself. A turned
        // pose has no box here (it reaches everywhere) and is looked at by the turned test.
        if (__builtin_expect(BoxesApart(other), 1))
            return false;
        return BoxesMeet(other);
    }
    // The pose: top-left corner in view coordinates and angle in radians. Segments follow only
    // when a test needs them.
    void Update(float x, float y, float orientation)
    {
        // Any pose, even the same one again, makes the kept answer stale: telling them apart
        // would cost every test more than the answers it could keep save. The count itself
        // moves on only when a narrow test reads it (Settle): a sprite moved every frame and
        // tested only against boxes apart never touches it.
        const DoublePair at = {double(x), double(y)};
        // The flags and the angle lie side by side and are written together: a move of an
        // unturned sprite is then three stores, the most a test of boxes apart can afford.
        const bool turned = IsTurn(orientation);
        moved_ = true;
        followsWhole_ = kNotYetKnown;
        turned_ = turned;
        unusedFlag_ = false;
        private_orientation = orientation;
        if (turned) {
            pose_ = at;
            near_ = -kEverywhere;
            far_ = kEverywhere;
        } else {
            near_ = at;
            far_ = at + size_;
        }
    }
    bool IntersectingRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) const;

    // Read access for tests and the debug outline.
    double X() const { return Pose()[0]; }
    double Y() const { return Pose()[1]; }
    double Orientation() const { return double(private_orientation); }
    float Width() const { return private_width; }
    float Height() const { return private_height; }
    std::int32_t Threshold() const { return private_threshold; }
    float RadiusSquared() const { return private_radius_squared; }
    bool RefinedRadius() const { return private_refined_radius; }
    // The rows as placed at the pose of the last test that needed them.
    const std::vector<Segment>& HorizontalSegments() const;
    const std::vector<Segment>& VerticalSegments() const { return private_vertical_segments; }
    // The shared runs of the picture, once a test has needed them (nullptr before).
    const PictureRuns* SharedRows() const { return rows_.get(); }
    const PictureRuns* SharedColumns() const { return columns_.get(); }

    // The two narrow-phase tests, on any segment arrays.
    // Rows of a and b (each sorted by row) that lie within half a pixel and whose runs
    // overlap strictly.
    static bool private_detect_horizontal_collision(const std::vector<Segment>& a, const std::vector<Segment>& b);
    // Any segment of a crossing any segment of b; parallel pairs never count.
    static bool private_detect_collision(const std::vector<Segment>& a, const std::vector<Segment>& b);
    static void private_rotate_point(double& x, double& y, double cos, double sin, std::int32_t cx, std::int32_t cy);

private:
    void private_generate_horizontal_segments();
    void private_generate_vertical_segments();
    void private_rotate_segments(std::vector<Segment>& segments, double angle, double x, double y) const;
    static void private_translate_segments(std::vector<Segment>& segments, double dx, double dy);
    void private_update_horizontal_segments();
    void private_update_vertical_segments();
    bool private_detect_radius_collision(const private_sprite_collider& other) const;
    // The same for the poses given.
    bool CirclesMeet(DoublePair at, const private_sprite_collider& other, DoublePair otherAt) const;
    // The top-left corner: the box's while unturned.
    DoublePair Pose() const { return turned_ ? pose_ : near_; }
    // Takes the shared runs when it has none yet (or none solid), resets their stored pose to
    // the image's own and refines the radius from them the first time; true when it took them.
    bool MakeRunsOnce(std::shared_ptr<const PictureRuns>& runs, double& lastX, double& lastY, double& lastOrientation,
                      bool alongRows);
    // Moves and turns a family from its stored pose to the current one, which it then stores.
    void BringToPose(std::vector<Segment>& segments, double& lastX, double& lastY, double& lastOrientation);
    // The rows' own pose keeping: moves only the offset while that stays exact.
    bool RowsMoveExactly() const;
    void MoveRowsExactly();
    // Writes the runs at the offset into the row segments, if not done since the offset moved.
    void PlaceRows() const;
    // Brings the rows to the pose: a move between whole pixels without a call.
    void SyncRows();
    // Any other move: the offset takes it while it stays exact, else the runs are placed.
    void SyncRowsToAnyPose();
    // The offset and the stored pose become the pose.
    void TakeExactMove();
    bool UnturnedRowsCollide(private_sprite_collider& other);
    // The answer of the last narrow test against other, if neither side was updated or
    // changed since.
    bool KnownAnswer(const private_sprite_collider& other, bool& answer) const;
    // Counts a pose set since the count was last read as one change.
    void Settle()
    {
        changes_ += moved_ ? 1 : 0;
        moved_ = false;
    }
    bool KeepAnswer(const private_sprite_collider& other, bool answer);
    void SetRadiusSquared(float radiusSquared);
    // The runs of solid pixels of the source in image coordinates, row by row (or column by
    // column), as every collider of the same pixels shares them.
    std::shared_ptr<const PictureRuns> SharedRuns(bool alongRows) const;
    const std::vector<Segment>& RowRuns() const { return rows_ ? rows_->Runs() : NoRuns(); }
    static const std::vector<Segment>& NoRuns();
    bool Turned() const { return IsTurn(private_orientation); }
    static bool IsTurn(float orientation) { return double(orientation) > 0.0001 || double(orientation) < -0.0001; }
    // Touching boxes are not apart. All four sides are compared, without a branch each: which
    // side parts two boxes changes from pair to pair and would be mispredicted.
    // The far corners are the sums x + width and y + height, formed once a move.
    bool BoxesApart(const private_sprite_collider& b) const
    {
        return AnyLess(far_, b.near_, b.far_, near_);
    }
    // The rest of CollidingWith: for unturned boxes that meet, and for a turned pose on
    // either side.
    bool BoxesMeet(private_sprite_collider& other)
    {
        return (turned_ | other.turned_) ? CollidingTurned(other) : UnturnedBoxesMeet(other);
    }
    bool UnturnedBoxesMeet(private_sprite_collider& other);
    // The unturned test off the common case, after the circles met.
    bool UnturnedRowsMeetAnyPose(private_sprite_collider& other);
    bool CollidingTurned(private_sprite_collider& other);

    static constexpr DoublePair kEverywhere = {__builtin_inf(), __builtin_inf()};
    // Poses below 2^23 in size convert to and from whole numbers exactly.
    static constexpr double kWholeLimit = 8388608.0;
    static bool WholePixelBelowLimit(double v, int& whole)
    {
        if (!(v < kWholeLimit && v > -kWholeLimit))
            return false;
        whole = int(v);
        return double(whole) == v;
    }
    // Whether a < b or c < d in either coordinate.
    static bool AnyLess(DoublePair a, DoublePair b, DoublePair c, DoublePair d)
    {
#if defined(__SSE2__)
        return _mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(a, b), _mm_cmplt_pd(c, d))) != 0;
#else
        return (a[0] < b[0]) | (a[1] < b[1]) | (c[0] < d[0]) | (c[1] < d[1]);
#endif
    }

    // The common case: the rows follow every pose exactly at whole pixels and the pose is
    // unturned on whole pixels. Worked out when first asked after a move or a change of the
    // rows.
    // Not yet known is 0, so that the word a move writes holds no more than the flag it sets:
    // a move writing other bits costs a test of boxes apart a fifth more, measured.
    static constexpr std::int8_t kNotYetKnown = 0;
    static constexpr std::int8_t kFollows = 1;
    static constexpr std::int8_t kDoesNotFollow = 2;
    bool FollowsWholePixels()
    {
        return followsWhole_ == kFollows || (followsWhole_ == kNotYetKnown && FollowsWholePixelsNow());
    }
    bool FollowsWholePixelsNow();
    // Whether the rows are fast and the pose unturned on whole pixels below 2^23, which are then
    // wholeX_, wholeY_.
    bool WholePoseNow();
    void SetRowsFast(bool fast)
    {
        rowsFast_ = fast;
        followsWhole_ = kNotYetKnown;
    }
    // Both sides FollowsWholePixels: the bounding circles, then the packed mask at the whole
    // offset.
    bool WholeRowsCollide(private_sprite_collider& other);
    // Makes lastWholeAnswer_ the other's, with what the circles of the pair need and no answer.
    void KeepWholePair(const private_sprite_collider& other);
    // While the rows follow whole pixels the pose of their last test is rowsColumn_ and
    // rowsRow_ alone; this writes it into the rest of the rows' bookkeeping.
    void CatchUpRows() const;

    // What a test reads first, side by side.
    DoublePair near_ = {0, 0};  // the unturned box's top-left corner (the pose) and
    DoublePair far_ = {0, 0};   // bottom-right corner (near_ + size_); -/+ infinity when turned
    DoublePair pose_ = {0, 0};  // the top-left corner while turned
    // The same as doubles, and their halves: the broad phases work in doubles.
    DoublePair size_ = {0, 0};
    DoublePair half_ = {0, 0};
    double radius_;  // the square root of private_radius_squared
    // Set together by every move, in this order (see Update).
    alignas(8) bool moved_ = false;  // a pose was set since changes_ was last read
    std::int8_t followsWhole_ = kNotYetKnown;
    bool turned_ = false;  // Turned() at the pose, worked out once a move
    bool unusedFlag_ = false;  // written with the others, so that the four are one word
    float private_orientation = 0;  // the angle as given: a float is all Update is handed
    bool rowsFast_ = false;  // rowsWhole_ and the rows unturned
    bool private_refined_radius = false;
    // The pose in whole pixels, when followsWhole_ is kFollows: both written and read as one.
    alignas(8) int wholeX_ = 0;
    int wholeY_ = 0;
    // The rows follow the pose exactly and it is whole pixels: this column and row.
    bool rowsWhole_ = false;
    alignas(8) int rowsColumn_ = 0;
    int rowsRow_ = 0;
    const PackedRowMask* rowMask_ = nullptr;
    PicturePtr private_image;
    PixelSource source_;
    std::int32_t private_threshold;
    float private_width;
    float private_height;
    float private_radius_squared;
    std::vector<Segment> private_vertical_segments;
    // The row runs in picture coordinates, their packed form and, while exact, their offset.
    std::shared_ptr<const PictureRuns> rows_;
    std::shared_ptr<const PictureRuns> columns_;
    bool rowsExact_ = false;
    mutable double rowsDx_ = 0;
    mutable double rowsDy_ = 0;
    // Every move so far was taken, so the offset equals the stored pose.
    bool rowsFollowPose_ = true;
    // While the rows are exact: the runs placed at the offset, written when asked for.
    mutable std::vector<Segment> private_horizontal_segments;
    mutable bool rowsPlaced_ = false;
    // Counts every change of the pose, the segments, their stored poses or the radius: an
    // answer kept at one count holds for as long as both sides keep theirs.
    std::uint64_t changes_ = 0;
    // The count when the rows last took the pose: while it holds, they stand at it.
    std::uint64_t rowsSyncedAt_ = ~std::uint64_t(0);
    std::uint64_t id_;
    struct Answer {
        std::uint64_t other = 0;
        std::uint64_t myChanges = 0;
        std::uint64_t otherChanges = 0;
        bool colliding = false;
    } lastAnswer_;
    // The last answer of the common case: the other collider and its whole offset, with what
    // the circles and the masks of the pair come to, which stays as it is while both are on
    // that path: the radii are refined and the masks made before rows can follow whole
    // pixels, and the sizes never change.
    struct WholeAnswer {
        std::uint64_t other = 0;  // no collider's id
        // dx in the low half, dy in the high; kNoOffset until there is an answer.
        std::uint64_t offset = kNoOffset;
        bool colliding = false;
        DoublePair halvesApart = {0, 0};  // half_ - other.half_
        double reachSquared = 0;  // as CirclesMeet rounds it
        PackedRowMask::WholeTest test = nullptr;  // the masks' test for the pair
        bool onePairsColumn = false;  // test is OneColumnPairsAtWhole, compiled in here
    } lastWholeAnswer_;
    // No whole offset: poses below 2^23 are less than 2^24 apart.
    static constexpr std::uint64_t kNoOffset = 0x8000000080000000u;
    double private_h_last_orientation = 0;
    mutable double private_h_last_x = 0;
    mutable double private_h_last_y = 0;
    double private_v_last_orientation = 0;
    double private_v_last_y = 0;
    double private_v_last_x = 0;
};

// The unturned test of boxes that meet, written here so that it is compiled into the callers'
// loops: a call and its return cost the common case about as much as its own tests.

inline bool private_sprite_collider::CirclesMeet(DoublePair at, const private_sprite_collider& other,
                                                 DoublePair otherAt) const
{
    // Both coordinates at once: the centres' distance along x and along y.
    const DoublePair d = (at + half_) - (otherAt + other.half_);
    const DoublePair squares = d * d;
    // Two circles meet when the centres are at most the sum of the radii apart.
    const double reach = radius_ + other.radius_;
    return squares[0] + squares[1] <= float(reach * reach);
}

inline bool private_sprite_collider::FollowsWholePixelsNow()
{
    const bool follows = WholePoseNow();
    followsWhole_ = follows ? kFollows : kDoesNotFollow;
    return follows;
}

inline bool private_sprite_collider::WholePoseNow()
{
    // Fast rows and no angle at all (either zero), one branch for both: an angle is zero
    // when its bits but the sign are.
    const std::uint32_t angleBits = std::bit_cast<std::uint32_t>(private_orientation) << 1;
    if (!rowsFast_ | (angleBits != 0))
        return false;
#if defined(__SSE2__)
    // Both coordinates at once: equal to their whole numbers, and below 2^23 in size, where
    // the conversion is exact. Unturned, the pose is the box's corner. A whole number is below
    // 2^23 in size exactly when its square is below 2^46 (the square of a whole number
    // below is at most 2^46 - 2^24 + 1, exact in a double), which takes one constant where
    // the size takes two.
    const __m128i whole = _mm_cvttpd_epi32(near_);
    const __m128d fits = _mm_and_pd(_mm_cmplt_pd(_mm_mul_pd(near_, near_), _mm_set1_pd(kWholeLimit * kWholeLimit)),
                                    _mm_cmpeq_pd(_mm_cvtepi32_pd(whole), near_));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&wholeX_), whole);
    return _mm_movemask_pd(fits) == 3;
#else
    return WholePixelBelowLimit(X(), wholeX_) && WholePixelBelowLimit(Y(), wholeY_);
#endif
}

inline bool private_sprite_collider::UnturnedBoxesMeet(private_sprite_collider& other)
{
    // Unturned: the poses are the boxes' corners. The common case tests the circles itself.
    if (FollowsWholePixels() && other.FollowsWholePixels())
        return WholeRowsCollide(other);
    if (private_refined_radius && !CirclesMeet(near_, other, other.near_))
        return false;
    return UnturnedRowsMeetAnyPose(other);
}

inline bool private_sprite_collider::WholeRowsCollide(private_sprite_collider& other)
{
    WholeAnswer& last = lastWholeAnswer_;
    if (__builtin_expect(last.other != other.id_, 0))
        KeepWholePair(other);
    // CirclesMeet, exactly: on whole poses below 2^23 and halves of sizes below 2^16 every
    // sum and square is exact, so the order of the sums does not change the result.
    const DoublePair d = (near_ - other.near_) + last.halvesApart;
    const DoublePair squares = d * d;
    if (!(squares[0] + squares[1] <= last.reachSquared))
        return false;
    // What SyncRows would do at a whole pose: the rows take it as it is.
    std::uint64_t mine;
    std::uint64_t theirs;
    __builtin_memcpy(&mine, &wholeX_, sizeof mine);
    __builtin_memcpy(&theirs, &other.wholeX_, sizeof theirs);
    __builtin_memcpy(&rowsColumn_, &mine, sizeof mine);
    __builtin_memcpy(&other.rowsColumn_, &theirs, sizeof theirs);
    const int dx = other.wholeX_ - wholeX_;
    const int dy = other.wholeY_ - wholeY_;
    const std::uint64_t offset = std::uint64_t(std::uint32_t(dx)) | (std::uint64_t(std::uint32_t(dy)) << 32);
    // Both masks stay as they are while the rows follow whole pixels, so the answer at one
    // offset from the same collider holds.
    if (last.offset == offset)
        return last.colliding;
    const bool colliding = last.onePairsColumn ? PackedRowMask::OneColumnPairsAtWhole(*rowMask_, *other.rowMask_, dx, dy)
                                               : last.test(*rowMask_, *other.rowMask_, dx, dy);
    last.offset = offset;
    last.colliding = colliding;
    return colliding;
}
