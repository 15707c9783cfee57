// The handlers of the selection and order commands, fed the messages the turn decoder delivers:
// the selection walk, acceptance, the flags byte, one unit by cost, move groups, and the commands
// a peer may send that are dropped.
#include "sim/units/orders/order_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "object/agent_link.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

using testing::QueuedOrderIds;
using testing::TestAbility;
using Ids = std::vector<std::uint32_t>;

// Queue expectations in these tests are written as offsets from kFirstOrderId, so an order sent
// with the default id shows up as 7.
constexpr OrderId kOrder = kFirstOrderId + 7;
// A task code the unit's own dispatch table leaves to its listeners.
constexpr EventCode kWorkTask = 0xD016B;

// Tests build a message by hand, stamp the issuing player on it and pass it straight to
// HandleSelectionCommand, then read the result back from the units' queues and the player's
// Selection. No turn or session is involved.
struct OrderCommandsTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        // The base registrar's Register does nothing, so no dispatch table is filled here; the
        // call still starts the drop counts again.
        RegisterSelectionHandlers(CommandHandlerRegistrar{});
    }
    void TearDown() override {
        for (Unit* const unit : units) RemoveAllAbilities(*unit);
        OrderRoadTest::TearDown();
    }

    // A selectable unit of the player whose one ability takes every order and works on it until
    // released; selected by the player when asked.
    Unit* MakeUnit(std::int32_t owner = 0, bool select = true) {
        Unit* const unit = NewUnit(owner);
        EXPECT_NE(unit, nullptr);
        // Flag 0x2 makes a unit selectable. Without it a selection command passes the unit over,
        // as SelectionChangesByMode shows.
        unit->SetFlags(unit->Flags() | 0x2);
        // The name takes the index before the push below, so the first unit logs as u0, the same
        // index it has in units and abilities.
        TestAbility* const ability = testing::GiveTestAbility(*unit, "u" + std::to_string(units.size()));
        // 0 means the order is accepted and a nonzero answer refuses it. The three answers are
        // separate, for immediate, point and target orders, so a test can refuse one kind alone.
        ability->answer = 0;
        ability->pointAnswer = 0;
        ability->targetAnswer = 0;
        ability->taskCode = kWorkTask;
        // The ability holds its order as the current one instead of finishing it at once;
        // otherwise the queues would be empty by the time a test looks at them.
        ability->waits = true;
        units.push_back(unit);
        abilities.push_back(ability);
        if (select) {
            // Added directly under subgroup key 0, not through a selection command, so the order
            // tests do not depend on the selection handlers.
            EXPECT_TRUE(SelectionOf(owner).Add(unit->Handle(), 0));
        }
        return unit;
    }
    static Selection& SelectionOf(std::int32_t player) {
        return GetGame()->GetPlayer(player)->GetSelection();
    }

    // The target handle is not filled in here; a test of a target order sets it on the returned
    // message.
    static CommandMessage Order(std::uint8_t action, CommandFlags flags, OrderId id = kOrder, Real x = 0,
                                Real y = 0) {
        CommandMessage message(action);
        auto* const order = message.PayloadAs<OrderPayload>();
        order->flags = flags;
        order->orderId = id;
        order->x = x;
        order->y = y;
        return message;
    }
    // The mode byte carries a selection mode for kSelectionFirst but the control-group number for
    // kSelectionSecond. The list must fit the payload's agents array, since nothing here checks
    // its length.
    static CommandMessage SelectionCommand(std::uint8_t action, std::uint8_t mode,
                                           const std::vector<Unit*>& named) {
        CommandMessage message(action);
        auto* const selection = message.PayloadAs<SelectionPayload>();
        selection->mode = mode;
        for (Unit* const unit : named) selection->agents[selection->count++] = unit->Handle();
        return message;
    }
    // The message is taken by value, so stamping the player leaves the caller's copy as it was.
    static int Handle(CommandMessage message, std::uint8_t player = 0) {
        message.player = player;
        return HandleSelectionCommand(message);
    }
    static CommandMessage SubgroupCommand(std::uint8_t value) {
        CommandMessage message(action::kControlGroupNumber);
        message.PayloadAs<BytePayload>()->value = value;
        return message;
    }
    // One list per created unit, in creation order and whether selected or not, so an idle or
    // skipped unit appears as an empty list.
    std::vector<Ids> Queues() const {
        std::vector<Ids> queues;
        for (const Unit* unit : units) {
            Ids ids;
            for (const std::uint32_t id : QueuedOrderIds(*unit)) ids.push_back(id);
            queues.push_back(ids);
        }
        return queues;
    }

    // Parallel vectors: MakeUnit pushes to both, so abilities[i] belongs to units[i].
    std::vector<Unit*> units;
    std::vector<TestAbility*> abilities;
};

TEST_F(OrderCommandsTest, TheFlagsByteDecidesHowEachUnitTakesTheOrder) {
    Unit* const unit = MakeUnit();
    // Busy with 1, 2 queued behind it.
    ASSERT_EQ(Handle(Order(action::kImmediateOrder, 0, kFirstOrderId + 1)), 1);
    ASSERT_EQ(Handle(Order(action::kImmediateOrder, command_flags::kQueue, kFirstOrderId + 2)), 1);
    ASSERT_EQ(QueuedOrderIds(*unit), (Ids{1, 2}));
    testing::AbilityLog().clear();

    Handle(Order(action::kImmediateOrder, command_flags::kInterrupt, kFirstOrderId + 3));
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{3, 1, 2})) << "0x20 interrupts: 1 and 2 resume afterwards";
    Handle(Order(action::kImmediateOrder, command_flags::kQueue, kFirstOrderId + 4));
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{3, 1, 2, 4})) << "0x01 adds at the tail";
    // Emptied again so that the front entry checked below can only come from order 5.
    testing::AbilityLog().clear();
    // The flags are 0x22. Had 0x20 been tested first, 5 would have stood at the head of the queue
    // in front of 3.
    Handle(Order(action::kImmediateOrder, command_flags::kOutsideQueue | command_flags::kInterrupt,
                 kFirstOrderId + 5));
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{3, 1, 2, 4})) << "0x02 comes before 0x20: outside the queue";
    EXPECT_EQ(testing::AbilityLog().front(), "deliver u0 5");
    Handle(Order(action::kImmediateOrder, 0, kFirstOrderId + 6));
    EXPECT_EQ(QueuedOrderIds(*unit), (Ids{6})) << "no flag replaces the queue";
    // Of the six orders sent, 1 to 4 went with the replaced queue and 5 ended after running
    // outside it, which leaves only 6 alive.
    EXPECT_EQ(testing::LiveAgentsOf(Order::kTypeCode), 1u) << "the dropped and the run orders are gone";
}

TEST_F(OrderCommandsTest, TheWalkTakesTheActiveSubgroupOrEveryUnitWithFlag40) {
    Unit* const a = MakeUnit();
    Unit* const b = MakeUnit(0, false);
    ASSERT_TRUE(SelectionOf(0).Add(b->Handle(), 5));
    Unit* const foreign = MakeUnit(1, false);
    // The foreign unit shares key 0 with a, so it is inside the active subgroup and only its owner
    // keeps the order from it.
    ASSERT_TRUE(SelectionOf(0).Add(foreign->Handle(), 0));
    abilities[1]->pointAnswer = 1;

    Handle(Order(action::kPointOrder, 0, kOrder, 10, 20));
    EXPECT_EQ(Queues(), (std::vector<Ids>{{7}, {}, {}})) << "the subgroup of key 0, without the foreign unit";
    // The flags are 0x41: the walk now reaches b as well, and a keeps 7 with 8 behind it because
    // the order is queued.
    Handle(Order(action::kPointOrder, command_flags::kWholeSelection | command_flags::kQueue,
                 kFirstOrderId + 8));
    EXPECT_EQ(Queues(), (std::vector<Ids>{{7, 8}, {}, {}})) << "b refuses the point";
    abilities[1]->pointAnswer = 0;
    Handle(Order(action::kPointOrder, command_flags::kWholeSelection, kFirstOrderId + 9));
    EXPECT_EQ(Queues(), (std::vector<Ids>{{9}, {9}, {}}));
    (void)a;
}

TEST_F(OrderCommandsTest, ATargetCheckAnsweringOneIsNotRetriedAtThePoint) {
    MakeUnit();
    MakeUnit();
    // This unit's pointAnswer is still 0, so a retry at the point would have succeeded; its empty
    // queue proves that none was made.
    abilities[0]->targetAnswer = 1;
    abilities[1]->targetAnswer = 7;  // any other refusal falls back to the point check
    CommandMessage order = Order(action::kTargetOrder, 0, kOrder, 5, 5);
    order.PayloadAs<OrderPayload>()->target = units[1]->Handle();
    Handle(order);
    EXPECT_EQ(Queues(), (std::vector<Ids>{{}, {7}}));
}

TEST_F(OrderCommandsTest, FlagFourGivesTheOrderToTheCheapestAcceptingUnitOnly) {
    for (int i = 0; i < 3; ++i) MakeUnit();
    abilities[0]->cost = 9;
    abilities[1]->cost = 4;
    abilities[2]->cost = 4;  // not strictly cheaper: the earlier one stays
    // Costs are 9, 4 and 4. The second unit beats 9, and the third only ties with it, so the
    // second gets the order.
    Handle(Order(action::kPointOrder, command_flags::kOneUnit | command_flags::kGroupMove, kOrder, 1, 1));
    EXPECT_EQ(Queues(), (std::vector<Ids>{{}, {7}, {}}));
    EXPECT_TRUE(units[1]->moveGroup.IsNone()) << "no move group with 0x04";
    // Both checks now refuse, which takes the unit out of the choice although its cost is 4.
    // Between costs 1 and 4 the first unit wins, and the second keeps its earlier order 7.
    abilities[1]->answer = 170;
    abilities[1]->pointAnswer = 170;
    abilities[0]->cost = 1;
    Handle(Order(action::kImmediateOrder, command_flags::kOneUnit, kFirstOrderId + 2));
    EXPECT_EQ(Queues(), (std::vector<Ids>{{2}, {7}, {}}));
}

TEST_F(OrderCommandsTest, AGroupMoveSharesOneGroupAmongTheUnitsThatTakeIt) {
    WorldEngine& engine = *GetTypeRegistry()->Engine();
    for (int i = 0; i < 3; ++i) {
        Unit* const unit = MakeUnit();
        // Each unit gets a path body from the engine before the group order; the tests without
        // group moves do without this step.
        unit->position.SetFromBody(CreatePathBody(engine, GetAgentLink(unit), true));
    }
    // Refuses the point order, so the group should end with two of the three selected units.
    abilities[2]->pointAnswer = 170;
    Handle(Order(action::kPointOrder, command_flags::kGroupMove | command_flags::kGroupFlag, kOrder, 64, 96));
    ASSERT_FALSE(units[0]->moveGroup.IsNone());
    EXPECT_EQ(units[1]->moveGroup, units[0]->moveGroup);
    EXPECT_TRUE(units[2]->moveGroup.IsNone());
    const MoveGroup* const group = ResolveMoveGroup(units[0]->moveGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->MemberCount(), 2u) << "the refusing unit left the group";
    EXPECT_EQ(group->Flag(), 1);

    // The orders hold the group; it goes when the last of them is gone.
    for (Unit* const unit : units) ClearUnitOrders(*unit);
    // The handle is resolved afresh because the group pointer above must not be used once the
    // orders are cleared.
    EXPECT_EQ(ResolveMoveGroup(units[0]->moveGroup), nullptr);
}

TEST_F(OrderCommandsTest, SelectionChangesByMode) {
    std::vector<Unit*> named;
    // The first ten start selected and the last two do not, which leaves two units for the add
    // command to bring in.
    for (int i = 0; i < 12; ++i) named.push_back(MakeUnit(0, i < 10));
    ASSERT_EQ(SelectionOf(0).Count(), 10u);
    // named[0] is already selected and does not count twice: 10 + 2 = 12.
    Handle(SelectionCommand(action::kSelectionFirst, selection_mode::kAdd, {named[10], named[11], named[0]}));
    EXPECT_EQ(SelectionOf(0).Count(), 12u);

    Handle(SelectionCommand(action::kSelectionFirst, selection_mode::kRemove, {named[0], named[11]}));
    EXPECT_EQ(SelectionOf(0).Count(), 10u);
    EXPECT_FALSE(SelectionOf(0).Contains(named[0]->Handle()));

    // The unit is still selected at this point; losing the flag matters when the replace command
    // adds the named units anew, so two of three get in.
    named[5]->SetFlags(named[5]->Flags() & ~0x2u);
    Handle(
        SelectionCommand(action::kSelectionFirst, selection_mode::kReplace, {named[4], named[5], named[6]}));
    EXPECT_EQ(SelectionOf(0).Count(), 2u) << "a unit that is not selectable is not added";

    const ObjectHandle lead = SelectionOf(0).FirstUnit();
    Handle(SelectionCommand(action::kSelectionFirst, selection_mode::kReplace, {named[4]}));
    EXPECT_EQ(SelectionOf(0).Count(), 1u);
    EXPECT_EQ(SelectionOf(0).FirstUnit(), lead) << "naming the lead alone keeps it";
    // Replacing with an empty list is valid and clears the selection.
    Handle(SelectionCommand(action::kSelectionFirst, selection_mode::kReplace, {}));
    EXPECT_TRUE(SelectionOf(0).IsEmpty());
}

TEST_F(OrderCommandsTest, ControlGroupsAreAssignedAndSelected) {
    std::vector<Unit*> named;
    for (int i = 0; i < 4; ++i) named.push_back(MakeUnit(0, false));
    // The 3 is the group number, not kReplace. The units are not selected, so assigning a group
    // does not need them to be.
    Handle(SelectionCommand(action::kSelectionSecond, 3, named));
    ASSERT_EQ(SelectionOf(0).GroupUnits(3).size(), 4u);
    named[1]->SetFlags(named[1]->Flags() | 0x1);  // out of the world: leaves the group

    CommandMessage select(action::kControlGroup);
    *select.PayloadAs<ControlGroupPayload>() = ControlGroupPayload{selection_mode::kReplace, 3};
    Handle(select);
    EXPECT_EQ(SelectionOf(0).Count(), 3u);
    // The group had four members before the command: selecting it also removed the unit that is
    // out of the world from the group itself.
    EXPECT_EQ(SelectionOf(0).GroupUnits(3).size(), 3u);
    EXPECT_FALSE(SelectionOf(0).Contains(named[1]->Handle()));
}

TEST_F(OrderCommandsTest, TheSubgroupByteChoosesOrAdvances) {
    Unit* const first = MakeUnit(0, false);
    Unit* const second = MakeUnit(0, false);
    // Keys 1 and 2 only separate the units into two subgroups; the active subgroup is an index,
    // here 0 or 1.
    ASSERT_TRUE(SelectionOf(0).Add(first->Handle(), 1));
    ASSERT_TRUE(SelectionOf(0).Add(second->Handle(), 2));
    struct Case {
        std::uint8_t value;
        std::uint32_t active;
    };
    // The cases run in order, each starting from the subgroup the last one left active. 12 is past
    // the end and moves from 1 back to 0, and 0xFF then advances from 0 to 1.
    for (const Case c : {Case{1, 1}, Case{12, 0}, Case{0xFF, 1}, Case{0, 0}, Case{5, 0}}) {
        Handle(SubgroupCommand(c.value));
        EXPECT_EQ(SelectionOf(0).ActiveSubgroup(), c.active) << int{c.value};
    }
}

TEST_F(OrderCommandsTest, CommandsAPeerMayForgeAreDroppedAndCounted) {
    MakeUnit();
    struct Case {
        const char* what;
        CommandMessage command;
        std::uint8_t player;
    };
    CommandMessage badGroup(action::kControlGroup);
    *badGroup.PayloadAs<ControlGroupPayload>() = ControlGroupPayload{selection_mode::kReplace, 10};
    CommandMessage badGroupMode(action::kControlGroup);
    *badGroupMode.PayloadAs<ControlGroupPayload>() = ControlGroupPayload{2, 1};
    const Case cases[] = {
        {"selection mode 4", SelectionCommand(action::kSelectionFirst, 4, units), 0},
        {"selection mode 0", SelectionCommand(action::kSelectionFirst, 0, units), 0},
        {"group number 10", SelectionCommand(action::kSelectionSecond, 10, units), 0},
        {"select group 10", badGroup, 0},
        {"select group in mode 2", badGroupMode, 0},
        {"player 12", Order(action::kImmediateOrder, 0), 12},
        {"player 255", SelectionCommand(action::kSelectionFirst, 3, {}), 255},
    };
    // Compared as a difference, so the check holds whatever the count was before the loop.
    const std::uint32_t before = DroppedSelectionCommands();
    for (const Case& c : cases) {
        // A dropped command also returns 1, so the result cannot tell it from one that was carried
        // out; only the drop count does.
        EXPECT_EQ(Handle(c.command, c.player), 1) << c.what;
    }
    EXPECT_EQ(DroppedSelectionCommands() - before, std::size(cases));
    EXPECT_EQ(SelectionOf(0).Count(), 1u) << "nothing changed";
    EXPECT_TRUE(SelectionOf(0).GroupUnits(1).empty());
    EXPECT_TRUE(QueuedOrderIds(*units[0]).empty());
}

TEST_F(OrderCommandsTest, TheLeadUnitTakesTheUnitAndValueOrders) {
    MakeUnit();
    MakeUnit();
    CommandMessage unitRef(action::kUnitRefOrder);
    unitRef.PayloadAs<AgentPayload>()->agent = units[1]->Handle();
    // This gives the lead unit order 0xD0009, which the value order below must replace for the
    // queue to read 10 alone.
    Handle(unitRef);
    CommandMessage value(action::kValueOrder);
    *value.PayloadAs<FlagsWordPayload>() = FlagsWordPayload{3, 99};
    Handle(value);
    EXPECT_EQ(Queues(), (std::vector<Ids>{{10}, {}})) << "0xD000A replaced 0xD0009 on the lead unit only";
    // The cast gives null both when the handle no longer resolves and when the current order is of
    // another type, so the assertion covers both before the fields are read.
    const auto* const order = dynamic_cast<const ValueOrder*>(ResolveHandle(units[0]->currentOrder.Handle()));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->commandByte, 3u);
    EXPECT_EQ(order->commandWord, 99u);
}

}  // namespace
}  // namespace tessera
