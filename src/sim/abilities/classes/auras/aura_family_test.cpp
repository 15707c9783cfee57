// The auras beyond armor and damage on a small world: which units each aura takes, the buffs'
// effects on speed, attack rate, life and mana, a stronger source taking over only what it is
// stronger in, the answers to damage, and every removal leaving the unit exactly as it was.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/auras/aura_test_weapons.h"
#include "sim/abilities/classes/auras/damage_answer_auras.h"
#include "sim/abilities/classes/auras/damaging_aura.h"
#include "sim/abilities/classes/auras/pool_rate_auras.h"
#include "sim/abilities/classes/auras/speed_aura.h"
#include "sim/abilities/classes/auras/weapon_kind_auras.h"
#include "sim/abilities/classes/buffs/buff_busl_sleep.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

constexpr std::uint32_t kLocked = 0x40000000;

struct AuraFamilyTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        source = PlacedUnit({400, 400}, 0);
    }
    // A unit with 500 of 1000 life and 50 of 200 mana, and the weapons asked for: a melee weapon
    // of 4 damage on average, a missile weapon of 10.
    Unit* Fighter(const Vector2 at, const bool melee = true, const bool missile = true,
                  const std::int32_t owner = 0) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        unit->armorType = 1;
        EXPECT_TRUE(unit->life.Create(unit, Real(500), Real(0), Real(0), Real(1000)));
        EXPECT_TRUE(unit->mana.Create(unit, Real(50), Real(0), Real(0), Real(200)));
        testing::GiveAuraTestWeapons(*unit, melee, missile);
        auto* const move = static_cast<AbilityAmov*>(CreateAgent(AbilityAmov::kTypeCode));
        move->SetUpMoveAbility(*unit, 200);
        AddAbility(*unit, *move);
        unit->moveAbility.Set(GetAgentLink(move), unit->moveAbility.extra);
        return unit;
    }
    template <typename Kind>
    Kind* Attached(Unit& target) {
        auto* const buff = static_cast<Kind*>(CreateAgent(Kind::kTypeCode));
        buff->AuraBuffAttach(*source, target);
        AddAbility(target, *buff);
        return buff;
    }
    template <typename Kind>
    Kind* Aura(Unit& owner) {
        return static_cast<Kind*>(AuraOf(Kind::kTypeCode, owner));
    }
    // An aura on the owner that takes units of its side, without a data row.
    static AuraAbility* AuraOf(const TypeCode code, Unit& owner) {
        auto* const aura = static_cast<AuraAbility*>(CreateAgent(code));
        aura->targetFlags = ParseFlagWords("air,ground,self,friendly");
        aura->AttachAbilityToOwner(owner);
        AddAbility(owner, *aura);
        return aura;
    }
    static AttackAbility& AttackOf(Unit& unit) {
        return *dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
    }
    static AbilityAmov& MoveOf(Unit& unit) { return *static_cast<AbilityAmov*>(UnitMoveAbility(unit)); }
    Unit* source = nullptr;
};

// The weapon auras pass over units that lack the weapon their buff works on.
TEST_F(AuraFamilyTest, TheWeaponAurasTakeOnlyUnitsWithTheirKindOfWeapon) {
    struct Case {
        const char* what;
        bool melee, missile;
        bool missileAura, meleeAura;
    };
    const Case cases[] = {
        {"both weapons", true, true, true, true},
        {"a melee weapon only", true, false, false, true},
        {"a missile weapon only", false, true, true, false},
        {"no weapon", false, false, false, false},
    };
    Unit* const owner = Fighter({400, 450});
    AbilityAEar* const missileAura = Aura<AbilityAEar>(*owner);
    AbilityAUav* const meleeAura = Aura<AbilityAUav>(*owner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Fighter({500, 500}, c.melee, c.missile);
        EXPECT_EQ(missileAura->AuraCheckTarget(*unit) == 0, c.missileAura);
        EXPECT_EQ(meleeAura->AuraCheckTarget(*unit) == 0, c.meleeAura);
    }
}

// The missile aura's buff raises missile weapons only, the other weapon buff both kinds; each
// takes off exactly what it put on.
TEST_F(AuraFamilyTest, TheMissileAurasBuffRaisesOnlyMissileWeapons) {
    struct Case {
        const char* what;
        TypeCode aura;
        std::int32_t melee4, missile10;
    };
    const Case cases[] = {
        {"missile aura", AbilityAEar::kTypeCode, 0, 5},
        {"stance aura", AbilityAakb::kTypeCode, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = Fighter({400, 450});
        AuraAbility* const aura = AuraOf(c.aura, *owner);
        Unit* const unit = Fighter({500, 500});
        BuffBAUR* const buff = aura->AuraCreateBuff(*unit);
        ASSERT_NE(buff, nullptr);
        buff->ApplyChangedAmount(0.5f);
        EXPECT_EQ(AttackOf(*unit).damageBonus[0], c.melee4);
        EXPECT_EQ(AttackOf(*unit).damageBonus[1], c.missile10);
        RemoveAbility(*unit, buff);
        EXPECT_EQ(AttackOf(*unit).damageBonus[0], 0);
        EXPECT_EQ(AttackOf(*unit).damageBonus[1], 0);
    }
}

// A refresh of the two speed buffs: weaker in both changes nothing; any number that is stronger
// by 0.001 or more takes the place of the buff's, the other stays; equal numbers only restart its
// life. The second number is the attack rate ("BOae") or the life's rate ("BUau").
TEST_F(AuraFamilyTest, TheSpeedBuffsTakeOnlyTheNumbersASourceIsStrongerIn) {
    struct Case {
        const char* what;
        Real move, second;
        Real keptMove, keptSecond;
        bool lifeRestarts;
    };
    const Case cases[] = {
        {"weaker in both", 0.1f, 0.1f, 0.2f, 0.3f, false},
        {"stronger in moving only", 0.25f, 0.1f, 0.25f, 0.3f, true},
        {"stronger in both", 0.4f, 0.5f, 0.4f, 0.5f, true},
        {"the same", 0.2f, 0.3f, 0.2f, 0.3f, true},
        {"less than the tolerance above", 0.2005f, 0.3f, 0.2f, 0.3f, true},
    };
    for (const TypeCode code : {BuffBOae::kTypeCode, BuffBUau::kTypeCode}) {
        const bool attackRate = code == BuffBOae::kTypeCode;
        for (const Case& c : cases) {
            SCOPED_TRACE(attackRate ? "BOae" : "BUau");
            SCOPED_TRACE(c.what);
            Unit* const unit = Fighter({500, 500});
            const auto second = [&] {
                return attackRate ? AttackOf(*unit).attackRate.Value() : unit->life.GetRate();
            };
            const Real speed = MoveOf(*unit).speedFactor.Value();
            const Real own = second();
            auto* const buff = static_cast<BuffBAUR*>(CreateAgent(code));
            buff->AuraBuffAttach(*source, *unit);
            AddAbility(*unit, *buff);
            auto& numbers = *dynamic_cast<TwoNumberAuraBuff*>(buff);
            numbers.ApplyFirstNumbers(0.2f, 0.3f);
            Seconds(1.0f);
            const Real before = buff->expiryTimer.GetRemaining();
            RefreshTwoNumbers(*buff, numbers, c.move, c.second);
            EXPECT_EQ(numbers.FirstNumber(), c.keptMove);
            EXPECT_EQ(numbers.SecondNumber(), c.keptSecond);
            EXPECT_EQ(buff->expiryTimer.GetRemaining() > before, c.lifeRestarts);
            EXPECT_NEAR(MoveOf(*unit).speedFactor.Value(), speed + c.keptMove, 1e-4f);
            EXPECT_NEAR(second(), own + c.keptSecond, 1e-4f);
            RemoveAbility(*unit, buff);
            EXPECT_NEAR(MoveOf(*unit).speedFactor.Value(), speed, 1e-5f);
            EXPECT_NEAR(second(), own, 1e-5f);
        }
    }
}

// Each regeneration buff puts its share on the pool's rate, a changed amount replaces it, and
// the removal takes off exactly the share; a locked unit's pools are left alone.
TEST_F(AuraFamilyTest, TheRegenerationBuffsAddTheirShareToThePoolAndTakeItOffAgain) {
    struct Case {
        const char* what;
        TypeCode buff;
        bool life;
        Real amount, share;
        std::uint32_t unitFlags;
    };
    const Case cases[] = {
        {"mana by the maximum", BuffBarm::kTypeCode, false, 0.01f, 2.0f, 0},
        {"life by the maximum", BuffBoar::kTypeCode, true, 0.01f, 10.0f, 0},
        {"a locked unit", BuffBoar::kTypeCode, true, 0.01f, 0.0f, kLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Fighter({500, 500});
        unit->unitFlags |= c.unitFlags;
        LinearValueRef& pool = c.life ? unit->life : unit->mana;
        pool.SetRate(0.5f);
        auto* const buff = static_cast<BuffBAUR*>(CreateAgent(c.buff));
        buff->AuraBuffAttach(*source, *unit);
        AddAbility(*unit, *buff);
        buff->ApplyChangedAmount(c.amount / 2);
        buff->AuraBuffRefresh(c.amount);
        EXPECT_NEAR(pool.GetRate(), 0.5f + c.share, 1e-5f);
        RemoveAbility(*unit, buff);
        EXPECT_EQ(pool.GetRate(), 0.5f);
    }
}

// The unit's own regeneration sets its life's rate when it starts or stops; an aura's share on
// the life stays through it, and its removal then leaves just the unit's own rate.
TEST_F(AuraFamilyTest, ALifeShareSurvivesTheUnitsOwnRegenerationChanging) {
    Unit* const unit = Fighter({500, 500});
    unit->lifeRegenRate.SetValue(0.25f);
    StartLifeRegeneration(*unit);
    BuffBoar* const buff = Attached<BuffBoar>(*unit);
    buff->ApplyChangedAmount(0.01f);
    EXPECT_NEAR(unit->life.GetRate(), 10.25f, 1e-5f);
    StopLifeRegeneration(*unit);
    EXPECT_NEAR(unit->life.GetRate(), 10.0f, 1e-5f) << "the unit's own part stops, the share stays";
    StartLifeRegeneration(*unit);
    RemoveAbility(*unit, buff);
    EXPECT_NEAR(unit->life.GetRate(), 0.25f, 1e-5f);
}

// The damage-return buff answers attacks only (kind 16, without flag bit 0) and hurts the
// attacker by its amount, unless the buffed unit is locked.
TEST_F(AuraFamilyTest, TheReturnBuffHurtsAnAttackerOnlyForAnAttack) {
    struct Case {
        const char* what;
        std::uint32_t kind, flags, unitFlags;
        Real attackerLife;
    };
    const Case cases[] = {
        {"an attack", 16, 0, 0, 490},
        {"a spell", 512, 0, 0, 500},
        {"an attack flagged bit 0", 16, 1, 0, 500},
        {"a locked unit", 16, 0, kLocked, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Fighter({500, 500});
        unit->unitFlags |= c.unitFlags;
        Unit* const attacker = Fighter({560, 500}, true, true, 1);
        BuffBEah* const buff = Attached<BuffBEah>(*unit);
        buff->ApplyChangedAmount(10);
        DamageInfo hit = InitDamageInfo(20, c.kind, attacker, c.flags, 0);
        buff->HandleDamage(hit);
        EXPECT_EQ(attacker->GetLife(), c.attackerLife);
        RemoveAbility(*unit, buff);
    }
}

// The life-from-damage buff heals its share of the damage dealt to an enemy unit, nothing for an
// ally, a hit of nothing or a unit marked as giving no life.
TEST_F(AuraFamilyTest, TheLifeFromDamageBuffHealsOnlyFromEnemies) {
    struct Case {
        const char* what;
        std::int32_t targetOwner;
        Real dealt;
        std::uint32_t extraFlags;
        Real life;
    };
    const Case cases[] = {
        {"an enemy", 1, 40, 0, 510},
        {"an ally", 0, 40, 0, 500},
        {"nothing dealt", 1, 0, 0, 500},
        {"a unit that gives no life", 1, 40, BuffBUav::kGivesNoLife, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Fighter({500, 500});
        Unit* const target = Fighter({560, 500}, true, true, c.targetOwner);
        target->extraFlags |= c.extraFlags;
        BuffBUav* const buff = Attached<BuffBUav>(*unit);
        buff->ApplyChangedAmount(0.25f);
        DamageInfo hit = InitDamageInfo(c.dealt, 16, unit, 0, 0);
        buff->OnAttackDealt(target, hit, c.dealt);
        EXPECT_EQ(unit->GetLife(), c.life);
        RemoveAbility(*unit, buff);
    }
}

// The damaging aura reaches live enemies only: not while it is not live, not a unit flagged
// against it or asleep, and nobody at all while its owner is locked or faded out. A locked
// credited unit's buffs start harmless; the next refresh gives them the level's damage.
TEST_F(AuraFamilyTest, TheDamagingAuraPassesOverWhatItMustNotHurt) {
    struct Case {
        const char* what;
        std::uint32_t ownerFlags, unitExtraFlags;
        bool asleep, live;
        bool taken;
    };
    const Case cases[] = {
        {"an enemy", 0, 0, false, true, true},
        {"the aura not live", 0, 0, false, false, false},
        {"a unit flagged against it", 0, AbilityAapl::kRefusesDamagingAura, false, true, false},
        {"a sleeping unit", 0, 0, true, true, false},
        {"a locked owner", kLocked, 0, false, true, false},
        {"a faded owner", 0x1000000, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = Fighter({400, 450});
        auto* const aura = static_cast<AbilityAapl*>(CreateAgent(AbilityAapl::kTypeCode));
        aura->targetFlags = ParseFlagWords("ground,enemies");
        aura->AttachAbilityToOwner(*owner);
        AddAbility(*owner, *aura);
        if (c.live) aura->flags |= AuraAbility::kFlagLive;
        owner->unitFlags |= c.ownerFlags;
        Unit* const unit = Fighter({500, 500}, true, true, 1);
        unit->extraFlags |= c.unitExtraFlags;
        if (c.asleep) AddAbility(*unit, *static_cast<BuffBUsl*>(CreateAgent(BuffBUsl::kTypeCode)));
        EXPECT_EQ(aura->AuraCheckTarget(*unit) == 0, c.taken);
    }
}

TEST_F(AuraFamilyTest, ALockedSourcesRotStartsHarmlessAndItsRefreshGivesTheDamage) {
    Unit* const owner = Fighter({400, 450});
    auto* const aura = static_cast<AbilityAapl*>(CreateAgent(AbilityAapl::kTypeCode));
    aura->AttachAbilityToOwner(*owner);
    AddAbility(*owner, *aura);
    aura->buffAmount.SetValue(3);
    aura->dataB[0].SetValue(2);
    Unit* const credited = Fighter({300, 450});
    credited->unitFlags |= kLocked;
    SetToLiveAgent(aura->damageSource, credited);
    Unit* const unit = Fighter({500, 500}, true, true, 1);
    aura->AuraGiveBuff(*unit);
    auto* const buff = dynamic_cast<BuffBapl*>(FindAbility(*unit, BuffBapl::kTypeCode));
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->damageRate.Value(), 0.0f);
    EXPECT_EQ(ResolveHandle(buff->damageSource.Handle()), credited) << "credited, not the owner";
    aura->AuraRefreshFound(*buff);
    EXPECT_EQ(buff->damageRate.Value(), 2.0f);
    RemoveAbility(*unit, buff);
}

}  // namespace
}  // namespace tessera
