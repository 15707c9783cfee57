// The fading walk on a unit of a small world: the owner runs faster by the bonus while the buff
// lasts, and the ability is blocked until its buff goes.

#include <gtest/gtest.h>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/passives/ability_aowk_fading_walk.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

struct FadingWalkTest : testing::AbilityWorldTest {
    // Each call places a new unit and points move at that unit's ability, so a test reads the
    // speed of the walker it made last.
    Unit* Walker() {
        Unit* const unit = PlacedUnit({500, 500}, 0);
        move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->SetUpMoveAbility(*unit, 200);
        AddAbility(*unit, *move);
        // The unit's link to its move ability is set apart from its ability list, so both steps
        // are needed for a unit put together by hand.
        SetToLiveAgent(unit->moveAbility, move);
        return unit;
    }
    AbilityAOwk& Walk(Unit& unit, const Real bonus) {
        auto* const walk = Make<AbilityAOwk>(AbilityAOwk::kTypeCode);
        walk->AttachAbilityToOwner(unit);
        AddAbility(unit, *walk);
        // The values are set after the attach, so they must be in place before the test calls
        // SpellEffect.
        walk->LevelTriple(AbilityAOwk::kBonusSlot)[0].SetValue(bonus);
        walk->LevelTriple(AbilityAOwk::kDurationSlot)[0].SetValue(10.0f);
        return *walk;
    }
    AbilityAmov* move = nullptr;
};

TEST_F(FadingWalkTest, TheOwnerRunsFasterByTheBonusAndTheWalkIsBlockedWhileItsBuffLasts) {
    // With a bonus of 0 the speed does not change, which shows that the blocking hangs on the buff
    // and not on a speed gain.
    for (const Real bonus : {0.5f, 0.0f}) {
        SCOPED_TRACE(bonus);
        Unit* const unit = Walker();
        AbilityAOwk& walk = Walk(*unit, bonus);
        const Real before = move->speedFactor.Value();

        walk.SpellEffect();
        auto* const buff = dynamic_cast<BuffBOwk*>(FindAbility(*unit, BuffBOwk::kTypeCode));
        ASSERT_NE(buff, nullptr);
        // The bonus is added to the factor, not multiplied in: 0.5 raises it by exactly 0.5.
        EXPECT_FLOAT_EQ(move->speedFactor.Value(), before + bonus);
        EXPECT_FALSE(walk.AbilityIsUsable());

        // The buff is taken off by hand well before its 10 seconds are over, so speed and
        // usability must come back through the removal itself.
        RemoveAbility(*unit, buff);
        EXPECT_FLOAT_EQ(move->speedFactor.Value(), before);
        EXPECT_TRUE(walk.AbilityIsUsable());
    }
}

}  // namespace
}  // namespace tessera
