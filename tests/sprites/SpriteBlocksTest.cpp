// The sprites' own storage: blocks of every size kept for the next request of their size,
// never shared by two live objects, aligned, and the sprites made in them whole and let go
// whole, on any thread.
#include "sprites/LumoGLSprite.h"
#include "sprites/SpriteBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

bool Aligned(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block) % SpriteBlocks::kAlignment == 0;
}

TEST(SpriteBlocksTest, LiveBlocksNeverOverlapAndAreAligned)
{
    // Sizes of every class and beyond the largest; each block filled with its own byte.
    struct Live {
        unsigned char* block;
        std::size_t size;
    };
    std::vector<Live> live;
    for (int round = 0; round < 40; ++round)
        for (const std::size_t size : {std::size_t(1), std::size_t(16), std::size_t(17), std::size_t(200),
                                       SpriteBlocks::kLargest, SpriteBlocks::kLargest + 1, std::size_t(4000)}) {
            auto* block = static_cast<unsigned char*>(SpriteBlocks::Take(size));
            ASSERT_TRUE(Aligned(block)) << size;
            std::memset(block, int(live.size() % 251), size);
            live.push_back({block, size});
        }
    for (std::size_t i = 0; i < live.size(); ++i)
        EXPECT_TRUE(std::all_of(live[i].block, live[i].block + live[i].size,
                                [i](unsigned char b) { return b == i % 251; }))
            << "block " << i << " of " << live[i].size << " bytes was written by another";
    for (const Live& l : live)
        SpriteBlocks::Give(l.block, l.size);
}

TEST(SpriteBlocksTest, ABlockLetGoServesTheNextRequestOfItsSize)
{
    void* first = SpriteBlocks::Take(200);
    SpriteBlocks::Give(first, 200);
    // 193..208 bytes share a class: the block comes back for any of them (a sanitizer build
    // hands out the general allocator's blocks, which keeps a block let go out of use).
    void* again = SpriteBlocks::Take(208);
    EXPECT_EQ(again == first, SpriteBlocks::kPooled);
    // Another class does not take it.
    SpriteBlocks::Give(again, 208);
    void* other = SpriteBlocks::Take(100);
    EXPECT_NE(other, first);
    SpriteBlocks::Give(other, 100);
}

TEST(SpriteBlocksTest, SpritesMadeInBlocksAreWholeAndGoWhole)
{
    // A sprite made in a block and let go on another thread; a weak reference outlives it.
    auto made = std::allocate_shared<LumoGLSprite>(SpriteBlockAllocator<LumoGLSprite>());
    made->SetX(12);
    made->SetPriority(7);
    EXPECT_EQ(made->shared_from_this(), made);
    const std::weak_ptr<LumoGLSprite> watch = made;
    std::thread elsewhere([sprite = std::move(made)]() mutable { sprite.reset(); });
    elsewhere.join();
    EXPECT_TRUE(watch.expired());
    // Many at once, each distinct; after they go, their blocks serve new sprites.
    std::vector<std::shared_ptr<LumoGLSprite>> sprites;
    std::set<const LumoGLSprite*> places;
    for (int i = 0; i < 5000; ++i) {
        sprites.push_back(std::allocate_shared<LumoGLSprite>(SpriteBlockAllocator<LumoGLSprite>()));
        sprites.back()->SetY(float(i));
        places.insert(sprites.back().get());
    }
    EXPECT_EQ(places.size(), sprites.size());
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(sprites[std::size_t(i)]->Y(), float(i));
    sprites.clear();
    auto reused = std::allocate_shared<LumoGLSprite>(SpriteBlockAllocator<LumoGLSprite>());
    EXPECT_EQ(places.count(reused.get()) == 1, SpriteBlocks::kPooled);
    EXPECT_EQ(reused->Y(), 0.0f);
}

}  // namespace
