// Unit events: nothing is made without a listener, the owner hears its side first (and, for the
// order and loading events, alone when only it listens), local selections travel as commands, the
// order event follows the order's class, and the interface's observers take no handle.
#include "sim/units/events/unit_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "object/command_message.h"
#include "object/message_buffer.h"
#include "sim/units/events/unit_event_fixture.h"
#include "sim/units/orders/order_creation.h"

namespace tessera {
namespace {

namespace ue = unit_event;
using testing::CapturingTransport;
using testing::EventProbe;

struct UnitEventsTest : testing::UnitEventTest {};

// An observer of this machine's view.
class RecordingObserver final : public UnitEventObserver {
  public:
    // Fields are copied into the record, so a test can read them after the post has ended. The
    // unit is kept as a bare pointer and must still exist when it is compared.
    void OnUnitEvent(Unit& unit, std::uint32_t code, const UnitEventFields& fields) override {
        heard.push_back({&unit, code, fields});
    }
    struct Seen {
        Unit* unit;
        std::uint32_t code;
        UnitEventFields fields;
    };
    std::vector<Seen> heard;
};

// Follows one damage event from the post to the probe. The probe notes the handle and class code
// of the data agent while it is being told, because the agent itself can no longer be reached once
// the post returns. The amount 12.5 has an exact binary form, so comparing for equality holds.
TEST_F(UnitEventsTest, AListenerGetsTheDataAgentWhichLeavesAfterThePost) {
    Unit* const unit = NewUnit();
    EventProbe* const probe = NewProbe();
    unit->AddListener(ue::kDamaged, 0, probe);
    PostUnitDamagedEvent(*unit, 12.5f);
    ASSERT_EQ(probe->heard.size(), 1u);
    const EventProbe::Heard& heard = probe->heard[0];
    EXPECT_EQ(heard.code, ue::kDamaged);
    EXPECT_EQ(heard.unit, unit);
    EXPECT_EQ(heard.fields.unit, unit->Handle());
    EXPECT_EQ(heard.fields.amount, 12.5f);
    EXPECT_EQ(heard.dataClass, CodeFromString("udad"));
    ASSERT_FALSE(heard.dataHandle.IsNone()) << "the data is an agent with a handle";
    // The handle was a real one during delivery and resolves to null now, which shows the agent
    // left the world and was not merely absent from the start.
    EXPECT_EQ(ResolveHandle(heard.dataHandle), nullptr) << "nobody kept it";
}

// The handle the next agent of the simulation gets after a unit is damaged once.
ObjectHandle NextHandleAfterADamage(const std::function<void(Unit&)>& prepare) {
    // A fixture object made by hand, so that one test can build several separate worlds and
    // compare their handles. TestBody is pure virtual in the test base class and needs a body
    // here, though nothing calls it.
    struct World : testing::UnitEventTest {
        void TestBody() override {}
    } world;
    // The test framework does not run this object, so SetUp and TearDown are called here, around
    // all use of the world.
    world.SetUp();
    Unit* const unit = world.NewUnit();
    prepare(*unit);
    PostUnitDamagedEvent(*unit, 3.0f);
    // The probe is created only after the damage, so its handle shows whether the post used one
    // up. Created earlier, it would get the same handle either way.
    const ObjectHandle next = world.NewProbe()->Handle();
    world.TearDown();
    return next;
}

// Compares three runs that differ only in what is prepared before the damage: nothing, an
// observer, or a simulation listener. The first gives the reference handle, which the second must
// equal and the third must not.
TEST(UnitEventHandles, OnlyASimulationListenerMakesTheDataAgentAndTakesAHandle) {
    const ObjectHandle quiet = NextHandleAfterADamage([](Unit&) {});
    RecordingObserver observer;
    const ObjectHandle observed = NextHandleAfterADamage([&](Unit&) { AddUnitEventObserver(&observer); });
    EXPECT_EQ(observed, quiet) << "an interface observer changes no simulation handle";
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0].code, ue::kDamaged);
    EXPECT_EQ(observer.heard[0].fields.amount, 3.0f);
    const ObjectHandle listened = NextHandleAfterADamage([](Unit& unit) {
        Agent* const listener = CreateAgent(EventProbe::kTypeCode);
        unit.AddListener(ue::kDamaged, 0, listener);
        // A listener left alive would hold a handle of its own, and the final comparison could
        // then pass without a data agent.
        RemoveAgent(listener);  // its subscription stays with the unit
    });
    EXPECT_NE(listened, quiet) << "a listener's data agent took a handle";
}

// The post for an order (0x8024B on the unit, 0x80226 on the player) finds a listener only on the
// player's side. The data agent must be made all the same, and its third field must name the
// order.
TEST_F(UnitEventsTest, AnOrderEventWhenOnlyTheOwnerListensGoesToTheOwnerAlone) {
    Unit* const unit = NewUnit(3);
    EventProbe* const ownerListener = NewProbe();
    EventProbe* const unitListener = NewProbe();
    PlayerAt(3).Listeners().Add(ue::kPlayerOrder, 0, ownerListener->Handle());
    unit->AddListener(ue::kPointOrder, 0, unitListener);  // another code: not told
    Order* const order = CreateOrder(0xD0004, 3);
    ASSERT_NE(order, nullptr);
    PostUnitOrderEvent(*unit, *order);
    ASSERT_EQ(ownerListener->heard.size(), 1u);
    EXPECT_EQ(ownerListener->heard[0].code, ue::kPlayerOrder);
    EXPECT_EQ(ownerListener->heard[0].dataClass, CodeFromString("uoed")) << "made for the owner";
    EXPECT_EQ(ownerListener->heard[0].fields.third, order->Handle());
    EXPECT_TRUE(unitListener->heard.empty());
    // Another player's listener does not make the owner listen.
    ownerListener->heard.clear();
    // The same order is posted on a unit of player 4, for whom nobody listens. The probe was
    // cleared first, so an empty list speaks of this second post alone.
    Unit* const other = NewUnit(4);
    PostUnitOrderEvent(*other, *order);
    EXPECT_TRUE(ownerListener->heard.empty());
    RemoveAgent(order);
}

TEST_F(UnitEventsTest, TheOrderEventFollowsTheExactClassOfTheOrder) {
    Unit* const unit = NewUnit();
    EventProbe* const probe = NewProbe();
    // One probe hears all three codes, so an event posted under the wrong code shows up in the
    // list and does not go unheard.
    for (const std::uint32_t code : {ue::kOrder, ue::kPointOrder, ue::kTargetOrder})
        unit->AddListener(code, 0, probe);
    Unit* const target = NewUnit();
    OrderTargetArgs atTarget;
    atTarget.target = target;
    // This target is alive while its order is created and is removed before any post. The order
    // therefore shares its class and its id 0xD000F with the "target" case, and only the dead
    // target turns the expected code from 0x8024D into 0x8024C.
    Agent* const gone = CreateAgent(EventProbe::kTypeCode);
    OrderTargetArgs atGone;
    atGone.target = gone;
    struct Case {
        const char* name;
        Order* order;
        std::vector<std::uint32_t> codes;
    };
    const Case cases[] = {
        {"plain", CreateOrder(0xD0004, 0), {ue::kOrder}},
        {"point", CreatePointOrder(0xD0012, 0, 1.0f, 2.0f), {ue::kPointOrder}},
        {"target", CreateTargetOrder(0xD000F, 0, atTarget), {ue::kTargetOrder}},
        {"gone target", CreateTargetOrder(0xD000F, 0, atGone), {ue::kPointOrder}},
        {"two points", CreateTwoPointOrder(0xD0012, 0, 1.0f, 2.0f, 3.0f, 4.0f), {}},
    };
    RemoveAgent(gone);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.order, nullptr);
        // The probe serves every case, so what the last one left is dropped. Comparing whole lists
        // then catches a missing event as well as an extra or repeated one.
        probe->heard.clear();
        PostOrderEventOfClass(*unit, *c.order);
        std::vector<std::uint32_t> codes;
        for (const EventProbe::Heard& heard : probe->heard) codes.push_back(heard.code);
        EXPECT_EQ(codes, c.codes);
        RemoveAgent(c.order);
    }
}

TEST_F(UnitEventsTest, ASynchronizedSelectionTellsThePlayerThenTheUnit) {
    Unit* const unit = NewUnit();
    EventProbe* const playerListener = NewProbe();
    PlayerAt(5).Listeners().Add(ue::kPlayerSelected, 0, playerListener->Handle());
    // The second argument marks the selection as synchronized, so the event is posted at once and
    // no command is involved.
    unit->OnSelectedByPlayer(5, true);
    ASSERT_EQ(playerListener->heard.size(), 1u) << "the player hears it though the unit has no listener";
    EXPECT_EQ(playerListener->heard[0].code, ue::kPlayerSelected);
    // Class 0 means the message carried no data agent: the player's side of a selection makes
    // none, while the unit's side below brings one of class "used".
    EXPECT_EQ(playerListener->heard[0].dataClass, 0u);
    EventProbe* const unitListener = NewProbe();
    unit->AddListener(ue::kSelected, 0, unitListener);
    unit->OnSelectedByPlayer(5, true);
    ASSERT_EQ(unitListener->heard.size(), 1u);
    EXPECT_EQ(unitListener->heard[0].dataClass, CodeFromString("used"));
    // Index 40 only drops the player's side. The unit's count still goes from 1 to 2.
    unit->OnSelectedByPlayer(40, true);  // no such player: the unit still hears it
    EXPECT_EQ(unitListener->heard.size(), 2u);
}

TEST_F(UnitEventsTest, ALocalDeselectionWaitsForItsCommandToComeBack) {
    CapturingTransport transport;
    CommandTransportPort::Install(transport);
    Unit* const unit = NewUnit();
    // With false the deselection is local. It would have to travel as a command, but that is sent
    // only when somebody listens, so the transport stays empty.
    unit->OnDeselectedByPlayer(2, false);
    EXPECT_TRUE(transport.commands.empty()) << "nobody listens: no command";

    EventProbe* const probe = NewProbe();
    unit->AddListener(ue::kDeselected, 0, probe);
    unit->OnDeselectedByPlayer(2, false);
    EXPECT_TRUE(probe->heard.empty()) << "nothing happens on this machine alone";
    ASSERT_EQ(transport.commands.size(), 1u);
    const std::vector<std::uint8_t>& bytes = transport.commands[0];
    ASSERT_GE(bytes.size(), 2u);
    // The command starts with the action byte 26, followed by the kind byte, 2 for a deselection.
    // The size is asserted first because both bytes are read by index.
    EXPECT_EQ(bytes[0], ue::kSelectionCommandAction);
    EXPECT_EQ(bytes[1], ue::kSelectionCommandDeselected);

    // The command comes back on every machine: the issuing player and the synchronized flag.
    unit->OnDeselectedByPlayer(2, true);
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0].code, ue::kDeselected);
    // The transport is a local of this test, so it has to be taken out of the port before it goes
    // out of scope.
    CommandTransportPort::TakeBack();
}

// Checks that the values reach an observer although no data agent is made to carry them. The three
// posts use different fields: the created unit's handle in other, the skill's code and level in
// value and level, and an empty other for a null killer.
TEST_F(UnitEventsTest, WithoutAListenerOnlyTheObserversHearOfIt) {
    Unit* const unit = NewUnit();
    RecordingObserver observer;
    AddUnitEventObserver(&observer);
    Unit* const created = NewUnit();
    PostUsudEvent(*unit, created);
    PostHeroSkillEvent(*unit, CodeFromString("AHbz"), 2);
    PostUnitDeathEvent(*unit, nullptr);
    ASSERT_EQ(observer.heard.size(), 3u);
    EXPECT_EQ(observer.heard[0].fields.other, created->Handle());
    EXPECT_EQ(observer.heard[1].fields.value, CodeFromString("AHbz"));
    EXPECT_EQ(observer.heard[1].fields.level, 2u);
    EXPECT_TRUE(observer.heard[2].fields.other.IsNone()) << "no killer";
    // The observer is a local too and must be unregistered before it dies. The decay posted
    // afterwards leaves the count at 3, which shows that removal takes effect.
    RemoveUnitEventObserver(&observer);
    PostUnitDecayEvent(*unit);
    EXPECT_EQ(observer.heard.size(), 3u);
}

}  // namespace
}  // namespace tessera
