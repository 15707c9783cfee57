#include "world/world_type_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "objectdata/object_data_test_support.h"
#include "platform/objects/memory_stream.h"
#include "world/map_info.h"
#include "world/placed_object_layer.h"

namespace tessera {
namespace {

class WorldTypeDataTest : public testing::ObjectDataTest {};

TEST_F(WorldTypeDataTest, NewMapsAndOldUnitDataTakeTheirDefaultsFromTheTables) {
    EXPECT_EQ(GetDefaultTilesetLetter(), 0);  // no tiles
    EXPECT_EQ(GetDefaultResourceAmount(), 0u);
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
    ASSERT_EQ(PlacedObjectLayer::ReadUnitData(in, 0, settings), 1);
    EXPECT_EQ(settings.amount, 12500u);
}

}  // namespace
}  // namespace tessera
