// An allocator for container tests: it can refuse allocations or in-place resizes on purpose and
// counts the failures reported to it. Tests reset it in their set-up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/container_allocator.h"

namespace tessera::testing {

struct TestAllocator {
    // Allocations  still granted before refusals start; -1 grants all.
    static inline int grantsLeft = -1;
    // Allocations refused once refusals start, after which all are granted again; -1 refuses all.
    static inline int refusalsLeft = -1;
    static inline bool inPlaceWorks = true;
    static inline int failuresReported = 0;

    static void Reset() {
        grantsLeft = -1;
        refusalsLeft = -1;
        inPlaceWorks = true;
        failuresReported = 0;
    }

    static bool Grant() {
        if (grantsLeft > 0)
            --grantsLeft;
        else if (grantsLeft == 0 && refusalsLeft != 0) {
            if (refusalsLeft > 0) --refusalsLeft;
            return false;
        }
        return true;
    }

    static void* Alloc(std::size_t size, const char* tag, int line, std::uint32_t flags) {
        return Grant() ? TaggedAllocator::Alloc(size, tag, line, flags) : nullptr;
    }
    static void* Realloc(void* block, std::size_t size, const char* tag, int line, std::uint32_t flags) {
        if (!inPlaceWorks && (flags & platform::support::kMemResizeInPlace) != 0) return nullptr;
        return TaggedAllocator::Realloc(block, size, tag, line, flags);
    }
    static void Free(void* block, const char* tag, int line) { TaggedAllocator::Free(block, tag, line); }
    static void ReportFailure(const char*, std::size_t) { ++failuresReported; }
};

}  // namespace tessera::testing
