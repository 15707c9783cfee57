// The demo map's cliff and ramp pieces come from the demo model files, read once each through the
// model cache; a damaged model file is refused by name and its square keeps the placeholder piece.
#include <gtest/gtest.h>

#include "demo_map_fixture.h"

#include "model/model_cache.h"
#include "model/model_file.h"
#include "model/model_load_log.h"
#include "model/model_loader.h"
#include "entry/placed_model_loader.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using testing::DemoMapTest;

TEST_F(DemoMapTest, CliffAndRampPiecesLoadTheirModelFilesThroughTheCache) {
    ClearModelCache();
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
    Terrain* const world = FindWorld();
    ASSERT_NE(world, nullptr);
    int cliffs = 0, ramps = 0;
    for (TerrainChunk& chunk : world->Grid().Chunks()) {
        world->BuildChunkGeometry(chunk);
        for (const TerrainPiece& piece : chunk.pieces) {
            const int squares = (piece.row1 - piece.row0 + 1) * (piece.col1 - piece.col0 + 1);
            cliffs += piece.kind == TerrainPiece::kCliff ? squares : 0;
            ramps += piece.kind == TerrainPiece::kRamp ? squares : 0;
            ASSERT_FALSE(piece.meshes.empty());
            EXPECT_EQ(piece.meshes[0].modelPositions.size(), 9u) << "the file's 3 x 3 grid, not the placeholder";
        }
    }
    // Every cliff and ramp square of the plateau: without the files they were holes.
    EXPECT_EQ(cliffs, 82);
    EXPECT_EQ(ramps, 4);
    EXPECT_GT(ModelCache::Size(), 0u);
    EXPECT_TRUE(ModelCache::Lookup("ashcliff\\ashcliffaabb0.mdl")) << "cached by name without regard to case";
    ClearModelCache();
}

TEST_F(DemoMapTest, EveryPlacedDoodadOfTheDemoMapGetsItsModelFromItsFile) {
    ClearModelCache();
    RegisterPlacedModelLoader();
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
    ASSERT_EQ(WorldLoadPlacedObjects(map_.c_str(), 0, 1, 1), 1);
    const DoodadLayer* const layer = FindWorldDoodadLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->Count(), 0);
    for (std::int32_t i = 0; i < layer->Count(); ++i) {
        EXPECT_NE(layer->At(i).model, nullptr) << i;
        EXPECT_EQ(layer->At(i).flags & kPlacedModelFailed, 0u) << i << ": not the fallback model";
    }
    EXPECT_GT(ModelCache::Size(), 0u);
    WorldUnloadMap();
    UnregisterPlacedModelLoader();
    ClearModelCache();
}

TEST_F(DemoMapTest, NoPlacedObjectOfTheDemoMapIsDrawnInUntexturedWhite) {
    // Doodads draw their models' own texture files: nothing fills a replaceable texture of theirs.
    ClearModelCache();
    RegisterPlacedModelLoader();
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
    ASSERT_EQ(WorldLoadPlacedObjects(map_.c_str(), 0, 1, 1), 1);
    const DoodadLayer* const layer = FindWorldDoodadLayer();
    ASSERT_NE(layer, nullptr);
    for (std::int32_t i = 0; i < layer->Count(); ++i) {
        const PlacedObject& record = layer->At(i);
        ASSERT_NE(record.model, nullptr) << i;
        std::uint32_t colour = 0;
        EXPECT_TRUE(record.model->AverageTextureColour(colour)) << i;
        EXPECT_NE(colour, 0xFFFFFFFFu) << i << ": every layer has a texture of its own";
    }
    WorldUnloadMap();
    UnregisterPlacedModelLoader();
    ClearModelCache();
}

TEST(DemoModels, ADamagedDemoModelIsRefusedByNameInTheLog) {
    ModelLoadLog log;
    ModelLoader loader;
    EXPECT_FALSE(ReadModelFileByName("AshCliff\\NoSuchPiece.mdl", loader, log));
    ASSERT_FALSE(log.Empty());
    EXPECT_NE(log.Messages()[0].second.find("AshCliff\\NoSuchPiece.mdl"), std::string::npos);
}

}  // namespace
}  // namespace tessera
