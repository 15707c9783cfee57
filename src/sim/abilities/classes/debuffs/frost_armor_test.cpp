// Rime armor on units of a small world: what a second cast does to the armor and to the slow the
// attackers take, and which hits on the armored unit slow their attacker.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/handle_table.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/debuffs/ability_aufa_frost_armor.h"
#include "sim/abilities/classes/debuffs/frost_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"

namespace tessera {
namespace {

struct FrostArmorTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        caster = PlacedUnit({500, 500}, 0);
        armored = PlacedUnit({560, 500}, 0);
        attacker = PlacedUnit({620, 500}, 1);
        for (Unit* const unit : {caster, armored, attacker}) unit->typeRecord = CodeFromString("kfot");
        spell = Make<AbilityAUfa>(AbilityAUfa::kTypeCode);
        spell->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *spell);
    }
    // The spell's values at its level: the buff's time, the armor and the attackers' slow.
    void SetValues(const Real duration, const Real armor, const Real slow) {
        spell->LevelTriple(1)[0].SetValue(duration);
        spell->LevelTriple(2)[0].SetValue(armor);
        spell->LevelTriple(5)[0].SetValue(slow);
    }
    BuffBUfa* Carried() const {
        return dynamic_cast<BuffBUfa*>(FindAbility(*armored, BuffBUfa::kTypeCode, false, false, true, true));
    }
    static int CountOf(const Unit& unit, const TypeCode code) {
        int count = 0;
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            count += agent.GetTypeCode() == code ? 1 : 0;
            return true;
        });
        return count;
    }

    Unit* caster = nullptr;
    Unit* armored = nullptr;
    Unit* attacker = nullptr;
    AbilityAUfa* spell = nullptr;
};

// A second cast renews the time; only a bonus greater by at least 0.001 takes the kept one's
// place, without counting both; the slow stays the first cast's.
TEST_F(FrostArmorTest, ASecondCastRenewsAndRaisesTheArmorOnlyByAGreaterBonus) {
    const struct {
        Real secondArmor;
        Real armorAfter;
    } cases[] = {{2, 3}, {3, 3}, {3.0005f, 3}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "second bonus " << c.secondArmor);
        armored->armor.SetValue(1);
        SetValues(30, 3, 5);
        spell->ArmorUnit(*armored);
        ASSERT_NE(Carried(), nullptr);
        EXPECT_FLOAT_EQ(armored->armor.Value(), 4);
        Seconds(10);
        SetValues(30, c.secondArmor, 9);
        spell->ArmorUnit(*armored);
        EXPECT_EQ(CountOf(*armored, BuffBUfa::kTypeCode), 1);
        EXPECT_FLOAT_EQ(armored->armor.Value(), 1 + c.armorAfter);
        EXPECT_FLOAT_EQ(Carried()->frostSlowDuration.Value(), 5);
        // Renewed at 10 s: it still holds 25 s on, and ends by 31 s on, its whole bonus taken off.
        Seconds(25);
        EXPECT_NE(Carried(), nullptr);
        Seconds(6);
        EXPECT_EQ(Carried(), nullptr);
        EXPECT_FLOAT_EQ(armored->armor.Value(), 1);
    }
}

// Only an attack that armor applies to, not marked unanswered, from an attacker whose life can
// change, slows the attacker; a second such hit renews its one slow.
TEST_F(FrostArmorTest, OnlyAnAnswerableAttackSlowsItsAttackerOnce) {
    const struct {
        const char* name;
        std::uint32_t kind;
        std::uint32_t flags;
        bool immune;
        bool slowed;
    } cases[] = {
        {"an attack", 16, 0, false, true},
        {"an unanswered attack", 16, 1, false, false},
        {"a spell", 0x400000, 0, false, false},
        {"an attack by an invulnerable unit", 16, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetValues(30, 3, 5);
        spell->ArmorUnit(*armored);
        BuffBUfa* const buff = Carried();
        ASSERT_NE(buff, nullptr);
        const std::uint32_t flags = attacker->Flags();
        attacker->SetFlags(c.immune ? flags | kAgentFlagDamageImmune : flags & ~kAgentFlagDamageImmune);
        for (int hit = 0; hit < 2; ++hit) {
            DamageInfo info = InitDamageInfo(10, c.kind, attacker, c.flags, 0);
            buff->HandleDamage(info);
        }
        attacker->SetFlags(flags);
        EXPECT_EQ(CountOf(*attacker, kFrostSlowBuff), c.slowed ? 1 : 0);
        RemoveAllAbilities(*attacker);
        RemoveAllAbilities(*armored);
    }
}

}  // namespace
}  // namespace tessera
