#include "sprites/SpriteBlocks.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kClasses = SpriteBlocks::kLargest / SpriteBlocks::kAlignment;
constexpr std::size_t kSlabSize = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Every slab ever made, so that the blocks of a thread that has ended stay reachable.
class Slabs {
public:
    void* Make()
    {
        void* slab = ::operator new(kSlabSize, std::align_val_t(SpriteBlocks::kAlignment));
        const std::lock_guard<std::mutex> lock(mutex_);
        slabs_.push_back(slab);
        return slab;
    }

private:
    std::mutex mutex_;
    std::vector<void*> slabs_;
};

Slabs& AllSlabs()
{
    // Never destroyed: sprites may still be let go while the program ends.
    static Slabs* slabs = new Slabs;
    return *slabs;
}

// A thread's free blocks by size class, and the slab it is carving.
struct ThreadBlocks {
    std::array<FreeBlock*, kClasses> free{};
    char* carved = nullptr;
    std::size_t left = 0;
};

ThreadBlocks& Blocks()
{
    thread_local ThreadBlocks blocks;
    return blocks;
}

std::size_t ClassOf(std::size_t size)
{
    return (size + SpriteBlocks::kAlignment - 1) / SpriteBlocks::kAlignment - 1;
}

}  // namespace

void* SpriteBlocks::Take(std::size_t size)
{
    if (!kPooled || size == 0 || size > kLargest)
        return ::operator new(size, std::align_val_t(kAlignment));
    ThreadBlocks& blocks = Blocks();
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = blocks.free[c]) {
        blocks.free[c] = block->next;
        return block;
    }
    const std::size_t rounded = (c + 1) * kAlignment;
    if (blocks.left < rounded) {
        // What is left of the old slab is too small for this class; it is kept as it is.
        blocks.carved = static_cast<char*>(AllSlabs().Make());
        blocks.left = kSlabSize;
    }
    void* block = blocks.carved;
    blocks.carved += rounded;
    blocks.left -= rounded;
    return block;
}

void SpriteBlocks::Give(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block, std::align_val_t(kAlignment));
        return;
    }
    ThreadBlocks& blocks = Blocks();
    const std::size_t c = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = blocks.free[c];
    blocks.free[c] = freed;
}
