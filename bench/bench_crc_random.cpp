// CRC-32 and random-stream throughput. The CRC benchmarks run our TableCrc32 and zlib's crc32
// over the same buffer on every iteration: the time is ours, `bytes_per_second` is ours, and the
// counters `zlib_MBps` and `ours_vs_zlib` (our time divided by zlib's; below 1: ours is faster)
// compare the two. The random benchmarks report values per second for the array fills.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "base/crc32.h"
#include "base/random_stream.h"

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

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

void BM_Crc32(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::vector<uint8_t> data = Buffer(size);
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        uint32_t crc = 0;
        TableCrc32(data.data(), size, crc);
        benchmark::DoNotOptimize(crc);
        const auto t1 = Clock::now();
        uLong reference = crc32(0L, data.data(), static_cast<uInt>(size));
        benchmark::DoNotOptimize(reference);
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        if (crc != static_cast<uint32_t>(reference)) state.SkipWithError("CRC differs from zlib");
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double bytes = static_cast<double>(size) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["ours_MBps"] = bytes / ours / 1e6;
    state.counters["zlib_MBps"] = bytes / theirs / 1e6;
    state.counters["ours_vs_zlib"] = ours / theirs;
}
BENCHMARK(BM_Crc32)->Arg(1 << 20)->Arg(64 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
