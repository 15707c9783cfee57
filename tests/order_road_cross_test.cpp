// The order road end to end: commands sent by the interface go through the loopback command
// stream and the turn decoder to the handlers, which give the selected units their orders; the
// orders reach the abilities that accept them, and those work through the units' task stacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/game_classes.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "net/net_test_support.h"
#include "object/agent_link.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/message_buffer.h"
#include "object/type_registry.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/types/unit_type_services.h"
#include "ui/frontend/start/provider_game_start.h"

namespace tessera {
namespace {

using testing::QueuedOrderIds;
using testing::TestAbility;
using Ids = std::vector<std::uint32_t>;

// Sends selection and order commands through a session on a fake clock, then checks the order
// queues, top tasks, move groups and selections they leave on the units. MakeUnit gives each unit
// two test abilities that compete for the same order, and RunFrames advances the session so that
// the commands take effect before the checks read the units. The fixture's vectors hold plain
// pointers to agents of the current game, so they must be emptied before another game starts in
// the same test.
constexpr OrderId kMoveOrder = kFirstOrderId + 3;
// The two abilities push different task codes, so the code on top of a unit's stack shows which of
// them took the order.
constexpr EventCode kWalkTask = 0xD016B;
constexpr EventCode kLookTask = 0xD016E;

struct OrderRoadCrossTest : testing::SessionTest {
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        ASSERT_NE(GetTypeRegistry(), nullptr);
        RegisterAgentClasses();
        testing::RegisterTestAbilityClass();
        // The log outlives a single test, and lines left in it would reach the later search for
        // look deliveries.
        testing::AbilityLog().clear();
        StartLoopGame();
        RegisterSelectionHandlers(frontend::SessionCommandHandlers());
    }
    void TearDown() override {
        UnregisterSelectionHandlers(frontend::SessionCommandHandlers());
        // Orders and abilities come off while the session and the type registry still exist; both
        // are gone a few lines further down.
        for (Unit* const unit : units) {
            ClearUnitOrders(*unit);
            RemoveAllAbilities(*unit);
        }
        SessionTest::TearDown();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        // The units were made with no data open: the type data they read is empty.
        ReleaseUnitTypeData();
    }

    // A selectable unit of player 0 with a body, a walking ability that takes point orders and a
    // looking one of a larger priority that would take them too.
    Unit* MakeUnit() {
        Agent* const agent = CreateAgent(kUnitCode);
        auto* const unit = dynamic_cast<Unit*>(agent);
        EXPECT_NE(unit, nullptr);
        unit->SetFlags(unit->Flags() | 0x2);
        unit->position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), true));
        // The suffix gives each unit its own ability names, such as look0 and walk0, while the
        // shared prefix lets a log check cover all units at once.
        const std::string n = std::to_string(units.size());
        TestAbility* const look = testing::GiveTestAbility(*unit, "look" + n);
        look->pointAnswer = 0;
        // The walk keeps its default priority, which must stay below 5: the smaller value wins the
        // order.
        look->priority = 5;
        look->taskCode = kLookTask;
        TestAbility* const walk = testing::GiveTestAbility(*unit, "walk" + n);
        walk->pointAnswer = 0;
        walk->answer = 170;
        walk->taskCode = kWalkTask;
        // The walk's task stays on the stack until Release is called, so running more frames does
        // not finish the order.
        walk->waits = true;
        units.push_back(unit);
        walkers.push_back(walk);
        return unit;
    }

    // Sent commands wait until the session updates. The default 20 frames of 20 ms pass 400 ms of
    // fake time.
    void RunFrames(int frames = 20) {
        for (int frame = 0; frame < frames; ++frame) {
            testing::FakeNowMs() += 20;
            session->Update(testing::FakeNow());
        }
    }

    std::vector<Unit*> units;
    // Filled together with units, so walkers[i] is the walking ability of units[i].
    std::vector<TestAbility*> walkers;
};

TEST_F(OrderRoadCrossTest, ACommandForASelectionBecomesOrdersAbilitiesAndTasks) {
    // Three more units than the 12 a selection keeps, so the cut can be seen.
    for (int i = 0; i < 15; ++i) MakeUnit();
    units[4]->unitFlags |= Unit::kFlagRefusesOrders;

    // A peer's selection naming 15 units, as its bytes come through the stream.
    MessageBuffer selection;
    // Layout: action, mode and count bytes, then index and serial for each unit, here 3 + 15 * 8 =
    // 123 bytes. The count must match the pairs that follow.
    selection.WriteUInt8(action::kSelectionFirst);
    selection.WriteUInt8(selection_mode::kReplace);
    selection.WriteUInt8(15);
    for (const Unit* unit : units) {
        selection.WriteInt32(unit->Handle().index);
        selection.WriteInt32(unit->Handle().serial);
    }
    // Queued ahead of the order, which acts on whatever is selected when its turn comes.
    NetQueueCommand(selection, kGameRecord);
    ASSERT_TRUE(
        SendPointOrder(kMoveOrder, 512, 640, command_flags::kGroupMove | command_flags::kWholeSelection));
    RunFrames();

    const Selection& selected = GetGame()->GetPlayer(0)->GetSelection();
    ASSERT_EQ(selected.Count(), 12u) << "the first 12 named units";
    for (std::size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        // Unit 4 is selected but refuses, which leaves 12 - 1 = 11 units with an order.
        const bool ordered = i < 12 && i != 4;
        // Ids are listed relative to kFirstOrderId, so kMoveOrder reads as 3.
        EXPECT_EQ(QueuedOrderIds(*units[i]), ordered ? Ids{3} : Ids{});
        const Task* const top = TopUnitTask(*units[i]);
        EXPECT_EQ(top != nullptr ? top->eventCode : 0u, ordered ? kWalkTask : 0u)
            << "the walking ability, of the smaller priority, runs the order and waits on its task";
    }
    EXPECT_EQ(testing::LiveAgentsOf(Order::kTypeCode), 11u) << "the refused order was destroyed";
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    for (const std::string& line : testing::AbilityLog())
        EXPECT_EQ(line.rfind("deliver look", 0), std::string::npos);

    const MoveGroup* const group = ResolveMoveGroup(units[0]->moveGroup);
    ASSERT_NE(group, nullptr);
    // Unit 4 counts here too: refusing the order does not take it out of the group.
    EXPECT_EQ(group->MemberCount(), 12u) << "the units whose abilities accept the point stay in the group";
    EXPECT_EQ(units[11]->moveGroup, units[0]->moveGroup);
    EXPECT_TRUE(units[12]->moveGroup.IsNone()) << "not selected";

    // Queued behind the walk; when the walk is done the next order starts.
    ASSERT_TRUE(
        SendPointOrder(kFirstOrderId + 9, 100, 100, command_flags::kQueue | command_flags::kWholeSelection));
    RunFrames();
    EXPECT_EQ(QueuedOrderIds(*units[0]), (Ids{3, 9}));
    // No frame runs after this, so the finished order must leave the queue within the call itself.
    walkers[0]->Release();
    EXPECT_EQ(QueuedOrderIds(*units[0]), Ids{9});
    EXPECT_TRUE(units[0]->moveGroup.IsNone()) << "the queued order carries no group";
}

TEST_F(OrderRoadCrossTest, TurningAResourceSourceOnGivesTheUnitItsResourceAbility) {
    Unit* const unit = MakeUnit();
    constexpr std::int32_t kSourcePlayer = 3;
    SetResourceSource(*unit, kSourcePlayer, true);
    // Resolves the head of the list. The unit already has its look and walk abilities, so the new
    // one must have gone in front of them.
    UnitOwnedAgent* const made = ResolveOwnedAgent(unit->abilityList);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeCode(), CodeFromString("Arsc"));
    EXPECT_NE(made->AsAbility(), nullptr);
    SetResourceSource(*unit, kSourcePlayer, true);
    // A second ability would become the new head, so an unchanged head shows that none was added.
    EXPECT_EQ(ResolveOwnedAgent(unit->abilityList), made) << "a unit with the ability gets no second one";
}

// Two games in one process, fed the same commands, end with the same queues, tasks, groups and
// selections, handle for handle.
TEST_F(OrderRoadCrossTest, TheSameCommandsGiveTheSameRoadInASecondGame) {
    // Plays one game and returns its end state as text, so that two games can be compared with one
    // string check.
    const auto play = [this] {
        for (int i = 0; i < 8; ++i) MakeUnit();
        std::vector<Unit*> firstSix(units.begin(), units.begin() + 6);
        EXPECT_TRUE(SendSelectionChange(firstSix, selection_mode::kReplace));
        EXPECT_TRUE(
            SendPointOrder(kMoveOrder, 300, 200, command_flags::kGroupMove | command_flags::kWholeSelection));
        // Queued behind the move, which is still waiting on its task, so a unit holding both lists
        // 3,5.
        EXPECT_TRUE(
            SendImmediateOrder(kFirstOrderId + 5, command_flags::kQueue | command_flags::kWholeSelection));
        EXPECT_TRUE(SendPointOrder(kFirstOrderId + 6, 10, 10,
                                   command_flags::kOneUnit | command_flags::kWholeSelection));
        RunFrames();
        std::string state;
        for (const Unit* unit : units) {
            // Raw handle numbers go into the text, so a second game that hands out other slots
            // fails even if its orders match.
            state += std::to_string(unit->Handle().index) + ":";
            for (const std::uint32_t id : QueuedOrderIds(*unit)) state += std::to_string(id) + ",";
            const Task* const top = TopUnitTask(*unit);
            state += " task " + std::to_string(top != nullptr ? top->eventCode : 0) + " group " +
                     std::to_string(unit->moveGroup.index) + "/" + std::to_string(unit->moveGroup.serial) +
                     "; ";
        }
        for (const Selection::Entry& entry : GetGame()->GetPlayer(0)->GetSelection().Entries())
            state += std::to_string(entry.unit.index) + " ";
        return state;
    };
    const std::string first = play();
    // Must run while units still points at the first game's agents. The vectors are cleared next,
    // or play would select stale pointers and the final teardown would visit them.
    TearDown();
    units.clear();
    walkers.clear();
    SetUp();
    EXPECT_EQ(play(), first);
    // Two games in which no order arrived would also compare equal; this proves that the queues
    // were filled.
    EXPECT_NE(first.find("3,5,"), std::string::npos) << first;
}

}  // namespace
}  // namespace tessera
