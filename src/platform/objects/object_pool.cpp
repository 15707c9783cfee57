/*
 * Hands out slots of one size from larger blocks and takes them back through a free list that runs
 * through the unused slots themselves. A block also keeps one in-use bit per slot and a free
 * count; these must change together with the list and live_, since Free relies on the bits to spot
 * a repeat and Purge on the count to pick blocks. blocks_ stays sorted by base address, so
 * FindBlock can turn a pointer into its block by binary search. Init must come before Alloc, and
 * nothing here takes a lock.
 */
#include "platform/objects/object_pool.h"

#include <algorithm>
#include <cstdint>

#include "platform/support/memory.h"

namespace tessera::platform::objects {

namespace {

constexpr std::size_t kAlign = 16;
static_assert(support::kMemAlignment % kAlign == 0, "pool blocks rely on 16-byte aligned memory");
constexpr const char* kDefaultTag = "ObjectPool";

bool TestBit(const std::vector<std::uint64_t>& bits, std::size_t i) {
    return (bits[i / 64] >> (i % 64)) & 1u;
}
void SetBit(std::vector<std::uint64_t>& bits, std::size_t i, bool on) {
    const std::uint64_t mask = std::uint64_t{1} << (i % 64);
    if (on) {
        bits[i / 64] |= mask;
    } else {
        bits[i / 64] &= ~mask;
    }
}

}  // namespace

ObjectPool::~ObjectPool() {
    Destroy();
}

// Slot sizes are multiples of 16: with an 8-byte link, an object of 20 bytes gets (20 + 15) / 16 *
// 16 = 32, and one of 1 byte gets 16. The cap on live objects is left as it was.
void ObjectPool::Init(std::size_t objectSize, std::uint32_t objectsPerBlock) {
    if (!blocks_.empty()) Destroy();
    objectSize_ = std::max<std::size_t>(objectSize, 1);
    // Room for the free-list link, rounded up so every object stays 16-byte aligned.
    slotSize_ = (std::max(objectSize_, sizeof(FreeSlot)) + kAlign - 1) / kAlign * kAlign;
    perBlock_ = std::max<std::uint32_t>(objectsPerBlock, 1);
    live_ = 0;
    freeList_ = nullptr;
}

bool ObjectPool::AddBlock(const char* tag) {
    // Refuses a block whose byte size would overflow size_t and come out too small for its slots.
    if (perBlock_ > SIZE_MAX / slotSize_) return false;
    const std::size_t bytes = slotSize_ * perBlock_;
    auto* const base = static_cast<unsigned char*>(
        support::MemAlloc(bytes, tag ? tag : kDefaultTag, support::kMemLineTypeTag));
    if (!base) return false;

    Block block;
    block.base = base;
    block.freeCount = perBlock_;
    // Rounded up to whole 64-bit words: 100 objects need two.
    block.inUse.assign((perBlock_ + 63) / 64, 0);
    const auto at = std::lower_bound(blocks_.begin(), blocks_.end(), base,
                                     [](const Block& b, const unsigned char* p) { return b.base < p; });
    // Inserting shifts the blocks behind it, so block indexes and references from before this call
    // no longer hold.
    blocks_.insert(at, std::move(block));

    // Push the slots back to front so the first one is handed out first.
    for (std::uint32_t i = perBlock_; i-- > 0;) {
        auto* const slot = reinterpret_cast<FreeSlot*>(base + i * slotSize_);
        slot->next = freeList_;
        freeList_ = slot;
    }
    return true;
}

std::ptrdiff_t ObjectPool::FindBlock(const void* p) const {
    const auto* const bytes = static_cast<const unsigned char*>(p);
    // The last block whose base is not above p.
    auto it = std::upper_bound(blocks_.begin(), blocks_.end(), bytes,
                               [](const unsigned char* q, const Block& b) { return q < b.base; });
    if (it == blocks_.begin()) return -1;
    --it;
    const std::size_t offset = static_cast<std::size_t>(bytes - it->base);
    // Rejects addresses past the end of the block and addresses inside a slot: with 32-byte slots,
    // offset 32 is a match and offset 40 is not.
    if (offset >= slotSize_ * perBlock_ || offset % slotSize_ != 0) return -1;
    return it - blocks_.begin();
}

void* ObjectPool::Alloc(std::uint32_t /*reserved*/, const char* tag, int /*line*/) {
    if (!IsInitialized()) return nullptr;
    if (maxLive_ != 0 && live_ >= maxLive_) return nullptr;
    if (!freeList_ && !AddBlock(tag)) return nullptr;
    FreeSlot* const slot = freeList_;
    freeList_ = slot->next;
    // Looked up after AddBlock, which may have moved the blocks. It finds a block because the free
    // list holds slots of current blocks only, a rule that Purge keeps.
    const std::ptrdiff_t b = FindBlock(slot);
    Block& block = blocks_[static_cast<std::size_t>(b)];
    const std::size_t index =
        static_cast<std::size_t>(reinterpret_cast<unsigned char*>(slot) - block.base) / slotSize_;
    SetBit(block.inUse, index, true);
    --block.freeCount;
    ++live_;
    return slot;
}

bool ObjectPool::Free(void* object, const char* /*tag*/, int /*line*/) {
    if (!object) return false;
    const std::ptrdiff_t b = FindBlock(object);
    if (b < 0) return false;
    Block& block = blocks_[static_cast<std::size_t>(b)];
    const std::size_t index =
        static_cast<std::size_t>(static_cast<unsigned char*>(object) - block.base) / slotSize_;
    // Without this test a second Free would link the slot into the list twice, and two later Alloc
    // calls could return the same address.
    if (!TestBit(block.inUse, index)) return false;  // already given back
    SetBit(block.inUse, index, false);
    ++block.freeCount;
    --live_;
    auto* const slot = static_cast<FreeSlot*>(object);
    // Overwrites the first bytes of the object with the link. The slot goes to the front, so it is
    // the next one handed out.
    slot->next = freeList_;
    freeList_ = slot;
    return true;
}

std::uint32_t ObjectPool::Purge(const char* tag, int line) {
    std::vector<Block> kept;
    std::vector<Block> freed;
    // Splitting in order keeps the kept blocks sorted by address.
    for (Block& block : blocks_) {
        (block.freeCount == perBlock_ ? freed : kept).push_back(std::move(block));
    }
    if (freed.empty()) {
        // The blocks were moved out above, so they must be put back even when nothing is freed.
        blocks_ = std::move(kept);
        return 0;
    }
    blocks_ = std::move(kept);
    // Unlink the free slots of the freed blocks (those no longer found), keeping the list's order.
    FreeSlot** link = &freeList_;
    while (*link) {
        if (FindBlock(*link) < 0) {
            *link = (*link)->next;
        } else {
            link = &(*link)->next;
        }
    }
    // Comes after the unlinking, which still reads the links stored inside these blocks.
    for (const Block& block : freed) {
        support::MemFree(block.base, tag ? tag : kDefaultTag, line);
    }
    return static_cast<std::uint32_t>(freed.size());
}

void ObjectPool::Destroy() {
    for (const Block& block : blocks_) {
        support::MemFree(block.base, kDefaultTag, support::kMemLineTypeTag);
    }
    blocks_.clear();
    blocks_.shrink_to_fit();
    freeList_ = nullptr;
    live_ = 0;
    objectSize_ = 0;
    // A slot size of 0 marks the pool as not set up, so Alloc returns null until the next Init.
    slotSize_ = 0;
    perBlock_ = 0;
}

}  // namespace tessera::platform::objects
