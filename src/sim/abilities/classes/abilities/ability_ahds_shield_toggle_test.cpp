// The shield toggle on a small world: the buff's natural end switches it off once, a new switch-on
// starts afresh, the spells of others are kept off while it may be used, and a computer player's
// unit takes the shield up when a hit leaves it low.

#include "sim/abilities/classes/abilities/ability_ahds_shield_toggle.h"

#include <gtest/gtest.h>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_aroa_damage_roar.h"
#include "sim/abilities/classes/buffs/buff_bhds_shield.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// Short enough to run out within a test.
constexpr Real kShieldTime = 3;

struct ShieldToggleTest : testing::AbilityWorldTest {
    // The mana matters as well as the life: HandleOffer checks the ability's cost and HandleDamage
    // its pool.
    Unit* Soldier(const Vector2 at, const std::int32_t owner, const Real life) {
        Unit* const unit = PlacedUnit(at, owner);
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, 600.0f));
        EXPECT_TRUE(unit->mana.Create(unit, 100.0f, 0.0f, 0.0f, 100.0f));
        return unit;
    }
    // Overwrites the first level's duration, so the tests do not depend on the loaded data for the
    // shield's time.
    AbilityAHds& Shield(Unit& owner) {
        AbilityAHds& shield = Give<AbilityAHds>(owner);
        shield.duration[0].SetValue(kShieldTime);
        return shield;
    }
    static const Agent* Buff(const Unit& unit) { return FindAbility(unit, BuffBHds::kTypeCode); }
};

// Follows one shield through both ways of ending: first the buff runs out, then a second buff is
// removed by SwitchOff.
TEST_F(ShieldToggleTest, TheBuffRunningOutSwitchesTheShieldOffOnceAndANewShieldStartsAfresh) {
    Unit* const owner = Soldier({500, 500}, 0, 600);
    AbilityAHds& shield = Shield(*owner);
    // Called directly, so no order is delivered and DeliverOrder plays no part here.
    shield.SpellEffect();
    ASSERT_TRUE(shield.SwitchedOn());
    ASSERT_NE(Buff(*owner), nullptr);
    EXPECT_EQ(owner->hideCount, 1u);

    // Runs 3.2 seconds against a shield of 3, which leaves a margin for the buff's end to be
    // handled.
    Seconds(kShieldTime + 0.2f);
    EXPECT_EQ(Buff(*owner), nullptr);
    EXPECT_FALSE(shield.SwitchedOn());
    // The mark stays after the switch-off; only the next SpellEffect clears it.
    EXPECT_NE(shield.flags & AbilityAHds::kFlagBuffEnded, 0u);
    EXPECT_EQ(owner->hideCount, 0u) << "raised once, lowered once";

    shield.SpellEffect();
    EXPECT_EQ(shield.flags & AbilityAHds::kFlagBuffEnded, 0u);
    ASSERT_NE(Buff(*owner), nullptr);
    shield.SwitchOff();
    EXPECT_EQ(Buff(*owner), nullptr) << "a later switch-off removes the new buff";
    EXPECT_EQ(owner->hideCount, 0u);
    // Already off, so SwitchOff returns at its first check and the hide counter is not lowered a
    // second time.
    shield.SwitchOff();
    EXPECT_EQ(owner->hideCount, 0u);
}

// The caster belongs to another player and the shield is never switched on, so the refusal can
// only come from its being usable.
TEST_F(ShieldToggleTest, AUsableShieldKeepsOthersSpellsOffEvenWhileOff) {
    Unit* const owner = Soldier({500, 500}, 0, 600);
    Unit* const caster = Soldier({560, 500}, 1, 600);
    AbilityAHds& shield = Shield(*owner);
    AbilityAroa& spell = Give<AbilityAroa>(*caster);
    ASSERT_FALSE(shield.SwitchedOn());
    EXPECT_EQ(shield.HandleOffer(0xD0001, &spell), kStatusSpellBlocked);
    // Set directly to reach the disable check in HandleOffer alone; the offer is otherwise the
    // same as the one just refused.
    shield.disableCount = 1;
    EXPECT_EQ(shield.HandleOffer(0xD0001, &spell), 0) << "a disabled shield refuses nothing";
}

TEST_F(ShieldToggleTest, AComputersUnitTakesItsShieldUpWhenAHitLeavesItAt100OrLess) {
    struct Case {
        const char* name;
        Real life;
        bool active;
        bool withSource;
        bool on;
    };
    // The first two rows fix the life limit from both sides; each of the last two has low life and
    // drops one other condition.
    const Case cases[] = {
        {"at 100", 100, true, true, true},
        {"at 101", 101, true, true, false},
        {"not a computer's", 60, false, true, false},
        {"no source", 60, true, false, false},
    };
    // Raised before its first use, so the pairs stand at y 400, 600, 800 and 1000, apart from each
    // other.
    Real y = 200;
    for (const Case& c : cases) {
        Unit* const owner = Soldier({500, y += 200}, 0, c.life);
        Unit* const foe = Soldier({560, y}, 1, 600);
        AbilityAHds& shield = Shield(*owner);
        if (c.active) shield.flags |= kAbilityFlagActive;
        // The 20 damage is not taken from life here: HandleDamage reads the life as it stands, so
        // each row gives the life after the hit.
        DamageInfo hit = InitDamageInfo(20, 0, c.withSource ? foe : nullptr, 0, 0);
        shield.HandleDamage(hit);
        EXPECT_EQ(shield.SwitchedOn(), c.on) << c.name;
    }
}

}  // namespace
}  // namespace tessera
