// A computer player's hero drinks its clarity draughts before a cast in a single-player game on the
// demo data: one after the other while it cannot pay for the spell or while a draught would not be
// wasted, and no more once it can pay and the next would overflow its mana.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include "object/object_creation.h"
#include "sim/abilities/autouse/mana_items.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_aima_item_mana.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

class DemoManaItemsCrossTest : public testing::SinglePlayerGameTest {};

TEST_F(DemoManaItemsCrossTest, AComputersHeroDrinksUntilItCanPayAndTheNextDraughtWouldBeWasted) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Real x = 300;
    Real y = 300;
    Real facing = 0;
    Unit* const hero = CreateUnit(0, CodeFromString("Kcmd"), x, y, facing, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    Item* const clarity = CreateItemAtPoint(CodeFromString("imnp"), x, y);
    ASSERT_NE(clarity, nullptr);
    ASSERT_NE(PutItemInSlot(*hero, *clarity, 0, 0), 0);
    ASSERT_EQ(clarity->charges, 3);
    auto* const draught =
        dynamic_cast<AbilityAIma*>(FindAbility(*hero, AbilityAIma::kTypeCode, false, false, false, true));
    ASSERT_NE(draught, nullptr);
    ASSERT_EQ(draught->amount.Value(), 150) << "the demo's draught restores 150";
    auto* const spell = dynamic_cast<AbilityAAsm*>(CreateAgent(AbilityAAsm::kTypeCode));
    ASSERT_NE(spell, nullptr);
    spell->AttachAbilityToOwner(*hero);
    AddAbility(*hero, *spell);
    const Real maximum = hero->mana.GetMaximum();
    ASSERT_GE(maximum, 300) << "room for two draughts";

    // Short of a spell that costs nearly all of it: each draught (150) leaves room for the next
    // until the mana is within 200 of the maximum, by which time the hero can pay.
    spell->cost[0] = static_cast<std::int32_t>(maximum) - 150;
    hero->mana.SetValue(0);
    hero->unitFlags &= ~Unit::kFlagComputerControlled;
    EXPECT_FALSE(UseManaItemsBeforeCast(*spell)) << "a player's own hero drinks nothing";
    hero->unitFlags |= Unit::kFlagComputerControlled;
    EXPECT_TRUE(UseManaItemsBeforeCast(*spell));
    const int drunk = 3 - clarity->charges;
    EXPECT_GE(hero->mana.GetValue(), static_cast<Real>(spell->cost[0])) << "it can pay now";
    EXPECT_GT(hero->mana.GetValue() + 150 + 50, maximum) << "the next draught would be wasted";
    EXPECT_EQ(hero->mana.GetValue(), static_cast<Real>(150 * drunk));
    EXPECT_GE(drunk, 2);

    // Able to pay, with no room for a draught: none.
    const int left = clarity->charges;
    EXPECT_FALSE(UseManaItemsBeforeCast(*spell));
    EXPECT_EQ(clarity->charges, left);
}

}  // namespace
}  // namespace tessera
