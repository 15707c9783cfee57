// What the local player's world view draws of faded units in a single-player game on the demo
// map: his own faded footman stays drawn, an enemy's is drawn only while the local player detects
// it, also with the fog off, and drawn again once it shows itself.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <vector>

#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/visuals/unit_fade.h"
#include "ui/game/game_ui.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

class FadedUnitViewCrossTest : public testing::GameInterfaceTest {
  protected:
    bool Drawn(const Unit& unit) const {
        const std::vector<ObjectHandle> drawn = root_->view().worldView()->GetDrawnUnits();
        return std::find(drawn.begin(), drawn.end(), unit.Handle()) != drawn.end();
    }
    // Long enough for a fade of half a second to complete and the view to draw again.
    void PastTheFade() { Run(40); }
};

TEST_F(FadedUnitViewCrossTest, AnEnemysFadedUnitIsDrawnOnlyWhileTheLocalPlayerDetectsIt) {
    Run(2);
    Unit* const own = MakeUnit(0, -100.0f, 0.0f);
    Unit* const foe = MakeUnit(1, 100.0f, 0.0f);
    ASSERT_TRUE(own != nullptr && foe != nullptr);
    Run(3);
    ASSERT_TRUE(Drawn(*own) && Drawn(*foe)) << "both stand in the middle of the camera";

    BeginUnitTimedState(*own, 0.5f);
    BeginUnitTimedState(*foe, 0.5f);
    PastTheFade();
    ASSERT_NE(foe->unitFlags & Unit::kFlagFaded, 0u);
    EXPECT_TRUE(Drawn(*own)) << "the local player sees his own faded unit";
    EXPECT_FALSE(Drawn(*foe)) << "nor from memory: the fog is off";

    CreateDetectionRecord(*foe, 0);
    Run(2);
    EXPECT_TRUE(Drawn(*foe)) << "detected by the local player";
    RemoveUnitDetection(*foe, 0);
    Run(2);
    EXPECT_FALSE(Drawn(*foe));

    EndUnitTimedState(*foe, 0);
    PastTheFade();
    EXPECT_EQ(foe->unitFlags & Unit::kFlagFaded, 0u);
    EXPECT_TRUE(Drawn(*foe)) << "shown again";
}

}  // namespace
}  // namespace tessera
