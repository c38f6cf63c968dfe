#pragma once

#include "gl/LumoGLColor.h"
#include "platform/Picture.h"

#include <QColor>
#include <QPointer>

#include <cstdint>
#include <memory>

class LumoGLGraphics;
class LumoGLPicture;
class LumoGLQuadBatch;
class LumoGLSpriteSurface;
class SpriteSurfaceIndex;
class private_sprite_collider;

// One picture placed on a sprite surface: a position in surface coordinates, a drawing order
// (Priority), a collision group, a rotation, flips, a tint and an opacity, and a pixel collider
// built from its picture or from a separate collision mask. Always held by std::shared_ptr: the
// surface's list and the game's lists hold it; the sprite names its surface only weakly.
//
// Groups: 0 never collides; sprites of one positive group never collide with each other; a
// negative group collides with every non-zero group, its own included.
class LumoGLSprite : public std::enable_shared_from_this<LumoGLSprite> {
public:
    LumoGLSprite();
    virtual ~LumoGLSprite();
    LumoGLSprite(const LumoGLSprite&) = delete;
    LumoGLSprite& operator=(const LumoGLSprite&) = delete;

    std::int32_t Group() const { return private_group; }
    void SetGroup(std::int32_t group);
    const PicturePtr& Image() const { return private_image; }
    // Unless RespectImageTransparency is set, the picture itself is made see-through where it
    // is pure white. A new collider is built unless a collision mask is set.
    void SetImage(PicturePtr pic);
    std::int32_t Priority() const { return private_priority; }
    void SetPriority(std::int32_t priority);
    float X() const { return private_x; }
    void SetX(float x);
    float Y() const { return private_y; }
    void SetY(float y);
    // View coordinates: the position less the surface's scroll position.
    float ScreenX();
    void SetScreenX(float value);
    float ScreenY();
    void SetScreenY(float value);
    // The surface the sprite is attached to; nullptr when detached or when that surface is gone.
    LumoGLSpriteSurface* Surface()
    {
        if (!private_initialised)
            private_init();
        return private_surface;
    }
    // Attaches the sprite to s (joining its list, as NewSprite does) or detaches it (nullptr).
    void SetSurface(LumoGLSpriteSurface* s);
    float Opacity() const;
    // Kept within 0..1 before it becomes the alpha of the blend colour.
    void SetOpacity(float value);
    QColor Tint() const;
    void SetTint(const QColor& value);
    float Orientation() const { return private_orientation; }
    void SetOrientation(float radians) { private_orientation = radians; }
    const PicturePtr& CollisionMask() const { return private_collision_mask; }
    // A mask (pure white empty) to collide by instead of the picture. Needs an Image
    // (NilObjectException otherwise; the mask stays recorded).
    void SetCollisionMask(PicturePtr m);
    LumoGLColor BlendColor() const { return private_blend_color; }
    // The sprite's collider (nullptr when there is nothing to collide with), for inspection.
    private_sprite_collider* Collider() const { return private_get_collider(); }

    // False: every picture given as an Image becomes see-through where it is white.
    static inline bool RespectImageTransparency = false;
    // True: Draw outlines the collider of every sprite of a non-zero group (the collider's
    // DebugOutline, drawn with the drawing object's lines and ovals).
    static inline bool DebugCollisions = false;

    // True: X and Y name the picture's centre; False: its top-left corner.
    bool Centered = false;
    bool FlipX = false;
    bool FlipY = false;

    // Detaches the sprite; the surface's list drops it at the next frame.
    virtual void Close();
    // Whether the solid pixels of the two sprites overlap at their current poses.
    virtual bool CollidingWith(LumoGLSprite& other);
    // Draws the sprite with the surface's drawing object; nothing while detached.
    virtual void Draw(LumoGLGraphics& g);
    // The frame step: raises NextFrame with the seconds since the previous one.
    virtual void Update();
    // Raises Collision when both sprites are attached.
    virtual void Collided(LumoGLSprite& other);
    virtual bool CanCollideWith(const LumoGLSprite& other) const;
    // Whether the collider touches the rectangle (view coordinates).
    virtual bool IntersectingRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

protected:
    // Events for subclasses; the defaults do nothing.
    virtual void NextFrame(double elapsedSeconds);
    virtual void Collision(LumoGLSprite& other);
    // Raised from Draw with the sprite's own transformation in force (origin at the picture's
    // centre, rotated and flipped).
    virtual void Paint(LumoGLGraphics& g);

private:
    // The surface keeps its own record of what it lists; the sprite tells it of every change.
    friend class LumoGLSpriteSurface;
    friend class SpriteSurfaceIndex;
    // Tells the surface the sprite is attached to that its place, look or group changed.
    void private_tell_surface();
    // Stores the surface reference and tells the surface it leaves.
    void private_store_surface(LumoGLSpriteSurface* s);

    void private_init();
    // The work of SetImage and SetCollisionMask.
    void TakeImage(PicturePtr pic);
    void TakeCollisionMask(PicturePtr m);
    void private_update_collider();
    // The collider, built the first time it is asked for: most sprites of a town never touch
    // anything, and their pictures' pixels are read only when they do.
    private_sprite_collider* private_get_collider() const;
    // What the collider is to be built from: the picture (nullptr: none), its threshold and
    // whether it reads the picture's mask.
    void private_plan_collider(PicturePtr pic, std::int32_t threshold, bool fromMask);
    bool private_in_view();
    // The collider the Image itself gives: from its mask, its see-through white or all solid.
    void MakeColliderFromImage();
    void DrawImage(LumoGLGraphics& g);
    // The texture of the Image, from the drawing library's cache or made for it.
    std::shared_ptr<LumoGLPicture> private_texture();
    // Draw's work for a sprite that draws nothing but its picture, unrotated: the picture's
    // quad goes into the batch. False, with nothing done, for any other sprite.
    bool private_draw_into(LumoGLQuadBatch& batch);
    void DrawCollisionOutline(LumoGLGraphics& g);

    PicturePtr private_image;
    std::int32_t private_group = 0;
    // Named weakly: a surface that goes away first detaches every sprite attached to it (they
    // are all on its list).
    LumoGLSpriteSurface* private_surface = nullptr;
    bool private_initialised = false;
    std::int32_t private_priority = 0;
    float private_x = 0;
    float private_y = 0;
    std::int32_t private_width = 0;
    std::int32_t private_height = 0;
    LumoGLColor private_blend_color{0, 0, 0, 0};
    float private_orientation = 0;
    mutable std::unique_ptr<private_sprite_collider> private_collider;
    mutable PicturePtr private_collider_picture;
    std::int32_t private_collider_threshold = 0;
    bool private_collider_from_mask = false;
    double private_last_update = 0;
    bool private_attaching = false;
    PicturePtr private_collision_mask;
    std::int32_t private_collider_width = 0;
    std::int32_t private_collider_height = 0;
    // The record of the surface that listed the sprite first, kept by that surface's index.
    SpriteSurfaceIndex* private_home_index = nullptr;
    void* private_home_entry = nullptr;
};
