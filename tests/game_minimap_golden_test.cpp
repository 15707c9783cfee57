// The minimap picture of the demo map in a game started as the program starts it, with the fog
// on and a few units: the local player's units show in the own colour, the seen enemy in its
// player's colour (the golden image holds no square for the enemy out of sight), a hero leaves
// the picture for a blip of its own, and the ground nobody explored is transparent.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "minimap_test_support.h"

#include <algorithm>
#include <cstring>

#include "game/game.h"
#include "gfx/golden_image.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/game/minimap/minimap_picture.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

class GameMinimapGoldenTest : public testing::GameInterfaceTest {};

TEST_F(GameMinimapGoldenTest, TheDemoMapShowsItsSeenUnitsUnderTheFog) {
    GetGame()->Vision().SetFogSwitches(true, false);
    Unit* const own = MakeUnit(0, 0.0f, 0.0f);
    Unit* const seen = MakeUnit(1, 200.0f, 0.0f);
    Unit* const hidden = MakeUnit(1, box_.minX + 200.0f - centre_.x, box_.minY + 200.0f - centre_.y);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(hidden, nullptr);
    Unit* const hero = MakeUnit(0, -300.0f, 0.0f);
    ASSERT_NE(hero, nullptr);
    hero->typeRecord = CodeFromString("Hdem");
    Run(10);

    Terrain& terrain = *GetWorld();
    const MinimapLayout layout = GameMinimapLayout(*GetGame(), terrain, 0.2f, 0.2f);
    MinimapImage image;
    MinimapHeroBlips heroes;
    RenderGameMinimap(*GetGame(), terrain, layout, image, heroes);

    const auto pixelOf = [&](const Unit& unit) { return testing::MinimapPixelOfUnit(layout, image, unit); };
    EXPECT_EQ(pixelOf(*own) & 0xFFFFFFu, LoadMinimapRelationColours().own & 0xFFFFFFu);
    EXPECT_EQ(pixelOf(*seen) & 0xFFFFFFu, GetPlayerColor(1) & 0xFFFFFFu);
    EXPECT_EQ(pixelOf(*own) >> 24, 255u) << "the ground in sight is opaque";
    EXPECT_EQ(pixelOf(*hidden) >> 24, 0u) << "ground nobody explored is transparent";
    // The demo map places a hero of its own for player 0 beside the one made here.
    ASSERT_EQ(heroes[0].size(), 2u);
    float heroX = 0.0f;
    float heroY = 0.0f;
    const Vector3 heroAt = GetUnitViewPosition(*hero).point;
    layout.WorldToFrame(heroAt.x, heroAt.y, heroX, heroY);
    const auto blip = std::find_if(heroes[0].begin(), heroes[0].end(),
                                   [&](const auto& b) { return b.x == heroX && b.y == heroY; });
    EXPECT_NE(blip, heroes[0].end()) << "the hero made here has its blip at its point";
    EXPECT_NE(pixelOf(*hero) & 0xFFFFFFu, LoadMinimapRelationColours().own & 0xFFFFFFu)
        << "a hero is a blip over the picture, not a square in it";

    DeviceScreenshot shot;
    shot.width = kMinimapSize;
    shot.height = kMinimapSize;
    shot.pixels.resize(static_cast<std::size_t>(kMinimapSize) * kMinimapSize * 4);
    std::memcpy(shot.pixels.data(), image.pixels().data(), shot.pixels.size());
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "demo_minimap", 2));
}

}  // namespace
}  // namespace tessera
