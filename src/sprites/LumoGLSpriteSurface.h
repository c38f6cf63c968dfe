#pragma once

#include "gl/LumoGLCanvas.h"
#include "gl/LumoGLQuadBatch.h"
#include "sprites/SpriteSurfaceIndex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class LumoGLSprite;
class private_sprite_timer;

// The control the sprite engine plays on: a canvas holding a list of sprites in priority
// order that runs one frame per tick of its frame clock. A frame raises NextFrame, updates
// every attached sprite, tests the sprites of colliding groups pixel by pixel (raising
// Collision for each touching pair), re-sorts the list by priority, dropping detached sprites,
// and repaints: backdrop (stretched, or tiled with the scroll position), the tile grid through
// PaintTile, the sprites lowest priority first, then PaintOverlay.
//
// Between frames a newly attached sprite stands at the end of the list (drawn on top) and a
// detached one stays listed, drawing nothing, until the next frame.
//
// A frame costs what is near the view, not what the list holds: the surface keeps an index of
// its sprites (SpriteSurfaceIndex) that the sprites keep up to date, so that only sprites with
// frame work of their own are updated, only pairs that can touch are tested, only sprites in
// view are drawn and the re-sort touches only the sprites whose place changes.
class LumoGLSpriteSurface : public LumoGLCanvas {
    Q_OBJECT

public:
    explicit LumoGLSpriteSurface(QWidget* parent = nullptr);
    ~LumoGLSpriteSurface() override;

    using SpriteList = std::vector<std::shared_ptr<LumoGLSprite>>;

    // While set, the pictures of plain sprites are drawn together (LumoGLQuadBatch); cleared,
    // every sprite draws itself in turn. The pixels are the same either way.
    bool BatchedDrawing = true;

    // While set, a mouse press stops the frame clock.
    bool ClickToStop() const { return private_click_to_stop; }
    void SetClickToStop(bool value) { private_click_to_stop = value; }
    // The frame period in sixtieths of a second; never below 0.
    float FrameSpeed() const { return private_frame_speed; }
    void SetFrameSpeed(float value);
    // The surface coordinate shown at the view's left and top edge.
    float ScrollX() const { return private_scroll_x; }
    void SetScrollX(float value) { private_scroll_x = value; }
    float ScrollY() const { return private_scroll_y; }
    void SetScrollY(float value) { private_scroll_y = value; }
    // The control's own geometry.
    std::int32_t SurfaceWidth() const { return width(); }
    void SetSurfaceWidth(std::int32_t value) { resize(value, height()); }
    std::int32_t SurfaceHeight() const { return height(); }
    void SetSurfaceHeight(std::int32_t value) { resize(width(), value); }
    std::int32_t SurfaceLeft() const { return x(); }
    void SetSurfaceLeft(std::int32_t value) { move(value, y()); }
    std::int32_t SurfaceTop() const { return y(); }
    void SetSurfaceTop(std::int32_t value) { move(x(), value); }
    // Always 32.
    std::int32_t Depth() const { return 32; }
    void SetDepth(std::int32_t) {}
    // A tile cell's size; never below 1.
    std::uint32_t TileWidth() const { return private_tile_width; }
    void SetTileWidth(std::uint32_t value) { private_tile_width = value < 1 ? 1 : value; }
    std::uint32_t TileHeight() const { return private_tile_height; }
    void SetTileHeight(std::uint32_t value) { private_tile_height = value < 1 ? 1 : value; }
    // Entries of the list, detached sprites not yet dropped included.
    std::int32_t SpriteCount() const { return std::int32_t(private_sorted_sprites.size()); }
    // The list as it stands, for inspection.
    const SpriteList& Sprites() const { return private_sorted_sprites; }
    // The frame clock; nullptr before the control has opened.
    private_sprite_timer* FrameClock() const { return private_timer; }

    // Lists the sprite (once, at the end) and makes this its surface. A null sprite raises
    // NilObjectException.
    virtual void Attach(const std::shared_ptr<LumoGLSprite>& sprite);
    // Stops the frame clock as Stop does.
    virtual void Close();
    // Whether the key with this Mac virtual key code is held down now.
    virtual bool KeyTest(std::int32_t macKeyCode);
    // A new sprite showing pic at (x, y), attached here.
    virtual std::shared_ptr<LumoGLSprite> NewSprite(const PicturePtr& pic, std::int32_t x, std::int32_t y);
    // The same sprite with its collision group and priority set before it is attached, so that
    // the surface files it once rather than once more for each of them.
    std::shared_ptr<LumoGLSprite> NewSprite(const PicturePtr& pic, std::int32_t x, std::int32_t y, std::int32_t group,
                                            std::int32_t priority);
    // Does nothing; painting raises the event of the same name.
    virtual void PaintTile(std::int32_t column, std::int32_t row);
    // Starts the frame clock: asynchronous, frames come from timer ticks and Run returns at
    // once; otherwise frames run inside the call until the clock stops. The Int32 is not read.
    virtual void Run(bool asynchronous, std::int32_t unused = 0);
    virtual void Scroll(std::int32_t dx, std::int32_t dy);
    // A repeating clock runs one more frame at its next tick (none when called inside a frame).
    virtual void Stop();
    // Runs one frame.
    virtual void Update();
    // Whether a frame of this surface is under way (it may be waiting in a modal loop that one
    // of its handlers opened).
    bool InFrame() const { return private_frame_depth > 0; }
    // Runs the task from the event loop once no frame of this surface is under way: a handler
    // that asks for something that would take the surface away (closing its window) has it
    // done after the frame returned, never in a modal loop inside the frame. Tasks of a
    // surface that goes first are dropped.
    void AfterFrame(std::function<void()> task);
    // Detaches the sprite if it is attached here; the list drops it at the next frame.
    virtual void Remove(const std::shared_ptr<LumoGLSprite>& sprite);
    // Detaches every listed sprite attached here.
    virtual void Clear();

    // The microsecond clock reading of the frame whose sprites are being updated; negative
    // outside that step.
    static double private_frame_reading() { return private_frame_now; }

protected:
    // The surface's events, for subclasses; the defaults do nothing.
    virtual void Collision(const std::shared_ptr<LumoGLSprite>& first, const std::shared_ptr<LumoGLSprite>& second);
    virtual void NextFrame(double elapsedSeconds);
    virtual void PaintTile(LumoGLGraphics& g, std::int32_t column, std::int32_t row);
    // Raised once the surface has opened (clock made, clear colour set).
    virtual void SurfaceOpen();
    virtual void PaintOverlay(LumoGLGraphics& g);

    // The canvas's events, handled here.
    void Open() override;
    void Paint(LumoGLGraphics& g) override;
    void private_draw_backdrop(LumoGLGraphics& g, const PicturePtr& pic) override;

private:
    friend class LumoGLSprite;
    // A listed sprite's attachment, group, place or look changed, or its priority did.
    void private_sprite_changed(LumoGLSprite* sprite);
    void private_priority_changed(LumoGLSprite* sprite);
    void UpdateSprites(double now, const SpriteSurfaceIndex::Rank& limit);
    void FrameOfTheList(double now);
    static inline double private_frame_now = -1;

    static void private_insert_in_order(SpriteList& list, const std::shared_ptr<LumoGLSprite>& sprite);
    // Answers whether the frame goes on: false once the surface has gone during the pass.
    bool CollisionPass(const SpriteSurfaceIndex::Rank& limit);
    void ScheduleAfterFrameTasks();
    void RunAfterFrameTasks();
    // Counts one frame for its lifetime and holds the surface only weakly.
    class FrameScope;
    class FrameReading;

    float private_scroll_x = 0;
    float private_scroll_y = 0;
    float private_frame_speed = 2.0f;
    bool private_click_to_stop = true;
    std::uint32_t private_tile_height = 64;
    std::uint32_t private_tile_width = 64;
    SpriteList private_sorted_sprites;
    double private_last_update = 0;
    bool private_attaching = false;
    private_sprite_timer* private_timer = nullptr;
    int private_frame_depth = 0;
    std::vector<std::function<void()>> private_after_frame;
    std::unique_ptr<SpriteSurfaceIndex> private_index;
    // Kept from frame to frame for its buffers.
    LumoGLQuadBatch private_batch;
};
