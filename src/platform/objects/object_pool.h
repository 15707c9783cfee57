#pragma once
// Fixed-size object pools: objects of one size handed out from blocks of tagged memory.
//
// A pool can be a namespace-scope variable set up from a static initialiser: the constructor is
// constexpr (constant-initialised, so no initialisation-order problem), and Init() allocates
// nothing. Blocks are taken on demand, one at a time; objects are 16-byte aligned.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessera::platform::objects {

class ObjectPool {
  public:
    constexpr ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool();

    // Object size in bytes (0 counts as 1) and objects per block (0 counts as 1). Calling it again
    // on a pool that holds blocks destroys the pool first.
    void Init(std::size_t objectSize, std::uint32_t objectsPerBlock);

    // One uninitialised object, or null when memory runs out, the pool was never initialised, or
    // the cap on live objects is reached. The reserved word and line keep the callers' shape
    // (0, class tag, -2); the tag names the memory of new blocks.
    void* Alloc(std::uint32_t reserved = 0, const char* tag = nullptr, int line = -2);
    // Gives an object back. Null, a pointer this pool did not hand out, and an object already
    // given back are ignored (false), so a stray call cannot corrupt the pool.
    bool Free(void* object, const char* tag = nullptr, int line = 0);
    // Frees every block none of whose objects is live; returns the number of blocks freed.
    std::uint32_t Purge(const char* tag = nullptr, int line = -2);
    // Frees every block, live objects or not, and forgets the set-up (Init may be called again).
    void Destroy();

    // At most this many live objects (0: no cap). Lets callers and tests see an exhausted pool.
    void SetMaxLiveObjects(std::uint32_t cap) { maxLive_ = cap; }

    std::uint32_t LiveCount() const { return live_; }
    std::uint32_t BlockCount() const { return static_cast<std::uint32_t>(blocks_.size()); }
    std::size_t ObjectSize() const { return objectSize_; }
    std::uint32_t ObjectsPerBlock() const { return perBlock_; }
    bool IsInitialized() const { return slotSize_ != 0; }

  private:
    struct Block {
        unsigned char* base = nullptr;  // first object (aligned)
        std::uint32_t freeCount = 0;
        std::vector<std::uint64_t> inUse;  // one bit per object
    };
    struct FreeSlot {
        FreeSlot* next;
    };

    bool AddBlock(const char* tag);
    // Index of the block holding p, or -1.
    std::ptrdiff_t FindBlock(const void* p) const;

    std::size_t objectSize_ = 0;
    std::size_t slotSize_ = 0;
    std::uint32_t perBlock_ = 0;
    std::uint32_t live_ = 0;
    std::uint32_t maxLive_ = 0;
    FreeSlot* freeList_ = nullptr;
    std::vector<Block> blocks_;  // sorted by base address, for Free's lookup
};

}  // namespace tessera::platform::objects
