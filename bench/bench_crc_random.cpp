// CRC-32 and random-stream throughput. The CRC benchmarks run ours and zlib's crc32 over the same
// buffer in every iteration: the time and `bytes_per_second` are ours, `ours_per_peer` is our time
// divided by zlib's. Crc32VsZlib takes the path the processor allows (carry-less multiplication
// where it exists); Crc32TableVsZlib holds the slicing-table fallback to the same measure. The
// random benchmarks report values per second for the array fills.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "base/crc32.h"
#include "base/random_stream.h"
#include "peer_comparison.h"

namespace tessera {
namespace {

std::vector<uint8_t> Buffer(const std::size_t size) {
    std::vector<uint8_t> data(size);
    uint32_t x = 2463534242u;
    for (auto& b : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x >> 24);
    }
    return data;
}

void CompareCrc32(benchmark::State& state, const Crc32Path path) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::vector<uint8_t> data = Buffer(size);
    uint32_t ours = 0;
    uLong theirs = 0;
    bench::CompareWithPeer(
        state,
        [&] {
            ours = 0;
            Crc32Through(path, data.data(), size, ours);
            benchmark::DoNotOptimize(ours);
        },
        [&] {
            theirs = crc32(0L, data.data(), static_cast<uInt>(size));
            benchmark::DoNotOptimize(theirs);
        });
    if (ours != static_cast<uint32_t>(theirs)) state.SkipWithError("CRC differs from zlib");
    state.SetBytesProcessed(static_cast<int64_t>(size) * static_cast<int64_t>(state.iterations()));
}

void Crc32VsZlib(benchmark::State& state) {
    CompareCrc32(state, Crc32Path::kCarrylessMultiply);
}
void Crc32TableVsZlib(benchmark::State& state) {
    CompareCrc32(state, Crc32Path::kSlicingTable);
}
BENCHMARK(Crc32VsZlib)->Arg(1 << 20)->Arg(64 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Crc32TableVsZlib)->Arg(1 << 20)->Arg(64 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);

constexpr std::size_t kFillCount = 1 << 16;

template <typename T, void (RandomStream::*Fill)(T*, std::size_t)>
void BM_Fill(benchmark::State& state) {
    ResetSharedGaussianCache();
    RandomStream stream;
    stream.Seed(12345);
    std::vector<T> out(kFillCount);
    for (auto _ : state) {
        (stream.*Fill)(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFillCount));
}
BENCHMARK(BM_Fill<uint32_t, &RandomStream::FillUInt32>)->Name("BM_FillUInt32");
BENCHMARK(BM_Fill<float, &RandomStream::FillUniformFloat>)->Name("BM_FillUniformFloat");
BENCHMARK(BM_Fill<float, &RandomStream::FillGaussian>)->Name("BM_FillGaussianFloat");
BENCHMARK(BM_Fill<double, &RandomStream::FillGaussian>)->Name("BM_FillGaussianDouble");

}  // namespace
}  // namespace tessera
