// The sheep's wandering on the demo map: every 5 to 10 seconds it is sent to a point within 250 in
// x and in y of where it stands; the wander-off event stops it until the wander-on event, a move
// ability that holds its unit keeps it from starting, and a flight from a unit at its own place
// does nothing.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"

#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/markers/ability_awan_wandering.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;

void Steps(const int count) {
    for (int step = 0; step < count; ++step) StepSimulation(kSlice);
}

class DemoWandering : public testing::DemoMapGameTest {
  protected:
    DemoWandering() : DemoMapGameTest(true) {}

    Unit* MakeSheep() {
        Real x = midX_;
        Real y = midY_;
        Real facing = 0;
        return CreateUnit(12, CodeFromString("nshp"), x, y, facing, 0, 0, 0);
    }
    static AbilityAwan* GrazeOf(Unit& sheep) {
        return dynamic_cast<AbilityAwan*>(FindAbility(sheep, AbilityAwan::kTypeCode));
    }
    static void Tell(AbilityAwan& graze, const std::uint32_t code) {
        platform::objects::Event event{};
        event.code = code;
        graze.DeliverEvent(event);
    }
};

// Five wanderings in a row: each comes 5 to 10 seconds after the last and sends the sheep to a
// point at most 250 away in x and in y.
TEST_F(DemoWandering, TheSheepIsSentWithin250Every5To10Seconds) {
    Unit* const sheep = MakeSheep();
    ASSERT_NE(sheep, nullptr);
    AbilityAwan* const graze = GrazeOf(*sheep);
    ASSERT_NE(graze, nullptr);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const Real wait = graze->wanderTimer.GetRemaining();
        EXPECT_GE(wait, 4.97f);
        EXPECT_LE(wait, 10.0f);
        const Vector3 from = sheep->GetPositionRef()->GetPosition();
        int steps = 0;
        const Order* order = nullptr;
        while (steps < 420) {
            Steps(1);
            ++steps;
            order = ResolveOrder(sheep->currentOrder);
            if (order != nullptr && order->orderId == AbilityAwan::kMoveOrderId) break;
        }
        ASSERT_NE(order, nullptr);
        const auto* const point = dynamic_cast<const PointOrder*>(order);
        ASSERT_NE(point, nullptr);
        EXPECT_LE(point->x.Value() - from.x, 250.01f);
        EXPECT_GE(point->x.Value() - from.x, -250.01f);
        EXPECT_LE(point->y.Value() - from.y, 250.01f);
        EXPECT_GE(point->y.Value() - from.y, -250.01f);
        // Let it arrive before the next round is measured.
        while (ResolveOrder(sheep->currentOrder) != nullptr &&
               ResolveOrder(sheep->currentOrder)->orderId == AbilityAwan::kMoveOrderId && steps < 2000) {
            Steps(1);
            ++steps;
        }
    }
}

// The wander-off event stops the timer for good, the wander-on event starts it again; a held
// move ability keeps the sheep from starting; a flight from its own place orders nothing.
TEST_F(DemoWandering, TheFlagEventsStopAndStartItAndAHeldOrUnmovedSheepStays) {
    Unit* const sheep = MakeSheep();
    ASSERT_NE(sheep, nullptr);
    AbilityAwan* const graze = GrazeOf(*sheep);
    ASSERT_NE(graze, nullptr);
    Tell(*graze, AbilityAwan::kEventWanderOff);
    EXPECT_EQ(graze->wanderTimer.GetRemaining(), 0);
    Steps(500);
    EXPECT_EQ(ResolveOrder(sheep->currentOrder) != nullptr &&
                  ResolveOrder(sheep->currentOrder)->orderId == AbilityAwan::kMoveOrderId,
              false);
    Tell(*graze, AbilityAwan::kEventWanderOn);
    EXPECT_GE(graze->wanderTimer.GetRemaining(), 4.97f);

    graze->FleeFrom(sheep);
    EXPECT_TRUE(ResolveOrder(sheep->currentOrder) == nullptr ||
                ResolveOrder(sheep->currentOrder)->orderId != AbilityAwan::kMoveOrderId);

    auto* const move = dynamic_cast<Ability*>(UnitMoveAbility(*sheep));
    ASSERT_NE(move, nullptr);
    Tell(*graze, AbilityAwan::kEventWanderOff);
    move->flags |= AbilityAwan::kMoveFlagHeld;
    Tell(*graze, AbilityAwan::kEventWanderOn);
    EXPECT_EQ(graze->wanderTimer.GetRemaining(), 0) << "held in place";
}

}  // namespace
}  // namespace tessera
