// The move ability: its plans, speed, patrols, walks and move groups, on units with bodies on a
// small open path grid.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/computer_players.h"
#include "game/game.h"
#include "game/simulation_events_test_support.h"
#include "object/agent_event.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/shape_list.h"
#include "object/type_registry.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/path_move.h"
#include "pathing/shape.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/placement/unit_move_speed.h"
#include "world/placed/walkable_platforms.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace mp = move_plan;
using Codes = std::vector<std::uint32_t>;

// Runs the move ability on units standing on a path grid and checks the task stack, the state
// flags, the positions reached and what the ability tells its neighbours. Orders handed straight
// to the ability leave the whole plan unrun on the stack, where it can be read; queued orders run
// it up to its first wait, and clock steps then carry the walk on. Partner abilities, computer
// players, unit search and the command card are replaced by small recorders installed through
// ports or setters. Those recorders live in the test or its fixture, so they have to be taken back
// before they go out of scope.
constexpr std::uint32_t kAnim = AnimTask::kEventCode;

struct MoveAbilityTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        // Brings the path region up to date with the grid the base fixture has set up, before a
        // test asks for a walk.
        RefreshPathRegion(nullptr);
    }
    void TearDown() override {
        // Cleared here and not at the end of the test that installs a list, because a failed
        // ASSERT leaves the test body early while TearDown still runs.
        InstallPlatformList(nullptr);
        AbilityWorldTest::TearDown();
    }

    // A target order on the widget, standing at the point.
    static TargetOrder* OrderOn(const OrderId orderId, const Agent* target, const Vector2 at = {}) {
        // Without a point the order carries (0, 0), as the boarding orders below do. A caller that
        // delivers the order by hand destroys it afterwards with DestroyOrder; a caller that
        // queues it leaves it to the queue.
        OrderTargetArgs args;
        args.target = target;
        args.x = at.x;
        args.y = at.y;
        return CreateTargetOrder(orderId, 0, args);
    }

    // A unit of the player standing at the point, with a body and no abilities.
    Unit* Standing(Vector2 at, std::int32_t owner = 0) {
        // The unit is not put into the units list here. Walker builds on this and adds the unit
        // itself, which would otherwise be listed twice.
        Unit* const unit = NewUnit(owner);
        unit->position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), true));
        unit->position.SetPosition(at);
        unit->position.SetRadius(8);
        return unit;
    }
    // A unit of the player standing at the point with a move ability of the speed.
    Unit* Walker(Vector2 at, std::int32_t owner = 0, Real speed = 200) {
        // The ability is set up with its speed before it joins the unit's list. The unit's
        // moveAbility link is then pointed at it by hand, with the link's extra part kept as it
        // was.
        Unit* const unit = Standing(at, owner);
        auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->SetUpMoveAbility(*unit, speed);
        AddAbility(*unit, *move);
        unit->moveAbility.Set(GetAgentLink(move), unit->moveAbility.extra);
        units.push_back(unit);
        return unit;
    }
    // The downcast is unchecked, so this is for units that carry a move ability, such as those
    // made by Walker. A unit from Standing has none to refer to.
    static AbilityAmov& Move(const Unit& unit) { return *static_cast<AbilityAmov*>(UnitMoveAbility(unit)); }

    // The unit's tasks from the top (the next to run) down, animation tasks with their kind.
    static Codes Stack(const Unit& unit) {
        // An animation task adds two entries, the event code and then its parameter. A list that
        // begins with kAnim, 7 therefore describes one task and not two.
        Codes codes;
        for (const Task* task = TopUnitTask(unit); task != nullptr;
             task = ResolveTask(task->nextInOwnerList)) {
            codes.push_back(task->eventCode);
            if (const auto* const anim = dynamic_cast<const AnimTask*>(task)) codes.push_back(anim->param);
        }
        return codes;
    }
    // A step is 0.025 on the clock, so 20 steps make half a second, 40 a second and 400 ten
    // seconds. At the default speed of 200, ten seconds are enough for about 2000 units of way.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) AdvanceFirstClock(0.025f);
    }
};

TEST_F(MoveAbilityTest, APlainMoveRunsItsPlanInOrderAndEndsAtThePoint) {
    struct Case {
        std::int32_t owner;
        Codes expected;
    };
    // Head and tail are split where the plans differ: owner 12 gets kUnitStepE between kUnitStepD
    // and kUnitStepC, owner 0 does not. The rest of the plan is the same for both.
    const Codes head = {kAnim, 7, mp::kResetWalk, mp::kEndHold, mp::kUnitStepF, mp::kUnitStepD};
    const Codes tail = {mp::kUnitStepC, mp::kWalkForced, mp::kUnitStepF, mp::kUnitStepB,
                        mp::kUnitStepA, mp::kFinishMove, kAnim,          0};
    Codes neutral = head;
    neutral.push_back(mp::kUnitStepE);
    for (const Case& c : {Case{0, head}, Case{12, neutral}}) {
        SCOPED_TRACE(c.owner);
        Unit* const unit = Walker({300, 300}, c.owner);
        PointOrder* const order = CreatePointOrder(mp::kMove, c.owner, 900, 700);
        // Delivered straight to the ability, the order only pushes its tasks, so the whole plan
        // can still be compared. For the same reason the tasks and the order are disposed of by
        // hand afterwards.
        Move(*unit).DeliverOrder(mp::kMove, *order);
        Codes expected = c.expected;
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(Stack(*unit), expected);
        EXPECT_TRUE(Move(*unit).Has(AbilityAmov::kMoveMark));
        AbortUnitTasks(*unit);
        DestroyOrder(order);
    }

    // Carried out: the unit waits on its walk, arrives, and the plan closes.
    Unit* const unit = Walker({300, 300});
    // Queueing runs the plan at once. The tasks ahead of the walk finish without a clock step,
    // which is why kWalkForced is already on top in the next check.
    QueueUnitOrder(*unit, CreatePointOrder(mp::kMove, 0, 900, 700), true, true);
    const Task* top = TopUnitTask(*unit);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->eventCode, mp::kWalkForced);
    EXPECT_TRUE(Move(*unit).Has(AbilityAmov::kWalking));
    // The way from (300, 300) to (900, 700) is about 721 long, under four seconds at speed 200.
    // Ten seconds leave room for getting going and for the tasks behind the walk.
    Steps(400);
    EXPECT_EQ(TopUnitTask(*unit), nullptr);
    EXPECT_EQ(ResolveOrder(unit->currentOrder), nullptr);
    EXPECT_FALSE(Move(*unit).Has(AbilityAmov::kMoveMark | AbilityAmov::kWalking));
    const Vector3 at = unit->position.GetPosition();
    EXPECT_NEAR(at.x, 900, 1);
    EXPECT_NEAR(at.y, 700, 1);
}

TEST_F(MoveAbilityTest, SpeedIsTheClampedProductAndZeroWhileStopped) {
    struct Case {
        Real base;
        Real factor;
        bool stopped;
        Real speed;
    };
    // The limits of 20 and 400 apply to the product and not to the base: 5 * 10 gives 50, although
    // 5 alone lies below 20. While the unit is stopped the speed is 0, below the lower limit.
    for (const Case& c : {Case{0, 1, false, 20}, Case{1000, 1, false, 400}, Case{100, 2, false, 200},
                          Case{100, 2, true, 0}, Case{5, 10, false, 50}}) {
        SCOPED_TRACE(c.base * 10 + c.factor);
        Unit* const unit = Walker({300, 300});
        AbilityAmov& move = Move(*unit);
        move.SetMoveSpeedBase(c.base);
        // The call adds to the factor, which stands at 1 on a new ability. Adding c.factor - 1
        // therefore leaves exactly the factor of the case, for example 1 + (10 - 1) = 10.
        move.AddMoveSpeedFactor(c.factor - 1);
        if (c.stopped) move.BeginMoveStop();
        EXPECT_EQ(move.GetMoveSpeed(), c.speed);
        EXPECT_EQ(move.CanMoveNow(false, false), !c.stopped);
        if (c.stopped) {
            move.EndMoveStop();
            EXPECT_EQ(move.GetMoveSpeed(), move.ComputeMoveSpeed());
        }
    }

    // A factor taken to within the snap distance stops at the snap value; past it, it is kept.
    Unit* const unit = Walker({300, 300});
    AbilityAmov& move = Move(*unit);
    // 1 - 0.9995 leaves about 0.0005, which is stored as kSpeedSnap. The factor is then put back
    // to 1, so that taking off a full 1 starts from the same place and lands on 0, which stays 0.
    move.AddMoveSpeedFactor(-0.9995f);
    EXPECT_EQ(move.speedFactor.Value(), AbilityAmov::kSpeedSnap);
    move.speedFactor.SetValue(1);
    move.AddMoveSpeedFactor(-1);
    EXPECT_EQ(move.speedFactor.Value(), 0.0f);
}

TEST_F(MoveAbilityTest, TheUnitsPointTakesTheMoveSpeedAgainNeverBelowTheLeastSpeed) {
    Unit* const unit = Walker({300, 300});
    AbilityAmov& move = Move(*unit);
    PathBody* const body = unit->position.ResolveBody();
    ASSERT_NE(body, nullptr);
    // What the point makes of a speed it is handed (it caps by the grid's scale).
    const auto handed = [&](const Real speed) {
        // The expected value is read back from the body after the point has applied its own cap.
        // The checks therefore compare two speeds that went the same way and need no knowledge of
        // the grid's scale.
        unit->position.SetSpeed(speed);
        return body->speed;
    };
    const std::uint32_t masks[] = {unit->position.GetCollisionMask(), unit->position.GetOccupancyMask()};
    move.SetMoveSpeedBase(150);
    const Real walking = handed(150);
    // The call to handed has just written the expected speed into the body. Setting it to 0 makes
    // sure that the value checked next comes from UpdateUnitMoveSpeed.
    body->speed = 0;
    UpdateUnitMoveSpeed(*unit);
    EXPECT_EQ(body->speed, walking);
    move.BeginMoveStop();
    // The ability itself reports 0 while stopped, but the point is given kMinimumUnitMoveSpeed.
    // The two masks taken at the start are compared at the end because the update may change the
    // speed alone.
    const Real least = handed(kMinimumUnitMoveSpeed);
    body->speed = 0;
    UpdateUnitMoveSpeed(*unit);
    EXPECT_EQ(body->speed, least) << "a stopped unit's point keeps the least speed";
    EXPECT_EQ(unit->position.GetCollisionMask(), masks[0]);
    EXPECT_EQ(unit->position.GetOccupancyMask(), masks[1]);
}

// The disable that a suspended, paused or held unit's pause brings does not keep it from moving,
// any further one does.
TEST_F(MoveAbilityTest, ADisableFromAHoldOrPauseLeavesTheUnitFreeToMove) {
    struct Case {
        const char* name;
        std::int32_t disables;
        std::uint32_t unitFlags;
        std::int32_t holds;
        bool moves;
    };
    // One disable is forgiven altogether, not one for each cause. With both the flag and a hold, a
    // count of 1 still moves but a count of 2 does not; without flag or hold even a count of 1
    // stops the unit.
    const Case cases[] = {
        {"disabled", 1, 0, 0, false},
        {"held", 1, 0, 1, true},
        {"suspended", 1, 0x100000, 0, true},
        {"paused", 1, 0x200000, 1, true},
        {"held and disabled once more", 2, 0x200000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* const unit = Walker({300, 300});
        unit->unitFlags |= c.unitFlags;
        unit->holdCounter = c.holds;
        Move(*unit).disableCount = c.disables;
        EXPECT_EQ(Move(*unit).CanMoveNow(false, false), c.moves);
        // The count, flags and holds were written directly, with no matching call to undo them, so
        // they are put back by hand before the unit is left behind.
        Move(*unit).disableCount = 0;
        unit->unitFlags &= ~c.unitFlags;
        unit->holdCounter = 0;
    }
}

TEST_F(MoveAbilityTest, APatrolStartsFromADistanceOfOneHundred) {
    struct Case {
        Real distance;
        std::vector<std::uint32_t> queued;
    };
    // The limit itself counts as far enough: 100 starts the patrol, 99.9 leaves neither a queued
    // leg nor the patrol mark. The queued ids are compared as offsets from kFirstOrderId, hence
    // the subtraction.
    for (const Case& c : {Case{100, {mp::kPatrolLeg - kFirstOrderId}}, Case{99.9f, {}}}) {
        SCOPED_TRACE(c.distance);
        Unit* const unit = Walker({300, 300});
        QueueUnitOrder(*unit, CreatePointOrder(mp::kPatrol, 0, 300 + c.distance, 300), true, true);
        EXPECT_EQ(testing::QueuedOrderIds(*unit), c.queued);
        EXPECT_EQ(Move(*unit).Has(AbilityAmov::kPatrolMark), !c.queued.empty());
        ClearUnitOrders(*unit);
    }

    // The leg walks to its point, and the next leg heads back.
    Unit* const unit = Walker({300, 300});
    QueueUnitOrder(*unit, CreatePointOrder(mp::kPatrol, 0, 600, 300), true, true);
    // Five seconds, while the way out is 300 units or one and a half seconds at speed 200. By then
    // the first leg is done and a later one is the current order.
    Steps(200);
    const auto* const leg = dynamic_cast<const TwoPointOrder*>(ResolveOrder(unit->currentOrder));
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->orderId, mp::kPatrolLeg);
    // In a leg, x is the end it walks to and x2 the other end. A leg heading back has 300 first
    // and 600 second.
    EXPECT_EQ(leg->x.Value(), 300.0f) << "the second leg heads back to the start";
    EXPECT_EQ(leg->x2.Value(), 600.0f);
}

TEST_F(MoveAbilityTest, AWatchedWalkEndsAtTheFirstPollThatSeesItsPoint) {
    // A slow walker: at speed 100 it covers at most 50 units in the half second before the poll.
    // That keeps it well short of x = 400, so a walk that ended by arriving could not pass for one
    // ended by sight.
    Unit* const unit = Walker({300, 300}, 0, 100);
    CreateUnitPointTask(*unit, mp::kWalkWatched, 1800, 1800, kRealZero);
    RunUnitTasks(*unit);
    ASSERT_NE(TopUnitTask(*unit), nullptr);
    EXPECT_EQ(TopUnitTask(*unit)->eventCode, mp::kWalkWatched);
    // 19 steps are 0.475 seconds, just short of the poll; the single step after them reaches 0.5.
    Steps(19);
    EXPECT_NE(TopUnitTask(*unit), nullptr) << "no poll before half a second";
    Steps(1);
    EXPECT_EQ(TopUnitTask(*unit), nullptr) << "every point is seen: the first poll ends the walk";
    EXPECT_LT(unit->position.GetPosition().x, 400.0f) << "long before arrival";
    // However the walk ends, arrivalTimer must not stay scheduled, or it would fire for a walk
    // that is gone.
    EXPECT_FALSE(Move(*unit).arrivalTimer.IsScheduled());

    // A walk near its point ends at once unless it is forced.
    for (const std::uint32_t code : {mp::kWalkNear, mp::kWalkForced}) {
        Unit* const near = Walker({300, 300});
        // The goal is 10 units away and the range is 50, so the unit stands within range from the
        // start. kWalkNear is done at once, while kWalkForced sets out all the same and stays on
        // the stack.
        CreateUnitPointTask(*near, code, 310, 300, 50);
        RunUnitTasks(*near);
        EXPECT_EQ(TopUnitTask(*near) != nullptr, code == mp::kWalkForced) << std::hex << code;
    }
}

TEST_F(MoveAbilityTest, HoldingPositionEndsPointWalksAtOnce) {
    Unit* const unit = Walker({300, 300});
    QueueUnitOrder(*unit, CreateOrder(mp::kHoldPosition, 0), true, true);
    EXPECT_TRUE(Move(*unit).Has(AbilityAmov::kHoldingPosition));
    EXPECT_FALSE(Move(*unit).CanMoveNow(true, false));
    // The forced walk is the one that ignores being near its goal, yet under a hold it ends in the
    // same run of the tasks, with no clock step in between.
    CreateUnitPointTask(*unit, mp::kWalkForced, 900, 900, kRealZero);
    RunUnitTasks(*unit);
    EXPECT_EQ(TopUnitTask(*unit), nullptr);
    // A move clears the hold first.
    QueueUnitOrder(*unit, CreatePointOrder(mp::kMove, 0, 900, 900), true, true);
    // In the move plan kEndHold comes before kWalkForced. If the walk came first, it would meet
    // the hold and end at once, as the walk above did.
    EXPECT_FALSE(Move(*unit).Has(AbilityAmov::kHoldingPosition));
    EXPECT_EQ(TopUnitTask(*unit)->eventCode, mp::kWalkForced);
}

// Walls round the cells 40 to 50 of both axes: a closed pen no walk can enter.
void ClosePen() {
    // Each pass sets one cell on each of the four sides, so the corners are set twice, which
    // changes nothing. The region is refreshed once, after the last cell, so that walks see the
    // finished walls.
    for (std::int32_t i = 40; i <= 50; ++i) {
        SetCellFlagsAt(i, 40, 0x02, true);
        SetCellFlagsAt(i, 50, 0x02, true);
        SetCellFlagsAt(40, i, 0x02, true);
        SetCellFlagsAt(50, i, 0x02, true);
    }
    RefreshPathRegion(nullptr);
}

TEST_F(MoveAbilityTest, AFailedWalkDropsItsTaskAndTheRestOfThePlanRuns) {
    ClosePen();
    Unit* const unit = Walker({300, 300});
    // 45 * 32 + 16 = 1456 is the middle of cell 45 on a grid of 32-unit cells, well inside walls
    // that stand at cells 40 and 50.
    QueueUnitOrder(*unit, CreatePointOrder(mp::kMove, 0, 45 * 32 + 16, 45 * 32 + 16), true, true);
    // Thirty seconds. The straight way is about 1635 units, a little over eight seconds at speed
    // 200, so the unit has ample time to reach the wall and give up.
    Steps(1200);
    EXPECT_EQ(TopUnitTask(*unit), nullptr) << "the plan ran to its end";
    EXPECT_EQ(ResolveOrder(unit->currentOrder), nullptr);
    EXPECT_FALSE(Move(*unit).Has(AbilityAmov::kWalking | AbilityAmov::kMoveMark));
}

TEST_F(MoveAbilityTest, AWalkUpToAUnitItCannotReachEndsAloneOrInAGroup) {
    // The walls go up before the target is placed, so the target stands in a region that is
    // already closed off.
    ClosePen();  // with the unit to walk up to inside
    constexpr Vector2 kPenned{45 * 32 + 16, 45 * 32 + 16};
    const Unit* const target = Standing(kPenned);
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "in a group" : "alone");
        Unit* const unit = Walker({300, 300});
        // Stays null in the case without a group, and Get() then hands the task a null group. In
        // the other case the reference is held for the whole pass, so the group outlives the walk
        // that uses it.
        platform::objects::RefPtr<MoveGroupRef> group;
        if (grouped) {
            group.Reset(new MoveGroupRef());
            ASSERT_TRUE(group->Init());
            group->SetTarget(kPenned, kRealZero);
            group->AddMember(unit->position);
        }
        // The walk is put on the stack as a single task with no order behind it. An empty stack at
        // the end therefore means that this walk ended, not that a longer plan ran out.
        CreateUnitTargetTask(*unit, mp::kTrackListenWalk, target, kRealZero, group.Get());
        RunUnitTasks(*unit);
        Steps(1200);
        EXPECT_EQ(TopUnitTask(*unit), nullptr) << "the walk was given up";
        EXPECT_FALSE(Move(*unit).Has(AbilityAmov::kWalking));
        AbortUnitTasks(*unit);
    }
}

TEST_F(MoveAbilityTest, AFollowGoesOnPastArrivalUntilTheFollowedUnitChangesHands) {
    Unit* const leader = Walker({700, 300});
    Unit* const follower = Walker({300, 300});
    QueueUnitOrder(*follower, OrderOn(mp::kMove, leader, {700, 300}), true, true);
    // The leader stands still 400 units away, two seconds of walking. After ten seconds the
    // follower has long caught up, so a task still on top shows that arriving does not end a
    // follow.
    Steps(400);
    const Task* const top = TopUnitTask(*follower);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->eventCode, mp::kTrackListenFollow) << "still following after it caught up";
    EXPECT_LT(follower->position.GetGapToBody(leader->position), 40.0f);

    // No clock step follows the change of owner: the follow has to drop its task, and the rest of
    // the plan has to run out, within this call.
    ChangeUnitOwner(*leader, 1, false);
    EXPECT_EQ(TopUnitTask(*follower), nullptr) << "the walk was given up and the plan ran out";
    EXPECT_EQ(ResolveOrder(follower->currentOrder), nullptr);
    EXPECT_FALSE(Move(*follower).Has(AbilityAmov::kWalking));
}

TEST_F(MoveAbilityTest, AUnitHitMovesAwayFromItsAttacker) {
    struct Case {
        const char* name;
        bool computerHero;
        bool engage;
        Real x;
        std::uint32_t orderId;
    };
    // The attacker stands 100 to the right, so the flight goes left along y = 300. An ordinary
    // unit goes 300 units, from 300 to 0; the computer's hero goes 1200, from 300 to -900, and
    // gets kMove even though engage is set.
    for (const Case& c :
         {Case{"ordinary", false, true, 0, mp::kEngageMove}, Case{"plain", false, false, 0, mp::kMove},
          Case{"computer hero without life", true, true, -900, mp::kMove}}) {
        SCOPED_TRACE(c.name);
        Unit* const attacker = Walker({400, 300}, 1);
        Unit* const unit = Walker({300, 300});
        if (c.computerHero) {
            unit->typeRecord = CodeFromString("Hpal");
            unit->unitFlags |= Unit::kFlagComputerControlled;
        }
        Move(*unit).ReactToAttacker(*attacker, c.engage);
        const Order* const order = ResolveOrder(unit->currentOrder);
        ASSERT_NE(order, nullptr);
        const Order* const next = ResolveOrder(order->next);
        // With no order behind the flight the id is read as 0, so one comparison covers both the
        // units that get a follow-up and those that do not.
        EXPECT_EQ(next != nullptr ? next->orderId : 0u, c.computerHero ? 0xD0006u : 0u)
            << "a computer player's unit is given its next order behind the flight";
        const auto* const away = dynamic_cast<const TargetOrder*>(order);
        ASSERT_NE(away, nullptr);
        EXPECT_EQ(away->orderId, c.orderId);
        EXPECT_EQ(away->x.Value(), c.x) << "straight away from the attacker";
        EXPECT_EQ(away->y.Value(), 300.0f);
        ClearUnitOrders(*unit);
    }
}

// Offers the listed units, in order.
struct ListedUnits final : UnitServices {
    // Borrowed pointers, refilled for each case by the test.
    std::vector<Unit*> offered;
    Unit* FindUnitsWithOptions(UnitSearchCallback callback, void* context,
                               std::span<const SearchWord>) override {
        for (Unit* const unit : offered) {
            // A callback answer of 0 ends the search early, so the callback can stop at the first
            // unit that suits it. Results reach the caller through the context, and the return
            // value here is null in either case.
            if (callback(*unit, context) == 0) break;
        }
        return nullptr;
    }
};

TEST_F(MoveAbilityTest, AWalkJoinsAGroupOfItsCommandUnlessTheGroupIsFull) {
    struct Case {
        std::size_t members;
        Vector2 groupPoint;
        bool joins;
    };
    ListedUnits services;
    UnitServicesPort::Install(services);
    // Eleven members and the late unit make 12, which still fits; with 12 members there is no
    // place left. In the third case there is room, but the group heads for x = 832 while the walk
    // asks for 800.
    for (const Case& c :
         {Case{11, {800, 800}, true}, Case{12, {800, 800}, false}, Case{5, {832, 800}, false}}) {
        SCOPED_TRACE(c.members);
        platform::objects::RefPtr<MoveGroupRef> command(new MoveGroupRef());
        ASSERT_TRUE(command->Init());
        command->SetTarget(c.groupPoint, kRealZero);
        services.offered.clear();
        for (std::size_t i = 0; i < c.members; ++i) {
            Unit* const member = Walker({static_cast<Real>(300 + 20 * i), 300});
            // The member's body joins the group and the unit keeps the group's handle. The late
            // unit gets the handle alone, which marks it as part of the same command without being
            // a member yet.
            command->Group()->Join(*member->position.ResolveBody());
            member->moveGroup = command->Handle();
            services.offered.push_back(member);
        }
        Unit* const late = Walker({300, 340});
        late->moveGroup = command->Handle();
        const platform::objects::RefPtr<HandleRef> joined = Move(*late).TryJoinMoveGroup(800, 800);
        EXPECT_EQ(joined != nullptr, c.joins);
        if (joined != nullptr) {
            const MoveGroup* const group = static_cast<MoveGroupRef*>(joined.Get())->Group();
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->MemberCount(), c.members + 1);
            // Joining does not extend the old group: the members are found in the group handed
            // back, together with the late unit. The first member's body stands for the others
            // here.
            EXPECT_EQ(MoveGroupOf(*services.offered[0]->position.ResolveBody()), group)
                << "the members adopt the new group";
        }
    }
    // The services object is local to this test, so the port must let go of it before the test
    // returns.
    UnitServicesPort::TakeBack();
}

// Cell levels without a terrain: a raised block on level 3 from cell (14, 14) on, level 2 around it.
struct RaisedBlock final : PlatformList {
    static constexpr std::int32_t kEdge = 14;
    bool GetPlatformCellLevel(const std::int32_t col, const std::int32_t row,
                              std::int32_t& level) const override {
        // Both the column and the row must reach 14 for level 3, which starts at 14 * 32 = 448 on
        // each axis. A unit at (600, 600) is in cell (18, 18) on level 3; the goal (300, 300) is
        // in cell (9, 9) on level 2.
        level = col < kEdge || row < kEdge ? 2 : 3;
        return true;
    }
};

TEST_F(MoveAbilityTest, AUnitKeptToItsLevelWalksDownOffItAloneOrInAGroup) {
    InstallPlatformList(std::make_unique<RaisedBlock>());
    constexpr Vector2 kGoal{300, 300};
    struct Case {
        const char* name;
        bool target;
        bool group;
    };
    for (const Case& c : {Case{"a point walk", false, false}, Case{"a point walk in a group", false, true},
                          Case{"a walk up to a unit in a group", true, true}}) {
        SCOPED_TRACE(c.name);
        Unit* const unit = Walker({600, 600});
        // Ties the body to the level it stands on by giving it a cell filter. The two ASSERTs
        // after it make sure the goal's cell really is forbidden at the start, otherwise the walk
        // would show nothing about leaving a level.
        RebindUnitToLevel(*unit);
        PathBody* const body = unit->position.ResolveBody();
        ASSERT_TRUE(body->HasCellFilter());
        ASSERT_FALSE(body->CellAllowed(9, 9)) << "kept to level 3";
        platform::objects::RefPtr<MoveGroupRef> group;
        if (c.group) {
            group.Reset(new MoveGroupRef());
            ASSERT_TRUE(group->Init());
            group->SetTarget(kGoal, kRealZero);
            group->AddMember(unit->position);
        }
        if (c.target) {
            const Unit* const target = Standing(kGoal);
            CreateUnitTargetTask(*unit, mp::kTrackListenWalk, target, kRealZero, group.Get());
        } else {
            CreateUnitPointTask(*unit, mp::kWalkForced, kGoal.x, kGoal.y, kRealZero, group.Get());
        }
        RunUnitTasks(*unit);
        Steps(400);
        EXPECT_EQ(TopUnitTask(*unit), nullptr) << "the walk ended";
        const Vector3 at = unit->position.GetPosition();
        // A walk to a point ends on it to within 1. A walk up to a unit stops beside it: the two
        // radii of 8 already keep the centres about 16 apart, so 24 is allowed on each axis.
        EXPECT_NEAR(at.x, kGoal.x, c.target ? 24 : 1);
        EXPECT_NEAR(at.y, kGoal.y, c.target ? 24 : 1);
        // The filter has changed over with the unit: the low cell that was closed is open now, and
        // cell (20, 20) on the raised block is closed.
        EXPECT_TRUE(body->CellAllowed(9, 9)) << "kept to level 2 where it arrived";
        EXPECT_FALSE(body->CellAllowed(20, 20));
        AbortUnitTasks(*unit);
    }
}

// What the move ability's partner abilities were asked, with their answers.
struct RecordingPartners final : MovePartners {
    // Holds the actions asked for (acquire, reserve, drop, take in), in order. The plain
    // questions, such as room, range or entry, leave no entry, so a test can compare the whole log
    // without counting them.
    std::vector<std::string> log;
    bool gateReady = false;
    Vector2 gate{1500, 1500};
    bool reserves = true;
    Agent* attackTarget = nullptr;
    Real attackRange = 0;
    void AcquireTargets(Unit&) override { log.push_back("acquire"); }
    // The second attack has no target whatever the test sets.
    Agent* AttackTarget(Unit&, bool second) override { return second ? nullptr : attackTarget; }
    Real AttackRangeOfTarget(Unit&, Unit&) override { return attackRange; }
    OrderCheckStatus entry = 1;
    OrderCheckStatus CargoEntryTest(Agent&, Unit&) override { return entry; }
    // Room and reservation share one answer, but asking for room is not logged. A lone "reserve"
    // in the log therefore comes from an order being carried out and not from a check of whether
    // it could be given.
    bool CargoHasRoom(Agent&, Unit&) override { return reserves; }
    bool ReserveCargoPlace(Agent&, Unit&) override {
        log.push_back("reserve");
        return reserves;
    }
    void DropCargoReservation(Agent&, Unit&) override { log.push_back("drop"); }
    void TakeIntoCargo(Agent&, Unit&) override { log.push_back("take in"); }
    bool WaygateDestination(Agent&, Vector2& destination) override {
        // The destination is filled in even when the gate is not ready. Code that looked at the
        // point and ignored the answer would send the unit to (1500, 1500) and be caught by the
        // tests.
        destination = gate;
        return gateReady;
    }
    bool gathers = true;
    bool DropPoint(Agent&, Vector2& point) override {
        point = {1000, 1000};
        return gathers;
    }
};

struct MoveAbilityPartnersTest : MoveAbilityTest {
    void SetUp() override {
        MoveAbilityTest::SetUp();
        // Installed after the base has been set up and taken back before the base is torn down.
        // The recorder is a member of the fixture, so it outlives its time in the port.
        MovePartnersPort::Install(partners);
    }
    void TearDown() override {
        MovePartnersPort::TakeBack();
        MoveAbilityTest::TearDown();
    }
    // A test ability posing as the class, added to the unit (slot classes fill their slot).
    static testing::TestAbility* Posing(Unit& unit, const char* code, const char* name) {
        // A TestAbility is created under its own type and then given the wanted class code. That
        // has to happen before AddAbility, which is where the ability takes its place on the unit.
        auto* const ability =
            dynamic_cast<testing::TestAbility*>(CreateAgent(testing::TestAbility::kTypeCode));
        ability->name = name;
        ability->classCode = CodeFromString(code);
        ability->SetOwnerUnit(&unit, nullptr);
        AddAbility(unit, *ability);
        return ability;
    }
    // A unit that cannot walk, standing at the point.
    Unit* Standing(Vector2 at, std::int32_t owner = 0) {
        // Hides the base fixture's function of the same name: the radius is 16 instead of 8, and
        // the unit goes into the units list. Walker belongs to the base and still uses the base's
        // version.
        Unit* const unit = NewUnit(owner);
        unit->position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), true));
        unit->position.SetPosition(at);
        unit->position.SetRadius(16);
        units.push_back(unit);
        return unit;
    }
    // The points of the unit's point walks, from the next to run down.
    static std::vector<Vector2> WalkPoints(const Unit& unit) {
        std::vector<Vector2> points;
        for (const Task* task = TopUnitTask(unit); task != nullptr;
             task = ResolveTask(task->nextInOwnerList)) {
            // Tasks of other kinds, walks up to a unit among them, fail the cast and are passed
            // over. An empty result means that no walk to a fixed point is on the stack.
            if (const auto* const walk = dynamic_cast<const PointTask*>(task))
                points.push_back({walk->x.Value(), walk->y.Value()});
        }
        return points;
    }

    RecordingPartners partners;
};

TEST_F(MoveAbilityPartnersTest, SwitchedOnItsAttackLooksForTargetsAndSwitchedOffMidWalkThePlanRunsOn) {
    Unit* const unit = Walker({300, 300});
    Posing(*unit, "Aatk", "attack");
    testing::TestAbility* const ear = testing::GiveTestAbility(*unit, "ear");
    ListenForWidgetGone(*unit, ear, true);
    Move(*unit).Activate();
    EXPECT_EQ(partners.log, std::vector<std::string>{"acquire"});

    // The effect notification shows the point effect and tells that the unit is gone a tenth later.
    AgentEvent watch(kEventEngineWatch, unit);
    // The log is emptied right after the event, so what is read later was caused by time passing.
    // Three steps are 0.075 seconds, before the tenth; two more make 0.125, past it.
    Move(*unit).DeliverEvent(watch);
    TakeLog();
    Steps(3);
    EXPECT_TRUE(TakeLog().empty());
    Steps(2);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"event ear d01a4"});

    QueueUnitOrder(*unit, CreatePointOrder(mp::kMove, 0, 1500, 300), true, true);
    ASSERT_TRUE(Move(*unit).Has(AbilityAmov::kWalking));
    // No clock step has been taken, so the unit has nearly all of its 1200 units still to go. The
    // empty stack and the cleared marks can thus only come from the ability being switched off.
    Move(*unit).Deactivate();
    EXPECT_FALSE(Move(*unit).Has(AbilityAmov::kWalking | AbilityAmov::kMoveMark));
    EXPECT_EQ(TopUnitTask(*unit), nullptr) << "the walk left the stack and the rest of the plan ran";
    ListenForWidgetGone(*unit, ear, false);
}

TEST_F(MoveAbilityTest, TheSpeedAboveTheBaseIsReportedAndAHeroStartsWithItsBonus) {
    struct Case {
        Real base;
        Real factor;
        std::uint32_t flags;
        Real first;
        Real second;
    };
    // What is reported is the speed above the base: 100 * 1.5 - 100 = 50. The flag 0x40000000
    // moves that amount from the first record to the second. A base of 10 is raised to the least
    // speed of 20 and so reports 10, though its factor is 1.
    for (const Case& c :
         {Case{100, 1.5f, 0, 50, 0}, Case{100, 1.5f, 0x40000000, 0, 50}, Case{10, 1, 0, 10, 0}}) {
        SCOPED_TRACE(c.base * c.factor);
        Unit* const unit = Walker({300, 300}, 0, c.base);
        unit->unitFlags |= c.flags;
        Move(*unit).AddMoveSpeedFactor(c.factor - 1);
        AbilityBonusRecord a;
        AbilityBonusRecord b;
        Move(*unit).ReportBonuses(a, b);
        EXPECT_EQ(a.moveSpeed, c.first);
        EXPECT_EQ(b.moveSpeed, c.second);
    }

    struct Bonus final : HeroAbilityAccess {
        Real MoveSpeedBonus(const Agent&) override { return 60; }
    } hero;
    HeroAbilityAccessPort::Install(hero);
    Unit* const unit = NewUnit(0);
    units.push_back(unit);
    // The hero ability has to be on the unit before SetUpMoveAbility, which adds the bonus to the
    // base: 200 + 60 = 260. That is why the unit is put together by hand here; Walker sets up the
    // move ability before a caller could add anything.
    testing::TestAbility* const heroAbility = MoveAbilityPartnersTest::Posing(*unit, "AHer", "hero");
    auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
    move->SetUpMoveAbility(*unit, 200);
    EXPECT_EQ(move->baseSpeed.Value(), 260.0f);
    AddAbility(*unit, *move);
    HeroAbilityAccessPort::TakeBack();
    (void)heroAbility;
}

TEST_F(MoveAbilityPartnersTest, AHitThatMayBeAnsweredMovesTheUnitAway) {
    struct ComputerAvoids final : ComputerPlayers {
        bool AvoidsAttacker(Agent&, Agent&) override { return true; }
    } avoids;
    struct Case {
        const char* name;
        std::uint32_t damageFlags;
        Real amount;
        bool computer;
        bool busy;
        Real x;  // 0 for no flight
        std::uint32_t orderId;
    };
    // The ordinary unit flees 300 units to x = 0. The computer's unit flees 600 to -300, which is
    // 700 from the attacker at 400 and so beyond the weapon's 500. Cases with order id 0 expect no
    // flight, and their x is not looked at.
    const Case cases[] = {
        {"an enemy's hit", 0, 10, false, false, 0, mp::kEngageMove},
        {"a hit that alerts nobody", 0x2, 10, false, false, 0, 0},
        {"a hit of nothing", 0, 0, false, false, 0, 0},
        {"a unit busy with an order", 0, 10, false, true, 0, 0},
        {"a computer's unit out of the weapon's reach", 0, 10, true, false, 300 - 600, mp::kMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* const attacker = Walker({400, 300}, 1);
        Posing(*attacker, "Aatk", "weapon");
        partners.attackRange = 500;
        Unit* const unit = Walker({300, 300});
        if (c.computer) {
            unit->unitFlags |= Unit::kFlagComputerControlled;
            SetComputerPlayers(&avoids);
        }
        // The hold-position order stays the current one. It is not a target order, so the cast
        // further down gives null just as it does for a unit with no order at all.
        if (c.busy) QueueUnitOrder(*unit, CreateOrder(mp::kHoldPosition, 0), true, true);
        DamageInfo hit = InitDamageInfo(c.amount, 0, attacker, c.damageFlags, 0);
        Move(*unit).HandleDamage(hit);
        // Reset straight after the hit is handled and before the checks, because an ASSERT that
        // fails would leave the test with the local object still installed.
        SetComputerPlayers(nullptr);
        const auto* const away = dynamic_cast<const TargetOrder*>(ResolveOrder(unit->currentOrder));
        if (c.orderId == 0) {
            EXPECT_EQ(away, nullptr);
        } else {
            ASSERT_NE(away, nullptr);
            EXPECT_EQ(away->orderId, c.orderId);
            EXPECT_EQ(away->x.Value(), c.x);
        }
        ClearUnitOrders(*unit);
    }
}

TEST_F(MoveAbilityPartnersTest, AMoveToAUnitWithAReadyWaygateGoesOnFromWhereItSends) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        partners.gateReady = ready;
        Unit* const gate = Standing({700, 300});
        Posing(*gate, "Awrp", "gate");
        Unit* const unit = Walker({300, 300});
        TargetOrder* const order = OrderOn(mp::kMove, gate, {700, 300});
        // Handed over without being run, so both walks are still on the stack. With a ready gate
        // the unit walks to x = 700 and then on from 1500; otherwise it gets a walk to the unit
        // and no point walk.
        Move(*unit).DeliverOrder(mp::kMove, *order);
        const std::vector<Vector2> points = WalkPoints(*unit);
        if (ready) {
            ASSERT_EQ(points.size(), 2u);
            EXPECT_EQ(points[0].x, 700.0f) << "the gate first";
            EXPECT_EQ(points[1].x, 1500.0f) << "then on from its destination";
        } else {
            EXPECT_TRUE(points.empty()) << "a gate that is not ready is walked up to as a unit";
        }
        AbortUnitTasks(*unit);
        DestroyOrder(order);
    }
}

TEST_F(MoveAbilityPartnersTest, ABoardingUnitKeepsItsPlaceWalksUpAndIsTakenIn) {
    Unit* const transport = Standing({600, 300});
    auto* const cargo = dynamic_cast<Ability*>(CreateAgent(CodeFromString("Acar")));
    ASSERT_NE(cargo, nullptr);
    // The reach is set by hand to 40 on the created cargo ability, so the distance at which the
    // unit may be taken in is known here.
    cargo->castRange[0].SetValue(40);
    cargo->SetOwnerUnit(transport, nullptr);
    AddAbility(*transport, *cargo);

    // A transport that refuses the place: nothing happens.
    partners.reserves = false;
    Unit* const refused = Walker({300, 400});
    EXPECT_EQ(Move(*refused).CanDoTargetOrder(mp::kBoardOrder, 0, transport), order_status::kNobody)
        << "no room";
    TargetOrder* const order = OrderOn(mp::kBoardOrder, transport);
    // Once the place is refused, the ability pushes no tasks: the stack stays empty and "reserve"
    // is the whole log, with no "drop" for a place that was not given.
    Move(*refused).DeliverOrder(mp::kBoardOrder, *order);
    DestroyOrder(order);
    EXPECT_EQ(TopUnitTask(*refused), nullptr);
    EXPECT_EQ(partners.log, std::vector<std::string>{"reserve"});

    partners.reserves = true;
    partners.log.clear();
    Unit* const unit = Walker({300, 300});
    EXPECT_EQ(Move(*unit).CanDoTargetOrder(mp::kBoardOrder, 0, transport), order_status::kAccepted);
    QueueUnitOrder(*unit, OrderOn(mp::kBoardOrder, transport), true, true);
    // The transport is remembered from the start of the order and forgotten when the plan ends, as
    // the last check shows.
    EXPECT_EQ(ResolveHandle(Move(*unit).transportTarget.Handle()), transport) << "the transport it walks to";
    ASSERT_NE(TopUnitTask(*unit), nullptr);
    EXPECT_EQ(TopUnitTask(*unit)->eventCode, mp::kTrackListenWalk);
    Steps(400);
    // The walk of 300 units takes one and a half of the ten seconds. The log has no "drop" in it:
    // a place that has been used by boarding is not given back as well.
    EXPECT_EQ(partners.log, (std::vector<std::string>{"reserve", "take in"}));
    EXPECT_EQ(TopUnitTask(*unit), nullptr);
    EXPECT_EQ(ResolveHandle(Move(*unit).transportTarget.Handle()), nullptr);
}

std::string Hex(std::uint32_t value) {
    // A 32-bit value has at most eight hex digits, so 16 characters hold it with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return text;
}

// What the command card was told of the buttons, in order.
std::vector<std::string> TakeCardRecords() {
    std::vector<std::string> told;
    // Events other than the three kinds about buttons are passed over, so the result can be
    // compared as a whole even when other events were raised.
    for (const SimulationEvent& event : testing::TakeGameEvents()) {
        if (const auto* const button = std::get_if<CommandButtonDefined>(&event)) {
            told.push_back("button " + Hex(button->orderId) + " " + std::to_string(button->targetKinds));
        } else if (const auto* const texts = std::get_if<CommandTooltipDefined>(&event)) {
            told.push_back("texts " + Hex(texts->orderId));
        } else if (const auto* const hotkey = std::get_if<CommandHotkeyDefined>(&event)) {
            told.push_back("hot key " + Hex(hotkey->orderId));
        }
    }
    return told;
}

// Stands in for the command card and writes to the log that TakeLog reads. It answers with the low
// byte of the order id, which tells the caller's returned value apart by button: 0xD0019 gives
// 0x19.
struct CardUpdates final : UnitInterfaceQueries {
    std::int32_t UpdateOwnerCommandButton(Unit&, std::uint32_t orderId, std::uint32_t, std::uint32_t,
                                          bool usable, bool active) override {
        testing::AbilityLog().push_back("update " + Hex(orderId) + (usable ? " usable" : "") +
                                        (active ? " active" : ""));
        return static_cast<std::int32_t>(orderId & 0xFF);
    }
};

TEST_F(MoveAbilityTest, TheCommandCardShowsTheFourButtonsByTheAbilitysState) {
    CardUpdates card;
    UnitInterfaceQueryPort::Install(card);
    // Creating and setting up the world may have left entries, so the log and the game events are
    // emptied before anything is compared.
    TakeLog();
    testing::TakeGameEvents();
    AbilityAmov::RegisterMoveButtons();
    EXPECT_EQ(TakeCardRecords(), (std::vector<std::string>{"button d0012 12", "button d0004 1",
                                                           "button d0016 4", "button d0019 1"}));
    AbilityAmov::SetMoveButtonTexts(mp::kPatrol);
    // kMove + 1 has no row in the button table, so it must raise no event. The list that follows
    // holds the two events for the patrol order alone.
    AbilityAmov::SetMoveButtonTexts(mp::kMove + 1);
    EXPECT_EQ(TakeCardRecords(), (std::vector<std::string>{"texts d0016", "hot key d0016"}))
        << "other orders have no texts here";

    struct Case {
        const char* name;
        std::uint32_t bits;
        std::uint32_t kindWord;
        std::vector<std::string> updates;
    };
    // The updates come as move, patrol, stop, hold position, while registration above has stop
    // second. Stop is lit along with move because it goes by kindWord 0 and the absence of a hold;
    // with kindWord 3 neither stop nor hold position is lit.
    const Case cases[] = {
        {"moving",
         AbilityAmov::kMoveMark,
         0,
         {"update d0012 usable active", "update d0016 usable", "update d0004 usable active",
          "update d0019 usable"}},
        {"holding",
         AbilityAmov::kHoldingPosition,
         0,
         {"update d0012 usable", "update d0016 usable", "update d0004 usable", "update d0019 usable active"}},
        {"busy patrolling",
         AbilityAmov::kPatrolMark,
         3,
         {"update d0012 usable", "update d0016 usable active", "update d0004 usable", "update d0019 usable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* const unit = Walker({300, 300});
        unit->kindWord = c.kindWord;
        Move(*unit).SetFlags(Move(*unit).Flags() | c.bits);
        // 154 stands for a status that is not 0: it comes back as it is, and the empty log shows
        // that the card was not asked. The call with 0 then goes through all four buttons.
        EXPECT_EQ(Move(*unit).AddMoveButtons(154), 154);
        EXPECT_TRUE(TakeLog().empty()) << "a status is handed back untouched";
        EXPECT_EQ(Move(*unit).AddMoveButtons(0), 0x19) << "the hold-position button's answer comes last";
        EXPECT_EQ(TakeLog(), c.updates);
    }
    UnitInterfaceQueryPort::TakeBack();
}

TEST_F(MoveAbilityPartnersTest, ASmartOrderOnATransportThatTakesTheUnitBoardsIt) {
    Unit* const transport = Standing({600, 300});
    auto* const cargo = dynamic_cast<Ability*>(CreateAgent(CodeFromString("Acar")));
    ASSERT_NE(cargo, nullptr);
    cargo->SetOwnerUnit(transport, nullptr);
    AddAbility(*transport, *cargo);
    for (const OrderCheckStatus entry : {order_status::kAccepted, order_status::kNobody}) {
        SCOPED_TRACE(entry);
        partners.entry = entry;
        partners.log.clear();
        Unit* const unit = Walker({300, 300});
        TargetOrder* const order = OrderOn(mp::kSmart, transport, {600, 300});
        Move(*unit).DeliverOrder(mp::kSmart, *order);
        // Asking for a place is the first sign of boarding. When the entry test refuses the unit,
        // the smart order must not touch the reservation at all, so the log stays empty.
        EXPECT_EQ(partners.log.size(), entry == order_status::kAccepted ? 1u : 0u) << "a place is asked for";
        AbortUnitTasks(*unit);
        DestroyOrder(order);
    }
}

TEST_F(MoveAbilityPartnersTest, AnObjectOfAComputerPlayerIsFollowedAsNearAsItWants) {
    struct Range final : ComputerPlayers {
        Real FollowRange(Agent&, Agent&) override { return 250; }
    } computers;
    SetComputerPlayers(&computers);
    auto* const object = dynamic_cast<testing::TestAbility*>(CreateAgent(testing::TestAbility::kTypeCode));
    // The class code is what makes a plain test object pass for a computer player's object. It is
    // set back to 0 before the object is removed.
    object->classCode = kComputerPlayerAgentCode;
    Unit* const unit = Walker({300, 300});
    TargetOrder* const order = OrderOn(mp::kMove, object, {900, 300});
    Move(*unit).DeliverOrder(mp::kMove, *order);
    const TargetTask* follow = nullptr;
    for (const Task* task = TopUnitTask(*unit); task != nullptr; task = ResolveTask(task->nextInOwnerList)) {
        // The plan has not been run, so the follow lies somewhere below the top and has to be
        // searched for. Its value is the distance to keep, here the 250 that FollowRange answers
        // instead of a default.
        if (task->eventCode == mp::kListenFollow) follow = dynamic_cast<const TargetTask*>(task);
    }
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->value.Value(), 250.0f);
    AbortUnitTasks(*unit);
    DestroyOrder(order);
    object->classCode = 0;
    RemoveAgent(object);
    SetComputerPlayers(nullptr);
}

TEST_F(MoveAbilityPartnersTest, AGotoOnARecordWalksUpToTheWidgetFoundAtItsPoint) {
    constexpr TypeCode kTargetType = CodeFromString("hbar");
    struct Case {
        const char* name;
        const char* ability;  // posed on the target, or null
        bool gateReady;
        OrderId orderId;
        bool targetThere;
        Codes stack;  // from the top
    };
    const Case cases[] = {
        {"a plain unit", nullptr, false, mp::kMove, true, {mp::kTrackListenWalk}},
        {"a unit with an ability to use",
         "Ambt",
         false,
         mp::kMove,
         true,
         {mp::kTrackListenWalk, mp::kUseTargetAbility}},
        {"a ready waygate", "Awrp", true, mp::kMove, true, {mp::kWalkForced, mp::kWalkForced}},
        {"nothing at the point", nullptr, false, mp::kMove, false, {}},
        {"another order's goto", nullptr, false, mp::kSmart, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        partners.gateReady = c.gateReady;
        Unit* const target = Standing({700, 300});
        // The goto looks for a widget of the record's type. Giving the unit another type code
        // makes the search fail, although a unit does stand there.
        target->typeRecord = c.targetThere ? kTargetType : CodeFromString("hfoo");
        // The ability used is a real one (its reach is a level value), the gate only poses.
        Ability* used = nullptr;
        // gateReady also decides how the ability is made: a posing gate if it is set, a real
        // ability otherwise. The real one gets an area of 64, which the walk must then take over
        // as its reach.
        if (c.ability != nullptr && c.gateReady) {
            Posing(*target, c.ability, c.ability);
        } else if (c.ability != nullptr) {
            used = dynamic_cast<Ability*>(CreateAgent(CodeFromString(c.ability)));
            ASSERT_NE(used, nullptr);
            used->area[0].SetValue(64);
            used->SetOwnerUnit(target, nullptr);
            AddAbility(*target, *used);
        }
        Unit* const unit = Walker({300, 300});
        OrderTarget record;
        // The record's point lies about 14 units from the target at (700, 300), so the target has
        // to be found near the point and not exactly on it.
        record.Set(kTargetType, 0, 0, 0, 690, 310);
        CreateUnitGotoTask(*unit, c.orderId, record);
        RunUnitTasks(*unit);
        // By now the goto has been replaced by what it stands for. The first walk is already
        // running on top, and a follow-up task, if there is one, waits below it. The goto of
        // another order leaves nothing behind.
        Codes stack = Stack(*unit);
        EXPECT_EQ(stack, c.stack);
        const Task* const top = TopUnitTask(*unit);
        if (const auto* const walk = dynamic_cast<const TargetTask*>(top)) {
            EXPECT_EQ(ResolveHandle(walk->target.Handle()), target);
            EXPECT_EQ(walk->value.Value(), used != nullptr ? 64.0f : 0.0f) << "the ability's reach";
            EXPECT_TRUE(Move(*unit).Has(AbilityAmov::kWalking)) << "the walk runs at once";
        }
        if (c.gateReady) {
            const std::vector<Vector2> points = WalkPoints(*unit);
            ASSERT_EQ(points.size(), 2u);
            // The walk goes to the record's 690 and not to the gate's own 700, which shows which
            // of the two points was used.
            EXPECT_EQ(points[0].x, 690.0f) << "up to the gate at the record's point";
            EXPECT_EQ(points[1].x, partners.gate.x) << "then on from where it sends the unit";
        }
        AbortUnitTasks(*unit);
        // The targets of earlier cases stay where they are, at the same point. Without its type
        // code an old one cannot be found by the search of the next case.
        target->typeRecord = 0;
    }
}

TEST_F(MoveAbilityPartnersTest, AComputersUnitThatLosesItsTransportBoardsAnother) {
    struct Picks final : ComputerPlayers {
        Agent* other = nullptr;
        Vector2 asked;
        Agent* PickTransport(Agent&, Real x, Real y) override {
            // Keeps the point the ability asked about, so the test can tell which place it wanted
            // a transport near.
            asked = {x, y};
            return other;
        }
    } computers;
    SetComputerPlayers(&computers);
    struct Case {
        const char* name;
        bool gathers;
        bool another;
        OrderId next;  // the order the unit is given, 0 for none
    };
    // Three outcomes of losing the transport: a new boarding order to the other one, the walk
    // given up, or, when the drop point is refused, no change at all.
    for (const Case& c : {Case{"another transport", true, true, mp::kBoardOrder},
                          Case{"no other transport", true, false, 0xD0006},
                          Case{"a transport that gathers nobody", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        partners.gathers = c.gathers;
        Unit* const transport = Standing({1400, 300});
        Unit* const other = Standing({300, 1400});
        for (Unit* const carrier : {transport, other}) {
            Ability* const cargo = dynamic_cast<Ability*>(CreateAgent(CodeFromString("Acar")));
            ASSERT_NE(cargo, nullptr);
            cargo->SetOwnerUnit(carrier, nullptr);
            AddAbility(*carrier, *cargo);
        }
        Posing(*transport, "Adro", "drop");
        computers.other = c.another ? other : nullptr;
        Unit* const unit = Walker({300, 300});
        unit->unitFlags |= Unit::kFlagComputerControlled;
        QueueUnitOrder(*unit, OrderOn(mp::kBoardOrder, transport), true, true);
        ASSERT_TRUE(Move(*unit).Has(AbilityAmov::kWalking));
        // A tenth of a second, about 20 of the 1100 units to the transport. The unit is surely
        // still walking when the transport changes hands.
        Steps(4);

        ChangeUnitOwner(*transport, 1, false);
        const auto* const now = dynamic_cast<const TargetOrder*>(ResolveOrder(unit->currentOrder));
        if (c.next == mp::kBoardOrder) {
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->orderId, mp::kBoardOrder);
            EXPECT_EQ(ResolveHandle(now->target.Handle()), other);
            // The drop point is at x = 1000, the lost transport at 1400 and the unit near 300, so
            // 1000 can only be the gathering point.
            EXPECT_EQ(computers.asked.x, 1000.0f) << "near the gathering point";
        } else if (c.next == 0) {
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(ResolveHandle(now->target.Handle()), transport) << "it keeps walking to it";
            EXPECT_TRUE(Move(*unit).Has(AbilityAmov::kWalking));
        } else {
            const Order* const order = ResolveOrder(unit->currentOrder);
            // Either no order is left or the unit has moved on to 0xD0006. Both are accepted,
            // since the point of this case is that the walk itself has ended.
            EXPECT_TRUE(order == nullptr || order->orderId == c.next);
            EXPECT_FALSE(Move(*unit).Has(AbilityAmov::kWalking)) << "the walk to the lost transport ended";
        }
        ClearUnitOrders(*unit);
        AbortUnitTasks(*unit);
    }
    SetComputerPlayers(nullptr);
}

// A building blocks the ground's cells in one shape and those of 0x10 in another: a walker kept off
// the cells of 0x10 but not the ground's heads for the second, any other for the first.
TEST_F(MoveAbilityTest, AWalkUpToAWidgetHeadsForTheShapeOfTheCellsThatKeepTheWalkerOff) {
    Unit* const building = Walker({900, 300});
    auto shapes = std::make_unique<ShapeList>();
    // Layer numbers are bit positions of the cell flags: 1 << 1 = 0x2 and 1 << 4 = 0x10.
    const std::uint32_t layers[] = {1, 4};  // the ground's 0x2, then 0x10
    shapes->Build(building, {}, 2, layers, false);
    ASSERT_EQ(shapes->Count(), 2u);
    // These pointers are taken before the list is handed to the building. Moving the unique_ptr
    // passes on ownership and leaves the list where it is, so they stay valid for the comparisons.
    const Shape* const ground = shapes->At(0);
    const Shape* const other = shapes->At(1);
    building->SetShapeList(std::move(shapes));
    struct Case {
        std::uint32_t walkerFlags;
        const Shape* shape;
    };
    // 0x10 alone leads to the second shape. 0x12 holds the ground's bit as well, so the ground
    // wins, and a walker with neither bit also heads for the ground's shape.
    for (const Case& c : {Case{0x10, other}, Case{0x12, ground}, Case{0x02, ground}, Case{0, ground}}) {
        SCOPED_TRACE(c.walkerFlags);
        Unit* const unit = Walker({300, 300});
        unit->SetPositionCollisionMask(c.walkerFlags);
        EXPECT_EQ(unit->GetPathFlags() & 0x12, c.walkerFlags & 0x12);
        CreateUnitTargetTask(*unit, mp::kTrackListenWalk, building, kRealZero, nullptr);
        RunUnitTasks(*unit);
        const PathMove* const walk = unit->position.ResolveBody()->Walk();
        ASSERT_NE(walk, nullptr);
        // The walk records its shape by index and serial and not by pointer, so both are compared
        // with the shape expected.
        EXPECT_EQ(walk->shapeIndex, c.shape->index);
        EXPECT_EQ(walk->shapeSerial, c.shape->serial);
        AbortUnitTasks(*unit);
    }
}

TEST_F(MoveAbilityTest, AComputersUnitSentToAnItemItDoesNotSeeFirstWalksUntilItSeesIt) {
    // Vision gets a size and the fog is switched on so that the item's point is out of sight. In
    // the watched walk's test above each point counted as seen, and there the first poll ended the
    // walk.
    GetGame()->Vision().SizeToMap(0, 0, 64, 64);
    GetGame()->Vision().SetFogSwitches(true, true);
    Agent* const item = CreateAgent(CodeFromString("item"));
    ASSERT_NE(item, nullptr);
    struct Case {
        const char* name;
        bool computer;
        Codes walks;  // from the next to run
    };
    // The computer's unit first walks until it sees the point and then goes up to the item. The
    // user's unit gets the second walk alone.
    for (const Case& c : {Case{"a computer's unit", true, {mp::kWalkWatched, mp::kWalkNear}},
                          Case{"a user's unit", false, {mp::kWalkNear}}}) {
        SCOPED_TRACE(c.name);
        Unit* const unit = Walker({300, 300});
        if (c.computer) unit->unitFlags |= Unit::kFlagComputerControlled;
        TargetOrder* const order = OrderOn(mp::kMove, item, {900, 500});
        Move(*unit).DeliverOrder(mp::kMove, *order);
        Codes walks;
        for (const Task* task = TopUnitTask(*unit); task != nullptr;
             task = ResolveTask(task->nextInOwnerList)) {
            const auto* const walk = dynamic_cast<const PointTask*>(task);
            if (walk == nullptr) continue;
            walks.push_back(task->eventCode);
            EXPECT_EQ(walk->x.Value(), 900.0f);
            // The watched walk has range 0 because sight ends it. The near walk has the pickup
            // range, so it may stop as soon as the item is within reach.
            EXPECT_EQ(walk->z.Value(), task->eventCode == mp::kWalkNear ? mp::ItemPickupRange() : kRealZero);
        }
        EXPECT_EQ(walks, c.walks);
        AbortUnitTasks(*unit);
        DestroyOrder(order);
    }
    RemoveAgent(item);
}

}  // namespace
}  // namespace tessera
