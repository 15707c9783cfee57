// A demo detector in a single-player game: the dryad's keen sight lets the local player's world
// view draw a faded enemy beside her, and nobody else detects it through her; a dryad of the
// enemy's own side detects it for that side alone and leaves it undrawn for the local player.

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

class DemoDetectorViewCrossTest : public testing::GameInterfaceTest {
  protected:
    bool Drawn(const Unit& unit) const {
        const std::vector<ObjectHandle> drawn = root_->view().worldView()->GetDrawnUnits();
        return std::find(drawn.begin(), drawn.end(), unit.Handle()) != drawn.end();
    }
    // A faded enemy of player 1 in the middle of the camera, with a dryad of the player beside it.
    Unit* FadedFoeBesideADryadOf(const int player) {
        Run(2);
        Unit* const foe = MakeUnit(1, 100.0f, 0.0f);
        Unit* const dryad = MakeUnit(player, -200.0f, 0.0f, "sdry");
        if (foe == nullptr || dryad == nullptr) return nullptr;
        BeginUnitTimedState(*foe, 0.5f);
        Run(60);  // past the fade and two looks of her listener
        return foe;
    }
};

TEST_F(DemoDetectorViewCrossTest, TheLocalPlayersDryadLetsHimSeeAFadedEnemyAndNobodyElse) {
    Unit* const foe = FadedFoeBesideADryadOf(0);
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(foe->unitFlags & Unit::kFlagFaded, 0u);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*foe, 0));
    EXPECT_FALSE(IsUnitDetectedByPlayer(*foe, 2));
    EXPECT_TRUE(Drawn(*foe)) << "drawn for the dryad's player";
}

TEST_F(DemoDetectorViewCrossTest, AnotherPlayersDryadLeavesTheFadedEnemyUndrawnForTheLocalPlayer) {
    Unit* const foe = FadedFoeBesideADryadOf(1);
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(foe->unitFlags & Unit::kFlagFaded, 0u);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*foe, 1));
    EXPECT_FALSE(IsUnitDetectedByPlayer(*foe, 0));
    EXPECT_FALSE(Drawn(*foe));
}

}  // namespace
}  // namespace tessera
