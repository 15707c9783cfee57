// The dryad's keen sight on the demo map with the game's hooks: a unit within its radius is
// detected for the dryad's player and for nobody else, until it walks out of the radius, the
// dryad dies or changes hands; starting the detector again counts each unit once.

#include <gtest/gtest.h>

#include <cstdint>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "regeneration_off.h"
#include "sim/abilities/classes/detection/ability_adet_detector.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;

// Two evaluations of the detector's listener.
void ASecond() {
    for (int slice = 0; slice < 40; ++slice) StepSimulation(kSlice);
}

class DemoDetection : public testing::DemoMapGameTest {
  protected:
    DemoDetection() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx, const Real dy) {
        return testing::MakeUnitWithoutRegeneration(player, type, midX_ + dx, midY_ + dy);
    }
    // Which of the first players detect the unit, one bit each.
    static std::uint32_t DetectedBy(const Unit& unit) {
        std::uint32_t players = 0;
        for (std::int32_t player = 0; player < 4; ++player)
            if (IsUnitDetectedByPlayer(unit, player)) players |= 1u << player;
        return players;
    }
};

// Within 900 of her the foe is detected for her player alone; out of it, for nobody.
TEST_F(DemoDetection, AUnitWithinTheRadiusIsDetectedForTheDetectorsPlayerAlone) {
    Unit* const dryad = MakeUnit(0, "sdry", 0, 0);
    Unit* const foe = MakeUnit(1, "kwar", 600, 0);
    Unit* const far = MakeUnit(1, "kwar", -1200, 0);
    ASSERT_TRUE(dryad != nullptr && foe != nullptr && far != nullptr);
    auto* const sight = dynamic_cast<AbilityAdet*>(FindAbility(*dryad, AbilityAdet::kTypeCode));
    ASSERT_NE(sight, nullptr) << "the dryad carries the keen sight";
    EXPECT_FLOAT_EQ(sight->detectorRadius.Value(), 900.0f);
    ASecond();
    EXPECT_EQ(DetectedBy(*foe), 1u << 0);
    EXPECT_EQ(DetectedBy(*far), 0u) << "beyond the radius";
    foe->position.SetPosition({midX_ + 1500, midY_});
    ASecond();
    EXPECT_EQ(DetectedBy(*foe), 0u) << "walked out";
    foe->position.SetPosition({midX_ + 300, midY_});
    ASecond();
    EXPECT_EQ(DetectedBy(*foe), 1u << 0) << "back in";
}

// Started again, the detector still gives each unit one count: when it goes, nobody detects.
TEST_F(DemoDetection, ADetectorStartedTwiceCountsEachUnitOnce) {
    Unit* const dryad = MakeUnit(0, "sdry", 0, 0);
    Unit* const foe = MakeUnit(1, "kwar", 400, 0);
    ASSERT_TRUE(dryad != nullptr && foe != nullptr);
    auto* const sight = dynamic_cast<AbilityAdet*>(FindAbility(*dryad, AbilityAdet::kTypeCode));
    ASSERT_NE(sight, nullptr);
    ASecond();
    ASSERT_TRUE(IsUnitDetectedByPlayer(*foe, 0));
    EXPECT_TRUE(sight->StartDetecting());
    ASecond();
    EXPECT_TRUE(IsUnitDetectedByPlayer(*foe, 0));
    KillUnit(*dryad);
    EXPECT_FALSE(IsUnitDetectedByPlayer(*foe, 0)) << "the one count went with the dryad";
}

// A dryad that changes hands detects for her new player, and her old one loses what she showed.
TEST_F(DemoDetection, TheCountIsRedoneWhenTheDetectorChangesHands) {
    Unit* const dryad = MakeUnit(0, "sdry", 0, 0);
    Unit* const foe = MakeUnit(1, "kwar", 400, 0);
    ASSERT_TRUE(dryad != nullptr && foe != nullptr);
    ASecond();
    ASSERT_EQ(DetectedBy(*foe), 1u << 0);
    ChangeUnitOwner(*dryad, 2, true);
    ASecond();

    EXPECT_EQ(DetectedBy(*foe), 1u << 2);
}

}  // namespace
}  // namespace tessera
