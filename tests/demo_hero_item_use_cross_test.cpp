// Items used by their slot's order in a single-player game on the demo data: the healing draught
// restores its life and, perishable, goes with its charge; the clarity draught spends its three
// charges and stays with none; an item moved to another slot is used by that slot's order.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include "object/handle_table.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/abilities/classes/items/ability_aisp_item_speed.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

class DemoHeroItemUseCrossTest : public testing::SinglePlayerGameTest {
  protected:
    // The demo's commander of player 0 at (300, 300) in a started single-player game.
    Unit* StartWithCommander() {
        if (!StartSinglePlayerGame(map_.c_str())) return nullptr;
        Real x = kHeroX;
        Real y = kHeroY;
        Real facing = 0;
        return CreateUnit(0, CodeFromString("Kcmd"), x, y, facing, 0, 0, 0);
    }
    static constexpr Real kHeroX = 300;
    static constexpr Real kHeroY = 300;
};

TEST_F(DemoHeroItemUseCrossTest, AnItemIsUsedByItsSlotsOrderAndSpendsACharge) {
    Unit* const hero = StartWithCommander();
    ASSERT_NE(hero, nullptr);
    Item* const draught = CreateItemAtPoint(CodeFromString("ihpt"), kHeroX, kHeroY);
    Item* const clarity = CreateItemAtPoint(CodeFromString("imnp"), kHeroX, kHeroY);
    ASSERT_NE(draught, nullptr);
    ASSERT_NE(clarity, nullptr);
    const Real heroRegen = hero->manaRegenRate.Value();
    ASSERT_NE(PutItemInSlot(*hero, *draught, 2, 0), 0);
    ASSERT_NE(PutItemInSlot(*hero, *clarity, 0, 0), 0);
    EXPECT_EQ(hero->manaRegenRate.Value(), heroRegen) << "carrying a draught gives no regeneration";
    const ObjectHandle draughtHandle = draught->Handle();

    // Moved to slot 4, the draught answers slot 4's use order and no longer slot 2's.
    OrderTargetArgs item;
    item.target = draught;
    QueueUnitOrder(*hero, CreateTargetOrder(AbilityAInv::kMoveToFirstSlot + 4, 0, item), true, true);
    ASSERT_EQ(GetUnitItemInSlot(*hero, 4), draught);
    hero->SetLife(300);
    EXPECT_NE(CheckOrderWithAbilities(*hero, kItemUseFirstOrder + 2, 0), order_status::kAccepted);
    EXPECT_EQ(CheckOrderWithAbilities(*hero, kItemUseFirstOrder + 4, 0), order_status::kAccepted);
    QueueUnitOrder(*hero, CreateOrder(kItemUseFirstOrder + 4, 0), true, true);
    Frames(30);
    // 250 restored, and what the hero regenerated meanwhile.
    EXPECT_GE(hero->GetLife(), Real(550));
    EXPECT_LT(hero->GetLife(), Real(560));
    EXPECT_EQ(ResolveHandle(draughtHandle), nullptr) << "a perishable item goes with its last charge";
    EXPECT_EQ(GetUnitItemInSlot(*hero, 4), nullptr);

    // The clarity draught's three charges, each used while the mana is below its maximum, each
    // restoring its 150 once: a second later the mana has grown by the hero's own regeneration.
    ASSERT_EQ(clarity->charges, 3);
    for (int use = 0; use < 3; ++use) {
        hero->mana.SetValue(0);
        QueueUnitOrder(*hero, CreateOrder(kItemUseFirstOrder + 0, 0), true, true);
        Frames(30);
        EXPECT_EQ(clarity->charges, 2 - use) << use;
        const Real afterDraught = hero->mana.GetValue();
        EXPECT_GE(afterDraught, Real(150)) << use;
        EXPECT_LT(afterDraught, Real(150) + 2 * heroRegen + 1) << use;
        Frames(30);
        EXPECT_LT(hero->mana.GetValue() - afterDraught, 2 * heroRegen + 1) << use;
        EXPECT_EQ(hero->manaRegenRate.Value(), heroRegen) << use;
    }
    EXPECT_EQ(GetUnitItemInSlot(*hero, 0), clarity) << "an item that does not perish stays with no charges";
}

// A buff that an item spell makes joins its owner's abilities as an agent of the world: the
// owner keeps the abilities it had, and the buff is found through its handle.
TEST_F(DemoHeroItemUseCrossTest, TheSpeedItemsBuffJoinsItsOwnersAbilitiesWithoutLosingTheOthers) {
    Unit* const hero = StartWithCommander();
    ASSERT_NE(hero, nullptr);
    auto* const speed = dynamic_cast<AbilityAIsp*>(AddDefaultAbility(*hero, AbilityAIsp::kTypeCode));
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(ResolveHandle(hero->attackAbility.Handle()), nullptr);
    ASSERT_NE(ResolveHandle(hero->moveAbility.Handle()), nullptr);

    speed->ApplySpeedToOwner();
    UnitOwnedAgent* const buff = FindAbility(*hero, AbilityAIsp::kSpeedBuffCode);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(ResolveHandle(buff->Handle()), buff);
    EXPECT_EQ(FindAbility(*hero, AbilityAIsp::kTypeCode), speed);
    EXPECT_NE(ResolveHandle(hero->attackAbility.Handle()), nullptr);
    EXPECT_NE(ResolveHandle(hero->moveAbility.Handle()), nullptr);
}

}  // namespace
}  // namespace tessera
