// Tagged memory beside plain malloc/free, the allocator it stands on: the same sizes in the same
// order, so `ours_per_peer` is the price of the tag and its live counts.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "peer_comparison.h"
#include "platform/support/memory.h"

namespace tessera {
namespace {

namespace support = platform::support;

constexpr int kBlocks = 1000;
constexpr const char* kTag = "bench_memory";

// A block allocated and freed at once: the containers' short-lived nodes and buffers.
void TaggedAllocFreePairVsMalloc(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    bench::CompareWithPeer(
        state,
        [&] {
            for (int i = 0; i < kBlocks; ++i) {
                void* const p = support::MemAlloc(size, kTag, support::kMemLineTypeTag);
                benchmark::DoNotOptimize(p);
                support::MemFree(p);
            }
        },
        [&] {
            for (int i = 0; i < kBlocks; ++i) {
                void* const p = std::malloc(size);
                benchmark::DoNotOptimize(p);
                std::free(p);
            }
        });
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(TaggedAllocFreePairVsMalloc)->Arg(40)->UseManualTime();

// A thousand blocks of mixed sizes held together, then freed in the order they were made: a
// table filling and being emptied.
void TaggedBatchVsMalloc(benchmark::State& state) {
    std::vector<std::size_t> sizes;
    for (int i = 0; i < kBlocks; ++i) sizes.push_back(16 + static_cast<std::size_t>(i * 37 % 240));
    std::vector<void*> blocks(kBlocks);
    bench::CompareWithPeer(
        state,
        [&] {
            for (int i = 0; i < kBlocks; ++i)
                blocks[i] = support::MemAlloc(sizes[i], kTag, support::kMemLineTypeTag);
            benchmark::DoNotOptimize(blocks.data());
            for (void* const p : blocks) support::MemFree(p);
        },
        [&] {
            for (int i = 0; i < kBlocks; ++i) blocks[i] = std::malloc(sizes[i]);
            benchmark::DoNotOptimize(blocks.data());
            for (void* const p : blocks) std::free(p);
        });
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(TaggedBatchVsMalloc)->UseManualTime();

}  // namespace
}  // namespace tessera
