/*
 * Cuts the steady clock's millisecond count to its low 32 bits, so it wraps after about 49.7 days.
 */
#include "platform/objects/clock.h"

#include <chrono>

namespace tessera::platform::objects {

std::uint32_t GetClockMs() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

}  // namespace tessera::platform::objects
