// Key/value parsing: our KeyValueStore beside inih, the common small INI parser, on the same text,
// both the game's own start-up files in data/ and generated game-constant-like text. Each
// comparison reports `ours_per_peer` (our time divided by inih's).
//
// "StoringEachValueOnce" gives inih a handler that does the work our parser does: it finds or
// adds the section and the key (letter case ignored, with our text hash), splits the value into
// its comma items (a double-quoted item keeps its commas) and stores each item once. "BareParse"
// gives it a handler that does nothing, so that the ratio says what our storing costs on top of
// a parse.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/fixed_names.h"
#include "base/key_value_file.h"
#include "peer_comparison.h"

#if __has_include(<ini.h>)
#include <ini.h>
#define TESSERA_HAVE_INIH 1
#endif

namespace tessera {
namespace {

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

// The files one start-up parses, grouped as the game loads them (all game constants into one
// store, all string tables into another, the library settings and the INI registry alone).
std::vector<std::vector<std::string>> StartupFiles() {
    const auto read = [](const char* name) {
        std::string path = std::string(TESSERA_DATA_DIR) + "/base/" + name;
        for (char& c : path) c = c == '\\' ? '/' : c;
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::vector<std::vector<std::string>> groups(4);
    for (const char* name : fixed_names::kGameConstantFiles) groups[0].push_back(read(name));
    for (const fixed_names::StringFileRow& row : fixed_names::kStringFiles)
        groups[1].push_back(read(row.fileName));
    groups[2].push_back(read(fixed_names::kLibrarySettingsFile));
    groups[3].push_back(read(fixed_names::kIniRegistryFile));
    for (auto& group : groups) std::erase_if(group, [](const std::string& text) { return text.empty(); });
    return groups;
}

std::size_t TotalBytes(const std::vector<std::vector<std::string>>& groups) {
    std::size_t bytes = 0;
    for (const auto& group : groups) {
        for (const std::string& text : group) bytes += text.size();
    }
    return bytes;
}

void ParseOurs(const std::vector<std::vector<std::string>>& groups) {
    for (const auto& group : groups) {
        const auto store = CreateKeyValueStore();
        for (const std::string& text : group) store->Parse(text.data(), text.size());
        benchmark::DoNotOptimize(store->HasSection("Section0"));
    }
}

#if TESSERA_HAVE_INIH
// Sections and keys as our store keeps them, each value item copied once.
struct PeerStore {
    using Keys =
        std::unordered_map<std::string, std::vector<std::string>, bench::NoCaseHash, bench::NoCaseEqual>;
    std::unordered_map<std::string, Keys, bench::NoCaseHash, bench::NoCaseEqual> sections;
    // The current section, as our parser keeps it while a section's lines run.
    std::string currentName;
    Keys* current = nullptr;
};

int StoringHandler(void* user, const char* section, const char* name, const char* value) {
    auto& store = *static_cast<PeerStore*>(user);
    if (*value == '\0') return 1;  // an empty value adds nothing, not even the key
    if (store.current == nullptr || store.currentName != section) {
        store.currentName = section;
        auto it = store.sections.find(std::string_view(section));
        if (it == store.sections.end()) it = store.sections.emplace(section, PeerStore::Keys{}).first;
        store.current = &it->second;
    }
    auto key = store.current->find(std::string_view(name));
    if (key == store.current->end()) key = store.current->emplace(name, std::vector<std::string>{}).first;
    for (const char* p = value; *p != '\0';) {
        const char* item = p;
        const char* end = nullptr;
        const char* next = nullptr;
        if (*p == '"') {
            item = p + 1;
            end = std::strchr(item, '"');
            if (end != nullptr) next = end[1] == ',' ? end + 2 : end + 1;
        } else {
            end = std::strchr(p, ',');
            if (end != nullptr) next = end + 1;
        }
        if (end == nullptr) end = next = item + std::strlen(item);
        key->second.emplace_back(item, static_cast<std::size_t>(end - item));
        p = next;
    }
    return 1;
}

int BareHandler(void*, const char*, const char*, const char*) {
    return 1;
}

// inih reads terminated texts; a std::string's data is one.
void ParsePeer(const std::vector<std::vector<std::string>>& groups, const bool storing) {
    for (const auto& group : groups) {
        PeerStore store;
        for (const std::string& text : group) {
            ini_parse_string(text.c_str(), storing ? StoringHandler : BareHandler, &store);
        }
        benchmark::DoNotOptimize(store.sections.size());
    }
}

void Compare(benchmark::State& state, const std::vector<std::vector<std::string>>& groups,
             const bool storing) {
    bench::CompareWithPeer(
        state, [&] { ParseOurs(groups); }, [&] { ParsePeer(groups, storing); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(groups)));
}

// Parsing followed by the typed read a start-up makes of every key.
void ParseAndReadEveryKey(benchmark::State& state, const std::string& text, const int sections,
                          const int keys) {
    std::vector<std::string> sectionNames;
    std::vector<std::string> keyNames;
    for (int s = 0; s < sections; ++s) sectionNames.push_back("Section" + std::to_string(s));
    for (int k = 0; k < keys; ++k) keyNames.push_back("Key" + std::to_string(k));
    bench::CompareWithPeer(
        state,
        [&] {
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
        },
        [&] {
            PeerStore store;
            ini_parse_string(text.c_str(), StoringHandler, &store);
            long sum = 0;
            for (const auto& section : sectionNames) {
                const auto found = store.sections.find(std::string_view(section));
                if (found == store.sections.end()) continue;
                for (const auto& key : keyNames) {
                    const auto it = found->second.find(std::string_view(key));
                    if (it != found->second.end()) sum += std::strtol(it->second.front().c_str(), nullptr, 0);
                }
            }
            benchmark::DoNotOptimize(sum);
        });
}
#else
void Compare(benchmark::State& state, const std::vector<std::vector<std::string>>&, bool) {
    state.SkipWithError("inih is not installed");
}
void ParseAndReadEveryKey(benchmark::State& state, const std::string&, int, int) {
    state.SkipWithError("inih is not installed");
}
#endif

std::vector<std::vector<std::string>> Generated(const benchmark::State& state) {
    return {{ConstantsText(static_cast<int>(state.range(0)), 40)}};
}

void KeyValueParseVsInihStoringEachValueOnce(benchmark::State& state) {
    Compare(state, Generated(state), true);
}
void KeyValueParseVsInihBareParse(benchmark::State& state) {
    Compare(state, Generated(state), false);
}

void StartupFiles(benchmark::State& state, const bool storing) {
    const auto groups = StartupFiles();
    if (groups[0].empty() || groups[1].empty()) {
        state.SkipWithError("the start-up files are missing from " TESSERA_DATA_DIR);
        return;
    }
    Compare(state, groups, storing);
    state.counters["files"] =
        static_cast<double>(groups[0].size() + groups[1].size() + groups[2].size() + groups[3].size());
}
void StartupFilesParseVsInihStoringEachValueOnce(benchmark::State& state) {
    StartupFiles(state, true);
}
void StartupFilesParseVsInihBareParse(benchmark::State& state) {
    StartupFiles(state, false);
}

void KeyValueParseAndReadEveryKeyVsInihStoringEachValueOnce(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    ParseAndReadEveryKey(state, ConstantsText(sections, 40), sections, 40);
}

BENCHMARK(KeyValueParseVsInihStoringEachValueOnce)->Arg(10)->Arg(50)->Arg(200)->UseManualTime();
BENCHMARK(KeyValueParseVsInihBareParse)->Arg(10)->Arg(50)->Arg(200)->UseManualTime();
BENCHMARK(StartupFilesParseVsInihStoringEachValueOnce)->UseManualTime();
BENCHMARK(StartupFilesParseVsInihBareParse)->UseManualTime();
BENCHMARK(KeyValueParseAndReadEveryKeyVsInihStoringEachValueOnce)->Arg(50)->UseManualTime();

}  // namespace
}  // namespace tessera
