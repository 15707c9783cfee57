// The aura buffs on a small world: what each changes on its unit, a changed amount taking the
// place of the old one, and the removal undoing exactly what was changed.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/auras/aura_test_weapons.h"
#include "sim/abilities/classes/auras/buff_bhad_armor_aura.h"
#include "sim/abilities/classes/auras/buff_blsh_area_damage.h"
#include "sim/abilities/classes/auras/buff_boac_weapon_damage_aura.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

constexpr std::uint32_t kLocked = 0x40000000;

struct AuraBuffTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        source = PlacedUnit({400, 400}, 0);
    }
    Unit* Fighter(const Vector2 at) {
        Unit* const unit = PlacedUnit(at, 0);
        testing::GiveAuraTestWeapons(*unit);
        return unit;
    }
    static AttackAbility& AttackOf(Unit& unit) {
        return *dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
    }
    BuffBOac* DamageBuff(Unit& target, const bool melee, const bool missile) {
        auto* const buff = static_cast<BuffBOac*>(CreateAgent(BuffBOac::kTypeCode));
        buff->WeaponAuraAttach(*source, target, melee, missile);
        AddAbility(target, *buff);
        return buff;
    }
    Unit* source = nullptr;
};

// amount x average + 0.5, made whole; a bonus that comes to 0 is 1. Only the weapon kinds the
// buff allows take it.
TEST_F(AuraBuffTest, TheDamageBuffRaisesEachAllowedWeaponByItsShareOfTheAverageAndAtLeastOne) {
    struct Case {
        const char* what;
        Real amount;
        bool melee, missile;
        std::int32_t melee4, missile10;
    };
    const Case cases[] = {
        {"0.1 of 4 rounds to 0 and is 1", 0.1f, true, true, 1, 1},
        {"half of 4 and of 10", 0.5f, true, true, 2, 5},
        {"missile weapons only", 0.5f, false, true, 0, 5},
        {"melee weapons only", 0.5f, true, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Fighter({500, 500});
        AttackAbility& attack = AttackOf(*unit);
        BuffBOac* const buff = DamageBuff(*unit, c.melee, c.missile);
        buff->ApplyChangedAmount(c.amount);
        EXPECT_EQ(attack.damageBonus[0], c.melee4);
        EXPECT_EQ(attack.damageBonus[1], c.missile10);
        RemoveAbility(*unit, buff);
        EXPECT_EQ(attack.damageBonus[0], 0);
        EXPECT_EQ(attack.damageBonus[1], 0);
    }
}

// A stronger aura's amount replaces the old bonus rather than adding to it; a locked unit keeps
// its damage and armor whatever the buffs apply and remove.
TEST_F(AuraBuffTest, AChangedAmountReplacesTheOldBonusAndALockedUnitIsLeftAlone) {
    struct Case {
        const char* what;
        std::uint32_t unitFlags;
        std::int32_t melee, missile;
        Real armor;
    };
    const Case cases[] = {
        {"a free unit", 0, 2, 5, 3},
        {"a locked unit", kLocked, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Fighter({500, 500});
        unit->unitFlags |= c.unitFlags;
        unit->armor.SetValue(1.5f);
        AttackAbility& attack = AttackOf(*unit);
        BuffBOac* const damage = DamageBuff(*unit, true, true);
        damage->ApplyChangedAmount(0.1f);
        damage->AuraBuffRefresh(0.5f);
        auto* const armor = static_cast<BuffBHad*>(CreateAgent(BuffBHad::kTypeCode));
        armor->AuraBuffAttach(*source, *unit);
        AddAbility(*unit, *armor);
        armor->ApplyChangedAmount(2);
        armor->AuraBuffRefresh(3);
        EXPECT_EQ(attack.damageBonus[0], c.melee);
        EXPECT_EQ(attack.damageBonus[1], c.missile);
        EXPECT_EQ(unit->armor.Value(), 1.5f + c.armor);
        EXPECT_EQ(armor->auraAmount.Value(), 3.0f) << "the amount is kept either way";
        RemoveAbility(*unit, damage);
        RemoveAbility(*unit, armor);
        EXPECT_EQ(attack.damageBonus[0], 0);
        EXPECT_EQ(attack.damageBonus[1], 0);
        EXPECT_EQ(unit->armor.Value(), 1.5f);
    }
}

// Two carriers of the periodic area damage whose ticks fall within one interval: the unit between
// them is hurt by the first tick only, the second finds the marker the first gave it. Once the
// marker has run out, the next tick hurts it again; the carriers, which the areas also reach,
// are hurt by the other's ticks alone.
TEST_F(AuraBuffTest, AUnitInsideTwoAreasWhoseTicksFallWithinOneIntervalIsHurtOnce) {
    UseDemoConstants();
    const auto withLife = [this](const Vector2 at) {
        Unit* const unit = PlacedUnit(at, 1);
        unit->typeRecord = CodeFromString("kfot");
        unit->armorType = 1;
        EXPECT_TRUE(unit->life.Create(unit, Real(1000), Real(0), Real(0), Real(1000)));
        return unit;
    };
    Unit* const left = withLife({500, 500});
    Unit* const right = withLife({600, 500});
    Unit* const between = withLife({550, 500});
    const auto carry = [&](Unit& carrier) {
        auto* const buff = static_cast<BuffBlsh*>(CreateAgent(BuffBlsh::kTypeCode));
        buff->BlshAttach(carrier, 30, 2, 200, 10, ParseFlagWords("ground,enemies,friendly,self"), 0, 0xD008E,
                         nullptr);
        AddAbility(carrier, *buff);
    };
    carry(*left);
    Seconds(0.5f);
    carry(*right);
    Seconds(2.0f);  // each has ticked once, half a second apart
    EXPECT_EQ(between->GetLife(), 990.0f) << "one hit of the two";
    Seconds(2.0f);
    EXPECT_EQ(between->GetLife(), 980.0f) << "the next interval's first tick";
    EXPECT_EQ(left->GetLife(), right->GetLife());
    RemoveAllAbilities(*left);
    RemoveAllAbilities(*right);
}

}  // namespace
}  // namespace tessera
