// The bundled demo map loads into the world over the bundled demo data, and the world's part of a
// saved game written after the load reads back to the same bytes.

#include <gtest/gtest.h>

#include "demo_map_fixture.h"

#include <cstdlib>
#include <string>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "objectdata/data_table_singletons.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "world/terrain/deformation_kinds.h"
#include "world/placed/doodad_layer.h"
#include "world/terrain/terrain_weather.h"
#include "world/world_overlay_facade.h"
#include "world/map/map_caches.h"
#include "world/world_facade.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::DemoMapTest;

TEST_F(DemoMapTest, TheDemoMapLoadsItsTerrainAndScenery) {
    MapHeader header;
    ASSERT_EQ(GetCachedMapHeader(map_.c_str(), &header), 1);
    EXPECT_STREQ(header.name, "Twin Fords");
    MapInfo info;
    ASSERT_EQ(GetCachedMapInfo(map_.c_str(), &info, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(info.players.size(), 3u) << "two hosts and the rescuable patrol's player";
    EXPECT_EQ(info.tilesetLetter, 'A');

    ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
    const Terrain* const world = FindWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->Grid().Width(), 64);
    EXPECT_EQ(world->Grid().Height(), 64);
    EXPECT_EQ(world->TileList().Tiles().size(), 3u);
    bool plateau = false;
    bool water = false;
    bool ramp = false;
    for (const TerrainCell& cell : world->Grid().Cells()) {
        plateau = plateau || cell.Level() == 3;
        water = water || cell.Has(kCellWater);
    }
    for (std::int32_t y = 0; y < world->Grid().Height() && !ramp; ++y) {
        for (std::int32_t x = 0; x < world->Grid().Width() && !ramp; ++x)
            ramp = world->Ramps().IsRampSquareValid(x, y);
    }
    EXPECT_TRUE(plateau);
    EXPECT_TRUE(water);
    EXPECT_TRUE(ramp) << "a ramp the terrain accepts";

    ASSERT_EQ(WorldLoadPlacedObjects(map_.c_str(), 0, 1, 1), 1);
    const DoodadLayer* const layer = FindWorldDoodadLayer();
    ASSERT_NE(layer, nullptr);
    // Eleven doodads (the brazier among them) and the one destructable outside the playable
    // area; the others go to the game.
    ASSERT_EQ(layer->Count(), 12);
    int destructables = 0;
    for (std::int32_t i = 0; i < layer->Count(); ++i) {
        EXPECT_TRUE(layer->IsKnownType(layer->At(i).key.code)) << i;
        destructables += layer->IsDestructable(layer->At(i)) ? 1 : 0;
        // The demo's types show in fog and stand on the ground, as their data says.
        EXPECT_NE(layer->At(i).flags & kPlacedAlwaysColoured, 0u) << i;
        EXPECT_EQ(layer->At(i).flags & kPlacedOnRaisedSurface, 0u) << i;
    }
    EXPECT_EQ(destructables, 1);
}

// The game changes the world before it saves: blight spread during play, a crater that is still
// open, a weather area that was switched on. A load that lost any of it would save other bytes.
TEST_F(DemoMapTest, TheWorldStateOfTheDemoMapSavesLoadsAndSavesTheSameBytes) {
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 0), 1);
    ASSERT_EQ(WorldLoadPlacedObjects(map_.c_str(), 0, 0, 0), 1);
    GetWorldDoodadLayer()->SetCustomAnimation(2, "stand", false, true);
    const Vector3 blighted{-1024.0f, -1024.0f, 0.0f};
    WorldSetBlightInCircle(blighted, 1, 300.0f);
    ASSERT_EQ(WorldIsBlightNearPoint(blighted), 1);
    ASSERT_GE(AddCraterDeformation({512.0f, 512.0f, 0.0f}, 60000, 256.0f, 40.0f, 1), 0);
    Terrain* const world = GetWorld();
    const std::int32_t rain = world->GetWeatherGrid().AddRecord({0.0f, 0.0f, 600.0f, 600.0f}, CodeFromString("RAhr"));
    world->GetWeatherGrid().SetRecordEnabled(rain, true);
    MemoryStream first;
    ASSERT_EQ(WorldSaveState(first), 1);
    WorldUnloadMap();
    MemoryStream in(first.Data(), first.Length());
    ASSERT_EQ(WorldLoadState(in, map_.c_str()), 1);
    EXPECT_EQ(WorldIsBlightNearPoint(blighted), 1) << "the blight, not only its tile, is back";
    ASSERT_NE(GetWorld()->Deformations(), nullptr);
    ASSERT_EQ(GetWorld()->GetWeatherGrid().Records().size(), 1u);
    EXPECT_TRUE(GetWorld()->GetWeatherGrid().Records()[0].enabled);
    MemoryStream second;
    ASSERT_EQ(WorldSaveState(second), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.Data()), second.Length()),
              std::string(reinterpret_cast<const char*>(first.Data()), first.Length()));
}

}  // namespace
}  // namespace tessera
