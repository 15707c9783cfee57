// The unit's dispatch table, the hold order's tasks, the provocation, and pause, hold and
// suspension with their counters and the task timer.
#include "sim/units/events/unit_event_dispatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "object/agent_event.h"
#include "object/type_registry.h"
#include "sim/units/events/unit_event_fixture.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"

namespace tessera {
namespace {

namespace code = unit_code;
using platform::objects::Event;
using testing::EventProbe;

// These helpers read a unit's state back from its fields, so that a test can compare a whole task
// stack or order list with one expected vector. The base fixture's teardown removes only the units
// and probes it made; orders that a test creates by itself are removed in that test.
struct UnitDispatchTest : testing::UnitEventTest {
    // The unit's task stack from the top: each task's event code, an animation task's as
    // 0xA000 + its kind.
    static std::vector<std::uint32_t> Stack(const Unit& unit) {
        std::vector<std::uint32_t> codes;
        AgentHandleField at = unit.taskTop;
        // The walk follows handles, not pointers, and stops at the first one that does not resolve
        // to a task, so an empty stack gives an empty vector.
        while (const auto* const task = dynamic_cast<const Task*>(ResolveHandle(at.Handle()))) {
            const auto* const anim = dynamic_cast<const AnimTask*>(task);
            // An animation task is shown by its kind instead of its event code: kind 8 is listed
            // as 0xA008, kind 0 as 0xA000.
            codes.push_back(anim != nullptr ? 0xA000 + anim->param : task->eventCode);
            at = task->nextInOwnerList;
        }
        return codes;
    }
    // Removes the unit's tasks (they hang under the unit, which the test removes afterwards).
    static void ClearStack(Unit& unit) {
        while (auto* const task = dynamic_cast<Task*>(ResolveHandle(unit.taskTop.Handle()))) {
            // The link to the next task has to be read before the task is removed, and the unit
            // then points at a live top again.
            unit.taskTop = task->nextInOwnerList;
            RemoveAgent(task);
        }
    }
    // The ids of the unit's orders from the current one on.
    static std::vector<std::uint32_t> Orders(const Unit& unit) {
        std::vector<std::uint32_t> ids;
        for (const Order* order = ResolveOrder(unit.currentOrder); order != nullptr; order = ResolveOrder(order->next))
            ids.push_back(order->orderId);
        return ids;
    }
    static bool Suspended(const Unit& unit) { return (unit.unitFlags & kUnitFlagSuspended) != 0; }
    static bool Paused(const Unit& unit) { return (unit.unitFlags & kUnitFlagPaused) != 0; }
    static std::int32_t Holds(const Unit& unit) { return unit.holdCounter; }
};

TEST_F(UnitDispatchTest, CodesOutsideTheTableChangeNothingAndAreNotHandedOn) {
    Unit* const unit = NewUnit();
    Unit* const listener = NewUnit();
    EventProbe* const probe = NewProbe();
    // 0xD0149 lies between two codes the table does have, 0xD0148 and 0xD014A, so this also shows
    // that the dispatch does not accept whole ranges.
    for (const std::uint32_t other : {0xD0001u, 0xD0149u, 0xD01E3u, 0x80234u}) {
        // The probe listens to the second unit, not to the first. It could hear the code only if
        // the second unit passed on what it heard from the first.
        unit->AddListener(other, 0, listener);
        listener->AddListener(other, 0, probe);
        Event event(other);
        const std::uint32_t flags = unit->unitFlags;
        EXPECT_EQ(DispatchUnitEvent(*unit, event), 0) << std::hex << other;
        EXPECT_EQ(unit->unitFlags, flags);
        unit->NotifyListeners(other, event);
    }
    EXPECT_TRUE(probe->heard.empty()) << "a listening unit does not repeat another unit's events";
}

TEST_F(UnitDispatchTest, AMessageCarriesOnlyEventData) {
    Unit* const unit = NewUnit();
    EventProbe* const probe = NewProbe();
    unit->AddListener(0x80250, 0, probe);
    // The probe serves twice here, as the listener and as the agent wrongly given as data. A
    // recorded class of 0 means that the message held no data agent when it arrived.
    PostUnitEventMessage(*unit, 0x80250, probe);  // not event data
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0].dataClass, 0u) << "delivered without the data";
}

TEST_F(UnitDispatchTest, TableCodesAreHandledAndNotHandedOn) {
    Unit* const unit = NewUnit();
    EventProbe* const probe = NewProbe();
    // The expected routine counts only where the code is delegated; for the dispatch's own codes
    // it stays at its default and is not compared.
    struct Case {
        std::uint32_t code;
        bool delegated;
        UnitRoutine routine;  // run by the part that owns it
    };
    const Case cases[] = {
        {0xD0006, true, UnitRoutine::kComputerPlayerOrder}, {0xD0153, true, UnitRoutine::kAwardKill},
        {0xD015E, true, UnitRoutine::kCancelConstruction},  {0xD019F, true, UnitRoutine::kKillUnit},
        {0xD01A4, true, UnitRoutine::kAttachedUnitEvent},   {0xD01D4, true, UnitRoutine::kFinishUnitFade},
        {0xD01D5, false, {}},                               {0xD01D6, false, {}},
        {0xD01E2, false, {}},
    };
    for (const Case& c : cases) {
        UnitRoutine routine{};
        // Both sides of the lookup are checked: the delegated codes must be found with the right
        // routine, and the dispatch's own codes must not be found at all.
        EXPECT_EQ(FindUnitRoutine(c.code, routine), c.delegated) << std::hex << c.code;
        if (c.delegated) {
            EXPECT_EQ(routine, c.routine) << std::hex << c.code;
        }
    }
    // Day, night and the code that does nothing are the dispatch's own.
    for (const std::uint32_t own : {0xD01D5u, 0xD01D6u, 0xD01E2u}) {
        // The probe listens for the very code being dispatched. A result of 1 together with a
        // silent probe proves that handling an event does not also notify the unit's listeners.
        unit->AddListener(own, 0, probe);
        Event event(own);
        EXPECT_EQ(DispatchUnitEvent(*unit, event), 1) << std::hex << own;
    }
    EXPECT_TRUE(probe->heard.empty());

    // The busy flag, the help flag and the animation kind.
    Event busy(code::kMarkBusy);
    unit->DeliverEvent(busy);
    EXPECT_NE(unit->Flags() & kAgentFlagBusy, 0u);
    Event idle(code::kClearBusy);
    unit->DeliverEvent(idle);
    EXPECT_EQ(unit->Flags() & kAgentFlagBusy, 0u);
    // The help timer only clears this flag, so the test sets it first; otherwise the check would
    // pass without the event doing anything.
    unit->unitFlags |= kUnitFlagHelpCalled;
    Event help(code::kHelpTimer);
    unit->DeliverEvent(help);
    EXPECT_EQ(unit->unitFlags & kUnitFlagHelpCalled, 0u);
    AnimTask* const anim = CreateUnitAnimTask(*unit, 7);
    ASSERT_NE(anim, nullptr);
    // The task travels as the subject of the event, and the kind 7 checked below is read from it.
    AgentEvent animation(code::kAnimationTask, anim);
    unit->DeliverEvent(animation);
    EXPECT_EQ(unit->animationKind, 7u);
    ClearStack(*unit);
}

TEST_F(UnitDispatchTest, OrdersWithoutAnAbilityReachTheDispatchByTheirId) {
    Unit* const unit = NewUnit();
    // These ids sit just outside the accepted ones: 0xD0007 follows the group 0xD0004 to 0xD0006,
    // and 0xD000D precedes 0xD000E.
    for (const std::uint32_t id : {0xD0007u, 0xD000Du}) {
        Order* const order = CreateOrder(id, 0);
        EXPECT_EQ(HandleOrderWithoutAbility(*unit, *order), 0);
        RemoveAgent(order);
    }
    EXPECT_TRUE(Stack(*unit).empty());
    Order* const stop = CreateOrder(code::kStandardTasks, 0);
    EXPECT_EQ(HandleOrderWithoutAbility(*unit, *stop), 0);
    RemoveAgent(stop);
    // The return value is 0 in either case, so the stack is the evidence. It is read from the top,
    // so the task pushed last comes first: the push order was 0xD0148, 0xD014A, 0xD0178, 0xD0144
    // and then the animation of kind 0.
    EXPECT_EQ(Stack(*unit), (std::vector<std::uint32_t>{0xA000, 0xD0144, 0xD0178, 0xD014A, 0xD0148}));
    ClearStack(*unit);
    struct OrderedComputer final : ComputerPlayers {
        void HandleUnitOrder(Agent& /*unit*/, const std::uint32_t orderId, Agent* /*order*/) override {
            orders.push_back(orderId);
        }
        std::vector<std::uint32_t> orders;
    } computer;
    ComputerPlayerPort::Install(computer);
    Order* const order = CreateOrder(code::kComputerOrderB, 0);
    HandleOrderWithoutAbility(*unit, *order);
    RemoveAgent(order);
    // The installed object is local to this test, so the port has to give it up before the scope
    // ends.
    ComputerPlayerPort::TakeBack();
    EXPECT_EQ(computer.orders, std::vector<std::uint32_t>{code::kComputerOrderB}) << "the computer player's";
}

TEST_F(UnitDispatchTest, TheHoldOrderPushesItsTasksOnlyWhileTheUnitIsHeld) {
    Unit* const unit = NewUnit();
    Unit* const provoker = NewUnit();
    OrderTargetArgs aim;
    aim.target = provoker;
    TargetOrder* const order = CreateTargetOrder(code::kHoldOrder, 0, aim);
    AgentEvent event(code::kHoldOrder, order);
    unit->DeliverEvent(event);
    EXPECT_TRUE(Stack(*unit).empty()) << "not held";

    // The counter is set by hand because HoldUnit would also give the unit a hold order of its own
    // and mix its tasks with those of the delivered event.
    unit->holdCounter = 1;
    unit->DeliverEvent(event);
    // From the top down: the animation of kind 8, two standing tasks, busy cleared, suspension
    // entered and left, busy set again, the animation of kind 0, and at the bottom the
    // provocation, which therefore runs last.
    EXPECT_EQ(Stack(*unit), (std::vector<std::uint32_t>{0xA008, 0xD0144, 0xD014E, 0xD014C, 0xD0145, 0xD0146,
                                                        0xD014A, 0xD0148, 0xA000, 0xD0147}));
    ClearStack(*unit);
    // Without a target unit there is nobody to be provoked by.
    OrderTargetArgs none;
    TargetOrder* const plain = CreateTargetOrder(code::kHoldOrder, 0, none);
    AgentEvent unaimed(code::kHoldOrder, plain);
    unit->DeliverEvent(unaimed);
    // The bottom entry is now the animation of kind 0, because no 0xD0147 was pushed beneath it.
    EXPECT_EQ(Stack(*unit).back(), 0xA000u);
    ClearStack(*unit);
    RemoveAgent(order);
    RemoveAgent(plain);
}

TEST_F(UnitDispatchTest, AProvocationHitsWithoutDamageUnlessAUserUnitHasOrdersWaiting) {
    Unit* const unit = NewUnit();
    Unit* const source = NewUnit();
    TargetTask* const task = CreateUnitTargetTask(*unit, code::kProvoke, source, Real{0});
    AgentEvent event(code::kProvoke, task);

    // An order waits behind the current one.
    Order* const current = CreateOrder(code::kStandardTasks, 0);
    Order* const waiting = CreateOrder(code::kStandardTasks, 0);
    // The orders are linked by hand, one current and one behind it, which is the state that holds
    // back a user's unit.
    unit->currentOrder.Set(GetAgentLink(current), 0);
    current->next.Set(GetAgentLink(waiting), 0);
    unit->DeliverEvent(event);
    EXPECT_TRUE(units.hits.empty()) << "a user's unit with an order waiting";

    // Only the control flag changes between the two deliveries; the waiting order is still there,
    // so the hit is due to the flag alone.
    unit->unitFlags |= Unit::kFlagComputerControlled;
    unit->DeliverEvent(event);
    ASSERT_EQ(units.hits.size(), 1u);
    EXPECT_EQ(units.hits[0].unit, unit);
    EXPECT_EQ(units.hits[0].damage.source, source);
    EXPECT_EQ(units.hits[0].damage.amount, 0.0f);
    EXPECT_EQ(units.hits[0].damage.flags, 0x10u);

    source->unitFlags |= Unit::kFlagRefusesOrders;  // a dead source provokes nobody
    unit->DeliverEvent(event);
    EXPECT_EQ(units.hits.size(), 1u);
    ClearStack(*unit);
    // The unit lets go of its current order before both orders are removed, so that it keeps no
    // link to a removed one.
    unit->currentOrder.Clear();
    RemoveAgent(current);
    RemoveAgent(waiting);
}

TEST_F(UnitDispatchTest, ASecondPauseChangesNothingAndUnpausingAnUnpausedUnitNeither) {
    Unit* const unit = NewUnit();
    // Unpausing a fresh unit must leave the counter at 0; counting down here would make it -1 and
    // upset the next hold.
    UnpauseUnit(*unit);
    EXPECT_EQ(Holds(*unit), 0);
    PauseUnit(*unit);
    PauseUnit(*unit);
    EXPECT_TRUE(Paused(*unit));
    // A pause takes one hold however often it is repeated, so a single unpause is enough to bring
    // the counter back to 0.
    EXPECT_EQ(Holds(*unit), 1);
    EXPECT_EQ(Orders(*unit), std::vector<std::uint32_t>{code::kHoldOrder}) << "one hold order";
    UnpauseUnit(*unit);
    UnpauseUnit(*unit);
    EXPECT_FALSE(Paused(*unit));
    EXPECT_EQ(Holds(*unit), 0);
}

TEST_F(UnitDispatchTest, SuspensionAndPauseTogetherPauseTheAbilitiesOnce) {
    Unit* const unit = NewUnit();
    Event enter(code::kEnterSuspend);
    unit->DeliverEvent(enter);
    EXPECT_FALSE(Suspended(*unit)) << "not held";
    EXPECT_EQ(unit->orderLock, 0);

    // The hold order's tasks suspend the held unit at once.
    unit->unitFlags |= Unit::kFlagTopTaskMayFinish;
    PauseUnit(*unit);
    EXPECT_TRUE(Suspended(*unit));
    EXPECT_EQ(unit->orderLock, 1);
    EXPECT_EQ(unit->unitFlags & Unit::kFlagTopTaskMayFinish, 0u);
    EXPECT_EQ(unit->abilityPauseCount, 1) << "suspending a paused unit pauses its abilities";
    EXPECT_EQ(unit->disableCount[2], 1u);

    // The ability pause ends with the unit pause, although the unit is still suspended. The clock
    // does not advance here, so the test sends the leave event itself.
    UnpauseUnit(*unit);
    EXPECT_EQ(unit->abilityPauseCount, 0);
    EXPECT_EQ(unit->disableCount[2], 0u);
    Event leave(code::kLeaveSuspend);
    unit->DeliverEvent(leave);
    // Without a check of the suspended flag, the second leave would take the order lock from 0 to
    // -1.
    unit->DeliverEvent(leave);
    EXPECT_FALSE(Suspended(*unit));
    EXPECT_EQ(unit->orderLock, 0) << "a second leave changes nothing";
}

TEST_F(UnitDispatchTest, TwoHoldsAndOneReleaseKeepTheUnitSuspended) {
    Unit* const unit = NewUnit();
    HoldUnit(*unit, nullptr);
    HoldUnit(*unit, nullptr);
    EXPECT_EQ(Orders(*unit), std::vector<std::uint32_t>{code::kHoldOrder}) << "only the first hold gives one";
    Event enter(code::kEnterSuspend);
    unit->DeliverEvent(enter);
    ASSERT_TRUE(Suspended(*unit));

    ReleaseHold(*unit);
    // One hold is still left, so the counter went from 2 to 1 and the wait must not be given an
    // end yet.
    EXPECT_FALSE(unit->timerC.IsScheduled());
    ReleaseHold(*unit);
    ASSERT_TRUE(unit->timerC.IsScheduled()) << "the suspend task finishes soon";
    const std::vector<std::uint32_t> waiting = Stack(*unit);
    // The delay is 0.01 second. After 0.005 the stack must be unchanged; the next step brings the
    // total to 0.011, just past the delay.
    AdvanceFirstClock(0.005f);
    EXPECT_EQ(Stack(*unit), waiting);
    AdvanceFirstClock(0.006f);
    EXPECT_NE(Stack(*unit), waiting) << "the suspend task is done and the tasks went on";

    // A new hold of the suspended unit stops the timer instead of giving another order.
    unit->timerC.Start(1.0f, code::kTaskTimer, unit, false, false);
    HoldUnit(*unit, nullptr);
    EXPECT_FALSE(unit->timerC.IsScheduled());
    EXPECT_LE(Orders(*unit).size(), 1u) << "no second hold order";
}

TEST_F(UnitDispatchTest, EndingASuspensionUndoesThePauseAndRunsTheTasks) {
    Unit* const unit = NewUnit();
    PauseUnit(*unit);  // its hold order's tasks suspend it
    ASSERT_TRUE(Suspended(*unit));
    ASSERT_EQ(unit->abilityPauseCount, 1);
    // The stack is remembered while the unit waits, since a changed stack is the sign that the
    // waiting task finished.
    const std::vector<std::uint32_t> suspended = Stack(*unit);
    EndSuspension(*unit);
    EXPECT_FALSE(Suspended(*unit));
    EXPECT_FALSE(Paused(*unit));
    EXPECT_EQ(Holds(*unit), 0);
    EXPECT_EQ(unit->abilityPauseCount, 0);
    EXPECT_EQ(unit->orderLock, 0);
    EXPECT_NE(Stack(*unit), suspended) << "the suspend task is done and the tasks went on";
}

TEST_F(UnitDispatchTest, LifeRegeneratesOnlyWhileSwitchedOnAndNotBlocked) {
    Unit* const unit = NewUnit();
    ASSERT_TRUE(unit->life.Create(unit, 50.0f, 0.0f, 0.0f, 100.0f));
    unit->lifeRegenRate.SetValue(1.5f);
    StartLifeRegeneration(*unit);
    EXPECT_EQ(unit->GetLifeRate(), 1.5f);
    unit->SetFlags(unit->Flags() | 0x80);
    UpdateLifeRegeneration(*unit);
    EXPECT_EQ(unit->GetLifeRate(), 0.0f);
    // Each block is lifted before the next one is tried, so every rate of 0 has a single cause.
    unit->SetFlags(unit->Flags() & ~0x80u);
    unit->unitFlags |= Unit::kFlagRefusesOrders;
    UpdateLifeRegeneration(*unit);
    EXPECT_EQ(unit->GetLifeRate(), 0.0f);
    unit->unitFlags &= ~Unit::kFlagRefusesOrders;
    StopLifeRegeneration(*unit);
    EXPECT_EQ(unit->GetLifeRate(), 0.0f);
    EXPECT_EQ(unit->Flags() & 0x40, 0u);
}

}  // namespace
}  // namespace tessera
