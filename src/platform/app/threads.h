#pragma once

#include <cstdint>

namespace tessera::platform::app {

// Non-zero identity of the calling thread, different for every thread of the process.
std::uint32_t GetCurrentThreadIdentity();
// Stores `value` atomically and returns the previous value.
std::uint32_t AtomicExchange(std::uint32_t* address, std::uint32_t value);

}  // namespace tessera::platform::app
