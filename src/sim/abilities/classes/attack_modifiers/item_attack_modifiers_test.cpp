// The item bonuses, orbs, poison arrows and freezes on a small world: what a bonus keeps when its
// carrier lacks the ability it needs, which attacks an orb takes, what a poison arrow carries, and
// that a second freeze renews the first.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/attack_modifiers/ability_aepa_poison_arrows.h"
#include "sim/abilities/classes/attack_modifiers/ability_afrz_freezing_attack.h"
#include "sim/abilities/classes/attack_modifiers/item_orbs.h"
#include "sim/abilities/classes/bonuses/item_stat_bonuses.h"
#include "sim/abilities/classes/poison/missile_mpoi_poison_missile.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

struct ItemAttackModifiersTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // In play with the flag the game's walking units carry.
    static constexpr std::uint32_t kStrictOut = 0x80;
    Unit* Walker(const Vector2 at, const std::int32_t player, const TypeCode type = CodeFromString("kwar")) {
        Unit* const unit = PlacedUnit(at, player);
        unit->typeRecord = type;
        unit->unitFlags |= Unit::kFlagInPlay | kStrictOut;
        EXPECT_TRUE(unit->life.Create(unit, 400, 0, 0, 400));
        return unit;
    }
    template <typename A>
    A& Give(Unit& owner, const char* targets = "air,ground,enemies") {
        auto* const ability = static_cast<A*>(CreateAgent(A::kTypeCode));
        ability->targetFlags = ParseFlagWords(targets);
        ability->AttachAbilityToOwner(owner);
        AddAbility(owner, *ability);
        return *ability;
    }
};

// A carrier without an attack keeps "AIat" at 0, so its removal takes nothing back; "AIas" and
// "AIms" without the ability they need change nothing but keep their amount.
TEST_F(ItemAttackModifiersTest, ABonusWhoseAbilityIsMissingChangesNothing) {
    Unit* const carrier = Walker({500, 500}, 0);
    ASSERT_EQ(UnitAttackAbility(*carrier), nullptr);
    ASSERT_EQ(UnitMoveAbility(*carrier), nullptr);
    AbilityAIat& damage = Give<AbilityAIat>(*carrier);
    damage.bonusAmount.SetValue(6);
    damage.ApplyBonus(*carrier);
    EXPECT_EQ(damage.bonusAmount.Value(), 0) << "nothing was added";
    AbilityAIas& rate = Give<AbilityAIas>(*carrier);
    rate.bonusAmount.SetValue(0.2f);
    rate.ApplyBonus(*carrier);
    EXPECT_EQ(rate.bonusAmount.Value(), 0.2f);
    AbilityAIms& speed = Give<AbilityAIms>(*carrier);
    speed.bonusAmount.SetValue(50);
    speed.ApplyBonus(*carrier);
    EXPECT_EQ(speed.bonusAmount.Value(), 50);
    AbilityBonusRecord shown;
    AbilityBonusRecord extra;
    SumAbilityBonuses(*carrier, shown, extra);
    EXPECT_EQ(shown.weapons[0].amount, 0) << "no weapon, no damage on the card";
    EXPECT_EQ(shown.moveSpeed, 50) << "the card shows the amount it keeps";
}

// The orb takes an attack on a target its targets allow; a locked carrier's attack passes the
// check but is not taken, so no effect follows.
TEST_F(ItemAttackModifiersTest, AnOrbTakesTheAttacksItsTargetsAllow) {
    struct Case {
        const char* what;
        std::int32_t targetPlayer;
        std::uint32_t ownerFlags;
        bool answer;
        bool taken;
    };
    const Case cases[] = {
        {"an enemy", 1, 0, true, true},
        {"a unit of its own side", 0, 0, false, false},
        {"a locked carrier's attack", 1, kUnitFlagSecondRecord, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const carrier = Walker({500, 500}, 0);
        Unit* const target = Walker({580, 500}, c.targetPlayer);
        carrier->unitFlags |= c.ownerFlags;
        AbilityAIob& orb = Give<AbilityAIob>(*carrier);
        EXPECT_EQ(orb.CheckOrb(target), c.answer);
        EXPECT_EQ((orb.flags & AbilityAIDB::kFlagTaken) != 0, c.taken);
        EXPECT_EQ(orb.OrbEffectKind(), 0x200u);
    }
}

// A poison arrow's poison: the level's time (a hero's for a hero), the first value and the spell's
// extra damage a second, and never a slow.
TEST_F(ItemAttackModifiersTest, APoisonArrowCarriesNoSlow) {
    Unit* const archer = Walker({500, 500}, 0);
    AbilityAEpa& arrows = Give<AbilityAEpa>(*archer);
    for (std::int32_t i = 0; i < 3; ++i) {
        arrows.dataA[i].SetValue(5);
        arrows.dataB[i].SetValue(0.5f);
        arrows.dataC[i].SetValue(0.5f);
        arrows.duration[i].SetValue(6);
        arrows.heroDuration[i].SetValue(3);
    }
    // The spell's extra damage comes on top of the level's damage a second.
    struct Case {
        const char* type;
        Real extraDamage;
        Real duration;
        Real damagePerSecond;
    };
    for (const Case c : {Case{"kwar", 0, 6, 5}, Case{"Kpal", 0, 3, 5}, Case{"kwar", 2.5f, 6, 7.5f}}) {
        SCOPED_TRACE(c.type);
        arrows.extraDamage.SetValue(c.extraDamage);
        const PoisonValues poison = arrows.PoisonFor(*Walker({580, 500}, 1, CodeFromString(c.type)));
        EXPECT_EQ(poison.duration, c.duration);
        EXPECT_EQ(poison.damagePerSecond, c.damagePerSecond);
        EXPECT_EQ(poison.moveSlow, 0);
        EXPECT_EQ(poison.attackSlow, 0);
    }
}

// A second freeze renews the one the unit has, also without a source.
TEST_F(ItemAttackModifiersTest, ASecondFreezeRenewsTheFirst) {
    Unit* const caster = Walker({500, 500}, 0);
    Unit* const target = Walker({580, 500}, 1);
    FreezeUnit(*target, caster, 2);
    FreezeUnit(*target, nullptr, 3);
    std::int32_t freezes = 0;
    ForEachAbility(*target, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        if (agent.GetTypeCode() == BuffBfrz::kTypeCode) ++freezes;
        return true;
    });
    EXPECT_EQ(freezes, 1);
}

}  // namespace
}  // namespace tessera
