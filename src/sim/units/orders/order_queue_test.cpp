/*
 * Checks what happens to a unit's queue when orders are added, replaced, interrupted, refused or
 * finished. The fixture gives one unit a test ability that accepts orders and keeps its task
 * waiting, so the unit stays busy until FinishCurrent releases it. The tests compare the ids left
 * in the queue, the log and the number of live orders, which shows whether orders were destroyed
 * or left over. TakeLog empties the log, so a check sees only what came since the previous one.
 * Ids are written as offsets from kFirstOrderId: 0xD0009 is 9.
 */
#include "sim/units/orders/order_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/player.h"
#include "object/handle_table.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

using testing::LiveAgentsOf;
using testing::QueuedOrderIds;
using testing::TestAbility;
using Ids = std::vector<std::uint32_t>;
using Log = std::vector<std::string>;

// A task code the unit's own dispatch table does not handle: its listeners hear it.
constexpr EventCode kWalkTask = 0xD016B;

// A unit with one ability that takes every order and works on it until released.
struct OrderQueueTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        unit = NewUnit();
        ASSERT_NE(unit, nullptr);
        ability = testing::GiveTestAbility(*unit, "walk");
        ASSERT_NE(ability, nullptr);
        // Zero is order_status::kAccepted, given here for plain, point and target orders alike.
        ability->answer = 0;
        ability->pointAnswer = 0;
        ability->targetAnswer = 0;
        ability->taskCode = kWalkTask;
        ability->waits = true;
    }
    Order* NewOrder(std::uint32_t n) { return CreateOrder(kFirstOrderId + n, 0); }
    // Busy with order 1, with orders 2 and 3 queued behind it.
    void BusyWithThreeOrders() {
        // The first order starts because the queue is empty; the next two find the unit busy and
        // only join the tail.
        QueueUnitOrder(*unit, NewOrder(1), true, true);
        IssueUnitOrderNow(*unit, NewOrder(2));
        IssueUnitOrderNow(*unit, NewOrder(3));
        ASSERT_EQ(QueuedOrderIds(*unit), (Ids{1, 2, 3}));
        TakeLog();
    }
    // The current order's task finishes; the next order starts and waits again.
    void FinishCurrent() { ability->Release(); }

    Unit* unit = nullptr;
    TestAbility* ability = nullptr;
};

TEST_F(OrderQueueTest, AReplaceStartsAtOnceAndDropsTheOldQueue) {
    BusyWithThreeOrders();
    QueueUnitOrder(*unit, NewOrder(9), true, true);
    EXPECT_EQ(QueuedOrderIds(*unit), Ids{9});
    // The abort is logged before the delivery because ClearUnitOrders ends the old tasks before
    // the new order is issued.
    EXPECT_EQ(TakeLog(), (Log{"abort walk", "deliver walk 9", "event walk d016b"}));
    EXPECT_EQ(LiveAgentsOf(Order::kTypeCode), 1u) << "the replaced orders are gone";
}

TEST_F(OrderQueueTest, AReplaceWhileLockedWaitsDirectlyBehindTheCurrentOrder) {
    BusyWithThreeOrders();
    // Locked only after the three orders are in, so the lock affects just the order added next.
    unit->orderLock = 1;
    QueueUnitOrder(*unit, NewOrder(9), true, true);
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{1, 9})) << "the current order goes on; the queue behind it is gone";
    EXPECT_EQ(TakeLog(), Log{}) << "nothing starts while the unit is busy";
    EXPECT_EQ(LiveAgentsOf(Order::kTypeCode), 2u);
    unit->orderLock = 0;
    FinishCurrent();
    EXPECT_EQ(QueuedOrderIds(*unit), Ids{9});
    // The first event is order 1's task, heard once more on release; only then is order 1 finished
    // and 9 delivered.
    EXPECT_EQ(TakeLog(), (Log{"event walk d016b", "deliver walk 9", "event walk d016b"}));
}

TEST_F(OrderQueueTest, AnInterruptRunsFirstAndTheInterruptedOrdersResume) {
    BusyWithThreeOrders();
    QueueUnitOrder(*unit, NewOrder(9), false, true);
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{9, 1, 2, 3}));
    EXPECT_EQ(TakeLog(), (Log{"abort walk", "deliver walk 9", "event walk d016b"}));
    // Finishing 9 makes 1 current again. Its task was aborted, so it is delivered anew and does
    // not continue midway.
    FinishCurrent();
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{1, 2, 3}));
    EXPECT_EQ(TakeLog(), (Log{"event walk d016b", "deliver walk 1", "event walk d016b"}))
        << "order 1 starts again";
}

TEST_F(OrderQueueTest, AnInterruptWhileLockedGoesDirectlyBehindTheCurrentOrder) {
    BusyWithThreeOrders();
    unit->orderLock = 1;
    QueueUnitOrder(*unit, NewOrder(9), false, true);
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{1, 9, 2, 3}));
    EXPECT_EQ(TakeLog(), Log{}) << "locked: the running tasks are not aborted";
}

TEST_F(OrderQueueTest, AnOrderAddedToABusyUnitOnlyWaitsAtTheTail) {
    BusyWithThreeOrders();
    IssueUnitOrderNow(*unit, NewOrder(4));
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(TakeLog(), Log{});
    // Finishing order 1 brings 2 to the front, and so on up to 4. The extra FinishCurrent after
    // the loop ends order 4 and empties the queue.
    for (std::uint32_t n = 2; n <= 4; ++n) {
        FinishCurrent();
        EXPECT_EQ(QueuedOrderIds(*unit).front(), n);
    }
    FinishCurrent();
    EXPECT_EQ(QueuedOrderIds(*unit), Ids{});
    EXPECT_TRUE(unit->lastOrder.IsEmpty()) << "no current order, no last order";
    EXPECT_EQ(LiveAgentsOf(Order::kTypeCode), 0u) << "finished orders are gone";
}

TEST_F(OrderQueueTest, AUnitThatRefusesOrdersDestroysWhatItIsGiven) {
    BusyWithThreeOrders();
    // Set after the queue is filled; earlier, the three orders would have been refused too.
    unit->unitFlags |= Unit::kFlagRefusesOrders;
    const std::uint32_t before = LiveAgentsOf(Order::kTypeCode);
    // A new order is made for every call, since each call destroys the one it is given.
    QueueUnitOrder(*unit, NewOrder(7), true, true);
    QueueUnitOrder(*unit, NewOrder(7), false, true);
    IssueUnitOrderNow(*unit, NewOrder(7));
    AppendUnitOrder(*unit, NewOrder(7), false, true);
    ExecuteOrderInstantly(*unit, NewOrder(7));
    IssueStopOrder(*unit, true);
    EXPECT_EQ(LiveAgentsOf(Order::kTypeCode), before) << "no refused order is left over";
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{1, 2, 3}));
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(OrderQueueTest, AnOrderOutsideTheQueueRunsOnceAndGoes) {
    BusyWithThreeOrders();
    ability->taskCode = 0;
    ExecuteOrderInstantly(*unit, NewOrder(5));
    EXPECT_EQ(TakeLog(), Log{"deliver walk 5"});
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{1, 2, 3})) << "the queue is not touched";
    unit->orderLock = 1;
    ExecuteOrderInstantly(*unit, NewOrder(6));
    EXPECT_EQ(TakeLog(), Log{}) << "locked: no ability sees it";
    // The three left are the queued ones: 5 was removed after its run, and 6 without being run.
    EXPECT_EQ(LiveAgentsOf(Order::kTypeCode), 3u);
}

TEST_F(OrderQueueTest, ABusyAbilityMayTakeAReplacingOrderOver) {
    BusyWithThreeOrders();
    ability->takesOver = 1;
    Order* const order = NewOrder(8);
    QueueUnitOrder(*unit, order, true, true);
    EXPECT_EQ(QueuedOrderIds(*unit), Ids{1}) << "the current order goes on alone";
    EXPECT_EQ(TakeLog(), Log{});
    // The queue does not hold the order after the takeover and QueueUnitOrder did not destroy it,
    // so the test does.
    DestroyOrder(order);
}

TEST_F(OrderQueueTest, ALoneQueuedSmartOrderCountsOnlyWhenSomethingFollowsIt) {
    EXPECT_EQ(HasQueuedOrder(*unit, false), 0);
    QueueUnitOrder(*unit, NewOrder(1), true, true);
    EXPECT_EQ(HasQueuedOrder(*unit, true), 0);
    // The queue is now 1 and the smart order. skipSmart looks past the smart order and finds
    // nothing until order 2 is added.
    IssueUnitOrderNow(*unit, CreateOrder(order_ids::kSmart, 0));
    EXPECT_EQ(HasQueuedOrder(*unit, false), 1);
    EXPECT_EQ(HasQueuedOrder(*unit, true), 0);
    IssueUnitOrderNow(*unit, NewOrder(2));
    EXPECT_EQ(HasQueuedOrder(*unit, true), 1);
}

// Starting an order posts the event of its exact class on the unit and its owner; the two-target,
// two-point and value classes post none and still reach the ability.
TEST_F(OrderQueueTest, StartingAnOrderPostsTheEventOfItsExactClass) {
    // With no task behind a delivery, each order is finished before the next case replaces it, and
    // no abort gets into the log.
    ability->taskCode = 0;
    Unit* const target = NewUnit(1);
    OrderTargetArgs live;
    live.target = target;
    // The defaults name no target, so order 4 below is announced with the point events although it
    // is a TargetOrder.
    const OrderTargetArgs none;
    // Listeners that are in no unit's list: they only log what they hear.
    Agent* const onUnit = CreateAgent(TestAbility::kTypeCode);
    Agent* const onOwner = CreateAgent(TestAbility::kTypeCode);
    static_cast<TestAbility*>(onUnit)->name = "unit";
    static_cast<TestAbility*>(onOwner)->name = "owner";
    Player* const owner = GetGame()->GetPlayer(0);
    for (const std::uint32_t code : {unit_event::kOrder, unit_event::kPointOrder, unit_event::kTargetOrder}) {
        unit->AddListener(code, 0, onUnit);
    }
    for (const std::uint32_t code :
         {unit_event::kPlayerOrder, unit_event::kPlayerPointOrder, unit_event::kPlayerTargetOrder}) {
        ASSERT_TRUE(owner->Listeners().Add(code, 0, onOwner->Handle()));
    }
    struct Case {
        Order* order;
        Log heard;
    };
    // The owner's listener is heard before the unit's, and both before the delivery. The last case
    // reads 10 because ValueOrder has the fixed id 0xD000A, and 0xA is 10.
    const Case cases[] = {
        {NewOrder(1), {"event owner 80226", "event unit 8024b", "deliver walk 1"}},
        {CreatePointOrder(kFirstOrderId + 2, 0, 1, 2),
         {"event owner 80227", "event unit 8024c", "deliver walk 2"}},
        {CreateTargetOrder(kFirstOrderId + 3, 0, live),
         {"event owner 80228", "event unit 8024d", "deliver walk 3"}},
        {CreateTargetOrder(kFirstOrderId + 4, 0, none),
         {"event owner 80227", "event unit 8024c", "deliver walk 4"}},
        {CreateTwoTargetOrder(kFirstOrderId + 5, 0, live, target), {"deliver walk 5"}},
        {CreateTwoPointOrder(kFirstOrderId + 6, 0, 1, 2, 3, 4), {"deliver walk 6"}},
        {CreateValueOrder(0, 1, 2), {"deliver walk 10"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.order, nullptr);
        TakeLog();
        QueueUnitOrder(*unit, c.order, true, true);
        EXPECT_EQ(TakeLog(), c.heard);
    }
    // TearDown expects no live test ability, and no unit's list holds these two.
    RemoveAgent(onUnit);
    RemoveAgent(onOwner);
}

// A queue of many orders whose abilities push no tasks drains in one run, without a nested call
// per order.
TEST_F(OrderQueueTest, ALongQueueOfInstantOrdersDrainsWithoutNesting) {
    // Order 1 starts while the ability still waits, so the unit is busy and the rest pile up
    // behind it. With waits cleared first, the orders would run as they were added and no long
    // queue would form.
    QueueUnitOrder(*unit, NewOrder(1), true, true);
    ability->waits = false;
    ability->taskCode = 0;
    constexpr std::uint32_t kOrders = 20000;
    for (std::uint32_t n = 0; n < kOrders; ++n) IssueUnitOrderNow(*unit, NewOrder(2));
    TakeLog();
    ability->Release();
    // One entry is the task event of order 1; the other 20000 are one delivery for each queued
    // order.
    EXPECT_EQ(TakeLog().size(), 1u + kOrders);
    EXPECT_EQ(QueuedOrderIds(*unit), Ids{});
    EXPECT_EQ(LiveAgentsOf(Order::kTypeCode), 0u);
}

}  // namespace
}  // namespace tessera
