// The demo's bonus items in a single-player game, picked up from the ground and dropped again as a
// player orders it: each raises the one value it names by its amount while the Warden carries it,
// shows on his card where the card reads it, and leaves the value exactly as it was once it is on
// the ground again.

#include <gtest/gtest.h>

#include "selected_warden_fixture.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

class DemoItemBonusesCrossTest : public testing::SelectedWardenGameTest {
  protected:
    void Drop(Item& item) {
        SendTwoTargetOrder(AbilityAInv::kDropOrder, 330, 300, nullptr, &item, command_flags::kWholeSelection);
        Frames(120);
    }
};

AttackAbility& AttackOf(const Unit& unit) {
    return *dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

Real MoveSpeedOf(const Unit& unit) {
    return dynamic_cast<AbilityAmov*>(UnitMoveAbility(unit))->baseSpeed.Value();
}

TEST_F(DemoItemBonusesCrossTest, EachBonusItemRaisesItsValueWhileCarriedAndGivesExactlyItBack) {
    struct Case {
        const char* item;
        std::function<Real(const Unit&)> value;
        Real raise;
        // What the card's first record shows of the value.
        std::function<Real(const AbilityBonusRecord&)> shown;
    };
    const Case cases[] = {
        {"iswd", [](const Unit& u) { return static_cast<Real>(AttackOf(u).damageBonus[0]); }, 6,
         [](const AbilityBonusRecord& r) { return static_cast<Real>(r.weapons[0].amount); }},
        {"iamu", [](const Unit& u) { return u.armor.Value(); }, 3,
         [](const AbilityBonusRecord& r) { return r.armor; }},
        {"iqgl", [](const Unit& u) { return AttackOf(u).attackRate.Value(); }, 0.2f,
         [](const AbilityBonusRecord& r) { return r.weapons[0].factorB; }},
        {"ilns", [](const Unit& u) { return u.sightValue.GetValue(); }, 200, nullptr},
        {"ihst", [](const Unit& u) { return u.GetLifeMaximum(); }, 150, nullptr},
        {"imcr", [](const Unit& u) { return u.mana.GetMaximum(); }, 100, nullptr},
        {"iwbt", MoveSpeedOf, 50, [](const AbilityBonusRecord& r) { return r.moveSpeed; }},
    };
    Unit* const hero = StartWithSelectedWarden();
    ASSERT_NE(hero, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Real before = c.value(*hero);
        const Real lifeShare = hero->GetLife() / hero->GetLifeMaximum();
        AbilityBonusRecord shownBefore;
        AbilityBonusRecord extraBefore;
        SumAbilityBonuses(*hero, shownBefore, extraBefore);
        Item* const item = PickUp(*hero, c.item);
        ASSERT_NE(item, nullptr) << "picked up from the ground";
        // The sight ramps over its seconds.
        Frames(static_cast<int>(kSightRampSeconds * 50) + 10);
        EXPECT_NEAR(c.value(*hero), before + c.raise, 1e-3);
        EXPECT_NEAR(hero->GetLife() / hero->GetLifeMaximum(), lifeShare, 1e-3) << "the life keeps its share";
        if (c.shown) {
            AbilityBonusRecord shown;
            AbilityBonusRecord extra;
            SumAbilityBonuses(*hero, shown, extra);
            EXPECT_NEAR(c.shown(shown) - c.shown(shownBefore), c.raise, 1e-3) << "on the card";
        }
        Drop(*item);
        Frames(static_cast<int>(kSightRampSeconds * 50) + 10);
        ASSERT_FALSE(UnitHoldsItem(*hero, *item));
        EXPECT_NEAR(c.value(*hero), before, 1e-3) << "given back exactly";
    }
}

// The sage's pendant adds half the Warden's own mana regeneration, and a level's intelligence
// raises it with the rest.
TEST_F(DemoItemBonusesCrossTest, TheSagesPendantFollowsTheHerosIntelligence) {
    Unit* const hero = StartWithSelectedWarden();
    ASSERT_NE(hero, nullptr);
    const Real own = hero->mana.GetRate();
    ASSERT_GT(own, 0);
    ASSERT_NE(PickUp(*hero, "isgp"), nullptr);
    EXPECT_NEAR(hero->mana.GetRate(), own * 1.5f, 1e-3);
    AddHeroExperience(*hero, GetHeroXpThreshold(1), false, false, false);
    ASSERT_EQ(GetUnitLevel(*hero), 2);
    const Real levelled = hero->mana.GetRate();
    EXPECT_GT(levelled, own * 1.5f) << "his intelligence grew";
}

}  // namespace
}  // namespace tessera
