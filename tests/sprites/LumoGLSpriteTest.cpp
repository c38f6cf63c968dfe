// The sprite: its state, the attach handshake, its colliders, its frame step and what it draws
// (recorded GL calls).
#include "gl/GlTestSupport.h"
#include "gl/LumoGLGraphics.h"
#include "support/RecordingGlApi.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "sprites/LumoGLSprites.h"
#include "sprites/private_sprite_collider.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Args = std::vector<double>;

// A sprite that records its events.
class RecordingSprite : public LumoGLSprite {
public:
    std::vector<double> frames;
    // Kept to compare identity; the sprites are not owned through it.
    std::vector<LumoGLSprite*> collisions;
    int paints = 0;

protected:
    void NextFrame(double elapsed) override { frames.push_back(elapsed); }
    void Collision(LumoGLSprite& other) override { collisions.push_back(&other); }
    void Paint(LumoGLGraphics&) override { ++paints; }
};

PicturePtr Solid(int width, int height)
{
    auto pic = Picture::Create(width, height);
    // No pixel is white, so the whole rectangle stays solid when a picture's white becomes
    // see-through.
    pic->Image().fill(QColor(200, 0, 0));
    return pic;
}

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() { ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; }); }
    ~SpriteTest() override
    {
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
        // Both flags are static and shared by all sprites, so a test that sets one must not leave
        // it to the next.
        LumoGLSprite::RespectImageTransparency = false;
        LumoGLSprite::DebugCollisions = false;
    }

    std::shared_ptr<RecordingSprite> Attached(int width = 10, int height = 10)
    {
        // Attached sprites are held by shared_ptr, since the surface's list takes a share in them.
        // The tests that put a sprite on the stack do not attach it.
        auto sprite = std::make_shared<RecordingSprite>();
        sprite->SetImage(Solid(width, height));
        sprite->SetSurface(&surface);
        return sprite;
    }

    // Declared before the surface, so the clock outlives it.
    ManualClock clock;
    LumoGLSpriteSurface surface;
};

}  // namespace

TEST_F(SpriteTest, InitialisationComesWithTheFirstImageOrSurfaceRead)
{
    LumoGLSprite sprite;
    EXPECT_FLOAT_EQ(sprite.Opacity(), 0.0f) << "not yet initialised";
    EXPECT_EQ(sprite.Tint(), QColor(0, 0, 0));
    sprite.SetOpacity(0.5f);
    sprite.SetImage(Solid(4, 4));
    EXPECT_FLOAT_EQ(sprite.Opacity(), 1.0f) << "the defaults replace what was written before";
    EXPECT_EQ(sprite.Tint(), QColor(255, 255, 255));

    // Reading Surface is enough to bring in the defaults: the blend colour is opaque white
    // although no image was set.
    LumoGLSprite read;
    EXPECT_EQ(read.Surface(), nullptr);
    EXPECT_EQ(read.BlendColor(), (LumoGLColor{255, 255, 255, 255}));
}

TEST_F(SpriteTest, TintAndOpacityShareTheBlendColour)
{
    LumoGLSprite sprite;
    sprite.SetImage(Solid(4, 4));
    sprite.SetOpacity(0.5f);
    sprite.SetTint(QColor(10, 20, 30));
    // Opacity is kept as the alpha byte, cut and not rounded: 0.5 × 255 = 127.5 becomes 127.
    // Setting the tint leaves that byte alone.
    EXPECT_EQ(sprite.BlendColor(), (LumoGLColor{10, 20, 30, 127}));
    sprite.SetOpacity(0);
    EXPECT_EQ(sprite.Tint(), QColor(10, 20, 30));
    struct Case {
        float opacity;
        std::uint8_t alpha;
    } const cases[] = {{1.0f, 255}, {0.0f, 0}, {1.5f, 255}, {-0.25f, 0}, {std::nanf(""), 0}, {0.2f, 51}};
    for (const Case& c : cases) {
        sprite.SetOpacity(c.opacity);
        EXPECT_EQ(sprite.BlendColor().Alpha, c.alpha) << c.opacity;
    }
}

TEST_F(SpriteTest, TheImageChoosesTheCollider)
{
    using Source = private_sprite_collider::PixelSource;
    (void)Source::Image;
    LumoGLSprite sprite;
    // The picture decides the threshold: 255 for a plain one, 127 for one with a mask, and 256 for
    // a plain one while RespectImageTransparency is on. In that last case the caller's picture is
    // left unchanged.
    auto plain = Solid(6, 4);
    PicturePtr otherReference = plain;
    sprite.SetImage(plain);
    EXPECT_EQ(otherReference->Transparent, 1) << "the caller's picture itself becomes see-through where white";
    ASSERT_NE(sprite.Collider(), nullptr);
    EXPECT_EQ(sprite.Collider()->Threshold(), 255);
    EXPECT_FLOAT_EQ(sprite.Collider()->Width(), 6);

    auto masked = Solid(6, 4);
    masked->Mask(true);
    sprite.SetImage(masked);
    EXPECT_EQ(sprite.Collider()->Threshold(), 127);

    LumoGLSprite::RespectImageTransparency = true;
    auto opaque = Solid(6, 4);
    sprite.SetImage(opaque);
    EXPECT_EQ(opaque->Transparent, 0);
    EXPECT_EQ(sprite.Collider()->Threshold(), 256);

    sprite.SetImage(nullptr);
    EXPECT_EQ(sprite.Collider(), nullptr);
}

TEST_F(SpriteTest, ACollisionMaskTakesOverTheCollider)
{
    LumoGLSprite sprite;
    auto mask = Solid(8, 8);
    // The mask is recorded before the missing image raises the error, so the call leaves the
    // sprite changed. The rest of the test therefore starts with a fresh sprite.
    EXPECT_THROW(sprite.SetCollisionMask(mask), NilObjectException) << "a mask needs an Image";
    EXPECT_EQ(sprite.CollisionMask(), mask) << "it stays recorded";
    EXPECT_EQ(sprite.Collider(), nullptr) << "the collider is left as it was";

    LumoGLSprite masked;
    // The pictures are 6, 8 and 20 wide, so the collider's width tells which of them it was made
    // from.
    masked.SetImage(Solid(6, 4));
    masked.SetCollisionMask(mask);
    // Compared by address, and only while the mask is set: a match shows that the collider was
    // kept and not made again.
    private_sprite_collider* fromMask = masked.Collider();
    ASSERT_NE(fromMask, nullptr);
    EXPECT_EQ(fromMask->Threshold(), 255);
    EXPECT_FLOAT_EQ(fromMask->Width(), 8) << "made from the mask's pixels";
    masked.SetImage(Solid(20, 20));
    EXPECT_EQ(masked.Collider(), fromMask) << "while a mask is set, a new Image keeps the collider";

    masked.SetCollisionMask(nullptr);
    ASSERT_NE(masked.Collider(), nullptr);
    EXPECT_FLOAT_EQ(masked.Collider()->Width(), 20) << "the Image's own collider again";
    EXPECT_EQ(masked.Collider()->Threshold(), 255);
}

TEST_F(SpriteTest, TheGroupRule)
{
    // Group 0 meets nobody, not even a negative group. Equal positive groups ignore each other and
    // different ones collide. A negative group collides with any group but 0, its own included.
    // The sprites have no image and no surface, so the groups alone decide.
    struct Case {
        int a, b;
        bool collide;
    } const cases[] = {{3, 3, false}, {3, 4, true}, {-1, -1, true}, {-2, 5, true}, {5, -2, true},
                       {0, 3, false}, {3, 0, false}, {0, -1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        LumoGLSprite a;
        LumoGLSprite b;
        a.SetGroup(c.a);
        b.SetGroup(c.b);
        EXPECT_EQ(a.CanCollideWith(b), c.collide) << c.a << " with " << c.b;
    }
}

TEST_F(SpriteTest, TheSurfaceHandshakeListsASpriteOnce)
{
    auto sprite = std::make_shared<LumoGLSprite>();
    sprite->SetSurface(&surface);
    // Setting the same surface twice must not list the sprite twice, or it would be updated and
    // drawn twice in a frame.
    sprite->SetSurface(&surface);
    EXPECT_EQ(surface.SpriteCount(), 1);
    EXPECT_EQ(sprite->Surface(), &surface);

    // Detached and attached again before the next frame: still one entry.
    sprite->Close();
    EXPECT_EQ(sprite->Surface(), nullptr);
    EXPECT_EQ(surface.SpriteCount(), 1) << "listed until the next frame";
    // The entry left behind by Close is taken up again instead of a second one being added.
    surface.Attach(sprite);
    EXPECT_EQ(surface.SpriteCount(), 1);
    EXPECT_EQ(sprite->Surface(), &surface);

    // Moved to another surface: listed there too until this one's next frame.
    LumoGLSpriteSurface other;
    sprite->SetSurface(&other);
    EXPECT_EQ(other.SpriteCount(), 1);
    EXPECT_EQ(sprite->Surface(), &other);
    // The frame drops entries whose sprite now belongs elsewhere, without detaching the sprite
    // from its new surface.
    surface.Update();
    EXPECT_EQ(surface.SpriteCount(), 0);
    EXPECT_EQ(other.SpriteCount(), 1);

    EXPECT_THROW(surface.Attach(nullptr), NilObjectException);
}

TEST_F(SpriteTest, ASurfaceThatGoesDetachesItsSprites)
{
    auto sprite = std::make_shared<LumoGLSprite>();
    {
        LumoGLSpriteSurface shortLived;
        sprite->SetSurface(&shortLived);
    }
    EXPECT_EQ(sprite->Surface(), nullptr);
    // One owner is left, the local pointer: the list gave up its share when the surface was
    // destroyed.
    EXPECT_EQ(sprite.use_count(), 1) << "the surface's list let it go";

    // Moved on before the first surface goes (still on its list): it stays where it went.
    LumoGLSpriteSurface other;
    {
        LumoGLSpriteSurface shortLived;
        sprite->SetSurface(&shortLived);
        // The sprite is now on both lists but belongs to the second surface. The first one's
        // destructor may detach only sprites that still point to it.
        sprite->SetSurface(&other);
        ASSERT_EQ(shortLived.SpriteCount(), 1);
    }
    EXPECT_EQ(sprite->Surface(), &other);
    sprite->SetX(3);
    other.Update();
    EXPECT_EQ(other.SpriteCount(), 1);
}

TEST_F(SpriteTest, ScreenCoordinatesSubtractTheScroll)
{
    auto sprite = std::make_shared<LumoGLSprite>();
    sprite->SetX(100);
    sprite->SetY(50);
    EXPECT_FLOAT_EQ(sprite->ScreenX(), 100) << "detached: the same";
    sprite->SetSurface(&surface);
    surface.SetScrollX(30);
    surface.SetScrollY(-20);
    // The screen position is the position less the scroll: 100 - 30 = 70 and 50 + 20 = 70. Writing
    // goes the other way: screen 5 is stored as 5 + 30 = 35.
    EXPECT_FLOAT_EQ(sprite->ScreenX(), 70);
    EXPECT_FLOAT_EQ(sprite->ScreenY(), 70);
    sprite->SetScreenX(5);
    EXPECT_FLOAT_EQ(sprite->X(), 35);
    EXPECT_FLOAT_EQ(LumoGLSprites::private_surface_to_screen_x(&surface, 100), 70);
    EXPECT_FLOAT_EQ(LumoGLSprites::private_surface_to_screen_x(nullptr, 100), 100);
    EXPECT_FLOAT_EQ(LumoGLSprites::private_screen_to_surface_y(&surface, 0), -20);
    auto pic = Picture::Create(2, 2);
    EXPECT_FALSE(LumoGLSprites::private_has_mask(pic));
    // The first question must not create a mask as a side effect, since a mask changes how a
    // sprite's collider is made.
    EXPECT_FALSE(pic->HasMask()) << "asking made no mask";
}

TEST_F(SpriteTest, UpdateMeasuresFromThePreviousUpdateCappedAtOneSecond)
{
    // Set before the sprite is made, because its first Update measures from there: 0.25 s. The 3 s
    // that follow are cut to 1.
    clock.Set(1000000);
    auto sprite = Attached();
    clock.Advance(250000);
    sprite->Update();
    clock.Advance(3000000);
    sprite->Update();
    EXPECT_EQ(sprite->frames, (std::vector<double>{0.25, 1.0}));

    sprite->Close();
    clock.Advance(500000);
    sprite->Update();
    EXPECT_EQ(sprite->frames.size(), 2u) << "a detached sprite raises nothing";
    sprite->SetSurface(&surface);
    // The Update while detached did not move the sprite's time mark, and attaching again does not
    // reset it, so the 0.5 s from before still count.
    sprite->Update();
    EXPECT_DOUBLE_EQ(sprite->frames.back(), 0.5) << "and its clock stood still";
}

TEST_F(SpriteTest, CollidingAndCollided)
{
    auto a = Attached();
    auto b = Attached();
    // a covers columns 0 to 9 and b 5 to 14.
    b->SetX(5);
    EXPECT_TRUE(a->CollidingWith(*b));
    b->Close();
    EXPECT_TRUE(a->CollidingWith(*b)) << "one attached sprite is enough";
    EXPECT_TRUE(b->CollidingWith(*a));
    a->Collided(*b);
    EXPECT_TRUE(a->collisions.empty()) << "Collided raises only when both are attached";
    a->Close();
    EXPECT_FALSE(a->CollidingWith(*b));
    a->SetSurface(&surface);
    b->SetSurface(&surface);
    // The event is raised on a alone; b would need a Collided call of its own.
    a->Collided(*b);
    EXPECT_EQ(a->collisions, (std::vector<LumoGLSprite*>{b.get()}));

    // Centred sprites place the collider's box about their position.
    a->Centered = true;
    a->SetX(0);
    b->SetX(14);
    EXPECT_FALSE(a->CollidingWith(*b)) << "a now covers -5..4, b 14..23";
    b->Centered = true;
    EXPECT_FALSE(a->CollidingWith(*b)) << "b centred covers 9..18";
    b->SetX(8);
    EXPECT_TRUE(a->CollidingWith(*b)) << "b centred covers 3..12";

    auto bare = std::make_shared<LumoGLSprite>();
    bare->SetSurface(&surface);
    EXPECT_FALSE(bare->CollidingWith(*a)) << "no collider";
    EXPECT_FALSE(bare->IntersectingRect(0, 0, 100, 100));
    EXPECT_TRUE(a->IntersectingRect(-10, -10, 6, 6));
    a->Close();
    EXPECT_FALSE(a->IntersectingRect(-10, -10, 6, 6)) << "detached";
}

class SpriteDrawTest : public SpriteTest {
protected:
    SpriteDrawTest()
    {
        // This is the size of the view that the drawing tests measure against, although the
        // surface is not shown.
        surface.resize(800, 600);
        g = std::make_shared<LumoGLGraphics>(fake.context);
        // Forgets the calls made while setting up, so a test's log starts with its own drawing.
        gl.ClearCalls();
    }

    std::vector<std::string> MatrixCalls() const
    {
        std::vector<std::string> out;
        // Picks the matrix calls from the full log in the order they came, which separate counts
        // by name could not show.
        for (const std::string& call : gl.Log())
            if (call.rfind("PushMatrix", 0) == 0 || call.rfind("PopMatrix", 0) == 0 ||
                call.rfind("Translatef", 0) == 0 || call.rfind("Rotatef", 0) == 0 || call.rfind("Scalef", 0) == 0)
                out.push_back(call);
        return out;
    }

    // Declared first, so the recorder is there before the context is made and is destroyed after
    // the context and the graphics.
    RecordingGlApi gl;
    FakeContext fake = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 1024, 1024);
    std::shared_ptr<LumoGLGraphics> g;
};

TEST_F(SpriteDrawTest, ASpriteWithoutAnImageOnlyTransformsAndRaisesPaint)
{
    auto sprite = std::make_shared<RecordingSprite>();
    sprite->SetSurface(&surface);
    sprite->SetX(10);
    sprite->SetY(20);
    sprite->Draw(*g);
    // Without an image there is no half size to add, so the origin is the position itself. The
    // scale is sent even when nothing is flipped, while the rotation is left out at angle 0.
    EXPECT_EQ(MatrixCalls(), (std::vector<std::string>{"PushMatrix()", "Translatef(10,20,0)", "Scalef(1,1,1)",
                                                       "PopMatrix()"}));
    EXPECT_EQ(gl.Count("Begin"), 0u);
    EXPECT_EQ(sprite->paints, 1);

    gl.ClearCalls();
    sprite->Close();
    sprite->Draw(*g);
    EXPECT_TRUE(gl.Calls().empty()) << "a detached sprite draws nothing at all";
    EXPECT_EQ(sprite->paints, 1);
}

TEST_F(SpriteDrawTest, ThePictureIsDrawnCentredOnTheSpritesOrigin)
{
    // 50 × 50 at (100, 200), scrolled to ScrollY 150: origin (125, 75), picture at (-25, -25).
    auto sprite = Attached(50, 50);
    sprite->SetX(100);
    sprite->SetY(200);
    sprite->SetTint(QColor(10, 20, 30));
    sprite->SetOpacity(0.2f);
    surface.SetScrollY(150);
    sprite->Draw(*g);
    EXPECT_EQ(gl.CallsNamed("Translatef")[0].args, (Args{125, 75, 0}));
    const auto vertices = gl.CallsNamed("Vertex2d");
    ASSERT_EQ(vertices.size(), 4u);
    // Corners 0 and 2 lie opposite each other, so the two together fix the whole rectangle.
    EXPECT_EQ(vertices[0].args, (Args{-25, -25}));
    EXPECT_EQ(vertices[2].args, (Args{25, 25}));
    EXPECT_EQ(gl.CallsNamed("Color4ubv").back().args, (Args{10, 20, 30, 51})) << "drawn in the blend colour";
    EXPECT_EQ(sprite->paints, 1);

    // Centred: the position is the origin; odd sizes are made whole toward zero.
    gl.ClearCalls();
    // Half of 5 × 7 is 2.5 × 3.5, cut to 2 and 3, so the picture starts at (-2, -3). The scroll of
    // 150 from above still applies: 160 - 150 = 10.
    auto odd = Attached(5, 7);
    odd->Centered = true;
    odd->SetX(40);
    odd->SetY(160);
    odd->Draw(*g);
    EXPECT_EQ(gl.CallsNamed("Translatef")[0].args, (Args{40, 10, 0}));
    EXPECT_EQ(gl.CallsNamed("Vertex2d")[0].args, (Args{-2, -3}));
}

TEST_F(SpriteDrawTest, RotationAndFlips)
{
    struct Case {
        float orientation;
        bool rotated;
    } const cases[] = {{0.0009f, false}, {0.001f, true}, {0.0011f, true}, {-0.0011f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        auto sprite = Attached();
        sprite->SetOrientation(c.orientation);
        gl.ClearCalls();
        sprite->Draw(*g);
        const auto rotations = gl.CallsNamed("Rotatef");
        ASSERT_EQ(rotations.size(), c.rotated ? 1u : 0u) << c.orientation;
        if (c.rotated) {
            // The orientation is in radians and the GL call takes degrees. The product is made in
            // double and then cut to float, as the expected value has to match to float precision.
            EXPECT_FLOAT_EQ(float(rotations[0].args[0]), float(double(c.orientation) * 57.2957795));
            EXPECT_EQ((Args{rotations[0].args[1], rotations[0].args[2], rotations[0].args[3]}), (Args{0, 0, 1}));
        }
    }
    auto flipped = Attached();
    // A flip is a scale of -1 on its axis. It mirrors about the sprite's origin, which is the
    // picture's centre, so the picture stays in place.
    flipped->FlipX = true;
    flipped->FlipY = true;
    gl.ClearCalls();
    flipped->Draw(*g);
    EXPECT_EQ(gl.CallsNamed("Scalef")[0].args, (Args{-1, -1, 1}));
    flipped->FlipY = false;
    gl.ClearCalls();
    flipped->Draw(*g);
    EXPECT_EQ(gl.CallsNamed("Scalef")[0].args, (Args{-1, 1, 1}));
}

TEST_F(SpriteDrawTest, ASpriteOutsideTheViewIsNotDrawnButStillPaints)
{
    auto sprite = Attached(20, 20);
    // The view is 800 wide and x 900 lies beyond it. The picture is skipped, but Paint is raised,
    // since a handler may draw elsewhere.
    sprite->SetX(900);
    sprite->Draw(*g);
    EXPECT_EQ(gl.Count("Begin"), 0u);
    EXPECT_EQ(sprite->paints, 1);
    gl.ClearCalls();
    // The left edge lies exactly on the view's right edge.
    sprite->SetX(800);
    sprite->Draw(*g);
    EXPECT_EQ(gl.Count("Begin"), 1u) << "touching the view's edge counts as in view";
    gl.ClearCalls();
    // At -20 the right edge of the 20-wide sprite is at 0, touching the view; at -21 it is at -1
    // and the picture is left out.
    sprite->SetX(-20);
    sprite->Draw(*g);
    EXPECT_EQ(gl.Count("Begin"), 1u);
    gl.ClearCalls();
    sprite->SetX(-21);
    sprite->Draw(*g);
    EXPECT_EQ(gl.Count("Begin"), 0u);
}
