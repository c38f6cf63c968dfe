#include "sprites/LumoGLSpriteSurface.h"

#include "gl/LumoGL.h"
#include "gl/LumoGLContext.h"
#include "gl/LumoGLGraphics.h"
#include "platform/Clock.h"
#include "platform/KeyState.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/SpriteBlocks.h"
#include "sprites/SpriteFrame.h"
#include "sprites/private_sprite_timer.h"

#include <QPointer>

#include <algorithm>

class LumoGLSpriteSurface::FrameScope {
public:
    explicit FrameScope(LumoGLSpriteSurface& surface) : surface_(&surface) { ++surface.private_frame_depth; }
    ~FrameScope()
    {
        LumoGLSpriteSurface* surface = surface_.data();
        if (!surface)
            return;
        if (--surface->private_frame_depth == 0 && !surface->private_after_frame.empty())
            surface->ScheduleAfterFrameTasks();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    // Whether the surface still exists: a handler of the frame may have taken it away.
    bool SurfaceAlive() const { return !surface_.isNull(); }

private:
    QPointer<LumoGLSpriteSurface> surface_;
};

// The frame's clock reading for the sprites' steps, for its lifetime; a nested frame of another
// surface puts back the reading it found.
class LumoGLSpriteSurface::FrameReading {
public:
    explicit FrameReading(double now) : kept_(private_frame_now) { private_frame_now = now; }
    ~FrameReading() { private_frame_now = kept_; }
    FrameReading(const FrameReading&) = delete;
    FrameReading& operator=(const FrameReading&) = delete;

private:
    double kept_;
};

LumoGLSpriteSurface::LumoGLSpriteSurface(QWidget* parent)
    : LumoGLCanvas(parent), private_index(std::make_unique<SpriteSurfaceIndex>(*this))
{
}

LumoGLSpriteSurface::~LumoGLSpriteSurface()
{
    // The sprites that outlive the surface are detached from it; every attached one is listed.
    for (const std::shared_ptr<LumoGLSprite>& sprite : private_sorted_sprites)
        if (sprite->private_surface == this)
            sprite->private_surface = nullptr;
    if (!private_timer)
        return;
    private_timer->stop();
    // A surface destroyed from inside one of its own frames must not pull the clock out from
    // under the tick that is still running.
    if (private_timer->Busy())
        private_timer->deleteLater();
    else
        delete private_timer;
}

void LumoGLSpriteSurface::SetFrameSpeed(float value)
{
    private_frame_speed = std::max(0.0f, value);
}

void LumoGLSpriteSurface::Attach(const std::shared_ptr<LumoGLSprite>& sprite)
{
    if (!sprite)
        throw NilObjectException(QStringLiteral("No sprite to attach"));
    if (sprite->Surface() == this || private_attaching)
        return;
    // A sprite detached and attached again before the next frame is still listed: listing it
    // twice would update, test and draw it twice.
    if (private_index->List(sprite.get()))
        private_sorted_sprites.push_back(sprite);
    private_attaching = true;
    try {
        sprite->SetSurface(this);
    } catch (...) {
        private_attaching = false;
        throw;
    }
    private_attaching = false;
    private_index->Changed(sprite.get());
}

void LumoGLSpriteSurface::private_sprite_changed(LumoGLSprite* sprite)
{
    private_index->Changed(sprite);
}

void LumoGLSpriteSurface::private_priority_changed(LumoGLSprite* sprite)
{
    private_index->PriorityChanged(sprite);
}

void LumoGLSpriteSurface::Close()
{
    Stop();
}

bool LumoGLSpriteSurface::KeyTest(std::int32_t macKeyCode)
{
    return KeyState::Global().IsDown(macKeyCode);
}

std::shared_ptr<LumoGLSprite> LumoGLSpriteSurface::NewSprite(const PicturePtr& pic, std::int32_t x, std::int32_t y)
{
    auto sprite = std::allocate_shared<LumoGLSprite>(SpriteBlockAllocator<LumoGLSprite>());
    sprite->SetImage(pic);
    sprite->SetX(float(x));
    sprite->SetY(float(y));
    Attach(sprite);
    return sprite;
}

std::shared_ptr<LumoGLSprite> LumoGLSpriteSurface::NewSprite(const PicturePtr& pic, std::int32_t x, std::int32_t y,
                                                             std::int32_t group, std::int32_t priority)
{
    auto sprite = std::allocate_shared<LumoGLSprite>(SpriteBlockAllocator<LumoGLSprite>());
    sprite->SetImage(pic);
    sprite->SetX(float(x));
    sprite->SetY(float(y));
    sprite->SetGroup(group);
    sprite->SetPriority(priority);
    Attach(sprite);
    return sprite;
}

void LumoGLSpriteSurface::PaintTile(std::int32_t, std::int32_t) {}

void LumoGLSpriteSurface::Run(bool asynchronous, std::int32_t)
{
    // The clock exists once the control has opened; before that there is nothing to run.
    if (!private_timer)
        return;
    private_last_update = double(Clock::Current().Microseconds());
    private_timer->Run(asynchronous);
}

void LumoGLSpriteSurface::Scroll(std::int32_t dx, std::int32_t dy)
{
    private_scroll_x = float(double(private_scroll_x) + dx);
    private_scroll_y = float(double(private_scroll_y) + dy);
}

void LumoGLSpriteSurface::Stop()
{
    if (private_timer)
        private_timer->Stop();
}

void LumoGLSpriteSurface::Update()
{
    const FrameScope frame(*this);
    const double now = double(Clock::Current().Microseconds());
    const double elapsed = SpriteFrame::ElapsedSeconds(now, private_last_update);
    private_last_update = now;
    NextFrame(elapsed);
    // Nothing of the surface is touched once a handler has taken it away.
    if (!frame.SurfaceAlive())
        return;

    if (private_index->InPass()) {
        FrameOfTheList(now);
        return;
    }

    // Sprites attached from here on wait for the next frame to be updated and tested.
    const SpriteSurfaceIndex::Rank limit = private_index->NextAppendedRank();
    UpdateSprites(now, limit);
    if (!frame.SurfaceAlive())
        return;

    if (!CollisionPass(limit))
        return;

    if (private_index->Behind())
        private_index->CatchUp(private_sorted_sprites);
    private_index->Resort(private_sorted_sprites);

    Refresh(false);
}

void LumoGLSpriteSurface::FrameOfTheList(double now)
{
    // A frame run by a handler of this surface's collision pass: the index is busy with that
    // pass, so this frame walks the list itself, and the index catches up after the pass.
    const QPointer<LumoGLSpriteSurface> self(this);
    const std::size_t frameCount = private_sorted_sprites.size();
    {
        const FrameReading reading(now);
        for (std::size_t i = 0; i < frameCount && i < private_sorted_sprites.size(); ++i) {
            const std::shared_ptr<LumoGLSprite> sprite = private_sorted_sprites[i];
            if (sprite->Surface() == this)
                sprite->Update();
            if (!self)
                return;
        }
    }
    const SpriteList candidates(private_sorted_sprites.begin(),
                                private_sorted_sprites.begin() + std::ptrdiff_t(frameCount));
    std::vector<std::int32_t> groups(frameCount);
    for (std::size_t i = 0; i < frameCount; ++i)
        groups[i] = candidates[i]->Surface() == this ? candidates[i]->Group() : 0;
    for (const auto& [si, ti] : SpriteFrame::CollisionPairs(groups)) {
        LumoGLSprite& s = *candidates[si];
        LumoGLSprite& t = *candidates[ti];
        if (s.CollidingWith(t)) {
            s.Collided(t);
            t.Collided(s);
            Collision(candidates[si], candidates[ti]);
            if (!self)
                return;
        }
    }
    SpriteList rebuilt;
    SpriteList dropped;
    rebuilt.reserve(private_sorted_sprites.size());
    for (const std::shared_ptr<LumoGLSprite>& sprite : private_sorted_sprites) {
        if (sprite->Surface() == this)
            private_insert_in_order(rebuilt, sprite);
        else
            dropped.push_back(sprite);
    }
    private_sorted_sprites.swap(rebuilt);
    private_index->Rebuilt(std::move(dropped));
    Refresh(false);
}

void LumoGLSpriteSurface::UpdateSprites(double now, const SpriteSurfaceIndex::Rank& limit)
{
    // Only sprites with frame work of their own are stepped; all of them take the frame's
    // clock reading.
    const FrameReading reading(now);
    // Held: a sprite's frame step may run a frame that lets others go.
    std::vector<std::shared_ptr<LumoGLSprite>> framed;
    for (LumoGLSprite* sprite : private_index->FramedBelow(limit))
        framed.push_back(sprite->shared_from_this());
    for (const std::shared_ptr<LumoGLSprite>& sprite : framed) {
        if (sprite->private_surface == this)
            sprite->Update();
    }
}

void LumoGLSpriteSurface::AfterFrame(std::function<void()> task)
{
    private_after_frame.push_back(std::move(task));
    if (!InFrame())
        ScheduleAfterFrameTasks();
}

void LumoGLSpriteSurface::ScheduleAfterFrameTasks()
{
    QMetaObject::invokeMethod(this, &LumoGLSpriteSurface::RunAfterFrameTasks, Qt::QueuedConnection);
}

void LumoGLSpriteSurface::RunAfterFrameTasks()
{
    // The queued call can come inside a frame (in a modal loop that a handler opened): the
    // frame's end schedules the tasks again.
    if (InFrame())
        return;
    QPointer<LumoGLSpriteSurface> self(this);
    std::vector<std::function<void()>> tasks;
    tasks.swap(private_after_frame);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i]();
        if (!self)
            return;
    }
}

bool LumoGLSpriteSurface::CollisionPass(const SpriteSurfaceIndex::Rank& limit)
{
    const QPointer<LumoGLSpriteSurface> self(this);
    // The index hands over the pairs that can touch, in the pass's order; the candidates are
    // fixed before the first test, so a sprite a handler detaches is still tested.
    return private_index->CollisionPass(limit, [this, &self](LumoGLSprite& s, LumoGLSprite& t) {
        if (!s.CollidingWith(t))
            return true;
        s.Collided(t);
        t.Collided(s);
        Collision(s.shared_from_this(), t.shared_from_this());
        return !self.isNull();
    });
}

void LumoGLSpriteSurface::private_insert_in_order(SpriteList& list, const std::shared_ptr<LumoGLSprite>& sprite)
{
    const std::size_t at = SpriteFrame::InsertionIndex(list.size(), sprite->Priority(),
                                                       [&list](std::size_t i) { return list[i]->Priority(); });
    list.insert(list.begin() + std::ptrdiff_t(at), sprite);
}

void LumoGLSpriteSurface::Remove(const std::shared_ptr<LumoGLSprite>& sprite)
{
    if (!sprite)
        throw NilObjectException(QStringLiteral("No sprite to remove"));
    if (sprite->Surface() == this)
        sprite->SetSurface(nullptr);
}

void LumoGLSpriteSurface::Clear()
{
    const SpriteList listed = private_sorted_sprites;
    for (const std::shared_ptr<LumoGLSprite>& sprite : listed) {
        if (sprite->Surface() == this)
            sprite->SetSurface(nullptr);
    }
}

void LumoGLSpriteSurface::Open()
{
    if (!private_timer)
        private_timer = new private_sprite_timer(this);
    private_last_update = double(Clock::Current().Microseconds());
    if (const std::shared_ptr<LumoGLGraphics> g = Graphics())
        g->Context()->SetClearColor(LumoGL::RGBA(QColor(0, 0, 0), 255));
    SurfaceOpen();
}

void LumoGLSpriteSurface::Paint(LumoGLGraphics& g)
{
    const QWidget* holder = window();
    if (!holder || !holder->isVisible())
        return;
    const std::int32_t tileWidth = std::int32_t(std::min<std::uint32_t>(private_tile_width, INT32_MAX));
    const std::int32_t tileHeight = std::int32_t(std::min<std::uint32_t>(private_tile_height, INT32_MAX));
    for (const SpriteFrame::TileCell& cell : SpriteFrame::TileCells(width(), height(), private_scroll_x,
                                                                     private_scroll_y, private_tile_width,
                                                                     private_tile_height)) {
        const std::shared_ptr<LumoGLGraphics> tile = g.Clip(cell.x, cell.y, tileWidth, tileHeight);
        PaintTile(*tile, cell.column, cell.row);
    }
    if (LumoGLSprite::DebugCollisions || private_index->InPass() || private_index->Behind()) {
        // Outlines are drawn wherever the sprites are: every listed sprite draws.
        // By index: a handler may attach sprites while the list is drawn.
        for (std::size_t i = 0; i < private_sorted_sprites.size(); ++i) {
            const std::shared_ptr<LumoGLSprite> sprite = private_sorted_sprites[i];
            sprite->Draw(g);
        }
    } else {
        // A plain sprite out of view draws nothing: only those that can reach the view are
        // drawn, in list order, with every sprite that draws something of its own.
        const std::size_t listed = private_sorted_sprites.size();
        const std::vector<LumoGLSprite*> drawn = private_index->DrawnOver(
            private_scroll_x, private_scroll_y, double(private_scroll_x) + width(), double(private_scroll_y) + height());
        // Plain sprites run no code of anyone's while they draw; when a sprite of another kind
        // is among them, its drawing may run a frame that lets some go, so all are held.
        std::vector<std::shared_ptr<LumoGLSprite>> held;
        if (private_index->HasFramed())
            for (LumoGLSprite* sprite : drawn)
                held.push_back(sprite->shared_from_this());
        // The frame's first batch holds the tiles under the view, if any.
        bool first = true;
        const auto drawBatch = [&] {
            if (private_batch.Empty())
                return;
            if (first)
                private_batch.DrawFrame(g, private_scroll_x, private_scroll_y);
            else
                private_batch.Draw(g);
            first = false;
        };
        for (LumoGLSprite* sprite : drawn) {
            if (BatchedDrawing && sprite->private_draw_into(private_batch))
                continue;
            // What is gathered lies below this sprite.
            drawBatch();
            sprite->Draw(g);
        }
        drawBatch();
        // Sprites a handler attached while the list was drawn stand at its end.
        for (std::size_t i = listed; i < private_sorted_sprites.size(); ++i) {
            const std::shared_ptr<LumoGLSprite> sprite = private_sorted_sprites[i];
            sprite->Draw(g);
        }
    }
    PaintOverlay(g);
}

void LumoGLSpriteSurface::private_draw_backdrop(LumoGLGraphics& g, const PicturePtr& pic)
{
    if (StretchBackdrop) {
        LumoGLCanvas::private_draw_backdrop(g, pic);
        return;
    }
    // Repeats fill the control and move with the scroll position, like the tiles and sprites.
    g.TilePicture(pic, 0, 0, float(width()), float(height()), private_scroll_x, private_scroll_y, false);
}

void LumoGLSpriteSurface::Collision(const std::shared_ptr<LumoGLSprite>&, const std::shared_ptr<LumoGLSprite>&) {}
void LumoGLSpriteSurface::NextFrame(double) {}
void LumoGLSpriteSurface::PaintTile(LumoGLGraphics&, std::int32_t, std::int32_t) {}
void LumoGLSpriteSurface::SurfaceOpen() {}
void LumoGLSpriteSurface::PaintOverlay(LumoGLGraphics&) {}
