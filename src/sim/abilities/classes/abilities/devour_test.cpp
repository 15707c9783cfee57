// The devour ability on units of a small world: which units it refuses, and what the hold does to
// the unit it swallows and to the devourer until the unit comes out.

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/abilities/classes/abilities/ability_adev_devour.h"
#include "sim/abilities/classes/abilities/ability_advc_devour_hold.h"
#include "sim/abilities/classes/cargo/carrier_world_fixture.h"
#include "sim/abilities/classes/debuffs/ability_aeer_roots.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/lifecycle/unit_carrier_link.h"

namespace tessera {
namespace {

// The first test asks the devour ability which targets and orders it accepts; the second works on
// the hold that carries the swallowed unit. Hold marks the carrier as taking one passenger and
// sets the digest rate of its first level. LoadUnit then swallows a unit directly, without a cast,
// and the tests read the outcome from the buffs on both units and from the carried flag.
struct DevourTest : testing::CarrierWorldTest {
    Unit* Walker(const Vector2 at, const std::int32_t owner, const char* type = "kfot") {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString(type);
        EXPECT_TRUE(unit->life.Create(unit, 100.0f, 0.0f, 0.0f, 100.0f));
        return unit;
    }
    AbilityAdvc& Hold(Unit& devourer, const Real rate) {
        AbilityAdvc& hold = Give<AbilityAdvc>(devourer);
        hold.flags |= AbilityAcar::kFlagSinglePassenger;
        hold.LevelTriple(AbilityAdvc::kDigestRateSlot)[0].SetValue(rate);
        return hold;
    }
};

TEST_F(DevourTest, ItRefusesDevourersTheDefaultOrderAndUnitsOfTheRacesItKeepsOff) {
    Unit* const devourer = Walker({1000, 1000}, 0);
    AbilityAdev& devour = Give<AbilityAdev>(*devourer);
    devour.LevelTriple(AbilityAdev::kHighestLevelSlot)[0].SetValue(4.0f);
    Unit* const other = Walker({1100, 1000}, 1);
    EXPECT_EQ(devour.CheckUnitTarget(*other), 0);
    // The same unit was accepted a moment ago, so the refusal can come only from the devour
    // ability it now has.
    Give<AbilityAdev>(*other);
    EXPECT_EQ(devour.CheckUnitTarget(*other), AbilityAdev::kStatusRefusedTarget);
    EXPECT_EQ(devour.CheckTargetOrderForm(AbilityAloa::kDefaultTargetOrder, other),
              AbilityAloa::kStatusRefused);
}

TEST_F(DevourTest, TheSwallowedUnitIsFreedDigestedAtOnceAndBothBuffsGoWhenItComesOut) {
    Unit* const devourer = Walker({1000, 1000}, 0);
    AbilityAdvc& hold = Hold(*devourer, 10.0f);
    Unit* const prey = Walker({1100, 1000}, 1);
    auto* const roots = Make<BuffBEer>(BuffBEer::kTypeCode);
    // The roots are attached without a time and no world time passes in this test, so only the
    // loading can have taken them off.
    roots->BuffAttachUntimed(*prey, true);
    AddAbility(*prey, *roots);

    ASSERT_TRUE(hold.LoadUnit(*prey));
    EXPECT_EQ(FindAbility(*prey, BuffBEer::kTypeCode), nullptr);
    EXPECT_NE(FindAbility(*prey, BuffBdig::kTypeCode), nullptr);
    EXPECT_NE(FindAbility(*devourer, BuffBdvv::kTypeCode), nullptr);
    // One at a time.
    Unit* const second = Walker({1100, 1100}, 1);
    // The prey fills the single place that Hold allowed, so a unit that could otherwise be loaded
    // is told there is no room.
    EXPECT_EQ(hold.CheckLoad(second), AbilityAcar::kStatusNoRoom);

    // The devourer loses its hold: the unit is put down.
    RemoveAbility(*devourer, &hold);
    // No unload is called: removing the ability alone has to clear the carried flag and take the
    // buffs off both units, or the prey would stay carried by a unit that no longer has a hold.
    EXPECT_EQ(prey->unitFlags & kUnitFlagCarried, 0u);
    EXPECT_EQ(FindAbility(*prey, BuffBdig::kTypeCode), nullptr);
    EXPECT_EQ(FindAbility(*devourer, BuffBdvv::kTypeCode), nullptr);
}

}  // namespace
}  // namespace tessera
