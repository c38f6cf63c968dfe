// The sprite surface's frame: elapsed time, updates, the collision pass, the re-sort, scrolling
// and key tests, on a surface that is not shown (frames are run by hand).
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/KeyState.h"
#include "platform/PlatformServices.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSprite.h"
#include "sprites/LumoGLSpriteSurface.h"
#include "support/ChangeServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Points at the running fixture's journal and is null between tests, when Note drops its lines.
// Sprites and surfaces share it, so the order of their events can be compared.
std::vector<std::string>* gJournal = nullptr;

void Note(const std::string& line)
{
    if (gJournal)
        gJournal->push_back(line);
}

// A sprite with a name that writes its updates and collisions to the journal.
class NamedSprite : public LumoGLSprite {
public:
    explicit NamedSprite(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    std::function<void()> onUpdate;

protected:
    void NextFrame(double) override
    {
        Note("update " + name_);
        if (onUpdate)
            onUpdate();
    }
    void Collision(LumoGLSprite& other) override { Note("collided " + name_ + " with " + Name(other)); }

private:
    // The cast is unchecked: a sprite that meets a NamedSprite in these tests must be a
    // NamedSprite too. The surface's Collision and the fixture's Order rest on the same rule.
    static const std::string& Name(LumoGLSprite& sprite) { return static_cast<NamedSprite&>(sprite).Name(); }
    std::string name_;
};

// Writes the surface's own events into the shared journal and hands them on to handlers that a
// test can swap between frames. An empty handler is skipped.
class RecordingSurface : public LumoGLSpriteSurface {
public:
    std::vector<double> frames;
    std::function<void()> onNextFrame;
    std::function<void(LumoGLSprite&, LumoGLSprite&)> onCollision;

protected:
    void NextFrame(double elapsed) override
    {
        frames.push_back(elapsed);
        Note("frame");
        // A copy: the handler may take the surface, and with it this member, away.
        if (const std::function<void()> handler = onNextFrame)
            handler();
    }
    void Collision(const std::shared_ptr<LumoGLSprite>& first, const std::shared_ptr<LumoGLSprite>& second) override
    {
        Note("Collision " + static_cast<NamedSprite&>(*first).Name() + ", " +
             static_cast<NamedSprite&>(*second).Name());
        if (onCollision)
            onCollision(*first, *second);
    }
};

PicturePtr Solid(int size)
{
    auto pic = Picture::Create(size, size);
    pic->Image().fill(QColor(0, 0, 0));
    return pic;
}

class SurfaceTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the clock and the journal exist when their
    // addresses are handed out.
    SurfaceTest()
    {
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; });
        gJournal = &journal;
    }
    // Runs before the members are destroyed, so the global pointers are cleared while their
    // targets still live. The key state is shared by the whole program; clearing it keeps a
    // pressed key from reaching the next test.
    ~SurfaceTest() override
    {
        gJournal = nullptr;
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
        KeyState::Global().Clear();
    }

    // A named sprite of the given group and priority, a 10 × 10 solid square at (x, 0).
    std::shared_ptr<NamedSprite> Add(const std::string& name, int group, int priority, float x = 0)
    {
        // The sprite is fully set up before it is attached. Attaching puts it at the end of the
        // list whatever its priority, and the next Update sorts it in. With squares 10 wide,
        // sprites at x 0 and 3 overlap, and those at 0 and 40 do not.
        auto sprite = std::make_shared<NamedSprite>(name);
        sprite->SetImage(Solid(10));
        sprite->SetGroup(group);
        sprite->SetPriority(priority);
        sprite->SetX(x);
        surface.Attach(sprite);
        return sprite;
    }

    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const auto& sprite : surface.Sprites())
            names.push_back(static_cast<NamedSprite&>(*sprite).Name());
        return names;
    }

    std::vector<std::string> Only(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : journal)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    ManualClock clock;
    std::vector<std::string> journal;
    // Declared last and so destroyed first, while the clock and the journal still exist.
    RecordingSurface surface;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(SurfaceTest, PropertiesKeepTheirLimits)
{
    EXPECT_TRUE(surface.ClickToStop());
    EXPECT_FLOAT_EQ(surface.FrameSpeed(), 2.0f);
    // Values out of range are moved to the nearest limit and not refused: a speed of -2 becomes 0,
    // a tile size of 0 becomes 1.
    surface.SetFrameSpeed(-2);
    EXPECT_FLOAT_EQ(surface.FrameSpeed(), 0.0f);
    surface.SetDepth(16);
    EXPECT_EQ(surface.Depth(), 32);
    EXPECT_EQ(surface.TileWidth(), 64u);
    surface.SetTileWidth(0);
    surface.SetTileHeight(0);
    EXPECT_EQ(surface.TileWidth(), 1u);
    EXPECT_EQ(surface.TileHeight(), 1u);
    surface.SetSurfaceWidth(320);
    surface.SetSurfaceHeight(200);
    surface.SetSurfaceLeft(4);
    EXPECT_EQ(surface.width(), 320);
    EXPECT_EQ(surface.SurfaceHeight(), 200);
    EXPECT_EQ(surface.SurfaceLeft(), 4);
}

TEST_F(SurfaceTest, AnEmptySurfaceStillRunsFramesWithElapsedTimeCappedAtOneSecond)
{
    // The clock counts microseconds, so 33000 gives 0.033 s. The first frame has no frame before
    // it and reports the full second; the 3 s gap before the third is cut to 1.
    clock.Set(10000000);
    surface.Update();
    clock.Advance(33000);
    surface.Update();
    clock.Advance(3000000);
    surface.Update();
    ASSERT_EQ(surface.frames.size(), 3u);
    EXPECT_DOUBLE_EQ(surface.frames[0], 1.0);
    EXPECT_DOUBLE_EQ(surface.frames[1], 0.033);
    EXPECT_DOUBLE_EQ(surface.frames[2], 1.0);
}

TEST_F(SurfaceTest, AFrameUpdatesTheSpritesListedBeforeItsNextFrameEvent)
{
    auto a = Add("a", 0, 0);
    auto b = Add("b", 0, 0);
    // Closing detaches b but leaves it listed until the re-sort, so the frame meets a detached
    // sprite and has to pass over it.
    b->Close();
    std::shared_ptr<NamedSprite> late;
    surface.onNextFrame = [&] {
        // The handler runs in both frames; the check makes it add its sprite once.
        if (!late)
            late = Add("late", 0, 0);
    };
    a->onUpdate = [&] { Add("during", 0, 0); };
    surface.Update();
    EXPECT_EQ(Only("update"), (Lines{"update a", "update late"}))
        << "b is detached; the frame's list is fixed after NextFrame, so during waits";
    EXPECT_EQ(Order(), (Lines{"a", "late", "during"})) << "the re-sort keeps every attached sprite";
    // Without this the second frame would add another \"during\" sprite.
    a->onUpdate = nullptr;
    journal.clear();
    surface.Update();
    EXPECT_EQ(Only("update"), (Lines{"update a", "update late", "update during"}));
}

TEST_F(SurfaceTest, TheReSortIsStableByPriorityAndDropsDetachedSprites)
{
    Add("first2", 0, 2);
    Add("second2", 0, 2);
    // Sorts the first two before the others arrive, so the next frame has to place a newcomer
    // behind listed sprites of equal priority.
    surface.Update();
    Add("third2", 0, 2);
    auto one = Add("one", 0, 1);
    EXPECT_EQ(Order(), (Lines{"first2", "second2", "third2", "one"})) << "attached at the end until the frame";
    EXPECT_EQ(surface.SpriteCount(), 4);
    surface.Update();
    EXPECT_EQ(Order(), (Lines{"one", "first2", "second2", "third2"}));
    // Further frames with nothing changed show that sorting again does not shuffle sprites of
    // equal priority.
    for (int i = 0; i < 3; ++i)
        surface.Update();
    EXPECT_EQ(Order(), (Lines{"one", "first2", "second2", "third2"}));

    // A priority changed between frames takes effect at the next re-sort.
    one->SetPriority(5);
    surface.Update();
    EXPECT_EQ(Order(), (Lines{"first2", "second2", "third2", "one"}));

    surface.Clear();
    EXPECT_EQ(surface.SpriteCount(), 4) << "Clear detaches; the list empties at the next frame";
    for (const auto& sprite : surface.Sprites())
        EXPECT_EQ(sprite->Surface(), nullptr);
    surface.Update();
    EXPECT_EQ(surface.SpriteCount(), 0);
}

TEST_F(SurfaceTest, NewSpriteIsAttachedAtOnceAtTheEndOfTheList)
{
    Add("high", 0, 9);
    surface.Update();
    auto pic = Solid(4);
    // The surface makes this sprite itself, so it is not a NamedSprite, and Order, which casts,
    // must not be used here.
    auto sprite = surface.NewSprite(pic, 12, 34);
    EXPECT_EQ(sprite->Surface(), &surface);
    EXPECT_EQ(sprite->Image(), pic);
    EXPECT_FLOAT_EQ(sprite->X(), 12);
    EXPECT_FLOAT_EQ(sprite->Y(), 34);
    EXPECT_EQ(surface.SpriteCount(), 2);
    EXPECT_EQ(surface.Sprites().back(), sprite) << "drawn on top until the next frame";
    surface.Update();
    EXPECT_EQ(surface.Sprites().front(), sprite) << "priority 0 goes below priority 9";
}

TEST_F(SurfaceTest, RemoveDetachesOnlyItsOwnSprites)
{
    RecordingSurface other;
    auto mine = Add("mine", 0, 0);
    auto theirs = std::make_shared<NamedSprite>("theirs");
    theirs->SetSurface(&other);
    // Removing a sprite that belongs to another surface is passed over in silence, while null
    // throws.
    surface.Remove(theirs);
    EXPECT_EQ(theirs->Surface(), &other);
    surface.Remove(mine);
    EXPECT_EQ(mine->Surface(), nullptr);
    EXPECT_THROW(surface.Remove(nullptr), NilObjectException);
}

TEST_F(SurfaceTest, CollisionsComeInThePassOrderOfFourGroups)
{
    // Sorted by an earlier frame: g3p1, g2, g3p3, g1, all overlapping.
    Add("g1", 1, 4);
    Add("g3p3", 3, 3, 2);
    Add("g2", 2, 2, 4);
    Add("g3p1", 3, 1, 6);
    // The collision pass runs before the frame's re-sort, so without this extra frame it would go
    // by the order of attaching.
    surface.Update();
    ASSERT_EQ(Order(), (Lines{"g3p1", "g2", "g3p3", "g1"}));
    journal.clear();
    surface.Update();
    // Groups are gathered from the end of the sorted list, which gives 1, 3, 2, and paired from
    // the last one back: 2 with 3, 2 with 1, then 3 with 1. Inside group 3 the list order holds,
    // g3p1 before g3p3, and the two are not paired with each other. For each pair both sprites
    // hear of it before the surface does.
    const Lines expected = {
        "collided g2 with g3p1",   "collided g3p1 with g2",   "Collision g2, g3p1",
        "collided g2 with g3p3",   "collided g3p3 with g2",   "Collision g2, g3p3",
        "collided g2 with g1",     "collided g1 with g2",     "Collision g2, g1",
        "collided g3p1 with g1",   "collided g1 with g3p1",   "Collision g3p1, g1",
        "collided g3p3 with g1",   "collided g1 with g3p3",   "Collision g3p3, g1",
    };
    Lines pass;
    for (const std::string& line : journal)
        if (line.rfind("collided", 0) == 0 || line.rfind("Collision", 0) == 0)
            pass.push_back(line);
    EXPECT_EQ(pass, expected);
}

TEST_F(SurfaceTest, GroupsDecideWhoCollides)
{
    // There are two clusters. Around x 0 to 15, \"zero\" overlaps its neighbours but group 0 meets
    // nobody, and the two sprites of group 3 ignore each other. Around x 36 to 53 the negative
    // groups meet each other and group 4; \"four\" and \"minusFive\" share only columns 44 and 45.
    Add("two", 2, 0);
    Add("three", 3, 0, 3);
    Add("threeToo", 3, 0, 5);
    Add("zero", 0, 0, 1);
    Add("minusOne", -1, 0, 40);
    Add("minusFive", -5, 0, 44);
    Add("four", 4, 0, 36);
    surface.Update();
    Lines events = Only("Collision");
    // Sorted because this test asks which pairs meet, not in what order.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (Lines{"Collision minusFive, four", "Collision minusOne, four", "Collision minusOne, minusFive",
                             "Collision two, three", "Collision two, threeToo"}));
}

TEST_F(SurfaceTest, ASpriteDetachedDuringThePassIsStillTested)
{
    auto a = Add("a", 1, 0);
    auto b = Add("b", 2, 0, 3);
    auto c = Add("c", 3, 0, 6);
    surface.Update();
    journal.clear();
    // Buckets 3, 2, 1 (made from the end): pairs (a, b), (a, c), (b, c).
    surface.onCollision = [&](LumoGLSprite&, LumoGLSprite&) { c->Close(); };
    surface.Update();
    EXPECT_EQ(Only("Collision"), (Lines{"Collision a, b", "Collision a, c", "Collision b, c"}));
    EXPECT_EQ(Only("collided"), (Lines{"collided a with b", "collided b with a"}))
        << "once c is detached, Collided on either side of its pair raises nothing";
    EXPECT_EQ(Order(), (Lines{"a", "b"}));
}

TEST_F(SurfaceTest, AnErrorInsideAFrameEndsItWhereItIsRaised)
{
    auto low = Add("low", 1, 1);
    auto high = Add("high", 2, 0, 3);
    surface.Update();
    ASSERT_EQ(Order(), (Lines{"high", "low"}));
    // The next re-sort would now put \"high\" last, so an unchanged order after the throw shows
    // that the frame stopped before sorting.
    high->SetPriority(7);
    journal.clear();
    surface.onCollision = [](LumoGLSprite&, LumoGLSprite&) { throw OutOfBoundsException(QStringLiteral("boom")); };
    EXPECT_THROW(surface.Update(), OutOfBoundsException);
    EXPECT_EQ(Order(), (Lines{"high", "low"})) << "no re-sort after the error";
    surface.onCollision = nullptr;
    // The surface takes a new frame after the error, and the delayed re-sort happens in it.
    surface.Update();
    EXPECT_EQ(Order(), (Lines{"low", "high"}));
}

TEST_F(SurfaceTest, ScrollingAndKeyTests)
{
    surface.Scroll(0, -1);
    // Scroll adds to the position: (0, -1) and (5, -1) make (5, -2), and a sprite at y 10 then
    // shows at 10 + 2 = 12.
    surface.Scroll(5, -1);
    EXPECT_FLOAT_EQ(surface.ScrollX(), 5);
    EXPECT_FLOAT_EQ(surface.ScrollY(), -2);
    auto sprite = Add("s", 0, 0);
    sprite->SetY(10);
    EXPECT_FLOAT_EQ(sprite->ScreenY(), 12) << "a scroll of (0, -1) moves sprites down on the screen";

    EXPECT_FALSE(surface.KeyTest(123));
    KeyState::Global().Press(123);
    EXPECT_TRUE(surface.KeyTest(123));
    KeyState::Global().Release(123);
    EXPECT_FALSE(surface.KeyTest(123));
}

TEST_F(SurfaceTest, AnUnopenedSurfaceHasNoClockToRun)
{
    EXPECT_EQ(surface.FrameClock(), nullptr);
    // With no frame clock, Run has nothing to start and Stop nothing to end; each call must return
    // without running a frame.
    surface.Run(true, 5);
    surface.Stop();
    surface.Close();
    EXPECT_TRUE(surface.frames.empty());
}

// What a frame's handler asks to be done after the frame (closing the window that holds the
// surface, say) waits for the frame to return, also when the handler runs a modal loop, and
// never runs from inside the call that asked for it.
TEST_F(SurfaceTest, TasksForAfterTheFrameWaitUntilTheFrameHasReturned)
{
    QStringList done;
    // Called outside a frame, the task still waits for the event loop and is run by processEvents.
    surface.AfterFrame([&] { done.append(QStringLiteral("between frames")); });
    EXPECT_TRUE(done.isEmpty()) << "not run from inside the call";
    QCoreApplication::processEvents();
    EXPECT_EQ(done, QStringList{QStringLiteral("between frames")});

    done.clear();
    bool inFrameDuringLoop = false;
    surface.onNextFrame = [&] {
        surface.AfterFrame([&] { done.append(QStringLiteral("after the frame")); });
        // A modal message shown by the handler: the event loop runs inside the frame.
        QEventLoop modal;
        QTimer::singleShot(50, &modal, &QEventLoop::quit);
        // The nested loop turns for 50 ms while the task is already waiting, so a task that went
        // by the event loop alone would run here, inside the frame.
        modal.exec();
        inFrameDuringLoop = surface.InFrame();
        done.append(QStringLiteral("message answered"));
    };
    surface.Update();
    EXPECT_TRUE(inFrameDuringLoop);
    EXPECT_FALSE(surface.InFrame());
    // The end of the frame does not run the task itself; it takes one more turn of the event loop.
    EXPECT_EQ(done, QStringList{QStringLiteral("message answered")});
    QCoreApplication::processEvents();
    EXPECT_EQ(done, (QStringList{QStringLiteral("message answered"), QStringLiteral("after the frame")}));
}

TEST_F(SurfaceTest, ASurfaceTakenAwayByItsFrameIsNotTouchedAgain)
{
    // A plain pointer, because the surface is deleted by its own NextFrame handler. Update has to
    // notice this on return, before it goes on to the attached sprite.
    auto* doomed = new RecordingSurface;
    auto sprite = std::make_shared<NamedSprite>("s");
    sprite->SetImage(Solid(10));
    doomed->Attach(sprite);
    bool ran = false;
    doomed->AfterFrame([&] { ran = true; });
    doomed->onNextFrame = [doomed] { delete doomed; };
    doomed->Update();
    EXPECT_EQ(Only("update"), Lines{}) << "no sprite updated after the surface went";
    // Gives the waiting task its chance to run, so that the check below means something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran) << "the tasks of a surface that went are dropped";
}
