#include "platform/support/memory.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tessera::platform::support {
namespace {

// Sits in front of every block; its size keeps the block 16-byte aligned.
struct alignas(kMemAlignment) BlockHeader {
    std::size_t size;
    std::uint32_t tagIndex;
    std::uint32_t magic;
};
static_assert(sizeof(BlockHeader) == kMemAlignment);
constexpr std::uint32_t kBlockMagic = 0x4d454d54;  // guards against frees of foreign blocks

class TagCounts {
  public:
    // Tags are static texts (a source file or a type name), so each thread remembers the index of
    // the tags it used last by address; only a miss pays for the name lookup.
    std::uint32_t Index(const char* tag) {
        struct CachedTag {
            const char* tag;
            std::uint32_t index;
        };
        thread_local CachedTag cache[64] = {};
        CachedTag& slot = cache[(reinterpret_cast<std::uintptr_t>(tag) >> 3) & 63];
        if (tag && slot.tag == tag) return slot.index;
        const std::uint32_t index = IndexByName(tag);
        if (tag) slot = {tag, index};
        return index;
    }
    std::uint32_t IndexByName(const char* tag) {
        const std::string key = tag ? tag : "untagged";
        const std::lock_guard lock(mutex_);
        const auto [it, inserted] = indexByName_.try_emplace(key, static_cast<std::uint32_t>(counts_.size()));
        if (inserted) {
            counts_.push_back({});
            names_.push_back(key);
        }
        return it->second;
    }
    void Add(std::uint32_t index, std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        ++counts_[index].liveBlocks;
        counts_[index].liveBytes += bytes;
    }
    void Remove(std::uint32_t index, std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        --counts_[index].liveBlocks;
        counts_[index].liveBytes -= bytes;
    }
    void Resize(std::uint32_t index, std::size_t oldBytes, std::size_t newBytes) {
        const std::lock_guard lock(mutex_);
        counts_[index].liveBytes = counts_[index].liveBytes - oldBytes + newBytes;
    }
    MemTagCounts Get(const char* tag) {
        const std::lock_guard lock(mutex_);
        const auto it = indexByName_.find(tag ? tag : "untagged");
        return it == indexByName_.end() ? MemTagCounts{} : counts_[it->second];
    }
    MemTagCounts Total() {
        const std::lock_guard lock(mutex_);
        MemTagCounts total;
        for (const MemTagCounts& c : counts_) {
            total.liveBlocks += c.liveBlocks;
            total.liveBytes += c.liveBytes;
        }
        return total;
    }
    int Report(std::FILE* out) {
        const std::lock_guard lock(mutex_);
        int tags = 0;
        for (std::size_t i = 0; i < counts_.size(); ++i) {
            if (counts_[i].liveBlocks == 0) continue;
            ++tags;
            std::fprintf(out, "memory still allocated: %s: %zu blocks, %zu bytes\n", names_[i].c_str(),
                         counts_[i].liveBlocks, counts_[i].liveBytes);
        }
        return tags;
    }

  private:
    std::mutex mutex_;
    std::map<std::string, std::uint32_t> indexByName_;
    std::vector<MemTagCounts> counts_;
    std::vector<std::string> names_;
};

// Never destroyed: blocks may be freed by other static destructors after this unit's own.
TagCounts& Counts() {
    static TagCounts* counts = new TagCounts;
    return *counts;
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

std::size_t UsableSize(const BlockHeader* header) {
    return malloc_usable_size(const_cast<BlockHeader*>(header)) - sizeof(BlockHeader);
}

void* RawAlloc(std::size_t size) {
    if (size > SIZE_MAX - 2 * sizeof(BlockHeader)) return nullptr;
    void* raw = nullptr;
    if (posix_memalign(&raw, kMemAlignment, sizeof(BlockHeader) + size) != 0) return nullptr;
    return raw;
}

}  // namespace

void* MemAlloc(const std::size_t size, const char* tag, int /*line*/, const std::uint32_t flags) {
    void* raw = RawAlloc(size);
    if (!raw) return nullptr;
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = size;
    header->tagIndex = Counts().Index(tag);
    header->magic = kBlockMagic;
    void* block = header + 1;
    if (flags & kMemZeroFill) std::memset(block, 0, size);
    Counts().Add(header->tagIndex, size);
    return block;
}

void MemFree(void* block, const char* /*tag*/, int /*line*/, std::uint32_t /*flags*/) {
    if (!block) return;
    BlockHeader* header = HeaderOf(block);
    if (header->magic != kBlockMagic) std::abort();  // not ours or freed twice: fail loudly
    header->magic = 0;
    Counts().Remove(header->tagIndex, header->size);
    std::free(header);
}

void* MemRealloc(void* block, const std::size_t size, const char* tag, const int line,
                 const std::uint32_t flags) {
    if (!block) return (flags & kMemResizeInPlace) ? nullptr : MemAlloc(size, tag, line, flags);
    BlockHeader* header = HeaderOf(block);
    if (header->magic != kBlockMagic) std::abort();
    const std::size_t oldSize = header->size;
    if (size <= UsableSize(header)) {
        if ((flags & kMemZeroFill) && size > oldSize)
            std::memset(static_cast<char*>(block) + oldSize, 0, size - oldSize);
        header->size = size;
        Counts().Resize(header->tagIndex, oldSize, size);
        return block;
    }
    if (flags & kMemResizeInPlace) return nullptr;
    void* raw = RawAlloc(size);
    if (!raw) return nullptr;
    auto* moved = static_cast<BlockHeader*>(raw);
    *moved = *header;
    moved->size = size;
    std::memcpy(moved + 1, block, oldSize);
    if (flags & kMemZeroFill) std::memset(reinterpret_cast<char*>(moved + 1) + oldSize, 0, size - oldSize);
    header->magic = 0;
    std::free(header);
    Counts().Resize(moved->tagIndex, oldSize, size);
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
