// Frame definitions: loading every definition file of the demo data, loading the console tree,
// and named-string lookups against a standard hash map holding the same strings.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "peer_comparison.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/definition_files.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/definitions/definition_tables.h"
#include "ui/frames/frame_runtime.h"

namespace tessera {
namespace {

// Keeps the first report, to say what went wrong.
class CountingSink final : public DefinitionErrorSink {
  public:
    void Report(const char* const format, ...) override {
        if (reports++ != 0) return;
        va_list args;
        va_start(args, format);
        std::vsnprintf(first, sizeof first, format, args);
        va_end(args);
    }
    int reports = 0;
    char first[512] = "";
};

// The demo data's base archive, open for the benchmark's lifetime.
class DemoArchive {
  public:
    DemoArchive() {
        platform::support::ResetSupportLibrary();
        ok_ = platform::support::OpenArchive(TESSERA_DATA_DIR "/base", 0, 0, &handle_);
    }
    ~DemoArchive() { platform::support::CloseAllArchives(); }
    bool Ok() const { return ok_; }

  private:
    platform::support::ArchiveHandle handle_ = 0;
    bool ok_ = false;
};

void LoadEveryDemoFile(benchmark::State& state) {
    DemoArchive archive;
    CountingSink sink;
    // The start-up step once (it registers the type aliases), then the loads it makes.
    if (!archive.Ok() || LoadFrameDefinitionFiles(&sink) == 0) {
        state.SkipWithError("the demo definition files are missing from " TESSERA_DATA_DIR);
        return;
    }
    for (auto _ : state) {
        LoadDefinitionFiles(definition_names::kDefinitionListFile, &sink);
        benchmark::DoNotOptimize(FindDefinition("MainMenu"));
    }
    if (sink.reports != 0) state.SkipWithError(sink.first);
    ClearDefinitionRegistry();
}
BENCHMARK(LoadEveryDemoFile)->Unit(benchmark::kMicrosecond);

void LoadConsoleTree(benchmark::State& state) {
    DemoArchive archive;
    CountingSink sink;
    DefinitionStringTable strings;
    DefinitionTable definitions;
    for (auto _ : state) {
        if (!archive.Ok() || !LoadDefinitionFile("ui\\frames\\console.frames", &strings, &definitions, &sink)) {
            state.SkipWithError("the console definitions are missing from " TESSERA_DATA_DIR);
            break;
        }
        benchmark::DoNotOptimize(definitions.Find("ConsoleRoot"));
    }
    ClearDefinitionRegistry();
}
BENCHMARK(LoadConsoleTree)->Unit(benchmark::kMicrosecond);

// Every string of the demo data looked up once per pass, by our registry and by an unordered map
// with our key rules.
void GetDefinitionStringVsUnorderedMap(benchmark::State& state) {
    DemoArchive archive;
    CountingSink sink;
    if (!archive.Ok() || LoadFrameDefinitionFiles(&sink) == 0) {
        state.SkipWithError("the demo definition files are missing from " TESSERA_DATA_DIR);
        return;
    }
    std::vector<std::string> names;
    std::unordered_map<std::string, std::string, bench::NoCaseHash, bench::NoCaseEqual> peer;
    for (const auto* node : RegistryStrings().Entries()) {
        names.emplace_back(node->Key());
        peer.emplace(node->Key(), node->value.value);
    }
    names.emplace_back("NoSuchString");
    char buffer[260];
    bench::CompareWithPeer(
        state,
        [&] {
            for (const std::string& name : names) {
                benchmark::DoNotOptimize(GetDefinitionString(name.c_str(), buffer, sizeof buffer));
            }
        },
        [&] {
            for (const std::string& name : names) {
                buffer[0] = '\0';
                const auto found = peer.find(std::string_view(name));
                if (found != peer.end()) platform::support::StrCopy(buffer, found->second.c_str(), sizeof buffer);
                benchmark::DoNotOptimize(found != peer.end());
            }
        });
    ClearDefinitionRegistry();
}
BENCHMARK(GetDefinitionStringVsUnorderedMap)->UseManualTime();

}  // namespace
}  // namespace tessera
