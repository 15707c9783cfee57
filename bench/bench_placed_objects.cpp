// Reading a unit layer's placed-objects file of 10,000 records (each with a unit data block of
// drop sets, inventory and abilities), as a map load does. Reports records per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "world/placed/placed_object_layer.h"

namespace tessera {
namespace {

// Builds the file image once in memory, outside the timing, then has each timed round read it into
// a fresh layer and check the record count. UnitFileLayer serves both the writing and the reading,
// so the two sides get the same answers about types, variations and scales.
constexpr int kRecords = 10000;

// Gives fixed answers that the records of MakeFile keep to: their variations run from 0 to 3 out
// of 4, and their scale of 1.0 lies between 0.5 and 2.0.
class UnitFileLayer : public PlacedObjectLayer {
  protected:
    int Kind() const override { return kLayerKindUnits; }
    bool KnowsType(TypeCode) const override { return true; }
    std::int32_t VariationCount(TypeCode) const override { return 4; }
    float MinScale(TypeCode) const override { return 0.5f; }
    float MaxScale(TypeCode) const override { return 2.0f; }
};

std::vector<std::uint8_t> MakeFile() {
    UnitFileLayer layer;
    PlacedObjectSettings settings;
    settings.owner = 3;
    settings.level = 2;
    settings.dropSets = {{{CodeFromString("itm1"), 50}, {CodeFromString("itm2"), 50}}};
    settings.inventory = {{0, CodeFromString("itm3")}};
    settings.abilities = {{CodeFromString("Aaur"), 1, 2}};
    for (int i = 0; i < kRecords; ++i) {
        PlacementKey key;
        key.code = CodeFromString(i % 2 == 0 ? "ufot" : "ukni");
        key.variation = i % 4;
        // Lays the records on a grid 100 wide, so no two share a point: record 205 is in column 5,
        // row 2, at 320.5, 128.5.
        key.x = static_cast<float>(i % 100) * 64.0f + 0.5f;
        key.y = static_cast<float>(i / 100) * 64.0f + 0.5f;
        key.facing = 0.25f + static_cast<float>(i % 24) * 0.25f;
        key.scaleX = key.scaleY = key.scaleZ = 1.0f;
        layer.AddObject(key, nullptr, false, &settings, kCreateExplicitHeight);
    }
    platform::objects::MemoryStream stream;
    layer.WriteStream(stream);
    // Copies the bytes out, since the stream ends with this function.
    return {stream.Data(), stream.Data() + stream.Length()};
}

void BM_ReadPlacedObjects(benchmark::State& state) {
    const std::vector<std::uint8_t> file = MakeFile();
    for (auto _ : state) {
        UnitFileLayer layer;
        platform::objects::MemoryStream stream(file.data(), static_cast<std::uint32_t>(file.size()));
        if (layer.ReadStream(stream) == 0 || layer.Count() != kRecords) state.SkipWithError("file refused");
        benchmark::DoNotOptimize(layer.At(kRecords - 1).key.x);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ReadPlacedObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
