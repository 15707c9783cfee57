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

// An input's draw for every check a target samples, its bytes hashed once (a map input's hash
// was a few per cent of its time): Takes(every) for one check, Takes(every, n) for the n-th of
// several checks drawn apart, so that an input seldom pays for all of them.
class SampledChecks {
  public:
    explicit SampledChecks(const std::span<const std::uint8_t> input) {
#if defined(TESSERA_FUZZ_REPLAY)
        (void)input;
        all_ = true;
#else
        static const bool all = std::getenv("TESSERA_FUZZ_CHECK_ALL") != nullptr;
        all_ = all;
        if (all_) return;
        hash_ = Hash(input);
#endif
    }
    bool Takes(const std::uint32_t every, const std::uint32_t nth = 0) const {
        if (all_ || every <= 1) return true;
        std::uint32_t draw = hash_;
        for (std::uint32_t n = 0; n < nth; ++n) draw /= every;
        return draw % every == 0;
    }

  private:
    // FNV-1a: any change of the bytes moves an input in or out of the checked share. Its loop
    // tells the fuzzer nothing of the code under test, so it is left out of the coverage.
#if defined(__clang__)
    __attribute__((no_sanitize("coverage")))
#endif
    static std::uint32_t
    Hash(const std::span<const std::uint8_t> input) {
        std::uint32_t hash = 2166136261u;
        for (const std::uint8_t byte : input) hash = (hash ^ byte) * 16777619u;
        return hash;
    }

    bool all_ = false;
    std::uint32_t hash_ = 2166136261u;
};

inline bool TakesFullChecks(const std::span<const std::uint8_t> input, const std::uint32_t every) {
    return SampledChecks(input).Takes(every);
}

}  // namespace tessera::fuzzing
