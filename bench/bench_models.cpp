// Models: loading 200 demo models (the demo tileset's cliff and ramp pieces, its units, buildings
// and doodads) from the data archive cold, with the model cache emptied first, and again from the
// cache, where every load is a copy of the cached model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model_cache.h"
#include "platform/support/archives.h"

namespace {

namespace fs = std::filesystem;
namespace platform = tessera::platform;

// The archive names of the model files under data/base, in name order.
std::vector<std::string> DemoModelNames() {
    const fs::path base = fs::path(TESSERA_DATA_DIR) / "base";
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".model" && extension != ".mdl") continue;
        std::string name = fs::relative(entry.path(), base).string();
        for (char& c : name) c = c == '/' ? '\\' : c;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // 200 loads: when there are fewer files, the first names come again (a cold round then reads
    // those from the cache as any later load of a name would).
    for (std::size_t i = 0; !names.empty() && names.size() < 200; ++i) names.push_back(names[i]);
    names.resize(std::min<std::size_t>(names.size(), 200));
    return names;
}

struct DemoArchive {
    DemoArchive() {
        platform::support::OpenArchive((std::string(TESSERA_DATA_DIR) + "/base").c_str(), 0, 0, &handle);
        names = DemoModelNames();
    }
    ~DemoArchive() { platform::support::CloseArchive(handle); }
    platform::support::ArchiveHandle handle = 0;
    std::vector<std::string> names;
};

DemoArchive& Archive() {
    static DemoArchive archive;
    return archive;
}

void LoadAll(benchmark::State& state) {
    for (const std::string& name : Archive().names) {
        tessera::ModelRef model = tessera::ModelCache::Load(name.c_str(), nullptr, nullptr);
        benchmark::DoNotOptimize(model.Get());
    }
    state.counters["models"] = static_cast<double>(Archive().names.size());
}

void BM_LoadDemoModelsCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        tessera::ClearModelCache();
        state.ResumeTiming();
        LoadAll(state);
    }
    tessera::ClearModelCache();
}
BENCHMARK(BM_LoadDemoModelsCold)->Unit(benchmark::kMillisecond);

void BM_LoadDemoModelsFromCache(benchmark::State& state) {
    tessera::ClearModelCache();
    LoadAll(state);
    for (auto _ : state) LoadAll(state);
    tessera::ClearModelCache();
}
BENCHMARK(BM_LoadDemoModelsFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace
