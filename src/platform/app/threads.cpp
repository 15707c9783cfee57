#include "platform/app/threads.h"

#include <atomic>

namespace tessera::platform::app {
namespace {

std::atomic<std::uint32_t> gNextThreadIdentity{1};

}  // namespace

std::uint32_t GetCurrentThreadIdentity() {
    // Handed out on first use and never reused, so a stored identity cannot match a later thread.
    thread_local std::uint32_t identity = 0;
    while (identity == 0) {
        identity = gNextThreadIdentity.fetch_add(1);
    }
    return identity;
}

std::uint32_t AtomicExchange(std::uint32_t* address, const std::uint32_t value) {
    return std::atomic_ref<std::uint32_t>(*address).exchange(value);
}

}  // namespace tessera::platform::app
