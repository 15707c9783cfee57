// The allocator of the base containers: tagged memory of the support layer.
//
// Containers take it as a template parameter so that a test can hand in one that fails on
// purpose; everything else uses `TaggedAllocator`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/support/memory.h"

namespace tessera {

struct TaggedAllocator {
    static void* Alloc(const std::size_t size, const char* tag, const int line, const uint32_t flags) {
        return platform::support::MemAlloc(size, tag, line, flags);
    }
    // Null when the block cannot be resized (with kMemResizeInPlace: cannot be resized where it lies);
    // the old block then stays valid.
    static void* Realloc(void* block, const std::size_t size, const char* tag, const int line,
                         const uint32_t flags) {
        return platform::support::MemRealloc(block, size, tag, line, flags);
    }
    static void Free(void* block, const char* tag, const int line) {
        platform::support::MemFree(block, tag, line);
    }
    // Records that an allocation of a container failed (last-error code and one log line).
    static void ReportFailure(const char* tag, std::size_t size);
};

// A memory tag naming the element type of a container, one per type: the function's own name
// holds the type and lives as long as the program.
template <typename T>
const char* ContainerTypeTag() {
    return __PRETTY_FUNCTION__;
}

}  // namespace tessera
