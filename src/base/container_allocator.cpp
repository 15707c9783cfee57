/*
 * Reports a failed container allocation through the last-error code and one log line, printing
 * "untagged" for a null tag, which %s cannot take.
 */
#include "base/container_allocator.h"

#include "platform/support/debug_log.h"
#include "platform/support/errors.h"

namespace tessera {

namespace support = platform::support;

void TaggedAllocator::ReportFailure(const char* tag, const std::size_t size) {
    support::SetLastErrorCode(support::kErrorNotEnoughMemory);
    support::DebugLog(support::LogLevel::kError, "out of memory: %zu bytes for %s", size,
                      tag != nullptr ? tag : "untagged");
}

}  // namespace tessera
