// One way for every benchmark that measures our code against a library people would use instead:
// both run the same work in every iteration, in alternating order so that neither always finds
// the caches warmed by the other, and both see the same machine load. The benchmark's time is
// ours; the counter `ours_per_peer` is our total time divided by the peer's (below 1: ours is
// faster).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>

#include "platform/support/hash.h"
#include "platform/support/text.h"

namespace tessera::bench {

template <typename Ours, typename Peer>
void CompareWithPeer(benchmark::State& state, Ours&& ours, Peer&& peer) {
    using Clock = std::chrono::steady_clock;
    double ourTotal = 0;
    double peerTotal = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        double ourSeconds = 0;
        const auto timeOurs = [&] {
            const auto start = Clock::now();
            ours();
            ourSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        };
        const auto timePeer = [&] {
            const auto start = Clock::now();
            peer();
            peerTotal += std::chrono::duration<double>(Clock::now() - start).count();
        };
        if (oursFirst) {
            timeOurs();
            timePeer();
        } else {
            timePeer();
            timeOurs();
        }
        oursFirst = !oursFirst;
        ourTotal += ourSeconds;
        state.SetIterationTime(ourSeconds);
    }
    state.counters["ours_per_peer"] = peerTotal > 0 ? ourTotal / peerTotal : 0;
}

// Our text-key rules for a peer's containers: HashString and comparison without regard to case.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(const std::string_view text) const {
        return platform::support::HashString(text.data(), text.size());
    }
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(const std::string_view a, const std::string_view b) const {
        return a.size() == b.size() && platform::support::StrCompareNoCase(a.data(), b.data(), a.size()) == 0;
    }
};

}  // namespace tessera::bench
