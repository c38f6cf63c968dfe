#pragma once

#include "platform/Picture.h"

#include <cstdint>
#include <vector>

class LumoGLGraphics;
class QImage;

// Decides whether the solid pixels of two sprite images overlap at their current poses, and
// whether an image meets a rectangle. An image is described by run-length segments (horizontal
// runs per row and, when a turned test needs them, vertical runs per column), made once from
// the pixels when first needed and afterwards moved and turned with the sprite. Boxes and
// bounding circles reject most pairs before any segment is looked at.
//
// A pixel is empty when its red, green and blue are all at least the threshold (alpha is not
// looked at): 255 empties pure white only, 256 makes every pixel solid, 127 on a mask empties
// its lighter half.
class private_sprite_collider {
public:
    // Where the pixels come from: the picture's own pixels or its mask.
    enum class PixelSource { Image, Mask };

    struct Segment {
        double x1, y1, x2, y2;
        bool operator==(const Segment&) const = default;
    };

    // pic must not be null (NilObjectException otherwise).
    private_sprite_collider(PicturePtr pic, std::int32_t threshold, PixelSource source = PixelSource::Image);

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

    bool CollidingWith(private_sprite_collider& other);
    // The pose: top-left corner in view coordinates and angle in radians. Segments follow only
    // when a test needs them.
    void Update(float x, float y, float orientation);
    bool IntersectingRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) const;

    // Read access for tests and the debug outline.
    double X() const { return private_x; }
    double Y() const { return private_y; }
    double Orientation() const { return private_orientation; }
    float Width() const { return private_width; }
    float Height() const { return private_height; }
    std::int32_t Threshold() const { return private_threshold; }
    float RadiusSquared() const { return private_radius_squared; }
    bool RefinedRadius() const { return private_refined_radius; }
    const std::vector<Segment>& HorizontalSegments() const { return private_horizontal_segments; }
    const std::vector<Segment>& VerticalSegments() const { return private_vertical_segments; }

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
    void private_refine_radius(const std::vector<Segment>& segments);
    void private_rotate_segments(std::vector<Segment>& segments, double angle, double x, double y) const;
    static void private_translate_segments(std::vector<Segment>& segments, double dx, double dy);
    void private_update_horizontal_segments();
    void private_update_vertical_segments();
    bool private_detect_radius_collision(const private_sprite_collider& other) const;
    // Makes a family when it is not made yet (its pose reset to the image's own), then brings
    // it to the current pose.
    void MakeFamily(std::vector<Segment>& segments, double& lastX, double& lastY, double& lastOrientation,
                    bool alongRows);
    // Moves and turns a family from its stored pose to the current one, which it then stores.
    void BringToPose(std::vector<Segment>& segments, double& lastX, double& lastY, double& lastOrientation) const;
    // The runs of solid pixels in image coordinates, row by row (or column by column).
    std::vector<Segment> MakeRuns(bool alongRows) const;
    // The pixels to classify, as 32-bit ARGB.
    QImage private_get_rgbsurface() const;
    bool Turned() const;

    double private_x = 0;
    double private_y = 0;
    double private_orientation = 0;
    PicturePtr private_image;
    PixelSource source_;
    std::int32_t private_threshold;
    float private_width;
    float private_height;
    float private_radius_squared;
    std::vector<Segment> private_vertical_segments;
    std::vector<Segment> private_horizontal_segments;
    double private_h_last_orientation = 0;
    double private_h_last_x = 0;
    double private_h_last_y = 0;
    double private_v_last_orientation = 0;
    double private_v_last_y = 0;
    double private_v_last_x = 0;
    bool private_refined_radius = false;
};
