/*
 * Checks the texture cache shared by all drawing objects, without making any GL context. Pictures
 * enter through Cache() and texts straight through the store, and the tests then ask the store
 * what it holds and private_cache_may_add() whether another entry would be let in. That answer
 * depends on the count, the size limit and a flag for each kind. All of this is static state, so
 * the fixture empties the cache before a test and restores the settings after it.
 */
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLTextureCache.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = LumoGLGraphics::CacheKind;

LumoGLTextureCache& Store() { return LumoGLGraphics::private_cache(); }

// Makes and caches this many pictures. The caller keeps the returned list because lookups go by
// picture object, and an equal picture made later would not be found.
std::vector<PicturePtr> CachePictures(int count)
{
    std::vector<PicturePtr> pictures;
    for (int i = 0; i < count; ++i) {
        pictures.push_back(Picture::Create(4, 4));
        LumoGLGraphics::Cache(pictures.back());
    }
    return pictures;
}

// Starts from an empty cache (the drawing tests leave what they drew in it) and puts the shared
// settings back, whatever a case changed.
class LumoGLTextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { LumoGLGraphics::ClearCache(); }
    void TearDown() override
    {
        // -1 is the default, no limit. The restoring matters because a limit or flag left behind
        // would change what other tests in the process can cache.
        LumoGLGraphics::SetCacheSize(-1);
        LumoGLGraphics::CachePictures = true;
        LumoGLGraphics::CacheStrings = true;
        LumoGLGraphics::ClearCache();
    }
};

}  // namespace

TEST_F(LumoGLTextureCacheTest, DefaultsKeepEverythingUntilRemoved)
{
    EXPECT_TRUE(LumoGLGraphics::CacheStrings);
    EXPECT_TRUE(LumoGLGraphics::CachePictures);
    EXPECT_EQ(LumoGLGraphics::CacheSize(), -1);
    const auto pictures = CachePictures(3);
    EXPECT_EQ(Store().Count(), 3);
    EXPECT_TRUE(LumoGLGraphics::private_cache_may_add(Kind::Picture));
    const auto texture = Store().FindPicture(pictures[1]);
    ASSERT_NE(texture, nullptr);
    // Clamping keeps the picture's opposite edge from showing at its borders when it is scaled.
    EXPECT_EQ(texture->WrapX(), LumoGLWrapMode::Clamp);
    EXPECT_EQ(texture->WrapY(), LumoGLWrapMode::Clamp);
    EXPECT_EQ(texture->Width(), 4u);

    LumoGLGraphics::UnCache(pictures[1]);
    EXPECT_EQ(Store().Count(), 2);
    // Removal takes out this one entry; its neighbour is checked below.
    EXPECT_EQ(Store().FindPicture(pictures[1]), nullptr);
    EXPECT_NE(Store().FindPicture(pictures[0]), nullptr);
}

TEST_F(LumoGLTextureCacheTest, PicturesAreFoundByIdentityNotByContent)
{
    const auto pictures = CachePictures(1);
    const auto twin = Picture::Create(4, 4);
    EXPECT_EQ(Store().FindPicture(twin), nullptr);
    LumoGLGraphics::UnCache(twin);  // never cached: nothing happens
    EXPECT_EQ(Store().Count(), 1);
    // Caching again replaces the entry.
    const auto before = Store().FindPicture(pictures[0]);
    LumoGLGraphics::Cache(pictures[0]);
    EXPECT_EQ(Store().Count(), 1);
    EXPECT_NE(Store().FindPicture(pictures[0]), before);
    EXPECT_THROW(LumoGLGraphics::Cache(nullptr), NilObjectException);
}

TEST_F(LumoGLTextureCacheTest, SizeLimits)
{
    auto pictures = CachePictures(5);
    LumoGLGraphics::SetCacheSize(10);
    EXPECT_EQ(Store().Count(), 5) << "raising the limit removes nothing";
    LumoGLGraphics::SetCacheSize(5);
    EXPECT_EQ(Store().Count(), 5);
    // Adding needs a count below the limit, and 5 is not below 5; nothing already stored is lost.
    EXPECT_FALSE(LumoGLGraphics::private_cache_may_add(Kind::Picture)) << "a sixth is drawn but not cached";
    for (const auto& p : pictures)
        EXPECT_NE(Store().FindPicture(p), nullptr);
    LumoGLGraphics::SetCacheSize(3);
    // Going from 5 entries to a limit of 3 does not trim two of them but drops all five.
    EXPECT_EQ(Store().Count(), 0) << "lowering the limit below the count empties the cache";
    EXPECT_EQ(LumoGLGraphics::CacheSize(), 3);
    pictures = CachePictures(2);
    // Two entries under a limit of 3 leave one place.
    EXPECT_TRUE(LumoGLGraphics::private_cache_may_add(Kind::Picture));
    LumoGLGraphics::SetCacheSize(0);
    // Zero switches storing off for both kinds, unlike -1, which removes the limit.
    EXPECT_EQ(Store().Count(), 0);
    EXPECT_FALSE(LumoGLGraphics::private_cache_may_add(Kind::Picture));
    EXPECT_FALSE(LumoGLGraphics::private_cache_may_add(Kind::Text));
    LumoGLGraphics::SetCacheSize(-1);
    EXPECT_TRUE(LumoGLGraphics::private_cache_may_add(Kind::Text));
}

TEST_F(LumoGLTextureCacheTest, TextsOfOneKeyCountOnce)
{
    LumoGLGraphics::SetCacheSize(2);
    // The store does not need a real texture for counting and lookup, so null will do.
    Store().AddText("0 B 12 Font 77", "first", nullptr);
    ASSERT_EQ(Store().Count(), 1);
    for (const char* text : {"second", "third"}) {
        // One key is in use out of two, so there is room both times: further texts under that key
        // do not raise the count.
        ASSERT_TRUE(LumoGLGraphics::private_cache_may_add(Kind::Text));
        Store().AddText("0 B 12 Font 77", text, nullptr);
    }
    EXPECT_EQ(Store().Count(), 1);
    EXPECT_EQ(Store().TextsUnder("0 B 12 Font 77").size(), 3u);
    EXPECT_EQ(Store().TextsUnder("0 B 12 Font 77")[2].first, "third");
    EXPECT_TRUE(Store().HasTextKey("0 B 12 Font 77"));
    LumoGLGraphics::SetCacheSize(1);
    // A limit equal to the count keeps the entry. Adding is refused all the same, even for a key
    // that is already there.
    EXPECT_EQ(Store().Count(), 1);
    EXPECT_FALSE(LumoGLGraphics::private_cache_may_add(Kind::Text));
}

TEST_F(LumoGLTextureCacheTest, TheFlagsStopOnlyNewEntries)
{
    const auto pictures = CachePictures(1);
    LumoGLGraphics::CachePictures = false;
    EXPECT_FALSE(LumoGLGraphics::private_cache_may_add(Kind::Picture));
    EXPECT_TRUE(LumoGLGraphics::private_cache_may_add(Kind::Text));
    // The flag does not hide what is already stored.
    EXPECT_NE(Store().FindPicture(pictures[0]), nullptr);
    // The returned list is dropped at once, yet the entry stays and is counted below.
    CachePictures(1);
    EXPECT_EQ(Store().Count(), 2) << "Cache adds whatever the flag says";
    LumoGLGraphics::CacheStrings = false;
    EXPECT_FALSE(LumoGLGraphics::private_cache_may_add(Kind::Text));
}

TEST_F(LumoGLTextureCacheTest, ClearingReleasesTheTextures)
{
    const auto pictures = CachePictures(2);
    // Observes without owning: the shared pointer returned here is temporary, so the cache is left
    // as the owner.
    std::weak_ptr<LumoGLPicture> texture = Store().FindPicture(pictures[0]);
    ASSERT_FALSE(texture.expired());
    LumoGLGraphics::ClearCache();
    EXPECT_EQ(Store().Count(), 0);
    // Shows that clearing gives up the texture itself and not just the entry; the pictures are
    // still alive in the list above.
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(Store().FindPicture(pictures[0]), nullptr);
}
