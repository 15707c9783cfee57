// The sapper's blast keg on the demo map: cast at an enemy it blows up where the sapper stands and
// kills the sapper; its autocast takes an enemy that is awake and never one of its own side.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "object/object_creation.h"
#include "regeneration_off.h"
#include "sim/abilities/classes/buffs/buff_busl_sleep.h"
#include "sim/abilities/classes/thorns/ability_asds_self_destruct.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

class DemoSapper : public testing::DemoMapGameTest {
  protected:
    DemoSapper() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx, const Real dy = 0) {
        Unit* const unit = testing::MakeUnitWithoutRegeneration(player, type, midX_ + dx, midY_ + dy);
        EXPECT_NE(unit, nullptr) << type;
        return unit;
    }
    static AbilityAsds* KegOf(Unit& sapper) {
        return dynamic_cast<AbilityAsds*>(FindAbility(sapper, AbilityAsds::kTypeCode));
    }
};

TEST_F(DemoSapper, TheKegsAutocastTakesAnEnemyThatIsAwakeAndNoneOfItsSide) {
    Unit* const sapper = MakeUnit(0, "fsap", 0);
    ASSERT_FALSE(HasFailure());
    AbilityAsds* const keg = KegOf(*sapper);
    ASSERT_NE(keg, nullptr) << "the sapper carries the keg";
    struct Case {
        const char* what;
        std::int32_t player;
        bool asleep;
        bool taken;
    };
    const Case cases[] = {{"an enemy", 1, false, true},
                          {"an enemy asleep", 1, true, false},
                          {"a unit of its own side", 0, false, false}};
    Real dy = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = MakeUnit(c.player, "hthn", 100, dy += 150);
        ASSERT_NE(unit, nullptr);
        if (c.asleep) {
            auto* const sleep = dynamic_cast<BuffBUsl*>(CreateAgent(BuffBUsl::kTypeCode));
            ASSERT_NE(sleep, nullptr);
            sleep->SleepAttach(*unit, 10, nullptr);
            AddAbilityAndNotify(*unit, *sleep);
        }
        EXPECT_EQ(keg->IsAutocastTargetAcceptable(*unit), c.taken);
    }
}

// Cast by hand the sapper falls at once; the blast waits for its fuse, then hurts the enemy.
TEST_F(DemoSapper, TheKegCastAtAnEnemyKillsTheSapperAndTheBlastFollowsItsFuse) {
    Unit* const sapper = MakeUnit(0, "fsap", 0);
    Unit* const foe = MakeUnit(1, "hthn", 100);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(CheckTargetOrder(*sapper, AbilityAsds::kCastOrderId, 0, foe), order_status::kAccepted);
    const Real whole = foe->GetLife();
    AbilityAsds* const keg = KegOf(*sapper);
    ASSERT_NE(keg, nullptr);
    keg->SpellEffect();
    EXPECT_TRUE(sapper->IsDead()) << "it dies in its own blast";
    EXPECT_EQ(foe->GetLife(), whole) << "the fuse burns a second";
    for (int slice = 0; slice < 60; ++slice) StepSimulation(0.025f);  // 1.5 s
    EXPECT_LT(foe->GetLife(), whole - 70);
}

}  // namespace
}  // namespace tessera
