#pragma once
// The checks a target makes beyond the read itself (a second load of what a load saved, a loaded
// world run on) cost more than the read. A fuzzing run makes them for one input in `every`,
// chosen by the input's bytes, so an input that fails a check fails it again when it is run alone;
// a seed replay (the test build) makes them for every input, and so does a fuzzing run with
// TESSERA_FUZZ_CHECK_ALL=1 in its environment.

#include <cstdint>
#include <cstdlib>
#include <span>

namespace tessera::fuzzing {

inline bool TakesFullChecks(const std::span<const std::uint8_t> input, const std::uint32_t every) {
#if defined(TESSERA_FUZZ_REPLAY)
    (void)input;
    (void)every;
    return true;
#else
    static const bool all = std::getenv("TESSERA_FUZZ_CHECK_ALL") != nullptr;
    if (all) return true;
    // FNV-1a: any change of the bytes moves an input in or out of the checked share.
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : input) hash = (hash ^ byte) * 16777619u;
    return every <= 1 || hash % every == 0;
#endif
}

}  // namespace tessera::fuzzing
