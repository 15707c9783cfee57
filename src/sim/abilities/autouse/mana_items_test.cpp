// The cases in which a caster drinks none of its mana items before a cast (the drinking itself is
// tested with the demo's clarity draughts in a game).

#include "sim/abilities/autouse/mana_items.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/items/ability_aima_item_mana.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr Real kPotion = 200;

struct ManaItemsTest : testing::AbilityWorldTest {
    // A caster with a spell of the cost and the potions (each restoring kPotion).
    AbilityAAsm& Caster(const Real mana, const Real maximum, const std::int32_t cost, const int potions,
                        const bool computer = true) {
        Unit* const caster = PlacedUnit({400 + 100 * static_cast<Real>(units.size()), 400}, 1);
        EXPECT_TRUE(caster->mana.Create(caster, mana, 0.0f, 0.0f, maximum));
        if (computer) caster->unitFlags |= Unit::kFlagComputerControlled;
        for (int n = 0; n < potions; ++n) Give<AbilityAIma>(*caster).amount.SetValue(kPotion);
        AbilityAAsm& spell = Give<AbilityAAsm>(*caster);
        spell.cost[0] = cost;
        return spell;
    }
    void TearDown() override {
        SetGameSetting(kSettingNoEnergyCost, false);
        AbilityWorldTest::TearDown();
    }
};

TEST_F(ManaItemsTest, NothingIsDrunkWithoutNeedOrOutsideTheComputersUnits) {
    const struct {
        const char* what;
        Real mana;
        Real maximum;
        std::int32_t cost;
        int potions;
        bool computer;
        bool freeMana;
        bool used;
        Real manaAfter;
    } cases[] = {
        {"able to pay and no room", 300, 500, 50, 2, true, false, false, 300},
        {"short without an item", 0, 500, 300, 0, true, false, false, 0},
        {"a spell without a cost", 0, 500, 0, 2, true, false, false, 0},
        {"the free-mana setting", 0, 500, 300, 2, true, true, false, 0},
        {"a player's own unit", 0, 500, 300, 2, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGameSetting(kSettingNoEnergyCost, c.freeMana);
        AbilityAAsm& spell = Caster(c.mana, c.maximum, c.cost, c.potions, c.computer);
        EXPECT_EQ(UseManaItemsBeforeCast(spell), c.used);
        EXPECT_EQ(spell.OwnerUnitOfAbility()->mana.GetValue(), c.manaAfter);
    }
}

}  // namespace
}  // namespace tessera
