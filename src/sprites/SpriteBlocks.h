#pragma once

#include <cstddef>
#include <memory>

// Storage for the sprites the surfaces make, a block each. A long town makes a hundred thousand
// and more sprites for a level and lets as many go at the next one; blocks carved out of large
// slabs and kept on a free list when let go cost a fraction of the general allocator's small
// allocations, which look for neighbours to merge with on every release. A block let go waits
// on its thread's list for the next sprite made there; the slabs stay for the life of the
// program, so the storage stays at the most sprites that were ever alive at once.
class SpriteBlocks {
public:
    // The largest block kept; larger requests go to the general allocator.
    static constexpr std::size_t kLargest = 512;
    // Every block is aligned like this.
    static constexpr std::size_t kAlignment = 16;
    // Under the address sanitizer every block is the general allocator's, so that a sprite
    // used after it went is still caught.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif
#else
    static constexpr bool kPooled = true;
#endif

    static void* Take(std::size_t size);
    // size: as given to Take.
    static void Give(void* block, std::size_t size) noexcept;
};

// An allocator over SpriteBlocks, for std::allocate_shared: the sprite and its count share
// one block.
template <class T>
class SpriteBlockAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= SpriteBlocks::kAlignment);

    SpriteBlockAllocator() = default;
    template <class U>
    SpriteBlockAllocator(const SpriteBlockAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n != 1)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(SpriteBlocks::Take(sizeof(T)));
    }

    void deallocate(T* block, std::size_t n) noexcept
    {
        if (n != 1)
            std::allocator<T>().deallocate(block, n);
        else
            SpriteBlocks::Give(block, sizeof(T));
    }

    template <class U>
    bool operator==(const SpriteBlockAllocator<U>&) const noexcept
    {
        return true;
    }
};
