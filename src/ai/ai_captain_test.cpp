/*
 * Runs AI captains in a small test world and checks how a group gathers, moves, picks and drops
 * targets, retreats, calls for help and teleports. A base fixture gives a computer player an
 * attack and a defence captain; the later fixtures build on it with helpers for enemies, armed
 * members and teleporting heroes. A test places units, sets flags or targets by hand, then calls a
 * method, delivers an event or advances the clock, and reads the state and orders left behind.
 * Table rows often share one world, so they reset what they read or use units, owners or places of
 * their own.
 */
#include "ai/ai_captain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "ai/ai_captain_members.h"
#include "ai/ai_geometry.h"
#include "ai/ai_pending_orders.h"
#include "ai/ai_region_map.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_threats.h"
#include "ai/ai_unit_record.h"
#include "game/game.h"
#include "game/player.h"
#include "object/agent_event.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "pathing/move_group.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/teleports/ability_aitp_group_to_nearest_hall.h"
#include "sim/abilities/classes/transports/ability_ahmt_group_move_to_unit.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kEnemy = 0;

struct CaptainTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        player = CreateAIPlayer(kComputer);
        ASSERT_NE(player, nullptr);
        captain = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        defense = CreateAICaptain(kComputer, AICaptain::kModeHome, -2000.0f, 0);
        ASSERT_NE(captain, nullptr);
        // The player holds the captains too, because calls made on the player reach its groups
        // through these two references. A test that makes another captain for the player has to
        // store that one here as well.
        SetToLiveAgent(player->attackCaptain, captain);
        SetToLiveAgent(player->defenseCaptain, defense);
    }

    // A unit of the computer's at the point, with its record and the life given.
    Unit* Member(const Real x, const Real y, const char* type = "hfoo", const Real life = 400.0f) {
        Unit* const unit = UnitAt(kComputer, x, y, type);
        // The last number is the maximum, so a life of 200 makes a member at half its life.
        // Joining a group is left to the caller.
        EXPECT_TRUE(unit->life.Create(unit, life, kRealZero, kRealZero, 400.0f));
        player->AdoptUnit(*unit);
        return unit;
    }
    // A member at the captain's place with an enabled weapon, in the group.
    Unit* Fighter(AttackAbility*& attack) {
        Unit* const fighter = Member(0, 0);
        attack = Make<AttackAbility>(AttackAbility::kTypeCode);
        attack->AttachAbilityToOwner(*fighter);
        // The weapon is attached and enabled before the fighter joins, so the group takes in a
        // member that can already fight.
        AddAbility(*fighter, *attack);
        attack->flags |= AttackAbility::kFlagWeaponEnabled;
        captain->AddUnit(*fighter);
        return fighter;
    }
    // The speed the move ability gives (the game's bounds apply).
    Real GiveSpeed(Unit& unit, const Real speed) {
        auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->AttachAbilityToOwner(unit);
        AddAbility(unit, *move);
        move->SetMoveSpeedBase(speed);
        // The ability may report another speed than the one asked for, so tests that compare
        // speeds use this returned value.
        return move->GetMoveSpeed();
    }
    // The unit takes every order and works on it until the test says otherwise.
    static void TakesOrders(Unit& unit) {
        ::tessera::testing::TestAbility* const ability = ::tessera::testing::GiveTestAbility(unit, "walk");
        ability->answer = ability->pointAnswer = ability->targetAnswer = 0;
        ability->taskCode = 0xD016B;
        // Keeps the order current, so that a test can still read it from currentOrder after the
        // call under test has returned.
        ability->waits = true;
    }
    // The vector keeps the order of the group's own list, in which the newest member stands first.
    static std::vector<Unit*> Members(const AICaptain& c) {
        std::vector<Unit*> members;
        c.ForEachMember([&](Unit& unit) {
            members.push_back(&unit);
            return true;
        });
        return members;
    }

    AIPlayer* player = nullptr;
    AICaptain* captain = nullptr;
    AICaptain* defense = nullptr;
};

// For a radius of 500 the squared limit is 2 * 250,000 + 5,000 = 505,000: 710 squared is 504,100
// and near, 711 squared is 505,521 and not. For 100 it is 25,000, between 158 squared (24,964) and
// 159 squared (25,281).
TEST_F(CaptainTest, NearAPointMeansWithin141ForSmallRadiiAndWithinTwiceTheRadiusSquaredPlus5000Else) {
    struct Case {
        Real radius;
        Real distance;
        bool near;
    };
    // The row with radius 99 pins where the rule changes: the formula would give 24,602 and call
    // 142 near (20,164), but below a radius of 100 the fixed 141 holds.
    for (const Case c :
         {Case{50, 141, true}, Case{50, 142, false}, Case{99, 142, false}, Case{500, 710, true},
          Case{500, 711, false}, Case{100, 158, true}, Case{100, 159, false}}) {
        SCOPED_TRACE(::testing::Message() << c.radius << " at " << c.distance);
        EXPECT_EQ(captain->IsNearPoint(c.distance, 0, c.radius), c.near);
    }
}

TEST_F(CaptainTest, MembersJoinAndLeaveWithTheirCountsAndASiegeUnitIsGatheredWherever) {
    Unit* const nearby = Member(100, 0);
    Unit* const farAway = Member(5000, 0);
    Unit* const siege = Member(6000, 0, "hmtm");
    WorldEngine& engine = *GetTypeRegistry()->Engine();
    // The listeners see the nearby unit before it joins, while it is nobody they count.
    engine.AdvanceClock(1, 0.025f);
    // The three join in this order, and the list is expected in reverse. The distances 100, 5,000
    // and 6,000 leave one member near the captain and two far from it.
    for (Unit* const unit : {nearby, farAway, siege}) captain->AddUnit(*unit);
    EXPECT_EQ(Members(*captain), (std::vector<Unit*>{siege, farAway, nearby})) << "new members go first";
    EXPECT_EQ(captain->memberCount, 3);
    EXPECT_EQ(captain->peakMemberCount, 3);
    EXPECT_EQ(captain->readyCount, 1) << "the siege engine far away, at once";
    engine.AdvanceClock(1, 0.025f);
    EXPECT_EQ(captain->readyCount, 2) << "the one nearby too, once the listeners looked again";
    EXPECT_EQ(captain->outerCount, 2);
    EXPECT_FALSE(captain->IsGathered());
    EXPECT_EQ(ResolveAs<AICaptain>(AIRecordOf(*farAway)->captain), captain);

    // Leaving, the far member no longer holds the group up.
    captain->RemoveUnit(*farAway);
    // With the far member gone both remaining members are ready, two of two, where before it was
    // two of three. That is what makes the group gathered, without any member having moved.
    EXPECT_EQ(captain->memberCount, 2);
    EXPECT_EQ(captain->peakMemberCount, 3) << "the peak remembers the lost member";
    EXPECT_TRUE(captain->IsGathered());
    EXPECT_TRUE(AIRecordOf(*farAway)->captain.IsEmpty());

    // Moving to the other group takes the unit out of this one.
    defense->AddUnit(*nearby);
    // AddUnit on one captain has to take the unit off the other, so that a unit is counted in one
    // group at a time. Left here is the siege unit, still ready at its distance of 6,000.
    EXPECT_FALSE(captain->HasMember(*nearby));
    EXPECT_EQ(captain->memberCount, 1);
    EXPECT_EQ(captain->readyCount, 1);
}

// The body may fly only while every member flies: an empty group, a member held to the ground
// or one walking keep it on the ground.
TEST_F(CaptainTest, TheGroupFliesOnlyWhileEveryMemberFlies) {
    const auto flies = [&] { return (captain->captainFlags & AICaptain::kFlagAllMoveKind4) != 0; };
    const auto flyer = [&](const Real x) {
        Unit* const unit = Member(x, 0);
        unit->unitFlags |= kUnitFlagAir;
        return unit;
    };
    // Having no members must not pass as all of them flying, which a plain loop over an empty
    // group would conclude.
    EXPECT_FALSE(captain->CheckFlying()) << "no members";
    Unit* const first = flyer(100);
    Unit* const second = flyer(200);
    Unit* const walker = Member(300, 0);
    struct Case {
        const char* what;
        Unit* joins;
        Unit* leaves;
        bool flying;
    };
    // The rows build on each other and depend on their order: each one changes the group that the
    // row before left behind. The row that neither joins nor leaves anyone is the one that nets
    // the second flyer.
    const Case cases[] = {
        {"one flyer", first, nullptr, true},
        {"two flyers", second, nullptr, true},
        {"a walker joins", walker, nullptr, false},
        {"the walker leaves", nullptr, walker, true},
        {"a flyer is netted", nullptr, nullptr, false},
        {"the last flyers leave", nullptr, first, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.joins != nullptr) captain->AddUnit(*c.joins);
        if (c.leaves != nullptr) captain->RemoveUnit(*c.leaves);
        if (c.joins == nullptr && c.leaves == nullptr) {
            // Held down: the flag follows at the next change of the members.
            second->heightLockCount = 1;
            // The walker joins and leaves at once, which makes the group work out its flag twice
            // and ends with the same two flyers. The flag is then false because of the netted one,
            // not because of the walker.
            captain->AddUnit(*walker);
            captain->RemoveUnit(*walker);
        }
        // The last row names one flyer to leave, and the other goes here, so the check after it
        // sees an empty group again.
        if (c.leaves == first) captain->RemoveUnit(*second);
        EXPECT_EQ(flies(), c.flying);
        EXPECT_EQ(captain->CheckFlying(), c.flying);
    }
}

TEST_F(CaptainTest, TwelveMembersOnTheirWayToGatherMoveFasterThanTheirSlowest) {
    struct Case {
        const char* what;
        bool goalAwayFromHome;
        Real factor;
    };
    // 17/23 is 68/92, and twelve members add 12/92, so the expected factor is 80/92, about 0.87 of
    // the slowest member's speed. At home the group moves at exactly the slowest speed.
    for (const Case& c : {Case{"gathering on the way", true, 17.0f / 23.0f + 12.0f * (1.0f / 92.0f)},
                          Case{"at home", false, 1.0f}}) {
        SCOPED_TRACE(c.what);
        AICaptain* const group = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        // Starts above the speeds given below, so the first member's speed replaces it. The sixth
        // member is the slow one, with 200 asked for against 270 for the rest.
        Real slowest = 9999.0f;
        for (int i = 0; i < 12; ++i) {
            Unit* const unit = Member(3000.0f + 50.0f * static_cast<Real>(i), 3000.0f);
            slowest = std::min(slowest, GiveSpeed(*unit, i == 5 ? 200.0f : 270.0f));
            group->AddUnit(*unit);
        }
        // Makes sure that one member really came out slower; with equal speeds the test could not
        // tell the slowest from any other member.
        ASSERT_LT(slowest, 270.0f);
        // The members stand some 4,200 units from the captain, so none is ready and the group
        // still counts as gathering.
        ASSERT_EQ(group->readyCount, 0);
        // The captain's home is at 0, so this goal puts the group on its way; the other row leaves
        // the goal alone and must get the factor 1.
        if (c.goalAwayFromHome) group->goalX.SetValue(1000.0f);
        EXPECT_FLOAT_EQ(group->GroupSpeed(), slowest * c.factor);
    }
}

TEST_F(CaptainTest, StrengthIsTheLifeLeftOfHeroesAndOthersOrTheManaLeft) {
    EXPECT_EQ(captain->Strength(false), 100) << "a group without mana has 1 of 1";
    EXPECT_EQ(captain->Strength(true), 100);
    Unit* const hurt = Member(0, 0, "hfoo", 199.0f);
    Unit* const whole = Member(0, 0, "hfoo", 400.0f);
    captain->AddUnit(*hurt);
    captain->AddUnit(*whole);
    // One is added to both sums: 199 + 400 + 1 = 600 left of 400 + 400 + 1 = 801, which gives 74
    // after integer division. The added one also keeps an empty group at 1 of 1 instead of
    // dividing by zero.
    EXPECT_EQ(captain->Strength(true), 100 * 600 / 801);
    // A member lost counts as 400 missing life.
    captain->RemoveUnit(*whole);
    // The total stays at 801 although a member left, and the life left falls to 199 + 1 = 200, so
    // the result is 24. Measured against the remaining member alone it would be 49.
    EXPECT_EQ(captain->Strength(true), 100 * 200 / 801);
}

TEST_F(CaptainTest, TwentyFiveMembersOrderedToAPointMoveInGroupsOfTwelveTwelveAndOne) {
    for (int i = 0; i < 25; ++i) {
        // Rows of ten, 40 apart, starting 4,000 from the captain. That far off the group is not
        // gathered, which is the difference from the formation test that follows.
        Unit* const unit =
            Member(4000.0f + 40.0f * static_cast<Real>(i % 10), 40.0f * static_cast<Real>(i / 10));
        TakesOrders(*unit);
        captain->AddUnit(*unit);
    }
    captain->OrderMembers(AICaptain::kOrderMove, -3000.0f, 0);
    // Counts the members by the identity of the group object their orders hold, so members sharing
    // a group meet in one entry.
    std::map<const MoveGroup*, int> sizes;
    for (Unit* const unit : Members(*captain)) {
        const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(unit->currentOrder));
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->orderId, AICaptain::kOrderMove);
        EXPECT_FLOAT_EQ(order->x.Value(), -3000.0f);
        const auto* const group = dynamic_cast<const MoveGroupRef*>(order->heldRef.Get());
        ASSERT_NE(group, nullptr);
        ++sizes[group->Group()];
    }
    std::vector<int> counts;
    for (const auto& [group, count] : sizes) counts.push_back(count);
    // The map is ordered by pointer, which says nothing about the order in which the groups were
    // made, so the counts are sorted before they are compared.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 12, 12}));
}

// Gathered round the captain, the members move as one formation: their groups of twelve, twelve
// and one take the places round the point one after the other.
TEST_F(CaptainTest, TwentyFiveGatheredMembersMoveAsOneFormationOfThreeGroups) {
    for (int i = 0; i < 25; ++i) {
        // Five rows of five, 40 apart, reach no farther than 160 on each axis, so all of them
        // stand close to the captain.
        Unit* const unit = Member(40.0f * static_cast<Real>(i % 5), 40.0f * static_cast<Real>(i / 5));
        TakesOrders(*unit);
        captain->AddUnit(*unit);
    }
    // The members are counted as ready when the listeners look, not when they join, so without
    // this step the group would not be gathered yet.
    GetTypeRegistry()->Engine()->AdvanceClock(1, 0.025f);
    ASSERT_TRUE(captain->IsGathered());
    captain->OrderMembers(AICaptain::kOrderMove, -3000.0f, 0);
    std::map<const MoveGroup*, int> sizes;
    for (Unit* const unit : Members(*captain)) {
        const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(unit->currentOrder));
        ASSERT_NE(order, nullptr);
        const auto* const group = dynamic_cast<const MoveGroupRef*>(order->heldRef.Get());
        ASSERT_NE(group, nullptr);
        ++sizes[group->Group()];
    }
    std::vector<std::pair<std::uint32_t, int>> formation;
    // The first place is what links the groups: 0, 12 and 24 mean that each group goes on where
    // the one before it ended. Three separate formations would each begin at 0.
    for (const auto& [group, count] : sizes) formation.push_back({group->FirstPlace(), count});
    std::sort(formation.begin(), formation.end());
    EXPECT_EQ(formation, (std::vector<std::pair<std::uint32_t, int>>{{0, 12}, {12, 12}, {24, 1}}));
}

// Not yet gathered, the members follow the captain: twelve to a group that follows its body, the
// groups linked as one formation, each set up with the pass's numbers (and the formation's fifth).
// Members that already follow it are left alone; a point order's loose groups get no fifth.
TEST_F(CaptainTest, MembersNotYetGatheredFollowTheCaptainInGroupsOfTwelveThatFollowItsBody) {
    for (int i = 0; i < 25; ++i) {
        Unit* const unit =
            Member(4000.0f + 40.0f * static_cast<Real>(i % 10), 40.0f * static_cast<Real>(i / 10));
        TakesOrders(*unit);
        captain->AddUnit(*unit);
    }
    ASSERT_FALSE(captain->IsGathered());
    // Advance hands out the group's standing order, so it is set by hand here instead of through a
    // target.
    captain->groupOrder = AICaptain::kOrderMove;
    captain->Advance();
    const PathBody* const captainBody = captain->body.ResolveBody();
    ASSERT_NE(captainBody, nullptr);
    std::map<const MoveGroup*, int> sizes;
    for (Unit* const unit : Members(*captain)) {
        const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(unit->currentOrder));
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->orderId, AICaptain::kOrderMove);
        // The order's target is the captain itself and not a point, so the members keep up with it
        // as it moves.
        EXPECT_EQ(ResolveHandle(order->target.Handle()), captain);
        const auto* const group = dynamic_cast<const MoveGroupRef*>(order->heldRef2.Get());
        ASSERT_NE(group, nullptr) << "the walk up to the captain takes its group from the second reference";
        ASSERT_NE(group->Group(), nullptr);
        EXPECT_TRUE(group->HasMember(unit->position));
        ++sizes[group->Group()];
    }
    std::vector<std::pair<std::uint32_t, int>> formation;
    for (const auto& [group, count] : sizes) {
        formation.push_back({group->FirstPlace(), count});
        // The group's leader is the captain's path body, the same object for all three groups.
        EXPECT_EQ(group->Leader(), captainBody);
        // The fifth number is the one that marks the linked formation; the loose groups at the end
        // of this test have 0 in its place.
        EXPECT_EQ(group->AllSettings(), (MoveGroup::Settings{1, 0, 1, 1, 1}));
    }
    std::sort(formation.begin(), formation.end());
    EXPECT_EQ(formation, (std::vector<std::pair<std::uint32_t, int>>{{0, 12}, {12, 12}, {24, 1}}));

    // Advancing again leaves the followers' orders (and their groups) as they are.
    std::vector<const Order*> before;
    // The order objects themselves are compared. A follower ordered again would hold a new object,
    // even if its target and order id were the same.
    for (Unit* const unit : Members(*captain)) before.push_back(ResolveOrder(unit->currentOrder));
    captain->Advance();
    std::vector<const Order*> after;
    for (Unit* const unit : Members(*captain)) after.push_back(ResolveOrder(unit->currentOrder));
    EXPECT_EQ(after, before);

    // The same members now get an order to a point, which has to replace the following. They are
    // still not gathered, so their groups are loose, and the group is found in the first reference
    // this time.
    captain->OrderMembers(AICaptain::kOrderMove, -3000.0f, 0);
    for (Unit* const unit : Members(*captain)) {
        const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(unit->currentOrder));
        ASSERT_NE(order, nullptr);
        const auto* const group = dynamic_cast<const MoveGroupRef*>(order->heldRef.Get());
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->Group(), nullptr);
        EXPECT_FALSE(group->Group()->Follows());
        EXPECT_EQ(group->Group()->AllSettings(), (MoveGroup::Settings{1, 0, 1, 1, 0})) << "loose";
    }
}

TEST_F(CaptainTest, AFarTargetIsGivenUpAtTheThirdUpdateWithoutAnAttackAndAnAttackStartsTheCountAgain) {
    AttackAbility* attack = nullptr;
    Fighter(attack);
    Unit* const target = UnitAt(kEnemy, 3000, 0);
    // With a move ability the target counts as one that can move, unlike the structure in a later
    // test that is left without one.
    GiveSpeed(*target, 300.0f);
    SetToLiveAgent(captain->attackTarget, target);

    struct Case {
        const char* what;
        bool attackOnSecondUpdate;
        std::vector<bool> keptAfterEach;
    };
    // In the second row the attack falls on update 1 and starts the count again, so updates 2, 3
    // and 4 are the three without an attack. The target is therefore kept four times and gone
    // after the fifth.
    for (const Case& c : {Case{"nobody fights", false, {true, true, false}},
                          Case{"an attack on the second update", true, {true, true, true, true, false}}}) {
        SCOPED_TRACE(c.what);
        SetToLiveAgent(captain->attackTarget, target);
        // The target and the count are both set again for each row, since the row before ended
        // with the target given up.
        captain->idleTicks = 0;
        for (std::size_t update = 0; update < c.keptAfterEach.size(); ++update) {
            if (c.attackOnSecondUpdate && update == 1) {
                // A running cooldown stands for an attack under way. Cancelling it on the other
                // updates limits the attack to that one update, so no real fight is needed.
                attack->cooldownTimer.Start(5.0f, 0xD0001, attack, false, false);
            } else {
                attack->cooldownTimer.Cancel();
            }
            captain->Update();
            EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget) == target, c.keptAfterEach[update])
                << "update " << update;
        }
    }
}

// A near target is waited for while it stands, but one walking off on a plain move order counts
// as far: the third update that nobody fights it gives it up.
TEST_F(CaptainTest, ANearTargetOnTheMoveIsGivenUpAtTheThirdUpdateAndOneStandingIsKept) {
    AttackAbility* attack = nullptr;
    Fighter(attack);
    for (const bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        // At 500 the target is near, so distance alone does not give it up. What differs between
        // the two passes is the move order.
        Unit* const target = UnitAt(kEnemy, 500, 0);
        GiveSpeed(*target, 300.0f);
        if (walking) {
            TakesOrders(*target);
            // TakesOrders comes first, so that the order is accepted and stays current through all
            // three updates; a target whose order had ended would count as standing.
            QueueUnitOrder(*target, CreatePointOrder(AICaptain::kOrderMove, kEnemy, 2000.0f, 0), true, true);
        }
        SetToLiveAgent(captain->attackTarget, target);
        // Both passes start from the same count. A count left by the standing target could make
        // the walking one go too early and hide a wrong limit.
        captain->idleTicks = 0;
        for (int update = 0; update < 3; ++update) captain->Update();
        EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget) == target, !walking);
    }
}

// Two enemy groups beside each other, each following its captain, or a group by the structure it
// came for: a group whose near target none of it fights takes it on, one whose member's attack is
// under way gives no new orders.
TEST_F(CaptainTest, AGroupBesideATargetThatNoneOfItFightsTakesItOn) {
    AttackAbility* attack = nullptr;
    Unit* const fighter = Fighter(attack);
    // The fighter has to hold on to its orders, because each row first gives it one to follow the
    // captain.
    TakesOrders(*fighter);
    Unit* const walker = UnitAt(kEnemy, 300, 0);
    GiveSpeed(*walker, 300.0f);
    // A structure that cannot move.
    Unit* const standing = UnitAt(kEnemy, -300, 0);
    struct Case {
        const char* what;
        Unit* target;
        bool attackUnderWay;
        OrderId expected;
    };
    // An expected order of 0 means that Update started no order for the fighter. A member in the
    // middle of an attack must not have it broken off by a new one.
    for (const Case& c : {Case{"nobody fights a walker", walker, false, AICaptain::kOrderAttackMove},
                          Case{"an attack under way", walker, true, 0},
                          Case{"nobody fights a structure", standing, false, AICaptain::kOrderAttackMove}}) {
        SCOPED_TRACE(c.what);
        SetToLiveAgent(captain->attackTarget, c.target);
        if (c.attackUnderWay) {
            attack->cooldownTimer.Start(5.0f, 0xD0001, attack, false, false);
        } else {
            attack->cooldownTimer.Cancel();
        }
        // It follows the captain, which stands at the target.
        captain->OrderMember(*fighter, AICaptain::kOrderFollow, captain, 0, 0);
        // Made after the follow order, so that it records what Update starts and not the order
        // that set the row up.
        testing::StartedOrders started;
        captain->Update();
        EXPECT_EQ(started.LastOf(*fighter).orderId, c.expected);
        if (c.expected != 0) {
            EXPECT_EQ(started.LastOf(*fighter).target, c.target);
        }
        EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget), c.target) << "a near target is kept";
    }
}

TEST_F(CaptainTest, WoundedMembersGoToTheOtherGroupAllWithARallyPointAndOnlyTheWorstWithout) {
    struct Case {
        const char* what;
        bool rally;
    };
    // Each row makes two groups of its own, because the first row moves members from one to the
    // other. The defence captain of the fixture is not used.
    for (const Case& c : {Case{"with a rally point", true}, Case{"without one", false}}) {
        SCOPED_TRACE(c.what);
        AICaptain* const group = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        AICaptain* const other = CreateAICaptain(kComputer, AICaptain::kModeHome, 0, 0);
        // The lives out of 400 are 50, 10, 75 and 2.5 per cent. With a rally point the first two
        // go, without one only the 10 per cent member. The hero is the weakest of all and stays in
        // both rows.
        Unit* const half = Member(0, 0, "hfoo", 200.0f);
        Unit* const worst = Member(0, 0, "hfoo", 40.0f);
        Unit* const healthy = Member(0, 0, "hfoo", 300.0f);
        Unit* const hero = Member(0, 0, "Hpal", 10.0f);
        for (Unit* const unit : {half, worst, healthy, hero}) {
            TakesOrders(*unit);
            group->AddUnit(*unit);
        }
        Unit* const rally = c.rally ? UnitAt(kComputer, 1500, 0, "nfoh") : nullptr;
        if (rally != nullptr) SetToLiveAgent(group->rallyPoint, rally);

        group->TransferWoundedMembers(other);
        const std::vector<Unit*> moved =
            c.rally ? std::vector<Unit*>{half, worst} : std::vector<Unit*>{worst};
        for (Unit* const unit : {half, worst, healthy, hero}) {
            // Checked from both sides: a unit must be in exactly one of the two groups, neither
            // lost on the way nor counted twice.
            const bool goes = std::find(moved.begin(), moved.end(), unit) != moved.end();
            EXPECT_EQ(other->HasMember(*unit), goes);
            EXPECT_EQ(group->HasMember(*unit), !goes);
        }
        if (c.rally) {
            // The transferred member is also sent off, with a move order aimed at the rally unit
            // itself rather than at a point.
            const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(half->currentOrder));
            ASSERT_NE(order, nullptr);
            EXPECT_EQ(order->orderId, AICaptain::kOrderMove);
            EXPECT_EQ(ResolveHandle(order->target.Handle()), rally);
        }
    }
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

struct SweepTest : CaptainTest {
    // The owner can be chosen, because a sweep limited to one player's units lets rows with
    // different owners share a world without seeing each other's units.
    Unit* Enemy(const Real x, const Real y, const std::uint32_t unitFlags = 0,
                const std::uint32_t interfaceBits = 0, const std::int32_t owner = kEnemy) {
        Unit* const unit = UnitAt(owner, x, y);
        EXPECT_TRUE(unit->life.Create(unit, 400.0f, kRealZero, kRealZero, 400.0f));
        unit->unitFlags |= unitFlags;
        unit->interfaceBits |= interfaceBits;
        return unit;
    }
};

TEST_F(SweepTest, EachStepLooksAtOneCandidateAndTheStepThatEmptiesTheListChooses) {
    // The nearest is made second, so that neither taking the first nor taking the last candidate
    // would pass. All three are plain units of the swept player, so distance decides between them.
    Enemy(900, 0);
    Unit* const nearest = Enemy(400, 0);
    Enemy(1500, 0);
    captain->StartSweep(kEnemy, false, false);
    ASSERT_EQ(captain->sweepCandidates.entries.size(), 3u);
    EXPECT_TRUE(captain->sweepTimer.IsScheduled());
    // The steps are called directly instead of waiting for the timer, which makes the count after
    // each one exact: three candidates, then two, then one.
    for (std::size_t left : {2u, 1u}) {
        captain->SweepStep();
        EXPECT_EQ(captain->sweepCandidates.entries.size(), left);
        EXPECT_TRUE(captain->goalTarget.IsEmpty()) << "nothing is chosen before the last step";
    }
    captain->SweepStep();
    EXPECT_EQ(ResolveAs<Unit>(captain->goalTarget), nearest);
    EXPECT_EQ(captain->mode, AICaptain::kModeSweepTarget);
    // The last step has to cancel the timer itself; otherwise it would go on choosing with an
    // empty list.
    EXPECT_FALSE(captain->sweepTimer.IsScheduled());
    // A plain unit is headed for directly. An entry of the area is looked for only when the target
    // is a structure.
    EXPECT_FLOAT_EQ(captain->destX.Value(), 400.0f) << "the captain heads for the chosen unit";
}

TEST_F(SweepTest, ARankedPlayersHallComesBeforeItsNearerStructuresAndAnApproachPointWinsOverAll) {
    constexpr std::uint32_t kHallBit = 0x40;
    struct Case {
        const char* what;
        bool approach;
        bool withHall;
        std::int32_t owner;
    };
    // Every row has an owner of its own, and the sweep takes that owner's units alone, so
    // structures left by earlier rows are no candidates.
    for (const Case& c : {Case{"hall first", false, true, 0}, Case{"the nearer structure", false, false, 2},
                          Case{"the approach point", true, true, 3}}) {
        SCOPED_TRACE(c.what);
        AICaptain* const group = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        Unit* const nearer = Enemy(600, 0, kUnitFlagStructure, 0, c.owner);
        Enemy(1200, 0, kUnitFlagStructure, 0, c.owner);
        // The hall is the farthest at 2,500 against 600 and 1,200. It wins by its kind, slot 0
        // before slot 1, and the second row leaves it out to show that distance decides within a
        // kind.
        Unit* const hall = c.withHall ? Enemy(2500, 0, kUnitFlagStructure, kHallBit, c.owner) : nullptr;
        // The approach point changes where the captain walks, not what it chooses: the hall is
        // still the goal target in this row.
        if (c.approach) group->SetApproachPoint(-700.0f, 300.0f);
        group->StartSweep(c.owner, true, true);
        while (!group->sweepCandidates.entries.empty()) group->SweepStep();
        EXPECT_EQ(ResolveAs<Unit>(group->goalTarget), c.withHall ? hall : nearer);
        if (c.approach) {
            EXPECT_FLOAT_EQ(group->destX.Value(), -700.0f);
            EXPECT_FLOAT_EQ(group->destY.Value(), 300.0f);
        }
    }
}

// The running game's pathing grid: two walls in the open field make two junctions of the thinned
// lines. An enemy structure by one of them is not walked at: the captain by the other heads for
// an entry of the enemy's area that it reaches without crossing it.
TEST_F(SweepTest, AChosenStructureIsApproachedByAnEntryOfItsAreaOnTheGamesGrid) {
    // Each wall is about 600 wide and 3,000 long. The step of 16 is half a path cell, so no cell
    // inside a wall is left out.
    for (const Real wallX : {-1200.0f, 1200.0f})
        for (Real y = -1500.0f; y <= 1500.0f; y += 16.0f)
            for (Real x = wallX - 300.0f; x <= wallX + 300.0f; x += 16.0f)
                SetCellFlagsAtPoint(x, y, 0x02, true);
    // Built after the walls are set, so that its nodes match the grid the captain's own map is
    // made from later.
    RegionMap map(RegionGridOfPathing());
    ASSERT_GE(map.Nodes().size(), 2u);
    // The structure by the first node, the captain by the node farthest from it.
    const Vector2 base = map.NodePoint(0);
    // The farthest node keeps the captain well away from the structure. If node 0 itself came out,
    // captain and structure would stand together and there would be no area to approach.
    std::int32_t far = 0;
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(map.Nodes().size()); ++i)
        if (SquaredDistance(map.NodePoint(i), base) > SquaredDistance(map.NodePoint(far), base)) far = i;
    ASSERT_NE(far, 0);
    const Vector2 structureAt{base.x + 100.0f, base.y};
    Unit* const structure = Enemy(structureAt.x, structureAt.y, kUnitFlagStructure);
    captain->Place(map.NodePoint(far).x, map.NodePoint(far).y);
    const Vector2 structures[] = {structureAt};
    // These are the same steps, with the same structure and position, that FindApproachPoint
    // takes. They must stay alike, or the entries compared below are not the ones the captain
    // chose from.
    map.MarkEnemyArea(structures);
    map.FindEntries(map.NearestNode(captain->Position()), structureAt);
    ASSERT_FALSE(map.Entries().empty());

    // The loop ends because the step that empties the list cancels the timer. The sweep is not
    // limited to owned units here, but the structure belongs to the swept player and is what gets
    // chosen.
    captain->StartSweep(kEnemy, true, false);
    while (captain->sweepTimer.IsScheduled()) captain->SweepStep();
    ASSERT_EQ(ResolveAs<Unit>(captain->goalTarget), structure);
    const Vector2 heading{captain->destX.Value(), captain->destY.Value()};
    EXPECT_NE(SquaredDistance(heading, structureAt), 0.0f) << "not the structure itself";
    // The entries counted as near are preferred, and all entries serve when there are none. Either
    // way the test accepts any of the pool, without fixing which one is chosen.
    const std::vector<std::int32_t>& pool = map.NearEntries().empty() ? map.Entries() : map.NearEntries();
    // Compared by squared distance, so less than 1 means within one unit of the node.
    EXPECT_TRUE(std::any_of(
        pool.begin(), pool.end(),
        [&](const std::int32_t entry) { return SquaredDistance(map.NodePoint(entry), heading) < 1.0f; }))
        << heading.x << ", " << heading.y;
}

// The engine tells the end of a walk under its own code. The end of a walk to a point sends the
// captain on at its target; a walk up to a body is told under the same code, and its end is no
// arrival at a point (else a captain beside its target would walk again at every step).
TEST_F(CaptainTest, TheEngineTellingAWalkToAPointEndedSendsTheCaptainOnAtItsTarget) {
    Member(0, 0);
    Unit* const target = UnitAt(kEnemy, 3000.0f, 0);
    SetToLiveAgent(captain->attackTarget, target);
    struct Case {
        const char* what;
        bool walkingToBody;
        Real destX;
    };
    // Stands apart from the target's 3,000 and from the captain's 0, so finding it afterwards
    // shows that no new walk was started.
    constexpr Real kEarlierDestination = 77.0f;
    const Case cases[] = {
        {"a walk to a point ended", false, 3000.0f},
        {"a walk up to a body ended", true, kEarlierDestination},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each row: the first row moves the destination to the target, and the
        // second would otherwise find 3,000 there without any walk.
        captain->destX.SetValue(kEarlierDestination);
        captain->captainFlags &= ~AICaptain::kFlagWalkingToBody;
        // The event is the same in both rows, so this flag is all that tells the captain which
        // kind of walk has ended.
        if (c.walkingToBody) captain->captainFlags |= AICaptain::kFlagWalkingToBody;
        AgentEvent ended(MovingPointRef::kEventArrived, captain);
        captain->DeliverEvent(ended);
        EXPECT_NEAR(captain->destX.Value(), c.destX, 1.0f) << "where the captain walks";
    }
}

// Only members whose siege weapon reaches beyond 600 go to the other group.
TEST_F(CaptainTest, MembersWithALongRangeSiegeWeaponGoToTheOtherGroup) {
    constexpr std::int32_t kSiege = 4;
    constexpr std::int32_t kNormal = 1;
    struct Case {
        const char* what;
        std::int32_t weaponKind;
        Real range;
        bool moved;
    };
    // Each of the two failing rows misses one condition: the weapon at 600 has the right kind but
    // does not reach beyond the limit, and the bow reaches far but has the wrong kind.
    const Case cases[] = {
        {"a catapult", kSiege, 1150.0f, true},
        {"a siege weapon at 600", kSiege, 600.0f, false},
        {"a far bow", kNormal, 1150.0f, false},
    };
    std::vector<Unit*> members;
    for (const Case& c : cases) {
        Unit* const unit = Member(0, 0);
        auto* const attack = Make<AttackAbility>(AttackAbility::kTypeCode);
        attack->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *attack);
        attack->weaponType[0] = c.weaponKind;
        // The weapon is complete before AddUnit, so the group takes the member in with its kind
        // and range known.
        attack->weaponRange[0].SetValue(c.range);
        captain->AddUnit(*unit);
        members.push_back(unit);
    }
    captain->TransferRangedMembers(defense);
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(defense->HasMember(*members[i]), cases[i].moved);
        EXPECT_EQ(captain->HasMember(*members[i]), !cases[i].moved);
    }
    // Three joined and the catapult left, so the count has to follow the transfer and not just the
    // list.
    EXPECT_EQ(captain->memberCount, 2);
}

// A walk no way completes fails at once each time it is started: the captain does not start it
// again while it handles the failure, and walks on to its target when another walk failed.
TEST_F(CaptainTest, AFailedWalkIsNotStartedAgainAtOnce) {
    Member(0, 0);
    Unit* const target = UnitAt(kEnemy, 3000.0f, 0);
    SetToLiveAgent(captain->goalTarget, target);
    struct Case {
        const char* what;
        Real failedX;
        bool walksAgain;
    };
    // The first row's failed destination is the target's own place, so walking on would start the
    // same walk again. The second failed elsewhere, at 77, so a walk to the target is a new one.
    const Case cases[] = {
        {"the walk to the target failed", 3000.0f, false},
        {"a walk elsewhere failed", 77.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        captain->destX.SetValue(c.failedX);
        captain->destY.SetValue(0);
        // Only a walk to a point that starts clears it.
        captain->captainFlags |= AICaptain::kFlagWalkingToBody;
        // Cleared so that finding it set afterwards proves the event was handled, also in the row
        // where no walk starts.
        captain->captainFlags &= ~AICaptain::kFlagBodyModeChanged;
        AgentEvent failed(MovingPointRef::kEventReached, captain);
        captain->DeliverEvent(failed);
        EXPECT_NE(captain->captainFlags & AICaptain::kFlagBodyModeChanged, 0u) << "handled as a walk's end";
        // The walking flag serves as the sign: it was set by hand above, so a cleared flag means a
        // walk to a point began, and a flag still set means none did.
        EXPECT_EQ((captain->captainFlags & AICaptain::kFlagWalkingToBody) == 0, c.walksAgain)
            << "a walk started";
        EXPECT_NEAR(captain->destX.Value(), c.walksAgain ? 3000.0f : c.failedX, 1.0f);
    }
}

// Up to a body, the captain's body goes back to its own masks and heads on; the next update gives
// it the walker's. A group that may fly (a transport waits) heads on with the flyer's and keeps them.
TEST_F(CaptainTest, AtABodyTheCaptainTakesItsOwnMasksAndTheNextUpdateTheWalkersUnlessTheGroupMayFly) {
    Member(0, 0);
    for (const bool mayFly : {false, true}) {
        SCOPED_TRACE(mayFly ? "a transport waits" : "on foot");
        // Both passes start with the masks at 4. On foot the collision mask then goes from 4 to 0
        // at the event and to 2 at the update; with a transport waiting it stays at 4 throughout.
        captain->body.ApplyTwo(4, 4);
        // The whole word is replaced, so no flag from the pass before can reach this one.
        captain->captainFlags = mayFly ? AICaptain::kFlagFreeTransport : 0;
        AgentEvent arrived(AICaptain::kEventArrivedAtBody, captain);
        captain->DeliverEvent(arrived);
        EXPECT_NE(captain->captainFlags & AICaptain::kFlagBodyModeChanged, 0u);
        EXPECT_EQ((captain->captainFlags & AICaptain::kFlagAllMoveKind4) != 0, mayFly);
        EXPECT_EQ(captain->body.GetCollisionMask(), mayFly ? 4u : 0u) << "heading on";
        captain->Update();
        EXPECT_EQ(captain->body.GetCollisionMask(), mayFly ? 4u : 2u);
        // On foot the update that gives the walker's masks also clears the flag. A group that may
        // fly keeps its masks, and the flag stays set with them.
        EXPECT_EQ((captain->captainFlags & AICaptain::kFlagBodyModeChanged) != 0, mayFly);
    }
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A group of armed members round the captain at (0, row), heading for a goal far away. Each case
// of a table has a row of its own, farther from the others than any search reaches.
// The demo footman: its type has a level, which the threat probe weighs.
constexpr const char* kFootman = "kfot";

struct CaptainReactionTest : CaptainTest {
    void SetUp() override {
        CaptainTest::SetUp();
        // The unit types' levels.
        OpenScripts({});
        // Replaces the attack captain that the base fixture made, so every test here starts with a
        // group that has a goal.
        NewGroup(0);
    }
    // Later helpers place units by row, so a test calls this before it makes the units of a case.
    // The earlier captain stays in the world but is no longer the player's.
    void NewGroup(const Real y) {
        row = y;
        captain = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, row);
        ASSERT_NE(captain, nullptr);
        SetToLiveAgent(player->attackCaptain, captain);
        // The goal is far beyond the enemies a test places near the group. A test can also read it
        // afterwards: a goal x that is no longer 3,500 shows that the group was sent elsewhere.
        captain->goalX.SetValue(3500.0f);
        captain->goalY.SetValue(row);
    }
    // Rows lie 1,500 apart: index 0 is at -3,600, index 1 at -2,100 and index 4, the last one
    // used, at 2,400.
    static Real Row(const std::size_t index) { return -3600.0f + 1500.0f * static_cast<Real>(index); }
    Unit* ArmedMember(const Real x, const char* type = kFootman, const std::int32_t weaponKind = 1,
                      const Real range = 100.0f) {
        Unit* const unit = Member(x, row, type);
        // Armed before it joins, because the group's long range flag and its strength depend on
        // the weapons of its members.
        Arm(*unit, weaponKind, range);
        captain->AddUnit(*unit);
        return unit;
    }
    // An alliance is held by each player separately, so it is set in both directions; one call
    // alone would make it one-sided.
    static void SetAllied(const std::int32_t a, const std::int32_t b, const bool on) {
        GetGame()->GetPlayer(a)->SetAlliance(Alliance::kFriendly, b, on);
        GetGame()->GetPlayer(b)->SetAlliance(Alliance::kFriendly, a, on);
    }
    AttackAbility* Arm(Unit& unit, const std::int32_t weaponKind, const Real range) {
        auto* const attack = Make<AttackAbility>(AttackAbility::kTypeCode);
        attack->AttachAbilityToOwner(unit);
        AddAbility(unit, *attack);
        attack->flags |= AttackAbility::kFlagWeaponEnabled;
        attack->weaponType[0] = weaponKind;
        attack->weaponRange[0].SetValue(range);
        // The weapon may take ground, air, structure and ward targets, so a test that expects no
        // attack does not pass merely because the weapon could not hit.
        attack->targetMask[0] = ParseFlagWords("ground,air,structure,ward");
        return attack;
    }
    Unit* Enemy(const Real x, const std::uint32_t unitFlags = 0, const char* type = kFootman) {
        Unit* const unit = UnitAt(kEnemy, x, row, type);
        EXPECT_TRUE(unit->life.Create(unit, 400.0f, kRealZero, kRealZero, 400.0f));
        unit->unitFlags |= unitFlags;
        return unit;
    }

    Real row = 0;
};

TEST_F(CaptainReactionTest, TheThreatProbeLetsTheGroupFightOnUnlessOutweighedWithoutAHealthyHero) {
    struct Case {
        const char* what;
        bool target;
        std::int32_t enemies;
        bool healthyHero;
        bool mayFight;
    };
    // Two members stand against one or six enemies. The last two rows differ only in the hero,
    // which shows that the hero and not the numbers lets the group fight on.
    const Case cases[] = {
        {"no target", false, 6, false, true},
        {"no enemies near", true, 0, false, true},
        {"one enemy against two", true, 1, false, true},
        {"outweighed three to one", true, 6, false, false},
        {"outweighed but with a healthy hero", true, 6, true, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        NewGroup(Row(i));
        ArmedMember(50);
        ArmedMember(-50);
        if (c.healthyHero) ArmedMember(0, "Hpal");
        std::vector<Unit*> enemies;
        for (std::int32_t i = 0; i < c.enemies; ++i) enemies.push_back(Enemy(400.0f + 10.0f * i));
        // Made in every row, also where it does not become the target, so that the rows have the
        // same units about. At 3,000 it is well away from the enemies at 400.
        Unit* const target = Enemy(3000.0f);
        if (c.target) SetToLiveAgent(captain->attackTarget, target);
        // Cleared first, so that a set flag can come only from the probe.
        captain->captainFlags &= ~AICaptain::kFlagMayKeepFighting;
        captain->ProbeThreat();
        EXPECT_EQ((captain->captainFlags & AICaptain::kFlagMayKeepFighting) != 0, c.mayFight);
    }
}

TEST_F(CaptainReactionTest, AnAttackedMembersGroupTakesTheAttackerOnOrGoesHomeWhenItMayNotFightOn) {
    struct Case {
        const char* what;
        bool mayRetreat;
        bool mayKeepFighting;
        bool goStraight;
        bool takesAttacker;
        bool retreats;
    };
    // The retreat needs both a player that may retreat and a group without leave to fight on. The
    // first row lacks the former and the second the latter, so both take the attacker on.
    const Case cases[] = {
        {"a player whose groups never retreat", false, false, false, true, false},
        {"a group that may fight on", true, true, false, true, false},
        {"a group outweighed", true, false, false, false, true},
        {"a group going straight home", false, false, true, false, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        NewGroup(Row(i));
        Unit* const member = ArmedMember(50);
        ArmedMember(-50);
        ArmedMember(0);
        Unit* const attacker = Enemy(300.0f);
        Arm(*attacker, 1, 100.0f);
        // The player is shared by all rows, so the flag is set or cleared explicitly each time
        // instead of being left as the row before had it.
        player->aiFlags = c.mayRetreat ? player->aiFlags | AIPlayer::kFlagMayRetreat
                                       : player->aiFlags & ~AIPlayer::kFlagMayRetreat;
        captain->captainFlags = c.mayKeepFighting ? captain->captainFlags | AICaptain::kFlagMayKeepFighting
                                                  : captain->captainFlags & ~AICaptain::kFlagMayKeepFighting;
        if (c.goStraight) captain->captainFlags |= AICaptain::kFlagGoStraight;
        // Told as the game tells it: the attacked unit's player hears of the attacker.
        ComputerPlayerService service;
        service.HearAttacker(*member, *attacker);
        EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget) == attacker, c.takesAttacker);
        // Either sign of going back will do: a changed goal or the straight flag. The last row
        // sets that flag itself, so it is expected there although no retreat was started.
        EXPECT_EQ(
            captain->goalX.Value() != 3500.0f || (captain->captainFlags & AICaptain::kFlagGoStraight) != 0,
            c.retreats || c.goStraight)
            << "a retreat sends the group straight back";
    }
}

TEST_F(CaptainReactionTest, SiegeWeaponsGoAtAnAttackingStructureWhileTheGroupMayAnswerAttackers) {
    constexpr std::int32_t kSiege = 4;
    Unit* const catapult = ArmedMember(0, "hmtm", kSiege, 1150.0f);
    Unit* const footman = ArmedMember(40);
    // The catapult's reach of 1,150 has to have marked the group as long range when it joined;
    // without that the rest of the test would check an ordinary group.
    ASSERT_NE(captain->captainFlags & AICaptain::kFlagLongRange, 0u);
    Unit* const tower = Enemy(900.0f, kUnitFlagStructure);
    // The tower stands at 900 and reaches 800, so it cannot hit the catapult at 0 but can be hit
    // by it.
    Arm(*tower, 1, 800.0f);
    testing::StartedOrders started;

    // Without leave to answer attackers the wider area only shows the tower.
    captain->RespondToAttacker(*tower);
    EXPECT_TRUE(captain->attackTarget.IsEmpty());

    captain->captainFlags |= AICaptain::kFlagMayAnswerAttackers;
    captain->RespondToAttacker(*tower);
    EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget), tower);
    // The count that other tests start at 0 begins at -3 here when the tower is taken on.
    EXPECT_EQ(captain->idleTicks, -3);
    // The group's own order is to follow, so the members that are not sent at the tower stay with
    // the captain.
    EXPECT_EQ(captain->groupOrder, AICaptain::kOrderFollow);
    EXPECT_EQ(started.LastOf(*catapult).orderId, AICaptain::kOrderAttackMove)
        << "the catapult goes at the tower";
    EXPECT_EQ(started.LastOf(*catapult).target, tower);
    EXPECT_NE(started.LastOf(*footman).orderId, AICaptain::kOrderAttackMove)
        << "the footman, which the tower can hit, is not sent at it";

    // A hero attacker is taken on only while the group has no target.
    Unit* const hero = Enemy(600.0f, 0, "Hpal");
    captain->RespondToAttacker(*hero);
    // The hero was told of in the same way as the tower, so the target standing is the sole reason
    // that it is refused.
    EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget), tower);
}

// The world fills up step by step, and every addition before the last misses exactly one
// condition: being a structure, being armed, standing within 1,200 or belonging to an enemy. The
// order matters, since the last one meets them all.
TEST_F(CaptainReactionTest, AUnitIsThreatenedByAnArmedStructureThatMayTakeItWithin1200) {
    Unit* const footman = ArmedMember(0);
    EXPECT_FALSE(StructureThreatens(*footman)) << "nothing about";
    Arm(*Enemy(900.0f), 1, 800.0f);
    EXPECT_FALSE(StructureThreatens(*footman)) << "an armed unit that is no structure";
    Enemy(600.0f, kUnitFlagStructure);
    EXPECT_FALSE(StructureThreatens(*footman)) << "an unarmed structure";
    Arm(*Enemy(1300.0f, kUnitFlagStructure), 1, 800.0f);
    EXPECT_FALSE(StructureThreatens(*footman)) << "an armed structure beyond 1,200";
    Unit* const own = Member(1000.0f, row);
    // The flag makes the computer's own unit a structure, so that its side is the single thing
    // that rules it out.
    own->unitFlags |= kUnitFlagStructure;
    Arm(*own, 1, 800.0f);
    EXPECT_FALSE(StructureThreatens(*footman)) << "a structure of its own side";
    Arm(*Enemy(1100.0f, kUnitFlagStructure), 1, 800.0f);
    EXPECT_TRUE(StructureThreatens(*footman)) << "an enemy's armed structure within 1,200";
}

TEST_F(CaptainReactionTest, AChosenTargetThatHidesIsGivenUpAtTheNextUpdate) {
    ArmedMember(0);
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "in sight");
        Unit* const target = Enemy(2500.0f);
        // The same bit that the sweep passes over in its candidates. The rest of the flags are
        // kept, so nothing else about the target changes.
        if (hidden) target->SetFlags(target->Flags() | 0x1);
        SetToLiveAgent(captain->goalTarget, target);
        captain->Update();
        EXPECT_EQ(ResolveAs<Unit>(captain->goalTarget) == target, !hidden);
    }
}

TEST_F(CaptainReactionTest, TheWiderAreaGrowsWithTheGroupAndAnEnemyInItCountsOnlyAfterAStructureWasDropped) {
    ArmedMember(0);
    ASSERT_TRUE(captain->farListener);
    // With one member the sum is 1,225, so the enemy placed at 1,100 below lies inside the wider
    // area.
    EXPECT_FLOAT_EQ(captain->farListener->GetRange(), 800.0f + 25.0f + 400.0f);
    Unit* const enemy = Enemy(1100.0f);
    Arm(*enemy, 1, 100.0f);
    // The event is delivered by hand, and the same one is used twice, so the flag set in between
    // is the only difference.
    AgentEvent far(AICaptain::kEventUnitFar, enemy);
    captain->DeliverEvent(far);
    EXPECT_TRUE(captain->attackTarget.IsEmpty()) << "no structure was dropped";
    captain->captainFlags |= AICaptain::kFlagStructureDropped;
    captain->DeliverEvent(far);
    EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget), enemy);
    // The flag is used up by the enemy it let in, so another far enemy is not taken on by the same
    // dropped structure.
    EXPECT_EQ(captain->captainFlags & AICaptain::kFlagStructureDropped, 0u);
}

// An enemy that came near while the group went straight for its goal is passed over; once the
// group gives up its target, the near area looks again and takes it on.
TEST_F(CaptainReactionTest, AnEnemyPassedOverIsTakenOnWhenTheNearAreaLooksAgainAfterATargetIsDropped) {
    ArmedMember(0);
    WorldEngine& engine = *GetTypeRegistry()->Engine();
    captain->captainFlags |= AICaptain::kFlagGoStraight;
    Unit* const passed = Enemy(200.0f);
    // This step lets the listener notice the enemy while the group goes straight, which spends the
    // one notice it gives of a unit coming in.
    engine.AdvanceClock(1, 0.025f);
    ASSERT_TRUE(captain->attackTarget.IsEmpty()) << "passed over on the way";
    captain->captainFlags &= ~AICaptain::kFlagGoStraight;
    engine.AdvanceClock(1, 0.025f);
    EXPECT_TRUE(captain->attackTarget.IsEmpty()) << "still inside: not told again by itself";
    // At 2,500 it is not in the near area, so dropping it leaves the enemy at 200 as the one to be
    // found there.
    Unit* const old = Enemy(2500.0f);
    SetToLiveAgent(captain->attackTarget, old);
    // Giving up the target is what makes the near area look afresh. Clearing attackTarget directly
    // would not go through this path and would leave the enemy unnoticed.
    captain->DropUnit(*old);
    engine.AdvanceClock(1, 0.025f);
    EXPECT_EQ(ResolveAs<Unit>(captain->attackTarget), passed);
}

TEST_F(CaptainReactionTest, AnAllyAttackedNearItsGroupBringsTheOtherComputersDefence) {
    constexpr std::int32_t kAlly = 2;
    AIPlayer* const ally = CreateAIPlayer(kAlly);
    ASSERT_NE(ally, nullptr);
    AICaptain* const theirs = CreateAICaptain(kAlly, AICaptain::kModeAttack, 0, 0);
    AICaptain* const theirDefense = CreateAICaptain(kAlly, AICaptain::kModeHome, -3000.0f, 0);
    SetToLiveAgent(ally->attackCaptain, theirs);
    SetToLiveAgent(ally->defenseCaptain, theirDefense);
    theirs->destX.SetValue(-4000.0f);
    for (std::int32_t i = 0; i < 3; ++i) {
        Unit* const guard = UnitAt(kAlly, -3000.0f, 100.0f * i);
        ASSERT_TRUE(guard->life.Create(guard, 400.0f, kRealZero, kRealZero, 400.0f));
        ally->AdoptUnit(*guard);
        // The guards are armed, so that the defence has some strength to send.
        Arm(*guard, 1, 100.0f);
        theirDefense->AddUnit(*guard);
    }
    ArmedMember(0);
    Unit* const enemy = Enemy(300.0f);
    struct Case {
        const char* what;
        bool allied;
        bool callsAllowed;
        bool helped;
    };
    // The first two rows each lack one condition, the alliance or the flag that takes calls, and
    // the third has both.
    for (const Case c :
         {Case{"not allied", false, true, false}, Case{"an ally that takes no calls", true, false, false},
          Case{"an ally", true, true, true}}) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so that a target found afterwards comes from this call for help.
        ally->allyTarget.Clear();
        SetAllied(kComputer, kAlly, c.allied);
        ally->aiFlags = c.callsAllowed ? ally->aiFlags | AIPlayer::kFlagMirroredAs40
                                       : ally->aiFlags & ~AIPlayer::kFlagMirroredAs40;
        captain->AskAlliesForHelp(*enemy);
        EXPECT_EQ(ResolveAs<Unit>(ally->allyTarget) == enemy, c.helped);
    }
}

// A sighted enemy is a threat when the enemies' strength round it passes 8 (or a threat is given),
// unless the blow fell on a unit that is no structure. The defence always goes; a threat also
// calls the allied computers' defence and brings the attack group.
TEST_F(CaptainReactionTest, AThreatCallsTheAlliesAndTheAttackGroupAndALesserEnemyOnlyTheDefence) {
    constexpr std::int32_t kAlly = 2;
    constexpr Real kEnemiesX = 1500.0f;
    AIPlayer* const ally = CreateAIPlayer(kAlly);
    ASSERT_NE(ally, nullptr);
    SetAllied(kComputer, kAlly, true);
    AICaptain* const theirDefense = CreateAICaptain(kAlly, AICaptain::kModeHome, -3000.0f, 2000.0f);
    SetToLiveAgent(ally->defenseCaptain, theirDefense);
    for (std::int32_t i = 0; i < 3; ++i) {
        Unit* const guard = UnitAt(kAlly, -3000.0f, 2000.0f + 100.0f * i);
        ASSERT_TRUE(guard->life.Create(guard, 400.0f, kRealZero, kRealZero, 400.0f));
        ally->AdoptUnit(*guard);
        Arm(*guard, 1, 100.0f);
        theirDefense->AddUnit(*guard);
    }
    // This captain hides the fixture's own of the same name and takes its place with the player,
    // so the destinations read below are those of the group the player sends.
    AICaptain* const defense = CreateAICaptain(kComputer, AICaptain::kModeHome, -2500.0f, 0);
    SetToLiveAgent(player->defenseCaptain, defense);
    Unit* const defender = Member(-2500.0f, 0, kFootman);
    Arm(*defender, 1, 100.0f);
    defense->AddUnit(*defender);
    // The attack group stands about 2,000 from the enemies, so its destination changes only if the
    // player sends it there.
    for (std::int32_t i = 0; i < 3; ++i) ArmedMember(-500.0f - 50.0f * static_cast<Real>(i));
    player->aiFlags |= AIPlayer::kFlagMirroredAs40;
    Unit* const ownFootman = Member(-400.0f, 300.0f, kFootman);
    Unit* const ownHall = UnitAt(kComputer, -400.0f, -300.0f, "khal");
    ownHall->unitFlags |= kUnitFlagStructure;

    // The list is kept across the rows and only grows, so the rows must not ask for fewer footmen
    // than the one before them.
    std::vector<Unit*> enemies{Enemy(kEnemiesX)};
    struct Case {
        const char* what;
        std::int32_t footmen;
        std::int32_t threatGiven;
        Unit* victim;
        bool threat;
    };
    // A footman weighs 2, so four make 8, which does not pass the limit of 8, and five make 10,
    // which does. A given threat of 9 passes with a single footman. The last two rows have equal
    // strength and differ in the victim alone.
    for (const Case c :
         {Case{"one footman", 1, 0, nullptr, false}, Case{"one footman, a threat given", 1, 9, nullptr, true},
          Case{"four footmen weigh 8", 4, 0, nullptr, false},
          Case{"five footmen weigh 10", 5, 0, nullptr, true},
          Case{"five footmen striking a footman", 5, 0, ownFootman, false},
          Case{"five footmen striking a hall", 5, 0, ownHall, true}}) {
        SCOPED_TRACE(c.what);
        while (static_cast<std::int32_t>(enemies.size()) < c.footmen)
            enemies.push_back(Enemy(kEnemiesX + 60.0f * static_cast<Real>(enemies.size())));
        // Index 2 is the defence target, which the checks below read. It is emptied for both
        // players so that a target from the row before cannot be mistaken for a new one.
        player->SetTarget(2, nullptr);
        ally->SetTarget(2, nullptr);
        // A destination that no group would be sent to, so that reaching the enemies' x shows an
        // order given in this row.
        for (AICaptain* const group : {defense, captain, theirDefense}) group->destX.SetValue(-9999.0f);
        player->aiFlags |= AIPlayer::kFlagMaySightEnemy;
        Unit& enemy = *enemies.front();
        player->OnEnemySighted(enemy, c.threatGiven, c.victim);
        EXPECT_EQ(ResolveAs<Unit>(player->defenseTarget), &enemy);
        EXPECT_EQ(defense->destX.Value(), kEnemiesX) << "the defence always goes";
        EXPECT_EQ(captain->destX.Value() == kEnemiesX, c.threat) << "the attack group";
        EXPECT_EQ(ResolveAs<Unit>(ally->defenseTarget) == &enemy, c.threat) << "the ally's defence";
        // The ally has to do more than note the enemy: its defence must also be on the way there.
        EXPECT_EQ(theirDefense->destX.Value() == kEnemiesX, c.threat);
    }
    // Without the flag that lets it call, the allies are left out of even a threat.
    player->aiFlags &= ~AIPlayer::kFlagMirroredAs40;
    player->aiFlags |= AIPlayer::kFlagMaySightEnemy;
    player->SetTarget(2, nullptr);
    ally->SetTarget(2, nullptr);
    // The given threat of 9 called the ally in the second row, so the missing flag is what keeps
    // it out here.
    player->OnEnemySighted(*enemies.front(), 9, nullptr);
    EXPECT_EQ(ResolveAs<Unit>(ally->defenseTarget), nullptr);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A hero of the group who can teleport brings it to a far target when the jump saves enough of
// the walk: the march to the player's structure near the captain, the homeward scroll (a pending
// order) to the structure with the shortest way to the target.
struct TeleportTest : CaptainTest {
    // The ability class is a parameter, so the same hero can carry the march or the scroll; the
    // class has to supply its own kTypeCode.
    template <typename Teleport>
    Unit* Hero(const Real x) {
        Unit* const hero = Member(x, 0, "Hpal");
        auto* const ability = Make<Teleport>(Teleport::kTypeCode);
        ability->AttachAbilityToOwner(*hero);
        AddAbility(*hero, *ability);
        // TeleportTo refuses the scroll when the group's speed is not above zero, so the hero
        // needs a move ability.
        GiveSpeed(*hero, 270.0f);
        captain->AddUnit(*hero);
        return hero;
    }
    Unit* Structure(const Real x, const Real y) {
        Unit* const structure = UnitAt(kComputer, x, y, "hbar");
        EXPECT_TRUE(structure->life.Create(structure, 400.0f, kRealZero, kRealZero, 400.0f));
        // The search for a destination takes structures only, and the flag is set by hand so that
        // the unit is found as one.
        structure->unitFlags |= kUnitFlagStructure;
        return structure;
    }
};

TEST_F(TeleportTest, TheHomewardScrollGoesWhenItSavesAtLeast150Cells) {
    struct Case {
        const char* what;
        Real targetX;
        bool cast;
    };
    // Way lengths count whole 32-unit cells; the structure stands 200 (6 cells) short of the
    // target. The group walks at the game's slowest (15), so the saving per speed always passes.
    for (const Case& c : {Case{"4,960 away: 155 - 6 = 149 cells saved", 4960, false},
                          Case{"5,000 away: 156 - 6 = 150 cells saved", 5000, true},
                          Case{"8,000 away: 250 - 6 = 244 cells saved", 8000, true}}) {
        SCOPED_TRACE(c.what);
        // The list belongs to the player and outlives a row, so without this the order of the
        // second row would still be counted in the third.
        player->pendingOrders.entries.clear();
        Unit* const hero = Hero<AbilityAItp>(0);
        // Structures of earlier rows stay in the world. The new one is still the closest to its
        // target: for 5,000 it stands 200 short, while the old one at 4,760 is 240 short.
        Unit* const structure = Structure(c.targetX - 200, 0);
        Unit* const target = UnitAt(kEnemy, c.targetX, 0);
        captain->TeleportTo(*target);
        ASSERT_EQ(player->pendingOrders.entries.size(), c.cast ? 1u : 0u);
        if (c.cast) {
            const AIPendingOrder& order = player->pendingOrders.entries.front();
            EXPECT_EQ(ResolveAs<Unit>(order.caster), hero);
            EXPECT_EQ(ResolveAs<Unit>(order.target), structure);
            EXPECT_EQ(order.orderId, static_cast<std::int32_t>(AbilityAItp::kOrderId));
            EXPECT_FLOAT_EQ(captain->goalX.Value(), c.targetX) << "the captain stands at the target";
        } else {
            // A refused teleport returns before the captain is placed, so the goal must not have
            // become the target's point.
            EXPECT_NE(captain->goalX.Value(), c.targetX);
        }
        // The hero leaves the group so that the next row's hero, and not this one, is found as the
        // bearer of the scroll.
        captain->RemoveUnit(*hero);
    }
}

TEST_F(TeleportTest, TheMarchTakesAStrayHeroToAStructureByTheCaptain) {
    // The hero is 6,000 away while the captain stands at 0, so the walk measured from the hero is
    // long although the captain is only 300 from the target.
    Unit* const hero = Hero<AbilityAHmt>(6000);
    TakesOrders(*hero);
    Unit* const structure = Structure(500, 0);
    Unit* const target = UnitAt(kEnemy, 0, 300);
    // In straight lines the walk is about 187 cells and the rest from the structure about 18, so
    // some 169 are saved where the march needs 60. The structure lies 500 from the captain, inside
    // the reach of 1,200. Nobody bears a scroll, so the speed is not asked for.
    captain->TeleportTo(*target);
    // Unlike the scroll, the march is ordered at once, so it is read from the hero and not from
    // the player's pending orders.
    const Order* const march = ResolveOrder(hero->currentOrder);
    ASSERT_NE(march, nullptr);
    EXPECT_EQ(march->orderId, AbilityAHmt::kOrderId);
    const auto* const aimed = dynamic_cast<const TargetOrder*>(march);
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ(ResolveHandle(aimed->target.Handle()), structure);
    EXPECT_FLOAT_EQ(captain->goalY.Value(), 300.0f);
}

}  // namespace
}  // namespace tessera
