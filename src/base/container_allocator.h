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
    static void* Alloc(std::size_t size, const char* tag, int line, uint32_t flags);
    // Null when the block cannot be resized (with kMemResizeInPlace: cannot be resized where it lies);
    // the old block then stays valid.
    static void* Realloc(void* block, std::size_t size, const char* tag, int line, uint32_t flags);
    static void Free(void* block, const char* tag, int line);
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
