// What a game start waits for: WorldLoadMap and WorldLoadPlacedObjects end to end (map information,
// terrain, chunks, the doodad layer) on the bundled demo map and on a generated 256 x 256 map with
// 10,000 doodads, over the bundled demo data; and one frame's visibility pass over those 10,000
// doodads for a view of about 8 x 6 chunks moving across the map.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "demo_game.h"
#include "platform/support/test_temp_dir.h"
#include "shared_fixture.h"
#include "world/map/map_caches.h"
#include "world/map/test_map_builder.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace support = platform::support;
constexpr int kLargeSide = 256;
constexpr int kDoodads = 10000;

// A model of a 64-unit box; one per name, shared by every object of the name.
class BoxModel : public PlacedModel {
  public:
    void GetBounds(Vector3& a, Vector3& b) const override {
        a = {-32, -32, 0};
        b = {32, 32, 64};
    }
    bool IntersectSegment(const Matrix4&, float, const Vector3&, const Vector3&, float&) const override {
        return false;
    }
    void SetColour(std::uint32_t) override {}
    void SetShown(bool) override {}
    void SetSwitch(int) override {}
    bool HasSequences() const override { return false; }
    void FreezeFirstSequence() override {}
    void BindNotifications(std::function<void(int)>) override {}
    void StartAnimation(const char*, bool) override {}
    void Draw(const Matrix4&, float, const PlacedDrawParams&, const PlacedDrawParams&) override {}
};

class BoxLoader : public PlacedModelLoader {
  public:
    platform::objects::RefPtr<PlacedModel> Load(const char*, std::uint32_t) override { return model_; }
    void Evict(const char*) override {}

  private:
    platform::objects::RefPtr<PlacedModel> model_{new BoxModel};
};

// The demo data open as the game has it, and the generated map in a folder of its own.
class MapBench {
  public:
    MapBench() {
        ok_ = data_.ok();
        demo_ = bench::DemoMapPath();
        std::vector<testing_support::PlacedRecordSpec> records;
        const float half = 64.0f * kLargeSide;
        for (int i = 0; i < kDoodads; ++i) {
            testing_support::PlacedRecordSpec record;
            record.code = i % 3 == 0 ? "DRbd" : "DTas";
            record.x = -half + 64.0f + static_cast<float>((i * 7919) % (kLargeSide * 127));
            record.y = -half + 64.0f + static_cast<float>((i * 104729) % (kLargeSide * 127));
            record.facing = 0.5f;
            record.variation = i % 2;
            record.id = i;
            records.push_back(record);
        }
        large_ = dir_.Write(
            "large.tmap",
            testing_support::MapFileBytes(
                "Large", {{"map.info", testing_support::InfoBytes('A', 0, "Large")},
                          {"map.terrain", testing_support::FlatTerrainBytes(kLargeSide, kLargeSide, 'A')},
                          {"map.doodads", testing_support::PlacedObjectsBytes(records)}}));
    }

    bool ok() const { return ok_; }
    const std::string& demo() const { return demo_; }
    const std::string& large() const { return large_; }

  private:
    bench::DemoData data_;
    bool ok_ = false;
    support::TestTempDir dir_;
    std::string demo_;
    std::string large_;
};

MapBench& Bench() {
    return bench::SharedFixture<MapBench>();
}

void LoadMap(benchmark::State& state, const std::string& map, const std::int32_t expected) {
    if (!Bench().ok()) {
        state.SkipWithError("the demo data is missing from " TESSERA_DATA_DIR);
        return;
    }
    for (auto _ : state) {
        // A start reads the map afresh: nothing is cached from the run before.
        ClearMapCaches();
        if (WorldLoadMap(map.c_str(), 1, 1, 0) == 0 || WorldLoadPlacedObjects(map.c_str(), 1, 0, 1) == 0 ||
            FindWorldDoodadLayer()->Count() < expected) {
            state.SkipWithError("the map did not load");
            break;
        }
        WorldUnloadMap();
    }
}

void BM_LoadDemoMap(benchmark::State& state) {
    LoadMap(state, Bench().demo(), 11);
}
BENCHMARK(BM_LoadDemoMap)->Unit(benchmark::kMillisecond);

void BM_LoadLargeMap(benchmark::State& state) {
    LoadMap(state, Bench().large(), kDoodads);
    state.SetItemsProcessed(state.iterations() * kDoodads);
}
BENCHMARK(BM_LoadLargeMap)->Unit(benchmark::kMillisecond);

// A box view over 8 x 6 chunks that moves a chunk each frame; every chunk counts as seen.
void BM_DoodadVisibility(benchmark::State& state) {
    BoxLoader loader;
    PlacedModelLoaderPort::Set(&loader);
    if (!Bench().ok() || WorldLoadMap(Bench().large().c_str(), 0, 1, 0) == 0 ||
        WorldLoadPlacedObjects(Bench().large().c_str(), 0, 0, 1) == 0) {
        state.SkipWithError("the map did not load");
        PlacedModelLoaderPort::Set(nullptr);
        return;
    }
    for (TerrainChunk& chunk : GetWorld()->Grid().Chunks()) chunk.state |= kChunkVisible;
    DoodadLayer& layer = *FindWorldDoodadLayer();
    const float half = 64.0f * kLargeSide;
    int frame = 0;
    std::size_t visible = 0;
    for (auto _ : state) {
        const float x = -half + static_cast<float>(frame % 56) * 512.0f;
        const float y = -half + static_cast<float>((frame / 56) % 58) * 512.0f;
        const ViewVolume view = BoxViewVolume({x, y, -1000}, {x + 8 * 512.0f, y + 6 * 512.0f, 1000});
        layer.UpdateVisibility(view);
        visible += layer.VisibleList().size();
        ++frame;
    }
    state.counters["visible_per_frame"] =
        benchmark::Counter(static_cast<double>(visible) / static_cast<double>(std::max(frame, 1)));
    state.SetItemsProcessed(state.iterations() * kDoodads);
    WorldUnloadMap();
    PlacedModelLoaderPort::Set(nullptr);
}
BENCHMARK(BM_DoodadVisibility)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
