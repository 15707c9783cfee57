// The poison on a small world: one buff however often a unit is poisoned, its slow always the
// latest, an attack ability gained while poisoned slowed too, and everything given back at its end;
// and what a poisoning carries from a locked attacker and to a hero.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/agent_link.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/poison/ability_apoi_poison_attack.h"
#include "sim/abilities/classes/poison/buff_bpoi_poison.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

struct PoisonTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // The type code decides how a poisoning treats the unit: the last test passes "Kpal" for its
    // hero, while the default "kfot" is a plain target.
    Unit* Walker(const Vector2 at, const std::int32_t owner, const char* type = "kfot") {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString(type);
        EXPECT_TRUE(unit->life.Create(unit, 1000, 0, 0, 1000));
        return unit;
    }
    // Only weapon 0 is enabled, which is why the tests read AttackRateFactor(0). The attack is
    // both linked as the unit's attackAbility and added to its ability list.
    static AttackAbility& GiveAttack(Unit& unit) {
        AttackWeaponBlocks weapons{};
        weapons[0].enabled = 1;
        weapons[0].targetFlagsA = ParseFlagWords("ground");
        weapons[0].weaponRange = 100;
        weapons[0].damageDice = 1;
        weapons[0].damageSides = 1;
        weapons[0].weaponKind = 1;
        auto* const attack = static_cast<AttackAbility*>(CreateAgent(AttackAbility::kTypeCode));
        attack->AttackAttach(unit, weapons);
        SetToLiveAgent(unit.attackAbility, attack);
        AddAbility(unit, *attack);
        return *attack;
    }
    // Null when the unit carries no such buff, which is how the first test sees that the poison
    // has ended.
    static BuffBpoi* PoisonOf(const Unit& unit) {
        return dynamic_cast<BuffBpoi*>(FindAbility(unit, BuffBpoi::kTypeCode, false, false, true, true));
    }
    // moveSlow is not set here: the tests that use this helper look at the attack rate alone.
    static PoisonValues Values(const Real duration, const Real attackSlow) {
        PoisonValues values;
        values.duration = duration;
        values.damagePerSecond = 2;
        values.attackSlow = attackSlow;
        return values;
    }
};

TEST_F(PoisonTest, APoisonedUnitKeepsOneBuffSlowedByTheLatestPoisonOnly) {
    Unit* const source = Walker({400, 400}, 1);
    Unit* const unit = Walker({500, 400}, 0);
    AttackAbility& attack = GiveAttack(*unit);
    PoisonUnit(*unit, source, BuffBpoi::kTypeCode, Values(5, 0.2f));
    BuffBpoi* const first = PoisonOf(*unit);
    ASSERT_NE(first, nullptr);
    // A slow of 0.2 leaves 1 - 0.2 = 0.8 of the rate.
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(0), 0.8f);
    PoisonUnit(*unit, source, BuffBpoi::kTypeCode, Values(5, 0.5f));
    EXPECT_EQ(PoisonOf(*unit), first) << "refreshed, not a second buff";
    // Slows that added up would leave 1 - 0.2 - 0.5 = 0.3, and slows that multiplied 0.8 x 0.5 =
    // 0.4. A factor of 0.5 shows that the first slow no longer counts.
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(0), 0.5f);
    PoisonUnit(*unit, source, BuffBpoi::kTypeCode, Values(5, 0.1f));
    // Keeping the strongest slow would still give 0.5 here.
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(0), 0.9f) << "a weaker slow replaces a stronger one too";
    // The buff is removed by hand instead of letting its duration of 5 run out. The rate must then
    // be back at exactly 1, with nothing left over from the three slows.
    RemoveAbility(*unit, first);
    EXPECT_EQ(PoisonOf(*unit), nullptr);
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(0), 1.0f);
}

TEST_F(PoisonTest, AnAttackGainedWhilePoisonedIsSlowedAndGetsItsRateBackAtTheEnd) {
    Unit* const unit = Walker({500, 400}, 0);
    // A poison without a source unit must attach as well.
    PoisonUnit(*unit, nullptr, BuffBpoi::kTypeCode, Values(5, 0.3f));
    BuffBpoi* const poison = PoisonOf(*unit);
    ASSERT_NE(poison, nullptr);
    // The attack does not exist yet when PoisonUnit runs, so its slow has to reach it some other
    // way than through that call.
    AttackAbility& attack = GiveAttack(*unit);
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(0), 0.7f);
    RemoveAbility(*unit, poison);
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(0), 1.0f);
}

// A locked attacker poisons for the whole duration with no damage and no slow; a hero target
// gets the hero duration.
TEST_F(PoisonTest, WhatAPoisoningCarriesFollowsTheAttackerAndTheTarget) {
    struct Case {
        const char* what;
        const char* targetType;
        std::uint32_t attackerFlags;
        PoisonValues expected;
    };
    // The expected numbers trace back to the data set in the loop: 10 is duration and 3
    // heroDuration, while 4, 0.25 and 0.1 are dataA, dataB and dataC.
    const Case cases[] = {
        {"a plain target", "kfot", 0, {10, 4, 0.25f, 0.1f}},
        {"a hero", "Kpal", 0, {3, 4, 0.25f, 0.1f}},
        {"a locked attacker", "kfot", AbilityApoi::kFlagLocked, {10, 0, 0, 0}},
    };
    // Each case makes its own attacker, target and ability, so a flag set for one does not carry
    // over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const attacker = Walker({400, 400}, 1);
        // The lock is a flag of the attacking unit, not of its poison ability.
        attacker->unitFlags |= c.attackerFlags;
        Unit* const target = Walker({500, 400}, 0, c.targetType);
        auto* const poison = static_cast<AbilityApoi*>(CreateAgent(AbilityApoi::kTypeCode));
        // The three entries get the same numbers, so the result does not depend on which of them
        // PoisonFor reads.
        for (std::int32_t i = 0; i < 3; ++i) {
            poison->duration[i].SetValue(10);
            poison->heroDuration[i].SetValue(3);
            poison->dataA[i].SetValue(4);
            poison->dataB[i].SetValue(0.25f);
            poison->dataC[i].SetValue(0.1f);
        }
        poison->AttachAbilityToOwner(*attacker);
        AddAbility(*attacker, *poison);
        // Asked directly, without a missile or a landed hit, so only the choice of values is
        // tested.
        const PoisonValues values = poison->PoisonFor(*target, *attacker);
        EXPECT_FLOAT_EQ(values.duration, c.expected.duration);
        EXPECT_FLOAT_EQ(values.damagePerSecond, c.expected.damagePerSecond);
        EXPECT_FLOAT_EQ(values.moveSlow, c.expected.moveSlow);
        EXPECT_FLOAT_EQ(values.attackSlow, c.expected.attackSlow);
    }
}

}  // namespace
}  // namespace tessera
