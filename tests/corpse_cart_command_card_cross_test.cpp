// The Corpse Cart's Get Corpse from its card, in a game with its interface: the button starts
// aiming (the spell wants a target before it is sent), and a click on a body lying near the cart
// lifts it into the hold. A new order given while the cart still walks to a body calls the lift off.
// The other spells that also cast themselves aim from their left button alike.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/attack_modifiers/ability_ainf_fighting_bonus_spell.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/ability_amel_take_aboard.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/abilities/classes/debuffs/ability_aslo_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

class CorpseCartCommandCardCrossTest : public testing::GameInterfaceTest {
  protected:
    // A foe struck down where it stands; its body lies there.
    Unit* Body(const float dx, const float dy) {
        Unit* const foe = MakeUnit(1, dx, dy, "kfot");
        if (foe == nullptr) return nullptr;
        KillUnit(*foe);
        Run(60);
        return foe;
    }
    static OrderId CurrentOrder(const Unit& unit) {
        const Order* const order = ResolveOrder(unit.currentOrder);
        return order != nullptr ? order->orderId : 0;
    }
    static std::int32_t Carried(const Unit& cart) {
        const AbilityAcar* const hold = FindCargoHold(cart);
        return hold != nullptr ? hold->PassengerCount() : -1;
    }
};

TEST_F(CorpseCartCommandCardCrossTest, TheButtonAimsAndAClickOnABodyLiftsItIntoTheHold) {
    Unit* const cart = MakeUnit(0, 0.0f, 0.0f, "hcrt");
    ASSERT_NE(cart, nullptr);
    Unit* const body = Body(150.0f, 0.0f);
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->IsDead());
    ClickSelect(*cart);
    ASSERT_TRUE(ClickButtonOf(AbilityAmel::kCastOrderId)) << "the cart's card offers Get Corpse";
    ASSERT_TRUE(root_->IsTargetingModeCurrent()) << "the button aims";
    LeftClickOn(*body);
    for (int frame = 0; frame < 500 && Carried(*cart) == 0; ++frame) Run(1);
    EXPECT_EQ(Carried(*cart), 1) << "the body is in the hold";
}

// Sent at a body far off, the cart walks; told to stop on the way, it lifts nothing when it
// passes the body later.
TEST_F(CorpseCartCommandCardCrossTest, AStopOnTheWayCallsTheLiftOff) {
    Unit* const cart = MakeUnit(0, 0.0f, 0.0f, "hcrt");
    ASSERT_NE(cart, nullptr);
    Unit* const body = Body(600.0f, 0.0f);
    ASSERT_NE(body, nullptr);
    ClickSelect(*cart);
    ASSERT_TRUE(ClickButtonOf(AbilityAmel::kCastOrderId));
    LeftClickOn(*body);
    Run(25);
    ASSERT_EQ(CurrentOrder(*cart), AbilityAmel::kCastOrderId)
        << "the cart is on its way; error " << root_->lastOrderError();
    ASSERT_TRUE(ClickButtonOf(interface_orders::kStop));
    Run(25);
    EXPECT_NE(CurrentOrder(*cart), AbilityAmel::kCastOrderId);
    auto* const spell =
        dynamic_cast<AbilityAmel*>(FindAbility(*cart, AbilityAmel::kTypeCode, false, false, true, true));
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->CastTarget(), nullptr) << "no body is kept to lift";
    Run(500);
    EXPECT_EQ(Carried(*cart), 0);
}

// With mana to spare, the Warden's blessing aims at a friend and the Dryad's slow at a foe; the
// click casts it, and the one clicked carries the spell's buff.
TEST_F(CorpseCartCommandCardCrossTest, TheOtherSelfCastingSpellsAimFromTheirLeftButton) {
    const struct {
        const char* caster;
        OrderId cast;
        int targetOwner;
        const char* buff;
    } cases[] = {{"Kpal", AbilityAinf::kCastOrderId, 0, "Binf"},
                 {"sdry", AbilityAslo::kCastOrderId, 1, "Bslo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caster);
        Unit* const caster = MakeUnit(0, 0.0f, 0.0f, c.caster);
        ASSERT_NE(caster, nullptr);
        caster->mana.SetValue(caster->mana.GetMaximum());
        Unit* const target = MakeUnit(c.targetOwner, 250.0f, 0.0f, "kfot");
        ASSERT_NE(target, nullptr);
        ClickSelect(*caster);
        ASSERT_TRUE(ClickButtonOf(c.cast));
        ASSERT_TRUE(root_->IsTargetingModeCurrent()) << "error " << root_->lastOrderError();
        LeftClickOn(*target);
        bool carries = false;
        for (int frame = 0; frame < 250 && !carries; ++frame) {
            Run(1);
            carries = FindAbility(*target, CodeFromString(c.buff), false, true, true, true) != nullptr;
        }
        EXPECT_TRUE(carries) << c.buff;
        RemoveAgent(caster);
        RemoveAgent(target);
        Run(5);
    }
}

}  // namespace
}  // namespace tessera
