/*
 * Each test builds a bare unit, hangs scripted abilities on it whose answers, counters and
 * priorities are plain fields, and then compares what the list functions return or change with
 * values worked out by hand. Abilities go in at the head, so the one given last is asked first,
 * and many expectations on ties and first matches depend on that. The early tests ask about orders
 * and pick the ability to run them. The later ones cover linking, lookup, the unit-wide counters,
 * costs, offers and orders that abilities start themselves. Tests that create an order, queue one
 * or make an unlisted agent also dispose of it.
 */
#include "sim/units/abilities/ability_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/game.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

using testing::GiveTestAbility;
using testing::TestAbility;
using Log = std::vector<std::string>;

// This is neither of the two ids that are answered without asking, so the result of a check with
// it comes from the abilities.
constexpr OrderId kMove = 0xD0003;

struct AbilityListTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        unit = NewUnit(2);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the unit
        // without checking it again.
        ASSERT_NE(unit, nullptr);
    }
    // The abilities' names from the head.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The cast is unchecked and holds only because every ability these tests list is a
        // TestAbility. Returning true keeps the walk going to the end of the list.
        ForEachAbility(*unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            names.push_back(static_cast<TestAbility&>(agent).name);
            return true;
        });
        return names;
    }
    Unit* unit = nullptr;
};

TEST_F(AbilityListTest, AUnitWithoutAbilitiesRefusesEverythingButStopAndSmart) {
    Agent* const target = NewUnit(1);
    const OrderTarget record;
    struct Case {
        const char* what;
        OrderCheckStatus status;
        bool refusesOrders;
        OrderCheckStatus expected;
    };
    const auto check = [&](OrderId id) { return CheckOrderWithAbilities(*unit, id, 2); };
    // The statuses are computed while the table is built, so all of them describe the unit before
    // the refusing flag is set further down.
    const Case cases[] = {
        {"smart", check(order_ids::kSmart), false, 0},
        {"stop", check(order_ids::kStop), false, 0},
        {"move", check(kMove), false, 170},
        {"point", CheckPointOrder(*unit, kMove, 2, 1, 2), false, 170},
        {"target", CheckTargetOrder(*unit, kMove, 2, target), false, 170},
        {"record", CheckRecordOrder(*unit, kMove, 2, record), false, 170},
        {"two targets", CheckTwoTargetOrder(*unit, kMove, 2, target, target), false, 170},
        {"point and second", CheckPointSecondTargetOrder(*unit, kMove, 2, 1, 2, target), false, 170},
        {"record and second", CheckRecordSecondTargetOrder(*unit, kMove, 2, record, target), false, 170},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
    // With the flag set, stop loses its automatic acceptance and goes to the abilities; there are
    // none, so the answer is 170. Smart does not depend on the flag.
    unit->unitFlags |= Unit::kFlagRefusesOrders;
    EXPECT_EQ(check(order_ids::kStop), 170) << "a unit refusing orders cannot stop";
    EXPECT_EQ(check(order_ids::kSmart), 0);
}

TEST_F(AbilityListTest, TheSmallestAnswerWinsAndABlockedAcceptanceCountsAsItsCounter) {
    TestAbility* const a = GiveTestAbility(*unit, "a");
    TestAbility* const b = GiveTestAbility(*unit, "b");
    struct Case {
        OrderCheckStatus a, b;
        std::int32_t aDisable, aSecond;
        OrderCheckStatus expected;
    };
    // An acceptance from an ability that cannot be used is turned into a refusal before the
    // minimum is taken: 165 when only the disable count is up, 170 when the second count is up. In
    // the row 0, 154, 0, 1 the first ability therefore counts as 170, and the other one's 154 is
    // the smaller.
    const Case cases[] = {
        {154, 120, 0, 0, 120},                   // refusals: the smallest
        {0, 154, 0, 0, 0},                       // one usable acceptance
        {0, 170, 1, 0, 165},                     // accepted but disabled
        {0, 170, 1, 1, 170},                     // accepted but blocked: the second counter comes first
        {0, 154, 0, 1, 154},   {0, 0, 1, 0, 0},  // the other accepts
    };
    for (const Case& c : cases) {
        // Each row overwrites all four fields, so nothing carries over from the row before.
        a->answer = c.a;
        b->answer = c.b;
        a->disable = c.aDisable;
        a->second = c.aSecond;
        EXPECT_EQ(CheckOrderWithAbilities(*unit, kMove, 2), c.expected)
            << c.a << " " << c.b << " " << c.aDisable << " " << c.aSecond;
    }
}

TEST_F(AbilityListTest, ATargetRefusalOf169RaisesTheGameTargetFlag) {
    TestAbility* const a = GiveTestAbility(*unit, "a");
    a->targetAnswer = 169;
    // The flag belongs to the game and not to the unit, so it is cleared before each check.
    // Without the second clearing, the value left by the target check would make the last
    // expectation fail.
    SetTargetStatus169Flag(false);
    EXPECT_EQ(CheckTargetOrder(*unit, kMove, 2, nullptr), 169);
    EXPECT_TRUE(TargetStatus169Flag());
    SetTargetStatus169Flag(false);
    EXPECT_EQ(CheckTwoTargetOrder(*unit, kMove, 2, nullptr, nullptr), 169);
    EXPECT_FALSE(TargetStatus169Flag()) << "only the target and record checks raise it";
}

TEST_F(AbilityListTest, TheAcceptingAbilityWithTheSmallestPriorityRunsTheOrder) {
    TestAbility* const first = GiveTestAbility(*unit, "first");
    TestAbility* const later = GiveTestAbility(*unit, "later");
    TestAbility* const refuses = GiveTestAbility(*unit, "refuses");
    first->answer = later->answer = 0;
    // The lowest priority of the three sits on an ability that does not accept, which shows that
    // priority is compared among accepting abilities only.
    refuses->priority = -100;
    struct Case {
        std::int32_t firstPriority, laterPriority;
        const char* runs;
    };
    // With 0 and 0 the tie goes to "later", which stands nearer the head. With -1 against 0 the
    // smaller priority wins although "first" stands behind it.
    for (const Case c : {Case{0, 0, "later"}, Case{-1, 0, "first"}, Case{5, 4, "later"}}) {
        first->priority = c.firstPriority;
        later->priority = c.laterPriority;
        Order* const order = CreateOrder(kMove, 2);
        EXPECT_EQ(PickAbilityToRunOrder(*unit, *order),
                  static_cast<UnitOwnedAgent*>(std::string(c.runs) == "first" ? first : later))
            << c.firstPriority << " " << c.laterPriority;
        // Picking neither delivers nor consumes the order, so the test still owns it and destroys
        // it.
        DestroyOrder(order);
    }
}

TEST_F(AbilityListTest, ATargetOrderGoesToTheAbilityWhoseTargetCheckAnswers169) {
    TestAbility* const flagged = GiveTestAbility(*unit, "flagged");
    TestAbility* const byPoint = GiveTestAbility(*unit, "point");
    flagged->targetAnswer = 169;
    flagged->priority = 0;
    byPoint->pointAnswer = 0;
    // The point ability is nearer the head but has the larger priority. When it wins below, it is
    // because the flagged ability has dropped out, not because of its priority.
    byPoint->priority = 1;
    OrderTargetArgs args;
    args.x = 10;
    args.y = 20;
    TargetOrder* const order = CreateTargetOrder(kMove, 2, args);
    EXPECT_EQ(PickAbilityToRunOrder(*unit, *order), flagged) << "169 beats the point fallback";
    // The same order is asked about again after each change, which works because picking leaves it
    // unrun.
    flagged->targetAnswer = 154;
    EXPECT_EQ(PickAbilityToRunOrder(*unit, *order), byPoint) << "any other refusal falls back to the point";
    byPoint->disable = 1;
    EXPECT_EQ(PickAbilityToRunOrder(*unit, *order), nullptr) << "the fallback needs a usable ability";
    DestroyOrder(order);
    // A two-target order gives 169 no special meaning.
    byPoint->disable = 0;
    // The point ability now refuses as well, so the 169 is the only answer that could still select
    // an ability. The null result shows that here it is an ordinary refusal.
    byPoint->pointAnswer = 170;
    flagged->targetAnswer = 169;
    TwoTargetOrder* const two = CreateTwoTargetOrder(kMove, 2, args, nullptr);
    EXPECT_EQ(PickAbilityToRunOrder(*unit, *two), nullptr);
    DestroyOrder(two);
}

TEST_F(AbilityListTest, OrdersOfClassesTheCodeDoesNotKnowReachNoAbility) {
    TestAbility* const a = GiveTestAbility(*unit, "a");
    a->answer = 0;
    // The ability would accept an order without target, yet the pick is null, so it is the order's
    // class that rules it out.
    UnitRefOrder* const order = CreateUnitRefOrder(2, unit);
    EXPECT_EQ(PickAbilityToRunOrder(*unit, *order), nullptr);
    DestroyOrder(order);
    ValueOrder* const values = CreateValueOrder(2, 1, 2);
    a->orderId = ValueOrder::kOrderId;
    EXPECT_EQ(PickAbilityToRunOrder(*unit, *values), a)
        << "a value order is checked as an order without target";
    DestroyOrder(values);
}

TEST_F(AbilityListTest, AddingLinksAtTheHeadFillsSlotsAndAppliesTheUnitCounters) {
    // The index is twice the kind, plus one for the tested-only count: entries 0 and 2 apply to
    // all abilities, 1 and 3 to tested ones. The values all differ, so a mixed-up index would
    // change the sums. They are set before any ability exists, so adding has to apply them.
    unit->disableCount = {2, 1, 3, 4};
    unit->abilityPauseCount = 1;
    unit->buffPauseCount = 5;
    TestAbility* const plain = GiveTestAbility(*unit, "plain");
    EXPECT_EQ(plain->disable, 2 + 3) << "the two counts for all abilities";
    EXPECT_EQ(plain->second, 3) << "kind 1 moves the second count too";
    EXPECT_EQ(plain->paused, 1) << "no buff: only the unit's pause count";
    // This ability is built by hand because its class code must be known when AddAbility chooses
    // the slot. The tested answer and the owner are also set beforehand.
    Agent* const agent = CreateAgent(TestAbility::kTypeCode);
    auto* const attack = static_cast<TestAbility*>(agent);
    attack->name = "attack";
    attack->classCode = CodeFromString("Aatk");
    attack->tested = true;
    attack->SetOwnerUnit(unit, nullptr);
    AddAbility(*unit, *attack);
    EXPECT_EQ(attack->disable, 2 + 3 + 1 + 4) << "the tested counts too";
    EXPECT_EQ(Names(), (std::vector<std::string>{"attack", "plain"}));
    EXPECT_EQ(FindAbility(*unit, CodeFromString("Aatk"), false, false, false, false), attack)
        << "a slot code answers from its slot whatever the switches";
    EXPECT_EQ(plain->added[0], 1);
    EXPECT_EQ(plain->added[1], 1) << "every ability hears of the new one";
    // Removal has to empty the slot as well as unlink the ability, or the slot code would go on
    // answering for it.
    RemoveAbility(*unit, attack);
    EXPECT_TRUE(unit->attackAbility.IsEmpty());
    EXPECT_EQ(plain->removed[1], 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"plain"});
}

TEST_F(AbilityListTest, RemovalTellsOnceAndAnAbilityNotInTheListIsOnlyToldAbout) {
    TestAbility* const a = GiveTestAbility(*unit, "a");
    TestAbility* const b = GiveTestAbility(*unit, "b");
    TestAbility* const c = GiveTestAbility(*unit, "c");
    // The list is c, b, a at this point, so this removal has to join c's link to a.
    RemoveAbility(*unit, b);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "a"})) << "the middle one is unlinked";
    EXPECT_EQ(a->removed[1], 1);
    EXPECT_EQ(c->removed[1], 1);
    // This agent is created but never linked, so RemoveAbility has nothing to unlink and leaves it
    // alive.
    Agent* const loose = CreateAgent(TestAbility::kTypeCode);
    auto* const stranger = static_cast<TestAbility*>(loose);
    RemoveAbility(*unit, stranger);
    EXPECT_EQ(stranger->removed[0], 1);
    RemoveAbility(*unit, stranger);
    EXPECT_EQ(stranger->removed[0], 1) << "flag 0x8 makes the notices run once";
    // One notice came from removing b and one from the first call for the stranger; the second
    // call added none.
    EXPECT_EQ(a->removed[1], 2);
    // The unlisted agent is not reached by RemoveAllAbilities, so it is removed here; otherwise
    // the pool count at the end would not be 0.
    RemoveAgent(loose);
    RemoveAllAbilities(*unit);
    EXPECT_EQ(Names(), std::vector<std::string>{});
    EXPECT_EQ(testing::TestAbilityPool::Pool().LiveCount(), 0u);
}

TEST_F(AbilityListTest, FindAbilityMatchesByDataCodeClassOrBaseAndByOwner) {
    TestAbility* const unitOwn = GiveTestAbility(*unit, "own");
    TestAbility* const ofItem = GiveTestAbility(*unit, "item");
    unitOwn->dataCode = CodeFromString("AHbz");
    ofItem->dataCode = CodeFromString("AIbz");
    // The item ability was added last and is at the head, so a search restricted to unit abilities
    // must step over it to reach the other.
    ofItem->flags |= 0x20;     // an item's
    unitOwn->flags |= 0x2000;  // no item flag
    const TypeCode cls = TestAbility::kTypeCode;
    struct Case {
        TypeCode code;
        bool matchBase, byData, units, items;
        TestAbility* expected;
    };
    // The last two rows differ in matchBase: "abil" is a base class of the test ability, not its
    // own class code, so the exact search finds nothing.
    const Case cases[] = {
        {cls, false, false, true, true, ofItem},  // head first
        {cls, false, false, true, false, unitOwn},
        {cls, false, false, false, false, nullptr},
        {CodeFromString("AHbz"), false, true, true, true, unitOwn},
        {CodeFromString("AIbz"), false, true, true, false, nullptr},
        {CodeFromString("abil"), false, false, true, true, nullptr},
        {CodeFromString("abil"), true, false, true, false, unitOwn},
    };
    for (const Case& c : cases) {
        // The loop variable is a reference into the array, so the pointer difference gives the row
        // number for the failure message.
        EXPECT_EQ(FindAbility(*unit, c.code, c.matchBase, c.byData, c.units, c.items), c.expected)
            << &c - cases;
    }
}

TEST_F(AbilityListTest, UnitCountersReachEveryAbilityOrOnlyTheTestedOnes) {
    TestAbility* const a = GiveTestAbility(*unit, "a");
    TestAbility* const tested = GiveTestAbility(*unit, "t");
    tested->tested = true;
    // The arguments are kind 0, tested only, raise, which leads to entry 1 and leaves the untested
    // ability alone.
    ChangeAbilityDisableCount(*unit, 0, true, true);
    EXPECT_EQ(unit->disableCount[1], 1);
    EXPECT_EQ(a->disable, 0);
    EXPECT_EQ(tested->disable, 1);
    ChangeAbilityDisableCount(*unit, 1, false, true);
    EXPECT_EQ(unit->disableCount[2], 1);
    EXPECT_EQ(a->disable, 1);
    EXPECT_EQ(a->second, 1);
    // The counts are lowered with the same kind and tested choice as they were raised, though in
    // another order. Each pair has to match for the abilities to return to 0.
    ChangeAbilityDisableCount(*unit, 1, false, false);
    ChangeAbilityDisableCount(*unit, 0, true, false);
    EXPECT_EQ(a->disable, 0);
    EXPECT_EQ(tested->disable, 0);
    ChangeAbilityPauseCount(*unit, true);
    EXPECT_EQ(a->paused, 1);
    EXPECT_EQ(unit->abilityPauseCount, 1);
}

TEST_F(AbilityListTest, CostsComeFromAbilitiesOrFromTheDistanceWithSaturation) {
    // The distance cost is multiplied by a scale from the game's constants, so these are set
    // before any cost is asked for.
    UseDemoConstants();
    EXPECT_EQ(OrderCostNoTarget(*unit, kMove), 0u);
    const Vector3 at = unit->GetPositionRef()->GetPosition();
    // Offsets of 3 and 4 give 9 + 16 = 25.
    EXPECT_EQ(OrderCostAtPoint(*unit, kMove, at.x + 3, at.y + 4), 25u)
        << "squared distance times the scale 1";
    constexpr Real kFar = 1.0e30f;
    EXPECT_EQ(OrderCostAtPoint(*unit, kMove, kFar, kFar), 0xFFFFFFFFu) << "beyond the range: saturated";
    // A NaN has no integer value to convert to, so the conversion must give the largest cost
    // rather than an arbitrary one.
    EXPECT_EQ(OrderCostAtPoint(*unit, kMove, std::numeric_limits<Real>::quiet_NaN(), 0), 0xFFFFFFFFu);

    TestAbility* const walker = GiveTestAbility(*unit, "w");
    walker->answer = 0;
    walker->taskCode = 0xD016B;
    walker->waits = true;
    // The walker gives no cost of its own yet, so the next three costs still come from the
    // fallback, now with the penalty for an order the unit is already running.
    QueueUnitOrder(*unit, CreateOrder(kMove, 2), true, true);
    EXPECT_EQ(OrderCostNoTarget(*unit, kMove), 0xFFFFFFFFu) << "the current order's id costs the most";
    EXPECT_EQ(OrderCostAtPoint(*unit, kMove, at.x + 3, at.y + 4), 0x80000000u + 25u);
    EXPECT_EQ(OrderCostAtPoint(*unit, kMove, kFar, kFar), 0xFFFFFFFFu) << "the penalty saturates too";
    // Once an ability names a cost, neither the distance nor the current-order penalty enters into
    // it.
    walker->cost = 7;
    EXPECT_EQ(OrderCostAtPoint(*unit, kMove, kFar, kFar), 7u) << "an ability's cost comes first";
    EXPECT_EQ(OrderCostNoTarget(*unit, kMove), 7u);
    ClearUnitOrders(*unit);
}

TEST_F(AbilityListTest, AnOfferEndsAtTheFirstAbilityThatHandlesIt) {
    TestAbility* const a = GiveTestAbility(*unit, "a");
    TestAbility* const b = GiveTestAbility(*unit, "b");
    a->offerCode = b->offerCode = 0xD0200;
    a->offerAnswer = 3;
    b->offerAnswer = 0;
    // The head, b, is asked first and answers 0, which means not handled, so the offer moves on to
    // a and its 3 is returned.
    EXPECT_EQ(DispatchToAbilities(*unit, 0xD0200, nullptr), 3);
    b->offerAnswer = 9;
    EXPECT_EQ(DispatchToAbilities(*unit, 0xD0200, nullptr), 9) << "the head answers first";
    EXPECT_EQ(DispatchToAbilities(*unit, 0xD0201, nullptr), 0);
}

TEST_F(AbilityListTest, AnAbilityStartsItsOwnOrderOnlyWhenItMay) {
    constexpr OrderId kOwn = kFirstOrderId + 4;
    struct Case {
        const char* what;
        std::uint32_t flags;
        bool runs;
        OrderId id;
        OrderCheckStatus answer;
        std::int32_t disable;
        bool started;
    };
    // Each row after the first changes one condition of the row that succeeds, so a failure points
    // at a single test in the code.
    const Case cases[] = {
        {"it may", 0x2, false, kOwn, 0, 0, true},
        {"without flag 0x2", 0x1, false, kOwn, 0, 0, false},
        {"while it runs it", 0x2, true, kOwn, 0, 0, false},
        {"with the id of no order", 0x2, false, 0xD0142, 0, 0, false},
        {"refused", 0x2, false, kOwn, 170, 0, false},
        {"disabled", 0x2, false, kOwn, 0, 1, false},
    };
    for (const Case& c : cases) {
        // A new unit for each row keeps an order or ability of one row from affecting the next.
        Unit* const owner = NewUnit(3);
        TestAbility* const ability = testing::GiveTestAbility(*owner, "own");
        ability->classCode = CodeFromString("AAbt");
        ability->autoFlags = c.flags;
        ability->runsOwn = c.runs;
        ability->ownOrder = c.id;
        ability->answer = c.answer;
        ability->disable = c.disable;
        ability->taskCode = 0xD016B;
        ability->waits = true;
        StartAbilityAutoOrder(*owner, CodeFromString("AAbt"));
        // The ids are listed relative to kFirstOrderId, so the ability's own order appears as 4.
        EXPECT_EQ(testing::QueuedOrderIds(*owner),
                  c.started ? std::vector<std::uint32_t>{4} : std::vector<std::uint32_t>{})
            << c.what;
        ClearUnitOrders(*owner);
        RemoveAllAbilities(*owner);
    }
}

TEST_F(AbilityListTest, ResourceSourcesAndTheHeldAgent) {
    TestAbility* const resources = testing::GiveTestAbility(*unit, "r");
    resources->classCode = CodeFromString("Arsc");
    // The mask starts with bit 0 set so that the checks also show other sources surviving a
    // change: 0x1 with bit 5 (0x20) becomes 0x21, and back.
    resources->sourceMask = 0x1;
    // The bit is the source player's index.
    SetResourceSource(*unit, 5, true);
    EXPECT_EQ(resources->sourceMask, 0x21u);
    SetResourceSource(*unit, 5, false);
    EXPECT_EQ(resources->sourceMask, 0x1u);
    // 16 is just past the last valid index and -1 just before the first; neither may reach the
    // shift that makes the bit.
    SetResourceSource(*unit, 16, true);
    SetResourceSource(*unit, -1, true);
    EXPECT_EQ(resources->sourceMask, 0x1u) << "no player, no bit";

    Unit* const carried = NewUnit();
    TestAbility* const carrier = testing::GiveTestAbility(*unit, "c");
    carrier->classCode = CodeFromString("Acrg");
    // The carrier keeps a handle, not a pointer, so the comparison has to go through the handle to
    // the live agent.
    carrier->held = carried->Handle();
    EXPECT_TRUE(IsAcrgHeldAgent(*unit, carried));
    EXPECT_FALSE(IsAcrgHeldAgent(*unit, unit));
    EXPECT_FALSE(IsAcrgHeldAgent(*unit, nullptr));
    RemoveAllAbilities(*unit);
}

}  // namespace
}  // namespace tessera
