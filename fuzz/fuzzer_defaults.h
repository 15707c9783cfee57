#pragma once
// Default fuzzer flags a target sets for itself: put before the command line's own flags, which
// still win (the fuzzer takes the last of a flag given twice). Nothing in a seed replay, whose
// command line names seed folders.
//
// The whole-map and whole-saved-game targets touch 15,000 to 24,000 coverage features with every
// input. The fuzzer's entropic schedule keeps each feature seen fewer times than its threshold
// (255 by default) in a list of rare features and searches that list once for every feature of
// every input: with thousands of them on it, the search took 30 to 45 % of the run, more than the
// load itself. A lower threshold keeps the schedule (inputs that reach rare features still come
// first) with a short list.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tessera::fuzzing {

#if defined(TESSERA_FUZZ_REPLAY)
inline void PutDefaultFuzzerFlags(int*, char***, std::initializer_list<const char*>) {}
#else
inline void PutDefaultFuzzerFlags(int* const argc, char*** const argv,
                                  const std::initializer_list<const char*> flags) {
    if (argc == nullptr || argv == nullptr || *argc < 1) return;
    // Kept for the process's life: the fuzzer keeps the pointers it parses.
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + 1);
    for (const char* const flag : flags) arguments.push_back(const_cast<char*>(flag));
    arguments.insert(arguments.end(), *argv + 1, *argv + *argc);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size() - 1);
    *argv = arguments.data();
}
#endif

// The flags of the targets above.
inline void PutManyFeatureFuzzerFlags(int* const argc, char*** const argv) {
    PutDefaultFuzzerFlags(
        argc, argv, {"-entropic_feature_frequency_threshold=16", "-entropic_number_of_rarest_features=50"});
}

}  // namespace tessera::fuzzing
