#pragma once
// Tagged heap blocks: every block carries the tag it was allocated under, so live counts and bytes
// can be asked per tag (tests, leak reports). Blocks are 16-byte aligned. Counting takes no lock:
// each thread counts on its own, and a thread keeps a few freed small blocks for its next
// allocations of the same size.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace tessera::platform::support {

// Flags of MemAlloc / MemRealloc.
inline constexpr std::uint32_t kMemZeroFill = 8;        // new bytes are zero
inline constexpr std::uint32_t kMemResizeInPlace = 16;  // MemRealloc: never move; null when it would

// Line values that are not source lines.
inline constexpr int kMemLineTypeTag = -2;    // the tag names a type or container
inline constexpr int kMemLinePlainFree = -1;  // a free without a source line

inline constexpr std::size_t kMemAlignment = 16;

// Null when out of memory. A size of 0 gives a valid, unique block.
// The tag must be a text that lives as long as the program (a literal): it is remembered by address.
void* MemAlloc(std::size_t size, const char* tag, int line, std::uint32_t flags = 0);
// Null is ignored. The counts go to the tag the block was allocated under; tag and line here only
// name the caller.
void MemFree(void* block, const char* tag = nullptr, int line = kMemLinePlainFree, std::uint32_t flags = 0);
// A null block allocates. On failure (and with kMemResizeInPlace when the block would move) the
// result is null and the old block stays valid. With kMemZeroFill the grown tail is zero. The
// block keeps its original tag.
void* MemRealloc(void* block, std::size_t size, const char* tag, int line, std::uint32_t flags = 0);

// Requested size of a live block (0 for null).
std::size_t MemBlockSize(const void* block);

struct MemTagCounts {
    std::size_t liveBlocks = 0;
    std::size_t liveBytes = 0;
};
// Live counts of one tag (compared by text; a null tag is "untagged").
MemTagCounts GetMemTagCounts(const char* tag);
// Live counts over all tags.
MemTagCounts GetMemTotalCounts();
// Writes one line per tag that still holds blocks; returns the number of such tags. Debug builds
// call it on stderr at process exit.
int ReportLiveMemory(std::FILE* out);

}  // namespace tessera::platform::support
