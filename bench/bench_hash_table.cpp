// Inserts and lookups of the same keys in our HashTable and in std::unordered_map, with the same
// key rules (text keys hash with HashString and compare without regard to case). Each benchmark
// times both containers in every iteration; its time is ours and `ours_per_peer` is our time
// divided by std::unordered_map's. Integer keys come two ways: random numbers, which spread
// whatever the hash, and type codes in the game's style, which share their low bits; the
// type-code benchmarks also count the chains the codes fill, with our mixing hash and as plain
// numbers would.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/hash_table.h"
#include "peer_comparison.h"

namespace tessera {
namespace {

using StdTextMap = std::unordered_map<std::string, int, bench::NoCaseHash, bench::NoCaseEqual>;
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

// Codes as the game's data names its types: a kind or race letter and three lowercase letters.
std::vector<uint32_t> TypeCodeKeys(const int count) {
    static constexpr char kPrefixes[] = "AhoueHOUENnIRSB";
    std::vector<uint32_t> codes;
    for (const char prefix : std::string_view(kPrefixes)) {
        for (char b = 'a'; b <= 'z'; ++b) {
            for (char c = 'a'; c <= 'z'; ++c) {
                for (char d = 'a'; d <= 'z'; d += 3)
                    codes.push_back(CodeFromString(std::string{prefix, b, c, d}.c_str()));
            }
        }
    }
    // A fixed shuffle, then the first `count`: a sample across prefixes, alike from run to run.
    uint32_t x = 2463534242u;
    for (std::size_t i = codes.size() - 1; i > 0; --i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        std::swap(codes[i], codes[x % (i + 1)]);
    }
    codes.resize(static_cast<std::size_t>(count));
    return codes;
}

template <typename Ours, typename Std>
void RunTimed(benchmark::State& state, Ours&& ours, Std&& std) {
    bench::CompareWithPeer(state, ours, std);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TextInsertVsStdUnorderedMap(benchmark::State& state) {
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

void TextLookupVsStdUnorderedMap(benchmark::State& state) {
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

template <typename Table>
void IntInsert(benchmark::State& state, const std::vector<uint32_t>& keys) {
    RunTimed(
        state,
        [&] {
            Table table;
            for (std::size_t i = 0; i < keys.size(); ++i) table.Insert(keys[i], static_cast<int>(i));
            benchmark::DoNotOptimize(table.Count());
        },
        [&] {
            StdIntMap map;
            for (std::size_t i = 0; i < keys.size(); ++i) map.emplace(keys[i], static_cast<int>(i));
            benchmark::DoNotOptimize(map.size());
        });
}

template <typename Table>
void IntLookup(benchmark::State& state, const std::vector<uint32_t>& keys) {
    Table table;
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

// Chains a table of these keys fills, counted over its own bucket count.
template <typename Table>
double ChainsUsed(const std::vector<uint32_t>& keys, uint32_t (*hash)(uint32_t)) {
    Table table;
    for (const uint32_t key : keys) table.Insert(key);
    std::vector<bool> used(table.BucketCount());
    for (const uint32_t key : keys) used[hash(key) & (table.BucketCount() - 1)] = true;
    return static_cast<double>(std::count(used.begin(), used.end(), true));
}

void RandomIntInsertVsStdUnorderedMap(benchmark::State& state) {
    IntInsert<IntHashTable<int>>(state, IntKeys(static_cast<int>(state.range(0))));
}
void RandomIntLookupVsStdUnorderedMap(benchmark::State& state) {
    IntLookup<IntHashTable<int>>(state, IntKeys(static_cast<int>(state.range(0))));
}
void TypeCodeInsertVsStdUnorderedMap(benchmark::State& state) {
    IntInsert<TypeCodeHashTable<int>>(state, TypeCodeKeys(static_cast<int>(state.range(0))));
}
void TypeCodeLookupVsStdUnorderedMap(benchmark::State& state) {
    const auto keys = TypeCodeKeys(static_cast<int>(state.range(0)));
    IntLookup<TypeCodeHashTable<int>>(state, keys);
    state.counters["chains_used"] =
        ChainsUsed<TypeCodeHashTable<NoValue>>(keys, [](uint32_t k) { return HashCode32(k); });
    state.counters["chains_used_as_numbers"] =
        ChainsUsed<IntHashTable<NoValue>>(keys, [](uint32_t k) { return k; });
}

BENCHMARK(TextInsertVsStdUnorderedMap)->Arg(100)->Arg(10000)->UseManualTime();
BENCHMARK(TextLookupVsStdUnorderedMap)->Arg(100)->Arg(10000)->UseManualTime();
BENCHMARK(RandomIntInsertVsStdUnorderedMap)->Arg(100)->Arg(10000)->UseManualTime();
BENCHMARK(RandomIntLookupVsStdUnorderedMap)->Arg(100)->Arg(10000)->UseManualTime();
BENCHMARK(TypeCodeInsertVsStdUnorderedMap)->Arg(100)->Arg(10000)->UseManualTime();
BENCHMARK(TypeCodeLookupVsStdUnorderedMap)->Arg(100)->Arg(10000)->UseManualTime();

}  // namespace
}  // namespace tessera
