// Inserts and lookups of the same keys in our HashTable and in std::unordered_map. Each benchmark
// times both containers on every iteration; its time is ours and the counter `vs_std` is our time
// divided by std::unordered_map's (below 1: ours is faster).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/hash_table.h"
#include "platform/support/hash.h"
#include "platform/support/text.h"

namespace tessera {
namespace {

namespace support = platform::support;
using Clock = std::chrono::steady_clock;

// The same key rules as the text tables: HashString and comparison without regard to case.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return support::HashString(text.data(), text.size());
    }
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() && support::StrCompareNoCase(a.data(), b.data(), a.size()) == 0;
    }
};
using StdTextMap = std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual>;
using StdIntMap = std::unordered_map<uint32_t, int>;

std::vector<std::string> TextKeys(const int count) {
    std::vector<std::string> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i) keys.push_back("UnitType_" + std::to_string(i * 7919 % 100003));
    return keys;
}

std::vector<uint32_t> IntKeys(const int count) {
    std::vector<uint32_t> keys;
    keys.reserve(count);
    uint32_t x = 12345;
    for (int i = 0; i < count; ++i) {
        x = x * 1664525u + 1013904223u;  // fixed sequence: runs compare alike
        keys.push_back(x);
    }
    return keys;
}

template <typename Ours, typename Std>
void RunTimed(benchmark::State& state, Ours&& ours, Std&& std) {
    double ourTotal = 0;
    double stdTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        std();
        const auto t2 = Clock::now();
        const double ourSeconds = std::chrono::duration<double>(t1 - t0).count();
        ourTotal += ourSeconds;
        stdTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(ourSeconds);
    }
    state.counters["vs_std"] = stdTotal > 0 ? ourTotal / stdTotal : 0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TextInsert(benchmark::State& state) {
    const auto keys = TextKeys(static_cast<int>(state.range(0)));
    RunTimed(
        state,
        [&] {
            TextHashTable<int> table;
            for (std::size_t i = 0; i < keys.size(); ++i) table.Insert(keys[i].c_str(), static_cast<int>(i));
            benchmark::DoNotOptimize(table.Count());
        },
        [&] {
            StdTextMap map;
            for (std::size_t i = 0; i < keys.size(); ++i) map.emplace(keys[i], static_cast<int>(i));
            benchmark::DoNotOptimize(map.size());
        });
}

void TextLookup(benchmark::State& state) {
    const auto keys = TextKeys(static_cast<int>(state.range(0)));
    TextHashTable<int> table;
    StdTextMap map;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        table.Insert(keys[i].c_str(), static_cast<int>(i));
        map.emplace(keys[i], static_cast<int>(i));
    }
    RunTimed(
        state,
        [&] {
            int sum = 0;
            for (const std::string& key : keys) sum += table.Find(key.c_str())->value;
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            int sum = 0;
            for (const std::string& key : keys) sum += map.find(std::string_view(key))->second;
            benchmark::DoNotOptimize(sum);
        });
}

void IntInsert(benchmark::State& state) {
    const auto keys = IntKeys(static_cast<int>(state.range(0)));
    RunTimed(
        state,
        [&] {
            IntHashTable<int> table;
            for (std::size_t i = 0; i < keys.size(); ++i) table.Insert(keys[i], static_cast<int>(i));
            benchmark::DoNotOptimize(table.Count());
        },
        [&] {
            StdIntMap map;
            for (std::size_t i = 0; i < keys.size(); ++i) map.emplace(keys[i], static_cast<int>(i));
            benchmark::DoNotOptimize(map.size());
        });
}

void IntLookup(benchmark::State& state) {
    const auto keys = IntKeys(static_cast<int>(state.range(0)));
    IntHashTable<int> table;
    StdIntMap map;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        table.Insert(keys[i], static_cast<int>(i));
        map.emplace(keys[i], static_cast<int>(i));
    }
    RunTimed(
        state,
        [&] {
            int sum = 0;
            for (const uint32_t key : keys) sum += table.Find(key)->value;
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            int sum = 0;
            for (const uint32_t key : keys) sum += map.find(key)->second;
            benchmark::DoNotOptimize(sum);
        });
}

BENCHMARK(TextInsert)->Arg(100)->Arg(10000)->UseManualTime();
BENCHMARK(TextLookup)->Arg(100)->Arg(10000)->UseManualTime();
BENCHMARK(IntInsert)->Arg(100)->Arg(10000)->UseManualTime();
BENCHMARK(IntLookup)->Arg(100)->Arg(10000)->UseManualTime();

}  // namespace
}  // namespace tessera
