/*
 * Keeps one sprite's state and turns it into drawing, collision tests and frame steps. Setters for
 * position, group, image and mask store the value and then notify the attached surface, which
 * keeps its own index of sprites. Setting an image or mask only records a plan for the collider;
 * the first query that needs the collider builds it, and its pose is refreshed from the current
 * position before each use. Drawing takes one of two paths that must place the picture alike: Draw
 * through GL's matrix stack, or private_draw_into through a shared batch.
 */
#include "sprites/LumoGLSprite.h"

#include "gl/GlApi.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLQuadBatch.h"
#include "gl/LumoGLTextureCache.h"
#include "platform/Clock.h"
#include "platform/RuntimeException.h"
#include "platform/VariantConversion.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/LumoGLSprites.h"
#include "sprites/SpriteFrame.h"
#include "sprites/private_sprite_collider.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Degrees per radian, as the rotation has always been converted.
constexpr double kDegreesPerRadian = 57.2957795;

// Sets a flag for the lifetime of the guard, also when an exception leaves early.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring it, so guards on one flag must not nest; SetSurface
    // creates one only while the flag is false.
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

LumoGLSprite::LumoGLSprite() = default;
LumoGLSprite::~LumoGLSprite() = default;

void LumoGLSprite::SetGroup(std::int32_t group)
{
    private_group = group;
    private_tell_surface();
}

void LumoGLSprite::SetPriority(std::int32_t priority)
{
    private_priority = priority;
    // Priority has its own notice because it affects the list order, which the surface sorts again
    // at the end of its frame.
    if (LumoGLSpriteSurface* surface = private_surface)
        surface->private_priority_changed(this);
}

void LumoGLSprite::SetX(float x)
{
    private_x = x;
    private_tell_surface();
}

void LumoGLSprite::SetY(float y)
{
    private_y = y;
    private_tell_surface();
}

// Reads the field directly, not through Surface(), so moving a sprite that has no surface yet does
// not trigger private_init.
void LumoGLSprite::private_tell_surface()
{
    if (LumoGLSpriteSurface* surface = private_surface)
        surface->private_sprite_changed(this);
}

void LumoGLSprite::private_store_surface(LumoGLSpriteSurface* s)
{
    LumoGLSpriteSurface* old = private_surface;
    if (old == s)
        return;
    // The reference changes before the old surface is told, so its index already finds the sprite
    // gone. The new surface is not told here: Attach does that once SetSurface has returned.
    private_surface = s;
    if (old)
        old->private_sprite_changed(this);
}

// Runs on first use and not in the constructor, where typeid would still name this base class and
// a derived sprite would miss its starting clock reading.
void LumoGLSprite::private_init()
{
    if (private_initialised)
        return;
    private_initialised = true;
    private_surface = nullptr;
    // Only a sprite of a kind with frame work of its own hears the time since its start: a
    // plain sprite's frame step does nothing with it, and the tiles of a town skip the reading.
    if (typeid(*this) != typeid(LumoGLSprite))
        private_last_update = double(Clock::Current().Microseconds());
    // Opaque white, written out: every tile of a town starts with it.
    private_blend_color = LumoGLColor{255, 255, 255, 255};
}

void LumoGLSprite::SetImage(PicturePtr pic)
{
    TakeImage(std::move(pic));
    // The surface learns the new size.
    private_tell_surface();
}

void LumoGLSprite::TakeImage(PicturePtr pic)
{
    private_init();
    private_image = std::move(pic);
    if (!private_image) {
        private_width = 0;
        private_height = 0;
        // A collision mask outlives the picture: its collider and size stay in force even when the
        // image is taken away.
        if (!private_collision_mask) {
            private_collider_width = 0;
            private_collider_height = 0;
            private_plan_collider(nullptr, 0, false);
        }
        return;
    }
    // Set before the collider is planned, because MakeColliderFromImage reads this flag to choose
    // its threshold.
    if (!RespectImageTransparency)
        private_image->Transparent = 1;
    private_width = private_image->Width();
    private_height = private_image->Height();
    if (!private_collision_mask) {
        MakeColliderFromImage();
        private_collider_width = private_width;
        private_collider_height = private_height;
    }
}

// A mask takes precedence: a picture that has one is planned from it with threshold 127, whatever
// its Transparent flag says.
void LumoGLSprite::MakeColliderFromImage()
{
    // Decided now, from the picture as it is now.
    if (LumoGLSprites::private_has_mask(private_image))
        private_plan_collider(private_image, 127, true);
    else if (private_image->Transparent == 1)
        private_plan_collider(private_image, 255, false);
    else
        private_plan_collider(private_image, 256, false);
}

// Drops the built collider, so the next query builds a new one. The picture is held until then; a
// null picture means there is no collider.
void LumoGLSprite::private_plan_collider(PicturePtr pic, std::int32_t threshold, bool fromMask)
{
    private_collider.reset();
    private_collider_picture = std::move(pic);
    private_collider_threshold = threshold;
    private_collider_from_mask = fromMask;
}

private_sprite_collider* LumoGLSprite::private_get_collider() const
{
    if (!private_collider && private_collider_picture) {
        using Source = private_sprite_collider::PixelSource;
        const Source source = private_collider_from_mask ? Source::Mask : Source::Image;
        private_collider =
            std::make_unique<private_sprite_collider>(private_collider_picture, private_collider_threshold, source);
        // The plan is released only after the build succeeded. If the constructor throws, the
        // picture is still here and the next query tries again.
        private_collider_picture.reset();
    }
    return private_collider.get();
}

void LumoGLSprite::SetCollisionMask(PicturePtr m)
{
    TakeCollisionMask(std::move(m));
    private_tell_surface();
}

void LumoGLSprite::TakeCollisionMask(PicturePtr m)
{
    private_init();
    private_collision_mask = std::move(m);
    if (private_collision_mask) {
        // On this exception the previous collider and its size remain, and SetCollisionMask does
        // not get as far as telling the surface.
        if (!private_image)
            throw NilObjectException(QStringLiteral("A collision mask needs the sprite's Image"));
        // The size comes from the picture, not the mask, so a centred sprite's collider is offset
        // by the same half size as its picture.
        private_collider_width = private_image->Width();
        private_collider_height = private_image->Height();
        private_plan_collider(private_collision_mask, 255, false);
        return;
    }
    private_collider_width = private_width;
    private_collider_height = private_height;
    if (!private_image)
        private_plan_collider(nullptr, 0, false);
    else
        MakeColliderFromImage();
}

float LumoGLSprite::ScreenX()
{
    return LumoGLSprites::private_surface_to_screen_x(Surface(), private_x);
}

// Goes through SetX so that the surface hears of the move. With the surface scrolled by 100, a
// screen value of 20 is stored as X 120.
void LumoGLSprite::SetScreenX(float value)
{
    SetX(LumoGLSprites::private_screen_to_surface_x(Surface(), value));
}

float LumoGLSprite::ScreenY()
{
    return LumoGLSprites::private_surface_to_screen_y(Surface(), private_y);
}

void LumoGLSprite::SetScreenY(float value)
{
    SetY(LumoGLSprites::private_screen_to_surface_y(Surface(), value));
}

void LumoGLSprite::SetSurface(LumoGLSpriteSurface* s)
{
    private_init();
    if (s == private_surface)
        return;
    // Called by the surface's own Attach, the sprite is listed already.
    if (s && !private_attaching && !s->private_attaching) {
        // The surface lists the sprite and writes itself back here; that nested write only
        // records the reference.
        FlagGuard attaching(private_attaching);
        // Attach lists the sprite and calls SetSurface again, which skips this branch and stores
        // the reference. The sprite must be owned by a shared_ptr, or shared_from_this throws.
        s->Attach(shared_from_this());
    }
    // Does the work for a detach and for the nested call from Attach; after a successful Attach
    // above, the reference is already stored and this changes nothing.
    private_store_surface(s);
}

float LumoGLSprite::Opacity() const
{
    return float(private_blend_color.Alpha) / 255.0f;
}

// NaN is taken as 0 because clamp would let it through. The alpha is a byte, so 0.2 is stored as
// 51 and values between the steps read back slightly changed.
void LumoGLSprite::SetOpacity(float value)
{
    // Beyond 0..1 the alpha byte would wrap (1.5 would fade the sprite to 127).
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    private_blend_color.Alpha = std::uint8_t(VariantConversion::DoubleToInt32(double(clamped) * 255.0));
}

QColor LumoGLSprite::Tint() const
{
    return LumoGL::RGBColor(private_blend_color);
}

void LumoGLSprite::SetTint(const QColor& value)
{
    // The current alpha is passed along, so changing the tint leaves the opacity as it was.
    private_blend_color = LumoGL::RGBA(value, private_blend_color.Alpha);
}

void LumoGLSprite::private_update_collider()
{
    private_sprite_collider* collider = private_get_collider();
    if (!collider)
        return;
    // The collider is placed by its top-left corner in view coordinates. Centred at 100 with a
    // collider width of 33, it starts at 83.5; the half pixel is kept.
    if (Centered) {
        collider->Update(float(double(ScreenX()) - double(private_collider_width) / 2.0),
                         float(double(ScreenY()) - double(private_collider_height) / 2.0), private_orientation);
    } else {
        collider->Update(ScreenX(), ScreenY(), private_orientation);
    }
}

// Expects private_update_collider to have run just before, since it tests the collider's last
// pose. True also stands for "cannot tell", so a doubtful sprite is drawn.
bool LumoGLSprite::private_in_view()
{
    // A collider smaller than the picture cannot prove it is out of view. This happens when a
    // 64-pixel picture replaces a 32-pixel one while a mask is set: the collider size stays 32.
    if (private_collider_width < private_width || private_collider_height < private_height || !private_get_collider())
        return true;
    LumoGLSpriteSurface* surface = Surface();
    if (!surface)
        return true;
    return private_collider->IntersectingRect(0, 0, surface->width(), surface->height());
}

void LumoGLSprite::Close()
{
    SetSurface(nullptr);
}

bool LumoGLSprite::CollidingWith(LumoGLSprite& other)
{
    // One detached sprite is still tested, as the surface's collision pass expects; Collided then
    // raises nothing for the pair.
    if (!Surface() && !other.Surface())
        return false;
    if (!private_get_collider() || !other.private_get_collider())
        return false;
    // The position setters leave the collider alone, so both poses must be refreshed before they
    // are compared.
    private_update_collider();
    other.private_update_collider();
    return private_collider->CollidingWith(*other.private_collider);
}

void LumoGLSprite::Draw(LumoGLGraphics& g)
{
    if (!Surface())
        return;
    g.Bind();
    GlApi& gl = Gl();
    gl.PushMatrix();
    // The origin moves to the picture's centre so that rotation and flips turn about it. At
    // ScreenX 10 with width 32 the origin is 26, and DrawImage's corner of -16 leads back to 10.
    if (Centered)
        gl.Translatef(ScreenX(), ScreenY(), 0);
    else
        gl.Translatef(float(double(ScreenX()) + double(private_width) / 2.0),
                      float(double(ScreenY()) + double(private_height) / 2.0), 0);
    // private_draw_into uses the same limit, so a sprite it turns away for its angle is one that
    // gets rotated here.
    if (std::abs(double(private_orientation)) > 0.001)
        gl.Rotatef(float(double(private_orientation) * kDegreesPerRadian), 0, 0, 1);
    gl.Scalef(FlipX ? -1.0f : 1.0f, FlipY ? -1.0f : 1.0f, 1.0f);
    if (private_image) {
        private_update_collider();
        if (private_in_view()) {
            g.SetForeColor(private_blend_color);
            DrawImage(g);
        }
    }
    // Called even without a picture or with the picture out of view, so a subclass can draw on its
    // own.
    Paint(g);
    gl.PopMatrix();
    if (DebugCollisions && private_group != 0 && private_get_collider())
        DrawCollisionOutline(g);
}

void LumoGLSprite::DrawCollisionOutline(LumoGLGraphics& g)
{
    // In screen coordinates, after the sprite's own transformation is gone; the drawing
    // object's colour comes back (opaque) afterwards.
    const QColor kept = g.ForeColorAsColor();
    g.SetForeColor(std::uint32_t(0xFFFFFFFF));
    // Draw refreshes the pose only when there is an image, and a Paint override may have moved the
    // sprite since.
    private_update_collider();
    private_collider->Draw(g);
    g.SetForeColor(kept);
}

std::shared_ptr<LumoGLPicture> LumoGLSprite::private_texture()
{
    LumoGLTextureCache& cache = LumoGLGraphics::private_cache();
    std::shared_ptr<LumoGLPicture> texture = cache.FindPicture(private_image);
    if (!texture) {
        LumoGLPictureOptions options = LumoGLPicture::DefaultOptions();
        // Clamping keeps filtering at the picture's edges from picking up texels of the opposite
        // side.
        options.WrapX = options.WrapY = std::uint32_t(LumoGLWrapMode::Clamp);
        texture = std::make_shared<LumoGLPicture>(private_image, options);
        // When the cache takes no more, the texture lives only as long as its users hold it and is
        // made again at the next draw.
        if (LumoGLGraphics::private_cache_may_add(LumoGLGraphics::CacheKind::Picture))
            cache.StorePicture(private_image, texture);
    }
    return texture;
}

void LumoGLSprite::DrawImage(LumoGLGraphics& g)
{
    // The whole picture at its own size, centred on the origin, modulated by the blend colour.
    std::shared_ptr<LumoGLPicture> texture = private_texture();
    g.Bind();
    // The corner is converted to a whole number. An odd width of 33 gives -16.5, so an uncentred
    // picture lands half a pixel from ScreenX; private_draw_into repeats this conversion exactly.
    texture->Draw(float(VariantConversion::DoubleToInt32(-double(private_width) / 2.0)),
                  float(VariantConversion::DoubleToInt32(-double(private_height) / 2.0)), 0.0);
}

// True means the sprite is dealt with, even if nothing was drawn. On false the surface first draws
// what the batch has gathered, then calls Draw, which keeps the drawing order.
bool LumoGLSprite::private_draw_into(LumoGLQuadBatch& batch)
{
    // Another kind of sprite may paint on its own; a turned one needs GL's rotation.
    if (typeid(*this) != typeid(LumoGLSprite) || DebugCollisions ||
        std::abs(double(private_orientation)) > 0.001)
        return false;
    if (!Surface() || !private_image)
        return true;
    private_update_collider();
    if (!private_in_view())
        return true;
    // The same origin, flips and corner as Draw and DrawImage give GL.
    float originX = ScreenX();
    float originY = ScreenY();
    if (!Centered) {
        originX = float(double(originX) + double(private_width) / 2.0);
        originY = float(double(originY) + double(private_height) / 2.0);
    }
    const std::shared_ptr<LumoGLPicture> texture = private_texture();
    const LumoGLQuadBatch::Quad quad =
        LumoGLQuadBatch::Placed(*texture, float(VariantConversion::DoubleToInt32(-double(private_width) / 2.0)),
                                float(VariantConversion::DoubleToInt32(-double(private_height) / 2.0)), originX,
                                originY, FlipX ? -1.0f : 1.0f, FlipY ? -1.0f : 1.0f);
    // Off whole pixels a pixel's centre can fall exactly between two texels, where the last bit
    // of GL's own transformation decides which one it shows: such a sprite draws itself.
    if (!LumoGLQuadBatch::OnWholePixels(quad))
        return false;
    batch.Add(texture, private_blend_color, quad);
    return true;
}

void LumoGLSprite::Update()
{
    // The last reading stays as it is while detached, so the first step after reattaching is
    // measured from the last one before.
    if (!Surface())
        return;
    // Inside a surface's frame every sprite takes the frame's own clock reading.
    const double frameNow = LumoGLSpriteSurface::private_frame_reading();
    // A negative frame reading means that no frame supplies one, so the clock is read here.
    const double now = frameNow >= 0 ? frameNow : double(Clock::Current().Microseconds());
    const double elapsed = SpriteFrame::ElapsedSeconds(now, private_last_update);
    // Stored before NextFrame, since a handler may run another frame, which would otherwise count
    // the same time again.
    private_last_update = now;
    NextFrame(elapsed);
}

void LumoGLSprite::Collided(LumoGLSprite& other)
{
    // Checked for each call, because the first sprite's handler may have detached either one
    // before the second is told.
    if (Surface() && other.Surface())
        Collision(other);
}

bool LumoGLSprite::CanCollideWith(const LumoGLSprite& other) const
{
    if (private_group == 0 || other.private_group == 0)
        return false;
    // Only a shared positive group is refused: 2 with 2 fails, while 2 with 3, 2 with -1 and -1
    // with -1 pass.
    if (private_group > 0 && private_group == other.private_group)
        return false;
    return true;
}

bool LumoGLSprite::IntersectingRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    if (!Surface() || !private_get_collider())
        return false;
    // Refreshes the pose itself, so callers may ask at any time, unlike private_in_view.
    private_update_collider();
    return private_collider->IntersectingRect(x, y, width, height);
}

void LumoGLSprite::NextFrame(double) {}
void LumoGLSprite::Collision(LumoGLSprite&) {}
// Being empty here is what allows private_draw_into to leave the Paint call out for plain sprites.
void LumoGLSprite::Paint(LumoGLGraphics&) {}
