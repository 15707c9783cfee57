// Models: loading 200 demo models (the demo tileset's cliff and ramp pieces, its units, buildings
// and doodads) from the data archive cold, with the model cache emptied first, and again from the
// cache, where every load is a copy of the cached model. Then one frame of 3,000 animated demo
// figures on the null device (advance, pose, queue, flush), and a segment tested against all of
// them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/device_facade.h"
#include "model/model_cache.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_pose.h"
#include "platform/support/archives.h"
#include "shared_fixture.h"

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
    return tessera::bench::SharedFixture<DemoArchive>();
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

// 3,000 copies of a demo figure walking, on a 60 x 50 grid 100 apart.
struct Crowd {
    Crowd() {
        (void)Archive();
        tessera::CreateRenderDevice(0, nullptr, -1, 0, 1);
        tessera::InitModelMatrixRing();
        for (int i = 0; i < 3000; ++i) {
            tessera::ModelRef model = tessera::ModelCache::Load("units\\kindred\\kfot.model", nullptr, nullptr);
            if (!model) break;
            model->SetSequence(1, 1);
            model->AdvanceAnimation(i % 997);
            tessera::Matrix4 world;
            tessera::BuildModelTransform({static_cast<float>(i % 60) * 100, static_cast<float>(i / 60) * 100, 0},
                                         {0, 0, 1}, 0.01f * static_cast<float>(i), 1.0f, world);
            models.push_back(model);
            placements.push_back(world);
        }
    }
    ~Crowd() { tessera::ResetDeviceFacade(); }
    std::vector<tessera::ModelRef> models;
    std::vector<tessera::Matrix4> placements;
};

void BM_DrawThreeThousandAnimatedModels(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        for (std::size_t i = 0; i < crowd.models.size(); ++i) {
            crowd.models[i]->AdvanceAnimation(33);
            crowd.models[i]->Draw(crowd.placements[i], 1.0f, {}, {});
            crowd.models[i]->Update();
        }
        tessera::FlushModelDrawQueues();
    }
    state.counters["models"] = static_cast<double>(crowd.models.size());
}
BENCHMARK(BM_DrawThreeThousandAnimatedModels)->Unit(benchmark::kMillisecond);

void BM_SegmentAgainstThreeThousandModels(benchmark::State& state) {
    Crowd crowd;
    for (std::size_t i = 0; i < crowd.models.size(); ++i) crowd.models[i]->Draw(crowd.placements[i], 1.0f, {}, {});
    tessera::ClearModelDrawQueues();
    int hits = 0;
    for (auto _ : state) {
        // Down through the middle of the grid: one figure under it, the rest missed by their spheres.
        for (const tessera::ModelRef& model : crowd.models) {
            float distance = 0;
            hits += model->HitTestSegment({3000, 2500, 500}, 1.0f, {3000, 2500, -500}, &distance, true) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["models"] = static_cast<double>(crowd.models.size());
}
BENCHMARK(BM_SegmentAgainstThreeThousandModels)->Unit(benchmark::kMicrosecond);

}  // namespace
