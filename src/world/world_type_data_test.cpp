/*
 * Runs the lookups against small tables the tests write themselves. The tileset letter and
 * resource amount are also followed into the code that uses them, MapInfo::Reset and
 * PlacedObjectLayer's unit data.
 */
#include "world/world_type_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "objectdata/object_data_test_support.h"
#include "platform/objects/memory_stream.h"
#include "world/map/map_info.h"
#include "world/placed/placed_object_layer.h"

namespace tessera {
namespace {

class WorldTypeDataTest : public testing::ObjectDataTest {};

TEST_F(WorldTypeDataTest, NewMapsAndOldUnitDataTakeTheirDefaultsFromTheTables) {
    EXPECT_EQ(GetDefaultTilesetLetter(), 0);  // no tiles
    EXPECT_EQ(GetDefaultResourceAmount(), 0u);
    // The reads above ran before there were rows; the tables are dropped so that the next reads
    // see the ones written below.
    ReleaseObjectDataTables();
    WriteTable("terrain\\tile_data", {{"tileId", "textureDir"}, {"Xdrt", "x"}, {"Agrs", "y"}});
    WriteTable("abilities\\ability_data", {{"abilityId", "manaCost"}, {"Adef", "5"}, {"Agld", "12500"}});

    auto info = std::make_unique<MapInfo>();
    MapInfo::Reset(*info);
    EXPECT_EQ(info->tilesetLetter, 'X');

    platform::objects::MemoryStream stream;
    PlacedObjectSettings settings;
    PlacedObjectLayer::WriteUnitData(stream, 0, settings);
    platform::objects::MemoryStream in(stream.Data(), stream.Length());
    // The test sets no amount itself. The 12500 comes from the Agld row and not from Adef's 5,
    // though Adef stands first: this lookup goes by code, the tileset's by row order.
    ASSERT_EQ(PlacedObjectLayer::ReadUnitData(in, 0, settings), 1);
    EXPECT_EQ(settings.amount, 12500u);
}

TEST_F(WorldTypeDataTest, ShadowsAreGroundDecalsOfTheTileset) {
    WriteTable("terrain\\ground_decals", {{"Name", "textureDir", "textureFile", "size"},
                                          {"ShadowTree", "decals", "tree", "64"},
                                          {"ShadowTree_B", "decals", "tree_wet", "72"}});
    char image[260] = {};
    float size = -1.0f;
    ASSERT_TRUE(GetShadowImage("ShadowTree", 'B', image, sizeof image, size));
    EXPECT_STREQ(image, "decals\\tree_wet.tga");
    EXPECT_EQ(size, 72.0f);
    // No row is named for tileset A, so the plain ShadowTree row answers, where B found its own
    // ShadowTree_B.
    ASSERT_TRUE(GetShadowImage("ShadowTree", 'A', image, sizeof image, size));
    EXPECT_STREQ(image, "decals\\tree.tga");
    // The hit before left a size behind, so the 0 below shows that a miss clears it.
    EXPECT_FALSE(GetShadowImage("ShadowRock", 'A', image, sizeof image, size));
    EXPECT_EQ(size, 0.0f);
}

}  // namespace
}  // namespace tessera
