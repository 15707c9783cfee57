// Terrain work over a 256 x 256 cell map with rolling heights and cliff levels: the ground height
// under 1,000,000 points for each selector the world facade takes, the interpolated cell height
// with and without deformations, one frame's chunk visibility and sorted ground drawing for a view
// of about 6 x 4 chunks moving across the map, one frame of the visibility shading (levels and
// texels of the chunks around that view), and what a map load does with the terrain: reading its
// file, building every chunk with its cliff pieces, and the ground layers of every chunk. Then the
// overlays: shadow baking over the whole map, the shadow combine of a frame, a frame of a large
// deformation and lines of sight over many occluders.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/table_file.h"
#include "objectdata/data_table_singletons.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "shared_fixture.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/view/visibility_source.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

constexpr int kSide = 256;
constexpr int kPoints = 1000000;

class BenchWorld {
  public:
    BenchWorld() {
        Terrain& terrain = *GetWorld();
        Terrain::GridParams params;
        params.width = kSide;
        params.height = kSide;
        params.baseLevel = 2;
        params.tileset = 'A';
        terrain.SetUpGrid(params);
        std::mt19937 random(2024);
        std::uniform_int_distribution<std::uint32_t> raw(0x1E00, 0x2200);
        std::uniform_int_distribution<int> level(1, 4);
        for (std::int32_t row = 0; row <= kSide; ++row) {
            for (std::int32_t col = 0; col <= kSide; ++col) {
                TerrainCell& cell = *terrain.Grid().GetCellAt(col, row);
                cell.SetRawHeight(raw(random));
                if ((col / 16 + row / 16) % 3 == 0) cell.SetLevel(static_cast<std::uint8_t>(level(random)));
                cell.SetTileIndex(static_cast<std::uint8_t>((col / 3 + row / 5) % 2));
            }
        }
        // Two tiles without textures (a tile whose texture does not load is not added).
        terrain.TileList().AddStandInTile(CodeFromString("Adrt"));
        terrain.TileList().AddStandInTile(CodeFromString("Arck"));
        terrain.LimitAllLevelSteps();
        terrain.FindOrAddCliffType(CodeFromString("CAsh"), true);
        terrain.UpdateNormals(0, 0, -1, -1);
        terrain.BuildHeightLayers(true, 0);
        const WorldRect& b = terrain.Grid().Bounds();
        std::uniform_real_distribution<float> x(b.minX, b.maxX);
        std::uniform_real_distribution<float> y(b.minY, b.maxY);
        points_.reserve(kPoints);
        for (int i = 0; i < kPoints; ++i) points_.push_back({x(random), y(random), 0.0f});
    }
    ~BenchWorld() { ReleaseWorldFacade(); }
    const std::vector<Vector3>& Points() const { return points_; }

  private:
    std::vector<Vector3> points_;
};

// A data folder with a tile table, a cliff table and a model of every corner pattern, mounted as
// an archive for the load benchmarks.
class TerrainData {
  public:
    TerrainData() {
        const auto table = [](const std::vector<std::vector<std::string>>& rows) {
            std::string text = std::string(kTableTextIdLine) + "\n";
            for (std::size_t y = 0; y < rows.size(); ++y) {
                for (std::size_t x = 0; x < rows[y].size(); ++x) {
                    text += "C;X" + std::to_string(x + 1) + ";Y" + std::to_string(y + 1) + ";K" + rows[y][x] +
                            "\n";
                }
            }
            return text + "E\n";
        };
        dir_.Write("terrain/tile_data.slk",
                   table({{"tileId", "textureDir", "textureFile", "displayName", "buildClass", "footprints",
                           "walkable", "flyable", "blightPriority"},
                          {"Adrt", "t", "dirt", "Dirt", "1", "1", "1", "1", "1"},
                          {"Arck", "t", "rock", "Rock", "1", "1", "1", "1", "1"}}));
        dir_.Write("terrain/cliff_data.slk",
                   table({{"cliffId", "modelDir", "rampModelDir", "textureDir", "textureFile", "displayName",
                           "groundTile", "upperTile"},
                          {"CAsh", "Cliff", "Ramp", "t", "cliff", "Cliff", "Adrt", "Arck"}}));
        for (int pattern = 0; pattern < 81; ++pattern) {
            std::string name = "Cliff/Cliff";
            for (const int corner : {2, 3, 1, 0}) {
                static constexpr int kPower[4] = {1, 3, 27, 9};
                name += static_cast<char>('A' + pattern / kPower[corner] % 3);
            }
            dir_.Write(name + "0.mdl", "model");
        }
        platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_);
        InstallObjectDataTables();
    }
    ~TerrainData() {
        ReleaseObjectDataTables();
        platform::support::CloseArchive(archive_);
    }

  private:
    platform::support::TestTempDir dir_;
    platform::support::ArchiveHandle archive_ = 0;
};

BenchWorld& World() {
    bench::SharedFixture<TerrainData>();
    return bench::SharedFixture<BenchWorld>();
}

void BM_ReadTerrainFile(benchmark::State& state) {
    World();
    platform::objects::MemoryStream file;
    GetWorld()->WriteStream(file);
    Terrain terrain;
    for (auto _ : state) {
        platform::objects::MemoryStream in(file.Data(), file.Length());
        benchmark::DoNotOptimize(terrain.ReadStream(in));
    }
    state.SetBytesProcessed(state.iterations() * file.Length());
}
BENCHMARK(BM_ReadTerrainFile)->Unit(benchmark::kMillisecond);

void BM_BuildChunksAndCliffs(benchmark::State& state) {
    World();
    Terrain& terrain = *GetWorld();
    std::size_t pieces = 0;
    for (auto _ : state) {
        terrain.BuildChunks();
        terrain.BuildAllChunkGeometry();
        pieces = 0;
        for (const TerrainChunk& chunk : terrain.Grid().Chunks()) pieces += chunk.pieces.size();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_BuildChunksAndCliffs)->Unit(benchmark::kMillisecond);

void BM_GroundLayers(benchmark::State& state) {
    World();
    Terrain& terrain = *GetWorld();
    terrain.BuildChunks();
    terrain.BuildAllChunkGeometry();
    std::size_t layers = 0;
    for (auto _ : state) {
        layers = 0;
        for (TerrainChunk& chunk : terrain.Grid().Chunks()) {
            terrain.BuildChunkGround(chunk);
            layers += chunk.groundLayers.size();
        }
        benchmark::DoNotOptimize(layers);
    }
    state.counters["layers"] = static_cast<double>(layers);
}
BENCHMARK(BM_GroundLayers)->Unit(benchmark::kMillisecond);

void BM_GetGroundHeight(benchmark::State& state) {
    const int selector = static_cast<int>(state.range(0));
    const std::vector<Vector3>& points = World().Points();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Vector3& p : points) sum += GetGroundHeight(selector, nullptr, p.x, p.y, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_GetGroundHeight)->Arg(-1)->Arg(-2)->Arg(-3)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GetCellHeight(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const std::vector<Vector3>& points = World().Points();
    const Terrain& terrain = *GetWorld();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Vector3& p : points) sum += terrain.GetCellHeight(p, parts);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_GetCellHeight)->Arg(kHeightFull)->Arg(kHeightNoDeformation)->Unit(benchmark::kMillisecond);

// A view box of 3000 x 2000 world units with planes, sliding one cell a frame along a diagonal.
ViewVolume SlidingView(const Terrain& terrain, const int frame) {
    const WorldRect& b = terrain.Grid().Bounds();
    const float span = (b.maxX - b.minX) - 3000.0f;
    const float offset = static_cast<float>((frame * 128) % static_cast<int>(span));
    const Vector3 minimum{b.minX + offset, b.minY + offset * 0.5f, -4000.0f};
    return BoxViewVolume(minimum, {minimum.x + 3000.0f, minimum.y + 2000.0f, 4000.0f});
}

void BM_ChunkVisibilityFrame(benchmark::State& state) {
    World();
    Terrain& terrain = *GetWorld();
    int frame = 0;
    for (auto _ : state) {
        terrain.Update(SlidingView(terrain, frame++));
        benchmark::DoNotOptimize(terrain.VisibleChunks().size());
    }
    state.counters["visible"] = static_cast<double>(terrain.VisibleChunks().size());
}
BENCHMARK(BM_ChunkVisibilityFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawHeapFrame(benchmark::State& state) {
    World();
    Terrain& terrain = *GetWorld();
    terrain.Update(SlidingView(terrain, 7));
    // Four textures over the visible chunks, so the heap has keys to sort.
    int n = 0;
    for (TerrainChunk* const chunk : terrain.VisibleChunks()) {
        for (GroundLayer& layer : chunk->groundLayers) layer.key = static_cast<std::uint8_t>(n++ % 4);
    }
    for (auto _ : state) {
        terrain.DrawChunks();
        benchmark::DoNotOptimize(terrain.LastLayerDraws());
    }
    state.counters["layers"] = static_cast<double>(terrain.LastLayerDraws());
    state.counters["binds"] = static_cast<double>(terrain.LastTextureBinds());
}
BENCHMARK(BM_DrawHeapFrame)->Unit(benchmark::kMicrosecond);

// One frame of the visibility shading around the view: every cell's level steps toward its target
// and the cells' texels are made again. With argument 1 the source changes every frame, so every
// target is asked again as well.
void BM_ShadingFrame(benchmark::State& state) {
    World();
    Terrain& terrain = *GetWorld();
    std::vector<std::uint16_t> visible(512 * kSide);
    std::vector<std::uint16_t> explored(512 * kSide);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < visible.size(); ++i) {
        visible[i] = static_cast<std::uint16_t>(random() & 1);
        explored[i] = static_cast<std::uint16_t>(visible[i] | (random() & 1));
    }
    VisibilitySource source;
    source.maskEnabled = 1;
    source.fogEnabled = 1;
    source.visible = visible.data();
    source.explored = explored.data();
    source.playerMask = 1;
    source.width = kSide;
    source.rowShift = 9;
    source.height = kSide;
    terrain.SetOption(kOptionShading, true);
    terrain.SetVisibilitySource(&source);
    terrain.Update(SlidingView(terrain, 7));
    const bool retarget = state.range(0) != 0;
    for (auto _ : state) {
        if (retarget) terrain.SetVisibilitySource(&source);
        terrain.UpdateShading(1.0f / 60.0f);
        benchmark::DoNotOptimize(terrain.ShadingTexels().data());
    }
    const auto cells = static_cast<std::int64_t>(terrain.ShadingChunks().size()) * 16;
    state.SetItemsProcessed(state.iterations() * cells);
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["texels"] = static_cast<double>(terrain.ShadingTexels().size());
    terrain.SetVisibilitySource(nullptr);
}
BENCHMARK(BM_ShadingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The editor's shadow baking from the relief of the whole 256 x 256 map (1,048,576 texels).
void BM_BakeShadows(benchmark::State& state) {
    World();
    Terrain& terrain = *GetWorld();
    terrain.Shadows().SetSunVector({-0.3f, -0.3f, -1.0f});
    for (auto _ : state) benchmark::DoNotOptimize(terrain.Shadows().BakeShadows());
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(terrain.Shadows().ShadowMap().size()));
}
BENCHMARK(BM_BakeShadows)->Unit(benchmark::kMillisecond);

// The shadow combine of one frame over a window of 8 x 6 chunks (128 x 96 texels), row by row:
// argument 0 byte by byte (the buffers one byte off alignment), 1 eight bytes at a time.
void BM_ShadowCombineFrame(benchmark::State& state) {
    constexpr std::size_t kColumns = 128;
    constexpr std::size_t kRows = 96;
    const std::size_t skew = state.range(0) == 0 ? 1 : 0;
    alignas(8) static std::uint8_t shadow[kColumns * kRows + 8];
    alignas(8) static std::uint8_t shading[kColumns * kRows + 8];
    alignas(8) static std::uint8_t combined[kColumns * kRows + 8];
    std::mt19937 random(3);
    for (std::size_t i = 0; i < kColumns * kRows + 8; ++i) {
        shadow[i] = static_cast<std::uint8_t>(random() & 0xE1);
        shading[i] = static_cast<std::uint8_t>(random());
    }
    for (auto _ : state) {
        for (std::size_t row = 0; row < kRows; ++row) {
            const std::size_t at = row * kColumns + skew;
            TerrainShadows::AddSaturated(shadow + at, shading + at, combined + at, kColumns);
        }
        benchmark::DoNotOptimize(combined);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kColumns * kRows));
    state.SetLabel(skew != 0 ? "byte-wise" : "8 bytes at a time");
}
BENCHMARK(BM_ShadowCombineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A wave of our own over a disc: rises and falls once a cycle, lower towards the rim.
float BenchWave(const DeformationSample& sample) {
    const float p = sample.progress;
    return 64.0f * p * (1.0f - p) * (1.0f - static_cast<float>(sample.parameters[0] & 0xFF) / 512.0f);
}

// One frame of a large deformation: a disc of 4,000 units radius (about 3,900 grid points) whose
// offsets are worked out every frame.
void BM_LargeDeformationFrame(benchmark::State& state) {
    World();
    Terrain& terrain = *GetWorld();
    TerrainDeformations& deformations = terrain.GetDeformations();
    constexpr TypeCode kWave = CodeFromString("Bwav");
    deformations.RegisterKind(kWave, BenchWave);
    DeformationRequest request;
    request.kind = kWave;
    request.duration = -2000;
    request.parameters = {64};
    const std::int32_t id = deformations.AddCircle(0.0f, 0.0f, 4000.0f, request);
    const TerrainDeformation* const entry = deformations.Find(id);
    for (auto _ : state) {
        deformations.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(entry->offsets.data());
    }
    state.counters["points"] = static_cast<double>(entry->offsets.size());
    deformations.StopAll();
}
BENCHMARK(BM_LargeDeformationFrame)->Unit(benchmark::kMicrosecond);

// 1,000 lines of sight from points of the map towards a camera 1,650 units south and above, over
// 2,000 occluders.
void BM_LineOfSight(benchmark::State& state) {
    World();
    Terrain& terrain = *GetWorld();
    terrain.Occluders().InitOccluderGrid();
    terrain.Occluders().SetOcclusionOption(1);
    terrain.Occluders().SetOcclusionActive(1);
    const WorldRect& b = terrain.Grid().Bounds();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(b.minX, b.maxX);
    std::uniform_real_distribution<float> y(b.minY + 2000.0f, b.maxY);
    for (int i = 0; i < 2000; ++i) {
        const float cx = x(random);
        const float cy = y(random);
        terrain.Occluders().AddOccluder({cy - 150.0f, cx - 150.0f, cy + 150.0f, cx + 150.0f}, 300.0f);
    }
    std::vector<Vector3> targets;
    for (int i = 0; i < 1000; ++i) targets.push_back({x(random), y(random), 0.0f});
    terrain.Occluders().TickOcclusion();
    std::int64_t blocked = 0;
    for (auto _ : state) {
        for (const Vector3& target : targets) {
            blocked +=
                terrain.Occluders().TestLineOfSight(target, {target.x, target.y - 1650.0f, 1650.0f}, false);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(targets.size()));
    state.counters["blocked"] = static_cast<double>(blocked) / static_cast<double>(state.iterations());
    terrain.Occluders().ResetOccluderGrid();
}
BENCHMARK(BM_LineOfSight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
