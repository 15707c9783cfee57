// The horn of gathering on the demo map: its carrier's point order from the inventory is accepted
// where units of his stand around the point, and they stand around him a moment later.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "regeneration_off.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

class DemoGroupTeleport : public testing::DemoMapGameTest {
  protected:
    DemoGroupTeleport() : DemoMapGameTest(true) {}
    Unit* Make(const char* type, const Real dx, const Real dy) {
        return testing::MakeUnitWithoutRegeneration(0, type, midX_ + dx, midY_ + dy);
    }
};

TEST_F(DemoGroupTeleport, TheHornsPointOrderBringsTheUnitsAroundThePointToItsCarrier) {
    Unit* const hero = Make("Kpal", 0, 0);
    Unit* const footman = Make("kfot", 900, 60);
    ASSERT_TRUE(hero != nullptr && footman != nullptr);
    Item* const horn = CreateItemAtPoint(CodeFromString("ihog"), midX_, midY_);
    ASSERT_NE(horn, nullptr);
    ASSERT_NE(PutItemInSlot(*hero, *horn, 0, 0), 0);
    EXPECT_EQ(CheckPointOrder(*hero, kItemUseFirstOrder, 0, midX_ + 900, midY_), order_status::kAccepted);
    QueueUnitOrder(*hero, CreatePointOrder(kItemUseFirstOrder, 0, midX_ + 900, midY_), true, true);
    for (int n = 0; n < 40; ++n) StepSimulation(0.025f);
    const Vector3 at = footman->GetPositionRef()->GetPosition();
    EXPECT_NEAR(at.x, midX_, 48);
    EXPECT_NEAR(at.y, midY_ + 60, 48);
}

}  // namespace
}  // namespace tessera
