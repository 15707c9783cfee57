// The synchronized random streams of a game: the state hash that the synchronisation check asks
// for every turn, and the dice rolls of the rules (few dice step the stream per die, many take
// one normal value).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/random_stream.h"
#include "game/game_random.h"

namespace tessera {
namespace {

void HashRandomState(benchmark::State& state) {
    GameRandom random;
    random.SeedAll(20240611);
    std::uint32_t n = 0;
    for (auto _ : state) {
        // One draw between hashes, as a turn of play does, so the hash is not a constant.
        random.Stream(n++ % kGameRandomStreamCount).Next();
        benchmark::DoNotOptimize(random.HashRandomState());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HashRandomState);

void RollDice(benchmark::State& state) {
    ResetSharedGaussianCache();
    GameRandom random;
    random.SeedAll(7);
    const auto count = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(random.RollDice(2, count, 6, 3, 1.0f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RollDice)->Arg(1)->Arg(16)->Arg(17)->Arg(200);

}  // namespace
}  // namespace tessera
