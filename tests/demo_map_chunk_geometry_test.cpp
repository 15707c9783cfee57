// A game's load of a map builds no chunk geometry (ground, cliff and ramp pieces, water): the view
// builds each chunk when it first reaches it, and what it builds is what a build of every chunk at
// the load made. The pathing kind tests of a whole terrain cell give what the tests of each of its
// pathing cells give, on the demo map and on the map seeds of the fuzz targets.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "game/game.h"
#include "game/game_map_start.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_pathing.h"
#include "world/terrain/terrain_pathing_kinds.h"
#include "world/view/view_volume.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// Everything a chunk's build leaves on it and on its cells, as numbers in one line.
std::vector<float> ChunkPrint(const Terrain& terrain, const TerrainChunk& chunk) {
    std::vector<float> print{chunk.lowest, chunk.highest, chunk.radius,
                             static_cast<float>(chunk.pieces.size())};
    const auto add = [&print](const Vector3& v) { print.insert(print.end(), {v.x, v.y, v.z}); };
    for (const TerrainPiece& piece : chunk.pieces) {
        print.insert(print.end(), {static_cast<float>(piece.kind), static_cast<float>(piece.col0),
                                   static_cast<float>(piece.row0), static_cast<float>(piece.col1),
                                   static_cast<float>(piece.row1), static_cast<float>(piece.meshes.size())});
        for (const TerrainModelMesh& mesh : piece.meshes) {
            for (const Vector3& p : mesh.positions) add(p);
            for (const Vector3& n : mesh.normals) add(n);
            print.insert(print.end(), mesh.texCoords.begin(), mesh.texCoords.end());
            print.push_back(static_cast<float>(mesh.batches.size()));
        }
    }
    for (const WaterMesh& water : chunk.waterMeshes) {
        for (const Vector3& p : water.positions) add(p);
        for (const std::uint32_t colour : water.colours) print.push_back(static_cast<float>(colour));
        print.push_back(static_cast<float>(water.shoreModels.size()));
    }
    const ChunkCellRange range = terrain.Grid().GetChunkCellRange(chunk);
    for (std::int32_t y = range.row0; y <= range.row1; ++y) {
        for (std::int32_t x = range.col0; x <= range.col1; ++x) {
            const TerrainCell& cell = *terrain.Grid().GetCellAt(x, y);
            print.push_back(static_cast<float>(cell.tile));
            add(cell.normal);
        }
    }
    return print;
}

std::vector<std::vector<float>> ChunkPrints(const Terrain& terrain) {
    std::vector<std::vector<float>> prints;
    for (const TerrainChunk& chunk : terrain.Grid().Chunks()) prints.push_back(ChunkPrint(terrain, chunk));
    return prints;
}

int BuiltChunks(const Terrain& terrain) {
    int built = 0;
    for (const TerrainChunk& chunk : terrain.Grid().Chunks())
        built += (chunk.state & kChunkBuilt) != 0 ? 1 : 0;
    return built;
}

ViewVolume ViewOver(const WorldRect& area) {
    return BoxViewVolume({area.minX, area.minY, -5000.0f}, {area.maxX, area.maxY, 5000.0f});
}

using testing::DemoMapTest;

TEST_F(DemoMapTest, AChunkBuiltWhenTheViewFirstReachesItIsTheChunkABuildOfEveryChunkMade) {
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
    Terrain* world = FindWorld();
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(BuiltChunks(*world), static_cast<int>(world->Grid().Chunks().size()));
    const std::vector<std::vector<float>> whole = ChunkPrints(*world);
    WorldUnloadMap();

    ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 1, 0), 1);
    world = FindWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(BuiltChunks(*world), 0) << "the load leaves the geometry to the view";
    // The lower left quarter first, then the whole map, as a camera moving over it.
    const WorldRect bounds = world->Grid().Bounds();
    const WorldRect quarter{bounds.minY, bounds.minX, (bounds.minY + bounds.maxY) / 2,
                            (bounds.minX + bounds.maxX) / 2};
    world->Update(ViewOver(quarter));
    const int seen = BuiltChunks(*world);
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, static_cast<int>(world->Grid().Chunks().size()));
    world->Update(ViewOver(bounds));
    EXPECT_EQ(BuiltChunks(*world), static_cast<int>(world->Grid().Chunks().size()));
    const std::vector<std::vector<float>> drawn = ChunkPrints(*world);
    ASSERT_EQ(drawn.size(), whole.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], whole[i]) << "chunk " << i;
}

// Pathing cell by pathing cell, as one cell's update asks, against a terrain cell at a time and
// against the whole grid as one block, as the chunks' builds ask.
void ExpectCellTestsMatchEachPathingCell(const Terrain& terrain, const std::string& name) {
    ASSERT_GT(terrain.Grid().CellCount(), 0u) << name;
    const std::int32_t width = terrain.Grid().Width();
    const PathingKindTests tests(terrain);
    const std::vector<std::array<std::uint8_t, 16>> block =
        PathingKindTests(terrain).RefusedKindsInCells(0, 0, width, terrain.Grid().Height());
    ASSERT_EQ(block.size(), static_cast<std::size_t>(width * terrain.Grid().Height())) << name;
    for (std::int32_t row = 0; row < terrain.Grid().Height(); ++row) {
        for (std::int32_t col = 0; col < width; ++col) {
            const std::array<std::uint8_t, 16> cell = tests.RefusedKindsInCell(col, row);
            EXPECT_EQ(block[static_cast<std::size_t>(col + row * width)], cell)
                << name << ": cell " << col << "," << row;
            for (int i = 0; i < 16; ++i) {
                const std::uint8_t alone =
                    PathingKindTests(terrain).RefusedKinds(4 * col + i % 4, 4 * row + i / 4);
                ASSERT_EQ(cell[static_cast<std::size_t>(i)], alone)
                    << name << ": terrain cell " << col << "," << row << ", pathing cell " << i;
            }
        }
    }
}

TEST_F(DemoMapTest, AWholeCellsKindTestsAreThoseOfEachOfItsPathingCells) {
    const std::vector<std::string> maps = {map_, testing::SourcePath("fuzz/corpus/world_map_load/ramp.tmap"),
                                           testing::SourcePath("fuzz/corpus/world_map_load/pond.tmap"),
                                           testing::SourcePath("fuzz/corpus/map_document_load/ramp.tmap")};
    for (const std::string& map : maps) {
        ASSERT_EQ(WorldLoadMap(map.c_str(), 0, 1, 0), 1) << map;
        const Terrain* const world = FindWorld();
        ASSERT_NE(world, nullptr);
        ExpectCellTestsMatchEachPathingCell(*world, map);
        WorldUnloadMap();
    }
}

class DemoMapChunkGameTest : public testing::DemoGameTest {
  protected:
    DemoMapChunkGameTest() : DemoGameTest(true) {}
    void TearDown() override {
        EndGameOnMap();
        DemoGameTest::TearDown();
    }
};

TEST_F(DemoMapChunkGameTest, AGameStartedOnTheMapBuildsNoChunkGeometryTillItIsDrawn) {
    ASSERT_NE(StartGameOnMap(testing::SourcePath("data/maps/demo.tmap").c_str()), nullptr);
    const Terrain* const world = FindWorld();
    ASSERT_NE(world, nullptr);
    ASSERT_FALSE(world->Grid().Chunks().empty());
    EXPECT_EQ(BuiltChunks(*world), 0);
}

}  // namespace
}  // namespace tessera
