// The timed armor spell: a carried buff refuses a new cast and is renewed, never doubled, when
// the effect reaches its unit anyway; an owner that cannot move reaches only its cast range.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_abar_armor_buff_spell.h"
#include "sim/abilities/classes/buffs/buff_bbar_timed_armor.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// Each test puts units on the small world, gives the owner an armor spell through Spell, and
// drives it by calling CheckUnitTarget, AbarApply and AbarGetReach directly, so no order is
// issued. Spell writes the same values into all three levels: 4 armor for 10 seconds at the given
// cast range. BuffsOf counts the buffs a unit carries, and Seconds moves the world's time on
// between casts.
struct ArmorBuffSpellTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    AbilityAbar& Spell(Unit& owner, const Real castRange) {
        auto* const spell = static_cast<AbilityAbar*>(CreateAgent(AbilityAbar::kTypeCode));
        for (std::int32_t i = 0; i < 3; ++i) {
            spell->castRange[i].SetValue(castRange);
            spell->dataA[i].SetValue(4.0f);
            spell->duration[i].SetValue(10.0f);
        }
        spell->AttachAbilityToOwner(owner);
        AddAbility(owner, *spell);
        return *spell;
    }
    // The whole ability list is walked because only a count tells one renewed buff from two buffs
    // side by side.
    static std::int32_t BuffsOf(Unit& unit) {
        std::int32_t n = 0;
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            if (agent.GetTypeCode() == BuffBbar::kTypeCode) ++n;
            return true;
        });
        return n;
    }
};

TEST_F(ArmorBuffSpellTest, ACarriedBuffRefusesANewCastAndIsRenewedNotDoubled) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    Unit* const ally = PlacedUnit({600, 512}, 0);
    AbilityAbar& spell = Spell(*owner, 600);
    EXPECT_EQ(spell.CheckUnitTarget(*ally), 0);
    spell.AbarApply(*ally);
    EXPECT_EQ(ally->armor.Value(), 4);
    EXPECT_EQ(spell.CheckUnitTarget(*ally), AbilityAbar::kStatusAlreadyCarried);

    // The second cast falls at 6 s, so a renewed buff ends at 16 s. The count at 12 s is still 1,
    // though the first cast alone would have ended at 10 s, and at 17 s the buff and its 4 armor
    // are gone.
    Seconds(6.0f);
    spell.AbarApply(*ally);
    EXPECT_EQ(BuffsOf(*ally), 1);
    EXPECT_EQ(ally->armor.Value(), 4) << "the armor is added once";
    Seconds(6.0f);
    EXPECT_EQ(BuffsOf(*ally), 1) << "renewed for its whole time at the second cast";
    Seconds(5.0f);
    EXPECT_EQ(BuffsOf(*ally), 0);
    EXPECT_EQ(ally->armor.Value(), 0);
    EXPECT_EQ(spell.CheckUnitTarget(*ally), 0);
}

// A unit without a move ability cannot move.
TEST_F(ArmorBuffSpellTest, AnOwnerThatCannotMoveReachesOnlyItsCastRange) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    owner->typeRecord = CodeFromString("kfot");
    AbilityAbar& spell = Spell(*owner, 1e9f);
    // The huge cast range leaves the limit to something else. That limit must lie above 300, or
    // the result of 300 below would not show that the cast range sets it.
    const Real search = spell.AbarGetReach();
    ASSERT_GT(search, 300);
    for (std::int32_t i = 0; i < 3; ++i) spell.castRange[i].SetValue(300);
    EXPECT_EQ(spell.AbarGetReach(), 300);
}

}  // namespace
}  // namespace tessera
