#include "base/container_allocator.h"

#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/memory.h"

namespace tessera {

namespace support = platform::support;

void* TaggedAllocator::Alloc(const std::size_t size, const char* tag, const int line, const uint32_t flags) {
    return support::MemAlloc(size, tag, line, flags);
}

void* TaggedAllocator::Realloc(void* block, const std::size_t size, const char* tag, const int line,
                               const uint32_t flags) {
    return support::MemRealloc(block, size, tag, line, flags);
}

void TaggedAllocator::Free(void* block, const char* tag, const int line) {
    support::MemFree(block, tag, line);
}

void TaggedAllocator::ReportFailure(const char* tag, const std::size_t size) {
    support::SetLastErrorCode(support::kErrorNotEnoughMemory);
    support::DebugLog(support::LogLevel::kError, "out of memory: %zu bytes for %s", size,
                      tag != nullptr ? tag : "untagged");
}

}  // namespace tessera
