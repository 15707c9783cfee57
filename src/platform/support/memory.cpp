#include "platform/support/memory.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tessera::platform::support {
namespace {

// Sits in front of every block; its size keeps the block 16-byte aligned, as malloc's blocks are.
struct alignas(kMemAlignment) BlockHeader {
    std::size_t size;
    std::uint32_t tagIndex;
    std::uint32_t magic;
};
static_assert(sizeof(BlockHeader) == kMemAlignment);
static_assert(alignof(std::max_align_t) >= kMemAlignment, "malloc must give 16-byte aligned blocks");
constexpr std::uint32_t kBlockMagic = 0x4d454d54;  // guards against frees of foreign blocks

// Small blocks (header included) come in 16-byte classes, and each thread keeps freed blocks (up
// to kSpareBytesPerClass of each class) for its next allocations of the same class: the tag and its counts
// then cost no more than the allocator underneath would alone. The limit is per class, so that blocks of
// one size freed in bulk never take the room that the others need. Under AddressSanitizer every block goes
// straight to malloc and free, at its exact size, so that misuse of a block is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCacheBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCacheBlocks = false;
#else
constexpr bool kCacheBlocks = true;
#endif
#else
constexpr bool kCacheBlocks = true;
#endif

constexpr std::size_t kClassBytes = 16;
constexpr std::size_t kCachedClasses = 33;  // classes 1 to 32: blocks of up to 512 bytes
constexpr std::size_t kSpareBytesPerClass = 256 * 1024;

constexpr std::size_t ClassOf(const std::size_t size) {
    return (size + sizeof(BlockHeader) + kClassBytes - 1) / kClassBytes;
}
constexpr bool IsCachedClass(const std::size_t sizeClass) {
    return kCacheBlocks && sizeClass < kCachedClasses;
}

// Live counts are kept per thread, so that an allocation pays for no lock and no locked
// instruction: each thread only ever adds to its own counters, and a reader sums every thread's
// counters. Allocations and frees add to separate counters (a tag's live count is their
// difference), so that an allocation and the free that follows it never wait for each other's
// counter update. The counters are atomics written with plain loads and stores by their one
// writer, so that readers on other threads see whole values; unsigned wrap-around makes the sums
// right whichever thread frees a block.
struct Counter {
    std::atomic<std::size_t> allocated{0};
    std::atomic<std::size_t> allocatedBytes{0};
    std::atomic<std::size_t> freed{0};
    std::atomic<std::size_t> freedBytes{0};
};

constexpr std::uint32_t kChunkTags = 64;
constexpr std::uint32_t kMaxChunks = 1024;
// Tags beyond this many distinct texts share the last index (and its counts).
constexpr std::uint32_t kMaxTags = kChunkTags * kMaxChunks;

// One set of counters per tag index, in chunks made when a thread first uses a tag of that range;
// a chunk never moves, so readers can follow the pointers while the owner adds chunks.
class CounterSet {
  public:
    CounterSet() = default;
    CounterSet(const CounterSet&) = delete;
    CounterSet& operator=(const CounterSet&) = delete;
    ~CounterSet() {
        for (auto& chunk : chunks_) delete[] chunk.load(std::memory_order_relaxed);
    }

    // The counter of index for its one writer; the chunk is made on first use.
    Counter& At(const std::uint32_t index) {
        Counter* const chunk = chunks_[index / kChunkTags].load(std::memory_order_relaxed);
        if (chunk == nullptr) [[unlikely]]
            return MakeChunk(index);
        return chunk[index % kChunkTags];
    }
    // For readers; null when the owner never counted in that range.
    const Counter* Find(const std::uint32_t index) const {
        const Counter* const chunk = chunks_[index / kChunkTags].load(std::memory_order_acquire);
        return chunk != nullptr ? &chunk[index % kChunkTags] : nullptr;
    }

  private:
    [[gnu::noinline]] Counter& MakeChunk(const std::uint32_t index) {
        Counter* const chunk = new Counter[kChunkTags];
        chunks_[index / kChunkTags].store(chunk, std::memory_order_release);
        return chunk[index % kChunkTags];
    }

    std::atomic<Counter*> chunks_[kMaxChunks] = {};
};

// Only one writer at a time (the owning thread, or a holder of the lock): a plain read and write,
// no locked instruction.
void Bump(std::atomic<std::size_t>& value, const std::size_t delta) {
    value.store(value.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}

std::size_t Read(const std::atomic<std::size_t>& value) {
    return value.load(std::memory_order_relaxed);
}

// What a counter adds to its tag's live counts.
MemTagCounts Live(const Counter& c) {
    return {Read(c.allocated) - Read(c.freed), Read(c.allocatedBytes) - Read(c.freedBytes)};
}

void AddTo(Counter& into, const Counter& from) {
    Bump(into.allocated, Read(from.allocated));
    Bump(into.allocatedBytes, Read(from.allocatedBytes));
    Bump(into.freed, Read(from.freed));
    Bump(into.freedBytes, Read(from.freedBytes));
}

// What one allocation, free or resize adds.
enum class Change { kAllocate, kFree, kResize };
void Apply(Counter& c, const Change change, const std::size_t bytes) {
    switch (change) {
        case Change::kAllocate:
            Bump(c.allocated, 1);
            Bump(c.allocatedBytes, bytes);
            break;
        case Change::kFree:
            Bump(c.freed, 1);
            Bump(c.freedBytes, bytes);
            break;
        case Change::kResize:  // bytes is the (wrapping) difference
            Bump(c.allocatedBytes, bytes);
            break;
    }
}

struct FreeBlock {
    FreeBlock* next;
};

// What a thread holds: its counters, made at its first allocation, and its spare blocks. At
// thread exit the counts move to the retired counts and the spare blocks go back to malloc; the
// thread counts and frees directly from then on (destructors of other thread-local objects may
// still free blocks). Trivial, so that reaching it costs no initialisation check.
struct ThreadState {
    CounterSet* counters;
    bool exited;
    std::size_t spareBytes[kCachedClasses];
    FreeBlock* spare[kCachedClasses];
};
constinit thread_local ThreadState tState{};

struct ThreadRegistration {
    ~ThreadRegistration();
};

// Tags are static texts (a source file or a type name), so their indexes are remembered by
// address in a table that allocations probe without a lock; only an address seen for the first
// time pays for the name lookup (as does every new address once the table is full).
struct AddressSlot {
    std::atomic<const char*> tag;
    std::atomic<std::uint32_t> index;
};
constexpr std::size_t kAddressSlots = 4096;
constexpr int kAddressShift = 52;
static_assert(kAddressSlots == std::size_t{1} << (64 - kAddressShift));
constexpr std::size_t kProbeLimit = 16;
constinit AddressSlot gAddresses[kAddressSlots] = {};
constexpr std::uint32_t kNoIndex = ~std::uint32_t{0};
constinit std::atomic<std::uint32_t> gUntaggedIndex{kNoIndex};

std::size_t SlotOf(const char* tag) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(tag) * 0x9E3779B97F4A7C15ull) >>
                                    kAddressShift);
}

// The names, the threads' counters and the retired counts, behind one lock.
class TagCounts {
  public:
    std::uint32_t IndexAndRemember(const char* tag) {
        const std::lock_guard lock(mutex_);
        if (tag == nullptr) {
            const std::uint32_t index = IndexByNameLocked(kUntagged);
            gUntaggedIndex.store(index, std::memory_order_release);
            return index;
        }
        const std::uint32_t index = IndexByNameLocked(tag);
        const std::size_t start = SlotOf(tag);
        for (std::size_t probe = 0; probe < kProbeLimit; ++probe) {
            AddressSlot& slot = gAddresses[(start + probe) & (kAddressSlots - 1)];
            const char* const seen = slot.tag.load(std::memory_order_relaxed);
            if (seen == tag) break;
            if (seen != nullptr) continue;
            // The index is in place before the address that leads to it.
            slot.index.store(index, std::memory_order_relaxed);
            slot.tag.store(tag, std::memory_order_release);
            break;
        }
        return index;
    }

    // The retired counts have many writers (every exited thread), so they change under the lock.
    void AddRetired(const std::uint32_t index, const Change change, const std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        Apply(retired_.At(index), change, bytes);
    }

    MemTagCounts Get(const char* tag) {
        const std::lock_guard lock(mutex_);
        const auto it = indexByName_.find(tag ? tag : kUntagged);
        return it == indexByName_.end() ? MemTagCounts{} : SumLocked(it->second);
    }
    MemTagCounts Total() {
        const std::lock_guard lock(mutex_);
        MemTagCounts total;
        for (std::uint32_t i = 0; i < names_.size(); ++i) {
            const MemTagCounts c = SumLocked(i);
            total.liveBlocks += c.liveBlocks;
            total.liveBytes += c.liveBytes;
        }
        return total;
    }
    int Report(std::FILE* out) {
        const std::lock_guard lock(mutex_);
        int tags = 0;
        for (std::uint32_t i = 0; i < names_.size(); ++i) {
            const MemTagCounts c = SumLocked(i);
            if (c.liveBlocks == 0) continue;
            ++tags;
            std::fprintf(out, "memory still allocated: %s: %zu blocks, %zu bytes\n", names_[i].c_str(),
                         c.liveBlocks, c.liveBytes);
        }
        return tags;
    }

    CounterSet* Register() {
        auto counters = std::make_unique<CounterSet>();
        const std::lock_guard lock(mutex_);
        threads_.push_back(std::move(counters));
        return threads_.back().get();
    }
    void Retire(CounterSet* const counters) {
        const std::lock_guard lock(mutex_);
        for (std::uint32_t i = 0; i < names_.size(); ++i) {
            if (const Counter* const c = counters->Find(i)) AddTo(retired_.At(i), *c);
        }
        std::erase_if(threads_, [counters](const auto& owned) { return owned.get() == counters; });
    }

  private:
    static constexpr const char* kUntagged = "untagged";

    std::uint32_t IndexByNameLocked(const char* tag) {
        const auto [it, inserted] = indexByName_.try_emplace(
            tag, static_cast<std::uint32_t>(std::min<std::size_t>(names_.size(), kMaxTags - 1)));
        if (inserted && names_.size() < kMaxTags) names_.emplace_back(tag);
        return it->second;
    }

    MemTagCounts SumLocked(const std::uint32_t index) const {
        std::size_t blocks = 0;
        std::size_t bytes = 0;
        const auto add = [&](const CounterSet& set) {
            if (const Counter* const c = set.Find(index)) {
                const MemTagCounts live = Live(*c);
                blocks += live.liveBlocks;
                bytes += live.liveBytes;
            }
        };
        add(retired_);
        for (const auto& thread : threads_) add(*thread);
        return {blocks, bytes};
    }

    std::mutex mutex_;
    std::map<std::string, std::uint32_t, std::less<>> indexByName_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<CounterSet>> threads_;
    CounterSet retired_;
};

// Never destroyed: blocks may be freed by other static destructors after this unit's own.
TagCounts& Counts() {
    static TagCounts* counts = new TagCounts;
    return *counts;
}

ThreadRegistration::~ThreadRegistration() {
    ThreadState& state = tState;
    CounterSet* const counters = state.counters;
    state.counters = nullptr;
    state.exited = true;
    for (FreeBlock*& head : state.spare) {
        while (FreeBlock* const block = head) {
            head = block->next;
            std::free(block);
        }
    }
    for (std::size_t& bytes : state.spareBytes) bytes = 0;
    if (counters != nullptr) Counts().Retire(counters);
}

[[gnu::noinline]] std::uint32_t TagIndexSlow(const char* tag) {
    if (tag == nullptr) {
        const std::uint32_t index = gUntaggedIndex.load(std::memory_order_acquire);
        return index != kNoIndex ? index : Counts().IndexAndRemember(nullptr);
    }
    const std::size_t start = SlotOf(tag);
    for (std::size_t probe = 1; probe < kProbeLimit; ++probe) {
        const AddressSlot& slot = gAddresses[(start + probe) & (kAddressSlots - 1)];
        const char* const seen = slot.tag.load(std::memory_order_acquire);
        if (seen == tag) return slot.index.load(std::memory_order_relaxed);
        if (seen == nullptr) break;
    }
    return Counts().IndexAndRemember(tag);
}

// Most tags are found at their first slot.
inline std::uint32_t TagIndex(const char* tag) {
    const AddressSlot& slot = gAddresses[SlotOf(tag)];
    if (tag != nullptr && slot.tag.load(std::memory_order_acquire) == tag) [[likely]]
        return slot.index.load(std::memory_order_relaxed);
    return TagIndexSlow(tag);
}

// The calling thread's counters; null once the thread is exiting.
[[gnu::noinline]] CounterSet* RegisterThread() {
    ThreadState& state = tState;
    if (state.exited) return nullptr;
    thread_local ThreadRegistration registration;  // its destructor runs at thread exit
    state.counters = Counts().Register();
    return state.counters;
}

[[gnu::noinline]] void CountSlow(const std::uint32_t index, const Change change, const std::size_t bytes) {
    if (CounterSet* const own = RegisterThread()) {
        Apply(own->At(index), change, bytes);
    } else {
        Counts().AddRetired(index, change, bytes);
    }
}

inline void Count(const std::uint32_t index, const Change change, const std::size_t bytes) {
    if (CounterSet* const own = tState.counters) [[likely]] {
        Apply(own->At(index), change, bytes);
        return;
    }
    CountSlow(index, change, bytes);
}

#ifndef NDEBUG
struct ExitReport {
    ~ExitReport() { ReportLiveMemory(stderr); }
};
const ExitReport exitReport;
#endif

BlockHeader* HeaderOf(const void* block) {
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(const_cast<void*>(block)) - sizeof(BlockHeader));
}

// Bytes the block can hold without moving. A cached class's blocks are used up to their class
// only: a spare block is handed out again by the class of its size.
std::size_t Capacity(const BlockHeader* header) {
    const std::size_t sizeClass = ClassOf(header->size);
    if (IsCachedClass(sizeClass)) return sizeClass * kClassBytes - sizeof(BlockHeader);
    return malloc_usable_size(const_cast<BlockHeader*>(header)) - sizeof(BlockHeader);
}

// Null when out of memory; counts nothing.
inline BlockHeader* RawAlloc(const std::size_t size) {
    if (size > SIZE_MAX - 2 * sizeof(BlockHeader)) return nullptr;
    const std::size_t sizeClass = ClassOf(size);
    if (!IsCachedClass(sizeClass)) return static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    const std::size_t bytes = sizeClass * kClassBytes;
    ThreadState& state = tState;
    if (FreeBlock* const block = state.spare[sizeClass]) {
        state.spare[sizeClass] = block->next;
        state.spareBytes[sizeClass] -= bytes;
        return reinterpret_cast<BlockHeader*>(block);
    }
    return static_cast<BlockHeader*>(std::malloc(bytes));
}

inline void RawFree(BlockHeader* const header) {
    const std::size_t sizeClass = ClassOf(header->size);
    const std::size_t bytes = sizeClass * kClassBytes;
    ThreadState& state = tState;
    if (IsCachedClass(sizeClass) && state.counters != nullptr &&
        state.spareBytes[sizeClass] + bytes <= kSpareBytesPerClass) {
        auto* const block = reinterpret_cast<FreeBlock*>(header);
        block->next = state.spare[sizeClass];
        state.spare[sizeClass] = block;
        state.spareBytes[sizeClass] += bytes;
        return;
    }
    std::free(header);
}

}  // namespace

void* MemAlloc(const std::size_t size, const char* tag, int /*line*/, const std::uint32_t flags) {
    BlockHeader* const header = RawAlloc(size);
    if (!header) return nullptr;
    header->size = size;
    header->tagIndex = TagIndex(tag);
    header->magic = kBlockMagic;
    void* block = header + 1;
    if (flags & kMemZeroFill) std::memset(block, 0, size);
    Count(header->tagIndex, Change::kAllocate, size);
    return block;
}

void MemFree(void* block, const char* /*tag*/, int /*line*/, std::uint32_t /*flags*/) {
    if (!block) return;
    BlockHeader* header = HeaderOf(block);
    if (header->magic != kBlockMagic) std::abort();  // not ours or freed twice: fail loudly
    header->magic = 0;
    Count(header->tagIndex, Change::kFree, header->size);
    RawFree(header);
}

void* MemRealloc(void* block, const std::size_t size, const char* tag, const int line,
                 const std::uint32_t flags) {
    if (!block) return (flags & kMemResizeInPlace) ? nullptr : MemAlloc(size, tag, line, flags);
    BlockHeader* header = HeaderOf(block);
    if (header->magic != kBlockMagic) std::abort();
    const std::size_t oldSize = header->size;
    if (size <= Capacity(header)) {
        if ((flags & kMemZeroFill) && size > oldSize)
            std::memset(static_cast<char*>(block) + oldSize, 0, size - oldSize);
        header->size = size;
        Count(header->tagIndex, Change::kResize, size - oldSize);
        return block;
    }
    if (flags & kMemResizeInPlace) return nullptr;
    if (size > SIZE_MAX - 2 * sizeof(BlockHeader)) return nullptr;
    BlockHeader* moved = nullptr;
    if (!IsCachedClass(ClassOf(oldSize)) && !IsCachedClass(ClassOf(size))) {
        // Large blocks grow through realloc, which can move their pages instead of copying them
        // (a saved game's stream doubles up to tens of megabytes); the header moves along.
        moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
        if (!moved) return nullptr;
        moved->size = size;
        if (flags & kMemZeroFill)
            std::memset(reinterpret_cast<char*>(moved + 1) + oldSize, 0, size - oldSize);
        Count(moved->tagIndex, Change::kResize, size - oldSize);
        return moved + 1;
    }
    moved = RawAlloc(size);
    if (!moved) return nullptr;
    *moved = *header;
    moved->size = size;
    std::memcpy(moved + 1, block, oldSize);
    if (flags & kMemZeroFill) std::memset(reinterpret_cast<char*>(moved + 1) + oldSize, 0, size - oldSize);
    header->magic = 0;
    RawFree(header);
    Count(moved->tagIndex, Change::kResize, size - oldSize);
    return moved + 1;
}

std::size_t MemBlockSize(const void* block) {
    return block ? HeaderOf(block)->size : 0;
}

MemTagCounts GetMemTagCounts(const char* tag) {
    return Counts().Get(tag);
}
MemTagCounts GetMemTotalCounts() {
    return Counts().Total();
}
int ReportLiveMemory(std::FILE* out) {
    return Counts().Report(out);
}

}  // namespace tessera::platform::support
