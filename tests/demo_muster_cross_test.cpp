// The Muster Wagon's call on the demo map with the game's hooks: a full hold refuses the cast and
// calls nobody; busy Footmen are called only when the level allows it, and then after every idle
// one, whatever the distances. Its drill narrows its load to Footmen once its side has a barracks.

#include <gtest/gtest.h>

#include <cstdint>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/ability_astd_call_aboard.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/abilities/classes/deferred/ability_achb_deferred_change.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0012;

class DemoMuster : public testing::DemoMapGameTest {
  protected:
    DemoMuster() : DemoMapGameTest(true) {}

    Unit* Make(const char* type, const Real dx, const Real dy = 0) {
        Real x = midX_ + dx;
        Real y = midY_ + dy;
        Real facing = 0;
        return CreateUnit(0, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    static OrderId CurrentOrder(const Unit& unit) {
        const Order* const order = ResolveOrder(unit.currentOrder);
        return order != nullptr ? order->orderId : 0;
    }
    void Busy(Unit& unit) {
        QueueUnitOrder(unit, CreatePointOrder(kMoveOrder, 0, midX_ - 2000, midY_), true, true);
    }
    // The wagon with its hold already holding the given number of footmen.
    void Wagon(const int aboard) {
        wagon_ = Make("kmst", 0);
        ASSERT_NE(wagon_, nullptr);
        hold_ = FindCargoHold(*wagon_);
        call_ = dynamic_cast<AbilityAstd*>(FindAbility(*wagon_, AbilityAstd::kTypeCode));
        ASSERT_NE(hold_, nullptr);
        ASSERT_NE(call_, nullptr);
        for (int i = 0; i < aboard; ++i) {
            Unit* const rider = Make("kfot", 60, 60);
            ASSERT_NE(rider, nullptr);
            ASSERT_TRUE(hold_->LoadUnit(*rider));
        }
    }

    Unit* wagon_ = nullptr;
    AbilityAcar* hold_ = nullptr;
    AbilityAstd* call_ = nullptr;
};

TEST_F(DemoMuster, AFullHoldRefusesTheCallAndCallsNobody) {
    Wagon(4);
    if (HasFatalFailure()) return;
    Unit* const footman = Make("kfot", 200);
    ASSERT_NE(footman, nullptr);
    EXPECT_EQ(call_->AbilityCanCastNow(), AbilityAcar::kStatusNoRoom);
    call_->SpellEffect();
    EXPECT_NE(CurrentOrder(*footman), move_plan::kBoardOrder);
}

// Room for one, busy units allowed: the place goes to the idle one, though the busy one is nearer.
TEST_F(DemoMuster, TheIdleAreCalledBeforeTheBusyWhateverTheDistances) {
    Wagon(3);
    if (HasFatalFailure()) return;
    Unit* const busyNear = Make("kfot", 100);
    Unit* const idleFar = Make("kfot", 300);
    ASSERT_TRUE(busyNear != nullptr && idleFar != nullptr);
    Busy(*busyNear);
    ASSERT_EQ(CurrentOrder(*busyNear), kMoveOrder);
    call_->dataB[0].SetValue(1);
    call_->SpellEffect();
    EXPECT_EQ(CurrentOrder(*idleFar), move_plan::kBoardOrder);
    EXPECT_EQ(CurrentOrder(*busyNear), kMoveOrder);
}

// Room for two: a busy unit is left alone until the level allows busy ones; units already coming
// are not counted again.
TEST_F(DemoMuster, BusyFootmenAreCalledOnlyWhenTheLevelSays) {
    Wagon(2);
    if (HasFatalFailure()) return;
    Unit* const busy = Make("kfot", 100);
    Unit* const idle = Make("kfot", 300);
    ASSERT_TRUE(busy != nullptr && idle != nullptr);
    Busy(*busy);
    EXPECT_EQ(call_->CheckOrderForm(AbilityAstd::kOrderId), 0);
    call_->SpellEffect();
    EXPECT_EQ(CurrentOrder(*idle), move_plan::kBoardOrder);
    EXPECT_EQ(CurrentOrder(*busy), kMoveOrder);

    call_->dataB[0].SetValue(1);
    call_->SpellEffect();
    EXPECT_EQ(CurrentOrder(*busy), move_plan::kBoardOrder);
    EXPECT_EQ(call_->CheckOrderForm(AbilityAstd::kOrderId), AbilityAstd::kStatusNobodyToCall)
        << "both are coming already";
}

TEST_F(DemoMuster, TheDrillNarrowsTheLoadToFootmenOnceTheSideHoldsABarracks) {
    Wagon(0);
    if (HasFatalFailure()) return;
    auto* const load = dynamic_cast<AbilityAloa*>(FindAbility(*wagon_, AbilityAloa::kTypeCode));
    ASSERT_NE(load, nullptr);
    ASSERT_NE(FindAbility(*wagon_, AbilityAchl::kTypeCode), nullptr);
    for (int slice = 0; slice < 10; ++slice) StepSimulation(0.01f);
    EXPECT_EQ(load->allowedUnitType, 0u) << "no barracks yet";
    Real x = midX_ + 900;
    Real y = midY_;
    Real facing = 0;
    ASSERT_NE(CreateUnit(0, CodeFromString("kbar"), x, y, facing, kCreateCountFinished, 0, 0), nullptr);
    for (int slice = 0; slice < 10; ++slice) StepSimulation(0.01f);
    EXPECT_EQ(load->allowedUnitType, CodeFromString("kfot"));
    EXPECT_EQ(FindAbility(*wagon_, AbilityAchl::kTypeCode), nullptr);
}

}  // namespace
}  // namespace tessera
