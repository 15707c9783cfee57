// The second missile of a missile attack: the wind-up tag on an allowed target, the missile that
// follows the weapon's with the same hit, and the targets, launches and states that get none.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/attack_modifiers/ability_acor_second_missile.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

// A player 0 unit at (512, 512) that carries the ability, which accepts ground enemies. Each test
// starts from a fresh pair.
struct SecondMissileTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        owner = PlacedUnit({512, 512}, 0);
        owner->typeRecord = CodeFromString("karc");
        owner->unitFlags |= Unit::kFlagInPlay;
        ability = static_cast<AbilityAcor*>(CreateAgent(AbilityAcor::kTypeCode));
        ability->targetFlags = ParseFlagWords("ground,enemies");
        ability->AttachAbilityToOwner(*owner);
        // The launches below are given the owner, not the ability, so the ability has to be in the
        // owner's list as well as attached to it.
        AddAbility(*owner, *ability);
    }
    static std::size_t Missiles() {
        return CollectAgentsOfType<MissileMcor>(MissileMcor::kTypeCode, true).size();
    }
    Unit* owner = nullptr;
    AbilityAcor* ability = nullptr;
};

// Each row plays one attack in order: the notification starts the wind-up, the launch may add the
// missile, and the stop clears the tag. The rows share one owner, so each must leave the ability
// as it found it.
TEST_F(SecondMissileTest, AnAllowedTargetShowsTheTagAndGetsASecondMissileWithTheSameHit) {
    struct Case {
        const char* what;
        std::int32_t targetPlayer;
        std::int32_t launch;
        bool disabled;
        bool targetAnswersOffer;
        bool tagWhileWindingUp;
        std::size_t missiles;
    };
    const Case cases[] = {
        {"an enemy shot at", 1, 2, false, false, true, 1},
        {"an enemy struck in melee", 1, kAttackLaunchDirect, false, false, true, 0},
        {"a unit of its own side", 0, 2, false, false, false, 0},
        {"a disabled ability", 1, 2, true, false, false, 0},
        // The tag stays until the attack is cancelled.
        {"a target whose ability answers the offer", 1, 2, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every target stands 188 to the right of the owner, so the rows differ by side, launch
        // and state, not by distance.
        Unit* const target = PlacedUnit({700, 512}, c.targetPlayer);
        target->typeRecord = CodeFromString("kfot");
        target->unitFlags |= Unit::kFlagInPlay;
        if (c.targetAnswersOffer) {
            testing::TestAbility* const guard = testing::GiveTestAbility(*target, "guard");
            guard->offerCode = AbilityAcor::kOfferedOrderId;
            guard->offerAnswer = 1;
        }
        if (c.disabled) ability->AbilityAddDisable(false, 1);
        // Missiles of earlier rows are not removed, so each row compares the count before and
        // after its own launch.
        const std::size_t before = Missiles();

        ability->OnUnitNotification(target);
        // The launch kind isn't known yet at this point, which is why the melee row expects the
        // tag although it gets no missile.
        EXPECT_EQ(HasUnitAnimTag(*owner, AbilityAcor::kAttackAnimTag), c.tagWhileWindingUp);
        DamageInfo hit = InitDamageInfo(14, 16, owner, 0, 0);
        hit.extraAmount = 4;
        // False is expected even in the row that gets a missile: the second one flies beside the
        // weapon's shot, not in its place.
        EXPECT_FALSE(AbilityTakesOverLaunch(*owner, c.launch, target, &hit)) << "the weapon still fires";
        const auto missiles = CollectAgentsOfType<MissileMcor>(MissileMcor::kTypeCode, true);
        // An assert, not an expect, so that back() below isn't read from an empty list.
        ASSERT_EQ(missiles.size() - before, c.missiles);
        if (c.missiles == 1) {
            EXPECT_FALSE(HasUnitAnimTag(*owner, AbilityAcor::kAttackAnimTag)) << "the launch ends the tag";
            // The 14 given to InitDamageInfo comes back in two parts: the extraAmount of 4 as the
            // bonus, and the remaining 14 - 4 = 10 as the damage.
            EXPECT_EQ(missiles.back()->damage.Value(), 10.0f);
            EXPECT_EQ(missiles.back()->bonusDamage.Value(), 4.0f);
        } else {
            // A launch that sends no missile must leave the tag as the wind-up set it.
            EXPECT_EQ(HasUnitAnimTag(*owner, AbilityAcor::kAttackAnimTag), c.tagWhileWindingUp);
        }
        // Takes back the +1 from above; otherwise the next row would start with the ability still
        // disabled.
        if (c.disabled) ability->AbilityAddDisable(false, -1);
        ability->OnUnitAttackStopped(target);
        EXPECT_FALSE(HasUnitAnimTag(*owner, AbilityAcor::kAttackAnimTag));
        RemoveAllAbilities(*target);
    }
}

// A shot at the ground has no target to follow.
TEST_F(SecondMissileTest, AShotAtTheGroundSendsNoSecondMissile) {
    Vector3 point{700, 512, 0};
    // The data here is a point, not a DamageInfo, so a launch without a target must not read it as
    // a hit.
    EXPECT_FALSE(AbilityTakesOverLaunch(*owner, 6, nullptr, &point));
    EXPECT_EQ(Missiles(), 0u);
}

}  // namespace
}  // namespace tessera
