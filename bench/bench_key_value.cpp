// Key/value parsing of start-up-sized files: our KeyValueStore beside inih, the common small INI
// parser, on the same text. Each iteration parses with both and keeps what it read (our store;
// for inih a map of section -> key -> value, what its users build). The time is ours; the counter
// `vs_inih` is our time divided by inih's (below 1: ours is faster).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/key_value_file.h"

#if __has_include(<ini.h>)
#include <ini.h>
#define TESSERA_HAVE_INIH 1
#endif

namespace tessera {
namespace {

using Clock = std::chrono::steady_clock;

// Game-constant-like content: sections of numeric, list and text keys. One start-up reads four
// such files of about this size.
std::string ConstantsText(const int sections, const int keysPerSection) {
    std::string text;
    for (int s = 0; s < sections; ++s) {
        text += "[Section" + std::to_string(s) + "]\n";
        for (int k = 0; k < keysPerSection; ++k) {
            text += "Key" + std::to_string(k) + "=";
            switch (k % 4) {
                case 0:
                    text += std::to_string(s * 1000 + k);
                    break;
                case 1:
                    text += "0.25,1.5," + std::to_string(k) + ".75";
                    break;
                case 2:
                    text += "Textures\\Interface\\Panel" + std::to_string(k) + ".tex";
                    break;
                default:
                    text += "255,128,64," + std::to_string(k % 256);
                    break;
            }
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

#if TESSERA_HAVE_INIH
using InihStore = std::map<std::string, std::unordered_map<std::string, std::string>>;

int InihHandler(void* user, const char* section, const char* name, const char* value) {
    (*static_cast<InihStore*>(user))[section][name] = value;
    return 1;
}
#endif

void ParseStartupFile(benchmark::State& state) {
    const std::string text = ConstantsText(static_cast<int>(state.range(0)), 40);
    double ourTotal = 0;
    double inihTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            const auto store = CreateKeyValueStore();
            store->Parse(text.data(), text.size());
            benchmark::DoNotOptimize(store->HasSection("Section0"));
        }
        const auto t1 = Clock::now();
#if TESSERA_HAVE_INIH
        {
            InihStore store;
            ini_parse_string(text.c_str(), InihHandler, &store);
            benchmark::DoNotOptimize(store.size());
        }
#endif
        const auto t2 = Clock::now();
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        ourTotal += ours;
        inihTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(ours);
    }
    state.counters["vs_inih"] = inihTotal > 0 ? ourTotal / inihTotal : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Parsing followed by the typed reads a start-up makes of every key.
void ParseAndReadAll(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    const std::string text = ConstantsText(sections, 40);
    std::vector<std::string> sectionNames;
    std::vector<std::string> keyNames;
    for (int s = 0; s < sections; ++s) sectionNames.push_back("Section" + std::to_string(s));
    for (int k = 0; k < 40; ++k) keyNames.push_back("Key" + std::to_string(k));
    double ourTotal = 0;
    double inihTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            const auto store = CreateKeyValueStore();
            store->Parse(text.data(), text.size());
            std::int32_t sum = 0;
            for (const auto& section : sectionNames) {
                for (const auto& key : keyNames) {
                    std::int32_t value = 0;
                    store->GetInt(section.c_str(), key.c_str(), value);
                    sum += value;
                }
            }
            benchmark::DoNotOptimize(sum);
        }
        const auto t1 = Clock::now();
#if TESSERA_HAVE_INIH
        {
            InihStore store;
            ini_parse_string(text.c_str(), InihHandler, &store);
            long sum = 0;
            for (const auto& section : sectionNames) {
                const auto& keys = store[section];
                for (const auto& key : keyNames) {
                    const auto it = keys.find(key);
                    if (it != keys.end()) sum += std::strtol(it->second.c_str(), nullptr, 0);
                }
            }
            benchmark::DoNotOptimize(sum);
        }
#endif
        const auto t2 = Clock::now();
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        ourTotal += ours;
        inihTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(ours);
    }
    state.counters["vs_inih"] = inihTotal > 0 ? ourTotal / inihTotal : 0;
}

BENCHMARK(ParseStartupFile)->Arg(10)->Arg(50)->Arg(200)->UseManualTime();
BENCHMARK(ParseAndReadAll)->Arg(50)->UseManualTime();

}  // namespace
}  // namespace tessera
