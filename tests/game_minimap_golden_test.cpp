// The minimap picture of the demo map in a game started as the program starts it, with the fog
// on and a few units: the seen units show as squares of their owners' colours (the golden image
// holds no square for the enemy out of sight) and the ground nobody explored is transparent.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstring>

#include "game/game.h"
#include "gfx/golden_image.h"
#include "sim/units/core/unit_ground_placement.h"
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
    Run(10);

    Terrain& terrain = *GetWorld();
    const MinimapLayout layout = GameMinimapLayout(*GetGame(), terrain, 0.2f, 0.2f);
    MinimapImage image;
    RenderGameMinimap(*GetGame(), terrain, layout, image);

    const auto pixelOf = [&](const Unit& unit) {
        const Vector3 at = GetUnitViewPosition(unit).point;
        std::uint32_t column = 0;
        std::uint32_t row = 0;
        GetGame()->Vision().CellOfPoint(Real(at.x), Real(at.y), column, row);
        int px = 0;
        int py = 0;
        layout.PixelOfCell(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), px, py);
        return image.At(px, py);
    };
    EXPECT_EQ(pixelOf(*own) & 0xFFFFFFu, GetPlayerColor(0) & 0xFFFFFFu);
    EXPECT_EQ(pixelOf(*seen) & 0xFFFFFFu, GetPlayerColor(1) & 0xFFFFFFu);
    EXPECT_EQ(pixelOf(*own) >> 24, 255u) << "the ground in sight is opaque";
    EXPECT_EQ(pixelOf(*hidden) >> 24, 0u) << "ground nobody explored is transparent";

    DeviceScreenshot shot;
    shot.width = kMinimapSize;
    shot.height = kMinimapSize;
    shot.pixels.resize(static_cast<std::size_t>(kMinimapSize) * kMinimapSize * 4);
    std::memcpy(shot.pixels.data(), image.pixels().data(), shot.pixels.size());
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "demo_minimap", 2));
}

}  // namespace
}  // namespace tessera
