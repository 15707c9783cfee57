/*
 * Exercises the order classes through their creators, their target comparison and their save and
 * load. Orders are made empty by class code or filled by a creator, then checked directly or
 * written to a memory stream and read into a fresh object. Held references need the closest
 * attention: they are counted, are saved as handles outside the dumped fields, and are made anew
 * on load. Plain order agents serve as the units and targets that handles name.
 */
#include "sim/units/orders/order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/memory.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;
using testing::Concat;
using testing::DumpLabels;
using testing::LastWords;
using testing::WordsFrom;

using testing::kNone;

struct OrderTest : testing::ClassRegistryTest {
    void TearDown() override {
        testing::ClassRegistryTest::TearDown();
        // Counted after the base teardown, so whatever that step releases is not taken for a leak.
        // References made by LoadState are of this kind too, which lets the check cover loaded
        // orders as well as created ones.
        EXPECT_EQ(platform::support::GetMemTagCounts(OrderHandleRef::kAllocationTag).liveBlocks, 0u)
            << "order references leaked";
    }

    // A reference naming the link of a fresh agent (any class does; orders are at hand).
    RefPtr<HandleRef> RefToNewObject(Agent** agentOut = nullptr) {
        Agent* const agent = CreateAgent(Order::kTypeCode);
        RefPtr<HandleRef> ref(new HandleRef());
        ref->SetFromLink(GetAgentLink(agent));
        // Callers ask for the agent when they need it as a target as well, or want to remove it
        // while the reference still names it.
        if (agentOut != nullptr) *agentOut = agent;
        return ref;
    }
};

const std::vector<std::string> kOrderItems = {"flags", "orderId", "player", "next"};
const std::vector<std::string> kPointItems = {"flags", "orderId", "player", "next", "x", "y"};
// The point items again, then the target and the six members of its record, each under its own
// label: 6 + 1 + 6 gives the 13 expected of "ordt" below.
const std::vector<std::string> kTargetItems = {"flags",
                                               "orderId",
                                               "player",
                                               "next",
                                               "x",
                                               "y",
                                               "target",
                                               "targetRecord.id",
                                               "targetRecord.bits",
                                               "targetRecord.extra",
                                               "targetRecord.owner",
                                               "targetRecord.x",
                                               "targetRecord.y"};

TEST_F(OrderTest, EachClassCountsAndDumpsTheItemsOfItsFieldBlockInOrder) {
    struct Case {
        const char* code;
        std::int32_t count;
        std::vector<std::string> items;
    };
    // Each count must equal the length of its label list, and the lists are compared in order, so
    // moving a field fails just as dropping one does. The classes build on each other: "ort2" is
    // the 13 items of "ordt" plus one.
    const Case cases[] = {
        {"+ord", 4, kOrderItems},
        {"ord.", 6, kPointItems},
        {"or.2", 8, Concat(kPointItems, {"x2", "y2"})},
        {"ordt", 13, kTargetItems},
        {"ort2", 14, Concat(kTargetItems, {"target2"})},
        {"+otc", 6, Concat(kOrderItems, {"commandByte", "commandWord"})},
        {"+orc", 5, Concat(kOrderItems, {"unit"})},
    };
    for (const Case& c : cases) {
        Order* const order = Make<Order>(CodeFromString(c.code));
        ASSERT_NE(order, nullptr) << c.code;
        EXPECT_EQ(order->CountFields(0), c.count) << c.code;
        EXPECT_EQ(DumpLabels(*order), c.items) << c.code;
    }
}

TEST_F(OrderTest, AFreshOrderSavesSixWords) {
    Order* const order = Make<Order>(Order::kTypeCode);
    ASSERT_NE(order, nullptr);
    // A nonzero flag shows that the first word is really the flags. The order has four fields but
    // saves six words, because next takes three: two none words for its handle and a 0 after them.
    order->flags = 0x40;
    MemoryStream stream;
    order->SaveFields(stream);
    EXPECT_EQ(WordsFrom(stream, 0), (std::vector<std::uint32_t>{0x40, 0, 0, kNone, kNone, 0}));
}

// The creators fill every member; saving, loading into a fresh object and saving again gives
// the same bytes and the same dump, held references included.
TEST_F(OrderTest, FilledOrdersOfEveryClassSurviveSaveAndLoad) {
    Agent* targetA = nullptr;
    Agent* targetB = nullptr;
    RefPtr<HandleRef> held = RefToNewObject(&targetA);
    RefPtr<HandleRef> held2 = RefToNewObject(&targetB);
    OrderTarget record;
    // Every member gets a different value, so two members swapped between save and load would
    // show. The floats -1.5 and 2.25 are exact in binary, and so compare without rounding.
    record.id = 7;
    record.bits = 8;
    record.extra = 9;
    record.owner = 10;
    record.x.SetValue(-1.5f);
    record.y.SetValue(2.25f);
    const OrderTargetArgs args{targetA, 3.5f, -4.0f, &record, held.Get(), held2.Get()};

    // The position in this list matters: the part after the loop takes entry 3 as the target
    // order. A new entry belongs at the end.
    std::vector<Order*> orders = {
        CreateOrder(0xD0003, 2),
        CreatePointOrder(0xD0004, 3, 1.0f, 2.0f, held.Get()),
        CreateTwoPointOrder(0xD0005, 4, 1.0f, 2.0f, 5.0f, 6.0f, held.Get()),
        CreateTargetOrder(0xD0006, 5, args),
        CreateTwoTargetOrder(0xD0007, 6, args, targetB),
        CreateValueOrder(7, 0xAB, 0x12345678),
    };
    for (Order* order : orders) {
        ASSERT_NE(order, nullptr);
        order->flags = 0x11;
        // A fresh order's next is none, so it is pointed at a live agent here; otherwise the round
        // trip would prove nothing about a filled link.
        order->next.Set(GetAgentLink(targetB), 5);
        Order* const copy = Make<Order>(order->GetTypeCode());
        ASSERT_NE(copy, nullptr);
        testing::ExpectFieldBlockRoundTrip(*order, *copy);
        // The whole state goes into a second fresh object, not into copy, so that nothing left
        // there by the field block check can hide a member the state fails to restore.
        Order* const whole = Make<Order>(order->GetTypeCode());
        testing::ExpectStateRoundTrip(*order, *whole);
        // Held references are not among the dumped items, so their presence is compared
        // separately.
        EXPECT_EQ(whole->HasHeldReference(), order->HasHeldReference()) << order->GetClassName();
    }
    // The loaded references are new ones of the order kind that name the same objects.
    auto* const loaded = Make<TargetOrder>(TargetOrder::kTypeCode);
    MemoryStream stream;
    orders[3]->SaveState(stream);
    MemoryStream reader(stream.Data(), stream.Length());
    loaded->LoadState(reader);
    ASSERT_TRUE(loaded->heldRef && loaded->heldRef2);
    EXPECT_NE(dynamic_cast<OrderHandleRef*>(loaded->heldRef.Get()), nullptr);
    // Handles are compared instead of pointers, because loading makes new reference objects that
    // name the same agents.
    EXPECT_EQ(loaded->heldRef->Handle(), held->Handle());
    EXPECT_EQ(loaded->heldRef2->Handle(), held2->Handle());
}

TEST_F(OrderTest, CreatorsFillTheMembersAtOnce) {
    Agent* target = nullptr;
    RefPtr<HandleRef> held = RefToNewObject(&target);
    // Only the difference from this count matters, since the local pointer already holds the
    // reference.
    const std::int32_t countBefore = held->RefCount();

    PointOrder* const point = CreatePointOrder(0xD0010, 3, 1.5f, -2.5f, held.Get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->orderId, 0xD0010u);
    EXPECT_EQ(point->GetIssuingPlayer(), 3);
    EXPECT_EQ(point->x.Value(), 1.5f);
    EXPECT_EQ(point->y.Value(), -2.5f);
    // A creator shares the caller's reference object itself, unlike a load, which makes its own.
    EXPECT_EQ(point->heldRef.Get(), held.Get());
    EXPECT_EQ(held->RefCount(), countBefore + 1) << "the order holds one count on its reference";

    OrderTarget record;
    record.id = 0x44;
    record.x.SetValue(9.0f);
    // The braces leave out both held references, which are then null. The order's own point (4, 5)
    // differs from the record's x of 9, so the checks below can tell the two apart.
    TwoTargetOrder* const two = CreateTwoTargetOrder(0xD0011, 1, {target, 4.0f, 5.0f, &record}, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->target.Handle(), target->Handle());
    EXPECT_TRUE(two->target2.Handle().IsNone());
    EXPECT_EQ(two->targetRecord.id, 0x44u);
    EXPECT_EQ(two->targetRecord.x.Value(), 9.0f);
    EXPECT_EQ(two->x.Value(), 4.0f);

    ValueOrder* const value = CreateValueOrder(5, 0xFE, 0xCAFEF00D);
    ASSERT_NE(value, nullptr);
    // The caller passes no order id here: the creator sets 0xD000A itself, as CreateUnitRefOrder
    // sets 0xD0009.
    EXPECT_EQ(value->orderId, 0xD000Au);
    EXPECT_EQ(value->player, 5);
    EXPECT_EQ(value->commandByte, 0xFEu);
    EXPECT_EQ(value->commandWord, 0xCAFEF00Du);
    EXPECT_TRUE(value->AcceptsArgument(-1));

    RemoveAgent(point);
    EXPECT_EQ(held->RefCount(), countBefore) << "a gone order gives its count back";
}

TEST_F(OrderTest, AUnitRefOrderNamesItsUnitByHandle) {
    Agent* const unit = CreateAgent(Order::kTypeCode);
    UnitRefOrder* const order = CreateUnitRefOrder(3, unit);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->orderId, 0xD0009u);
    EXPECT_EQ(order->player, 3);
    EXPECT_EQ(ResolveHandle(order->unit.Handle()), unit);
    // A null unit does not stop the creation; the order comes back with an empty unit field.
    UnitRefOrder* const none = CreateUnitRefOrder(3, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->unit.IsEmpty());
    RemoveAgent(order);
    RemoveAgent(none);
    RemoveAgent(unit);
}

TEST_F(OrderTest, HeldReferenceAnswersFollowEachClassRule) {
    RefPtr<HandleRef> held = RefToNewObject();
    struct Case {
        const char* code;
        bool first;
        bool second;
        bool expected;
    };
    // A point order answers true with its one reference set, a target order only with both: "ordt"
    // with just the first or just the second gives false. The base order has none to set and
    // answers false.
    const Case cases[] = {
        {"ord.", false, false, false}, {"ord.", true, false, true},   {"or.2", true, false, true},
        {"ordt", true, false, false},  {"ordt", false, true, false},  {"ordt", true, true, true},
        {"ort2", true, true, true},    {"+ord", false, false, false},
    };
    for (const Case& c : cases) {
        Order* const order = Make<Order>(CodeFromString(c.code));
        ASSERT_NE(order, nullptr);
        // Target orders are point orders too, so this cast also reaches the first reference of
        // "ordt" and "ort2". A class without the member fails the cast and is left as it was made.
        if (auto* const point = dynamic_cast<PointOrder*>(order); point != nullptr && c.first)
            point->heldRef = held;
        if (auto* const target = dynamic_cast<TargetOrder*>(order); target != nullptr && c.second) {
            target->heldRef2 = held;
        }
        EXPECT_EQ(order->HasHeldReference(), c.expected) << c.code << " " << c.first << c.second;
    }
}

TEST_F(OrderTest, IsSameTargetComparesPointsAndResolvedTargets) {
    Agent* const a = CreateAgent(Order::kTypeCode);
    Agent* const b = CreateAgent(Order::kTypeCode);
    Agent* const gone = CreateAgent(Order::kTypeCode);
    AgentHandleField goneHandle;
    // The link must be taken while the agent is alive. Once the agent is removed, the field still
    // carries a handle, but one that resolves to nothing.
    goneHandle.Set(GetAgentLink(gone), 0);
    RemoveAgent(gone);
    AgentHandleField toA;
    toA.Set(GetAgentLink(a), 0);
    AgentHandleField toAOtherExtra;
    // The same agent with another second value: the comparison goes by the agent the handle
    // resolves to, so 99 against 0 still counts as the same target.
    toAOtherExtra.Set(GetAgentLink(a), 99);
    AgentHandleField toB;
    toB.Set(GetAgentLink(b), 0);
    const AgentHandleField none;
    // NaN and the signed zeros pin down a float comparison: NaN differs from itself and 0.0 equals
    // -0.0, where comparing the raw bits would answer the opposite in both cases.
    const float nan = std::nanf("");

    struct Point {
        float x, y, x2, y2;
        AgentHandleField target, target2;
    };
    struct Case {
        const char* name;
        const char* code;
        Point mine;
        Point theirs;
        bool expected;
    };
    // Values a class has no member for are dropped by fill, so "same point" holds although one
    // side lists 7, 7 as its second point. For target orders the point and the target must both
    // agree: the same agent with y of 2 against 9 is a different target.
    const Case cases[] = {
        {"same point", "ord.", {1, 2, 0, 0, none, none}, {1, 2, 7, 7, none, none}, true},
        {"other y", "ord.", {1, 2, 0, 0, none, none}, {1, 3, 0, 0, none, none}, false},
        {"nan never equal", "ord.", {nan, 2, 0, 0, none, none}, {nan, 2, 0, 0, none, none}, false},
        {"zero signs equal", "ord.", {0.0f, 2, 0, 0, none, none}, {-0.0f, 2, 0, 0, none, none}, true},
        {"second point same", "or.2", {1, 2, 3, 4, none, none}, {1, 2, 3, 4, none, none}, true},
        {"second point differs", "or.2", {1, 2, 3, 4, none, none}, {1, 2, 3, 5, none, none}, false},
        {"no targets", "ordt", {1, 2, 0, 0, none, none}, {1, 2, 0, 0, none, none}, true},
        {"same agent", "ordt", {1, 2, 0, 0, toA, none}, {1, 2, 0, 0, toAOtherExtra, none}, true},
        {"different agents", "ordt", {1, 2, 0, 0, toA, none}, {1, 2, 0, 0, toB, none}, false},
        {"gone target is none", "ordt", {1, 2, 0, 0, goneHandle, none}, {1, 2, 0, 0, none, none}, true},
        {"target but other point", "ordt", {1, 2, 0, 0, toA, none}, {1, 9, 0, 0, toA, none}, false},
        {"second targets same", "ort2", {1, 2, 0, 0, toA, toB}, {1, 2, 0, 0, toA, toB}, true},
        {"second targets differ", "ort2", {1, 2, 0, 0, toA, toB}, {1, 2, 0, 0, toA, toA}, false},
    };
    // Builds an order of the given class and sets just the members that class has. The casts pick
    // them, so one table serves all four classes.
    auto fill = [this](const char* code, const Point& p) {
        auto* const order = Make<PointOrder>(CodeFromString(code));
        order->x.SetValue(p.x);
        order->y.SetValue(p.y);
        if (auto* const two = dynamic_cast<TwoPointOrder*>(order)) {
            two->x2.SetValue(p.x2);
            two->y2.SetValue(p.y2);
        }
        if (auto* const target = dynamic_cast<TargetOrder*>(order)) target->target = p.target;
        if (auto* const two = dynamic_cast<TwoTargetOrder*>(order)) two->target2 = p.target2;
        return order;
    };
    for (const Case& c : cases) {
        PointOrder* const mine = fill(c.code, c.mine);
        PointOrder* const theirs = fill(c.code, c.theirs);
        EXPECT_EQ(mine->IsSameTarget(*theirs), c.expected) << c.name;
        // Asking both ways round shows that the answer does not depend on which order is asked.
        EXPECT_EQ(theirs->IsSameTarget(*mine), c.expected) << c.name << " (swapped)";
    }
}

// Asked about an order of another class, an order answers false instead of reading members the
// other does not have.
TEST_F(OrderTest, IsSameTargetOfDifferentClassesIsFalse) {
    auto* const target = Make<TargetOrder>(TargetOrder::kTypeCode);
    auto* const point = Make<PointOrder>(PointOrder::kTypeCode);
    Order* const plain = Make<Order>(Order::kTypeCode);
    EXPECT_FALSE(target->IsSameTarget(*point));
    EXPECT_FALSE(point->IsSameTarget(*plain));
    // Even compared with itself a base order answers false, as it has no point or target to agree
    // on.
    EXPECT_FALSE(plain->IsSameTarget(*plain));
}

TEST_F(OrderTest, AHeldReferenceWhoseObjectIsGoneSavesAsNoneAndLoadsAsNull) {
    Agent* object = nullptr;
    RefPtr<HandleRef> held = RefToNewObject(&object);
    PointOrder* const order = CreatePointOrder(0xD0002, 0, 1.0f, 1.0f, held.Get());
    ASSERT_NE(order, nullptr);
    // The order keeps its reference object; only the agent it names is gone, which is the state to
    // be saved.
    RemoveAgent(object);

    MemoryStream stream;
    order->SaveState(stream);
    // The held handle closes a point order's state and takes two words, both none here.
    EXPECT_EQ(LastWords(stream, 2), (std::vector<std::uint32_t>{kNone, kNone}));

    auto* const loaded = Make<PointOrder>(PointOrder::kTypeCode);
    MemoryStream reader(stream.Data(), stream.Length());
    loaded->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    // Ending exactly at the end shows that the load read as much as the save wrote, so a state
    // following in the same stream would start at the right word.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(loaded->heldRef);

    // A stored handle that names nothing any more comes back as an empty reference of the kind.
    MemoryStream stale;
    auto* const fresh = Make<PointOrder>(PointOrder::kTypeCode);
    // The qualified call writes the base order's part alone and stops where the held handle
    // belongs, so the two words written next are read back as that handle.
    fresh->Order::SaveState(stale);
    stale.WriteUInt32(5000);
    stale.WriteUInt32(3);
    auto* const staleLoad = Make<PointOrder>(PointOrder::kTypeCode);
    MemoryStream staleReader(stale.Data(), stale.Length());
    staleLoad->LoadState(staleReader);
    ASSERT_TRUE(staleLoad->heldRef);
    // Two none words load as a null reference, but a stale handle loads as a reference that is set
    // and names nothing. A null check therefore does not tell whether the object is alive;
    // IsHeldRefLive does.
    EXPECT_TRUE(staleLoad->heldRef->Handle().IsNone());
    EXPECT_FALSE(IsHeldRefLive(staleLoad->heldRef));
}

// Orders that share a move group each read back a group reference of their own; the group stays
// while any of them holds it and goes with the last, as the shared reference had it.
TEST_F(OrderTest, LoadedHoldersOfAMoveGroupReleaseItWithTheLastOfThem) {
    RefPtr<MoveGroupRef> shared(new MoveGroupRef());
    ASSERT_TRUE(shared->Init());
    // Copied out because shared is let go further down, while the group is still looked up by
    // handle after that.
    const ObjectHandle group = shared->Handle();
    MemoryStream stream;
    for (int i = 0; i < 2; ++i) {
        PointOrder* const order = CreatePointOrder(0xD0012, 0, 1.0f, 1.0f, shared.Get());
        ASSERT_NE(order, nullptr);
        order->SaveState(stream);
        // The order is destroyed right after saving, so during the loads the shared reference is
        // the only holder from this setup.
        DestroyOrder(order);
    }
    ASSERT_NE(ResolveMoveGroup(group), nullptr) << "held by the shared reference";

    std::vector<PointOrder*> loaded;
    MemoryStream reader(stream.Data(), stream.Length());
    for (int i = 0; i < 2; ++i) {
        loaded.push_back(Make<PointOrder>(PointOrder::kTypeCode));
        // Both states lie back to back in one stream, so the first load must stop exactly where
        // the second order begins.
        loaded.back()->LoadState(reader);
        ASSERT_FALSE(reader.Failed());
        ASSERT_NE(dynamic_cast<MoveGroupRef*>(loaded.back()->heldRef.Get()), nullptr)
            << "the walks look the group up through its own kind of reference";
        EXPECT_EQ(loaded.back()->heldRef->Handle(), group);
    }
    // Holders are dropped one at a time, the original first, so that the loaded references alone
    // must keep the group: two holders, then one, then none.
    shared = nullptr;
    EXPECT_NE(ResolveMoveGroup(group), nullptr) << "the loaded orders hold it";
    loaded[0]->heldRef = nullptr;
    EXPECT_NE(ResolveMoveGroup(group), nullptr) << "one holder is left";
    loaded[1]->heldRef = nullptr;
    EXPECT_EQ(ResolveMoveGroup(group), nullptr) << "the last holder let go";
}

TEST_F(OrderTest, ATruncatedStateFailsTheStreamWithoutCrashing) {
    RefPtr<HandleRef> held = RefToNewObject();
    TargetOrder* const order =
        CreateTargetOrder(0xD0001, 1, {nullptr, 1.0f, 2.0f, nullptr, held.Get(), held.Get()});
    ASSERT_NE(order, nullptr);
    MemoryStream stream;
    order->SaveState(stream);
    // Words are four bytes: the first cut loses the last word, the second the last three, which is
    // more than one handle, and 10 bytes end in the middle of the third word.
    for (const std::uint32_t cut : {stream.Length() - 4, stream.Length() - 12, 10u}) {
        auto* const loaded = Make<TargetOrder>(TargetOrder::kTypeCode);
        MemoryStream reader(stream.Data(), cut);
        loaded->LoadState(reader);
        EXPECT_TRUE(reader.Failed()) << cut;
        // A handle read only in part must leave the second reference null, not one made from
        // half-read words.
        EXPECT_FALSE(loaded->heldRef2) << cut;
    }
}

}  // namespace
}  // namespace tessera
