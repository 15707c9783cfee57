#pragma once
// The library clock.

#include <cstdint>

namespace tessera::platform::objects {

// Milliseconds of a monotonic clock, wrapping at 32 bits. Never for anything the simulation sees.
std::uint32_t GetClockMs();

}  // namespace tessera::platform::objects
