/*
 * Checks the overlay calls against the terrain's own state: first that the FindWorld-based setters
 * create nothing, then that switches change the expected bits and parts.
 */
#include "world/world_overlay_facade.h"

#include <gtest/gtest.h>

#include "world/terrain/terrain_test_support.h"
#include "world/terrain/terrain_weather.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using testing::TerrainTest;

// The world is released first so that none is left from setup. The final check has to use
// FindWorld, since GetWorld would create the very world it looks for.
TEST_F(TerrainTest, OverlaySettersWithoutAWorldMakeNone) {
    ReleaseWorldFacade();
    WorldSetOccluderSource(1);
    WorldSetBlightEffects(0);
    WorldSetWeatherShown(0);
    WorldSetSplatsShown(0);
    WorldSetShadowDecals(0);
    EXPECT_EQ(FindWorld(), nullptr);
}

// The first weather toggle is expected to clear the bit, so the test relies on weather starting
// out shown; likewise occluders must start inactive.
TEST_F(TerrainTest, OverlaySwitchesFlipTheirBitsAndTheWeatherGridFollows) {
    Terrain& world = *GetWorld();
    SetUpFlat(world, 32, 32);
    const std::int32_t id = WorldAddWeather({0.0f, 0.0f, 100.0f, 100.0f}, CodeFromString("RAhr"));
    WorldEnableWeather(id, 1);
    ASSERT_NE(world.FindWeatherGrid(), nullptr);
    EXPECT_TRUE(world.FindWeatherGrid()->Records()[0].enabled);
    WorldToggleWeatherShown();
    EXPECT_EQ(world.Options() & kOptionWeather, 0u);
    EXPECT_FALSE(world.FindWeatherGrid()->Enabled());
    WorldSetWeatherShown(1);
    EXPECT_TRUE(world.FindWeatherGrid()->Enabled());
    const std::uint32_t before = world.Options();
    WorldToggleShadows();
    WorldToggleBlightOverlay();
    // XOR leaves just the bits that changed, so this holds whatever the two started as and fails
    // if another bit moved.
    EXPECT_EQ(world.Options() ^ before, static_cast<std::uint32_t>(kOptionShadows | kOptionBlightOverlay));
    WorldToggleOccluders();
    EXPECT_EQ(world.Occluders().OcclusionActive(), 1);
    WorldToggleOccluders();
    EXPECT_EQ(world.Occluders().OcclusionActive(), 0);
}

}  // namespace
}  // namespace tessera
