/*
 * Tests watcher references against a live registry and engine: which object a registration
 * creates, where it is bound, whose listener table it enters and when a listener is told. The
 * plain fixture makes agents and counts subscriptions, and two derived fixtures add a linear value
 * and a grid with bodies. Tests of moving things drive time with AdvanceFirstClock and then read
 * what the listener probe received. In nearly all of them the watcher's index is the key that
 * joins the engine object to its subscription, and world units become grid units by a division by
 * 32.
 */
#include "object/watcher_ref.h"

#include <gtest/gtest.h>

#include <limits>

#include "object/agent_event.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/linear_value_ref.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "object/type_registry.h"
#include "pathing/handle_slots.h"
#include "pathing/linear_value.h"
#include "pathing/path_body.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"

namespace tessera {
namespace {

namespace po = platform::objects;
using testing::Probe;
using testing::RegistryTest;

// Base fixture for all tests here. The probes belong to the registry that RegistryTest sets up, so
// tests keep plain pointers to them and delete none.
struct WatcherTest : RegistryTest {
    // The static_cast holds because the type code passed to CreateAgent is Probe's own.
    Probe* Make(const char* name) {
        Probe* const probe = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
        probe->name = name;
        return probe;
    }
    // A reference to the agent's own link.
    static void LinkRef(HandleRef& ref, const Agent* agent) { ref.SetFromLink(GetAgentLink(agent)); }
    // Counts the subscriptions in the agent's listener table under one code. A missing record
    // counts as 0, so a check after a removal holds whether the emptied record stays or goes.
    static std::uint32_t Subscriptions(const Agent* agent, std::uint32_t code) {
        const po::DispatchRecord* const record = agent->FindListenerRecord(code);
        return record != nullptr ? record->SubscriptionCount() : 0;
    }
};

// The subscription is made with the owner of the watched object, not with the watcher's own owner,
// so the counts are read from watchedOwner.
TEST_F(WatcherTest, AttachingToTheSameTargetTwiceMakesOneSubscription) {
    Probe* const owner = Make("owner");
    Probe* const watchedOwner = Make("watched");
    Probe* const listener = Make("listener");
    ListenerRef watcher;
    ASSERT_NE(RegisterListenerObject(watcher, owner, 1, nullptr, listener, 0), nullptr);
    // The watched object: a second listener object bound under watchedOwner's link.
    ListenerRef watched;
    ASSERT_NE(RegisterListenerObject(watched, watchedOwner, 2, nullptr, nullptr, 0), nullptr);

    watcher.AttachTo(watched, 5, listener);
    watcher.AttachTo(watched, 5, listener);
    // The key is the index of the watching object, since that is what the notification carries;
    // the index of watched would find nothing.
    const std::uint32_t key = static_cast<std::uint32_t>(watcher.index);
    EXPECT_EQ(Subscriptions(watchedOwner, key), 1u);
    EXPECT_TRUE(watcher.ContainsRef(&watched));
    // Both the subscription and the member entry must stay single: a repeated call that only
    // skipped the subscription would leave two members here.
    EXPECT_EQ(watcher.Object()->members.size(), 1u);

    watcher.DetachFrom(watched, listener);
    EXPECT_EQ(Subscriptions(watchedOwner, key), 0u);
    EXPECT_FALSE(watcher.ContainsRef(&watched));
    // DetachFrom must also forget the current target. If it stayed set, this call would take the
    // target for one already attached and do nothing, and the count would remain 0.
    watcher.AttachTo(watched, 5, listener);
    EXPECT_EQ(Subscriptions(watchedOwner, key), 1u) << "after a detach it attaches again";
}

// A damaged saved game can make any handle a watcher's: dropping a reference that names a type's
// class releases nothing, since the type's record still names the class (and freed it would be
// released again with the type).
TEST_F(WatcherTest, AReferenceNamingAClassNeverReleasesIt) {
    // An agent of the type is made first so that the class lookup below has a record to find.
    Make("member");
    ClassInfo* const info = GetClassInfo(Probe::kTypeCode, false);
    ASSERT_NE(info, nullptr);
    // The handle is built from the class record's own index and serial, so it resolves like that
    // of any live object although no watcher stands behind it.
    const ObjectHandle handle{info->index, info->serial};
    po::RefPtr<ThresholdListenerRef> watcher(new ThresholdListenerRef());
    watcher->SetHandle(handle);
    ReleaseAndDrop(watcher);
    EXPECT_EQ(LookupHandle(handle.index, handle.serial), info);
    // The same handle is released a second way, directly through a plain reference, since the
    // protection must not depend on the watcher type or on the counted pointer.
    HandleRef plain;
    plain.SetHandle(handle);
    plain.ReleaseObject();
    EXPECT_EQ(LookupHandle(handle.index, handle.serial), info);
    EXPECT_EQ(GetClassInfo(Probe::kTypeCode, false), info);
}

// All three references are called through ListenerRef pointers, so the derived kinds reach the
// object only by way of the virtual Kind().
TEST_F(WatcherTest, ListenerKindsNameTheObjectsTheyRegister) {
    Probe* const owner = Make("owner");
    Probe* const listener = Make("listener");
    struct Case {
        const char* name;
        ListenerRef* ref;
        TypeCode kind;
    };
    ListenerRef plain;
    LinkListenerRef link;
    PositionListenerRef position;
    // The base Kind() returns kObjectKind, yet an object registered through a plain ListenerRef
    // must carry kListenerKind. The two derived references must yield exactly the code their
    // Kind() returns.
    const Case cases[] = {
        {"plain", &plain, ListenerRef::kListenerKind},
        {"link", &link, LinkListenerRef::kLinkKind},
        {"position", &position, PositionListenerRef::kPositionKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandleObject* const object = c.ref->Register(owner, nullptr, 0.0f, 0.0f, 1, listener, 0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->category, kCategoryListener);
        EXPECT_EQ(object->classCode, c.kind);
        EXPECT_EQ(c.ref->Object(), object);
        // Each case gives up its object before the next one registers, so the owner starts every
        // pass without a watcher from the pass before.
        c.ref->Unregister();
    }
}

// Follows one registration from creation through a notification to its removal. The watcher hangs
// under owner's link, watches target's link and reports to listener, three different agents, so a
// mix-up of roles shows.
TEST_F(WatcherTest, EngineNotificationReachesTheListenerByObjectIndex) {
    Probe* const owner = Make("owner");
    Probe* const listener = Make("listener");
    Probe* const target = Make("target");
    HandleRef targetRef;
    LinkRef(targetRef, target);
    ListenerRef watcher;
    ASSERT_NE(watcher.Register(owner, &targetRef, 1.0f, 2.0f, 33, listener, 0), nullptr);
    // The linked agent is the owner the watcher was registered for, while the watched link is kept
    // apart as the current target.
    EXPECT_EQ(watcher.GetLinkedAgent(), owner);
    EXPECT_EQ(watcher.Object()->CurrentTarget(), GetAgentLink(target));
    EXPECT_EQ(watcher.Object()->parameterB, 2.0f);

    testing::ProbeLog().clear();
    // The engine object is notified by hand, so exactly one delivery is expected and no clock step
    // is needed.
    watcher.Object()->Notify();
    EXPECT_EQ(listener->delivered.size(), 1u);

    watcher.Unregister();
    EXPECT_EQ(watcher.Handle(), kNoHandle);
    EXPECT_EQ(Subscriptions(owner, 0), 0u);
    // Two outcomes are accepted: the owner has no listener table any more, or it has one without
    // codes. Only a code left behind fails.
    EXPECT_FALSE(owner->HasListenerTable() && !owner->ListenerCodes().empty());
    watcher.Unregister();  // stale: nothing
}

// The setter takes world units and the object holds grid units: 64 / 32 = 2. GetRange multiplies
// back, so callers see 64 again.
TEST_F(WatcherTest, RangeIsStoredInGridUnitsAndOnlyWhenItChanges) {
    Probe* const owner = Make("owner");
    ListenerRef watcher;
    RegisterListenerObject(watcher, owner, 0, nullptr, nullptr, 0);
    watcher.SetRange(64.0f);
    EXPECT_EQ(watcher.Object()->range, 2.0f);
    EXPECT_EQ(watcher.GetRange(), 64.0f);
    watcher.SetRange(64.0f + 0.0000001f);
    EXPECT_EQ(watcher.Object()->range, 2.0f);
    watcher.SetFlagOn();
    EXPECT_TRUE(watcher.GetFlag());
    watcher.SetFlag(false);
    EXPECT_FALSE(watcher.GetFlag());
}

// The members are the watcher objects bound under the agents' links, not the agents themselves.
// CollectAgents has to go from member to object to link to agent, and each of the skipped entries
// fails at a different point of that path.
TEST_F(WatcherTest, CollectAgentsSkipsEmptyDeadAndAgentlessMembers) {
    Probe* const owner = Make("owner");
    Probe* const a = Make("a");
    Probe* const b = Make("b");
    Probe* const c = Make("c");
    ListenerRef watcher;
    RegisterListenerObject(watcher, owner, 0, nullptr, nullptr, 0);
    // Members are objects bound under the agents' links.
    ListenerRef ofA, ofB, ofC, loose;
    RegisterListenerObject(ofA, a, 0, nullptr, nullptr, 0);
    RegisterListenerObject(ofB, b, 0, nullptr, nullptr, 0);
    RegisterListenerObject(ofC, c, 0, nullptr, nullptr, 0);
    ASSERT_NE(loose.Register(nullptr, nullptr, 0, 0, 0, nullptr, 0), nullptr);  // no owner, so no agent
    // The attaching order C, loose, B, A differs from the creation order, so the result shows that
    // the order of the member list counts.
    for (HandleRef* member : {static_cast<HandleRef*>(&ofC), static_cast<HandleRef*>(&loose),
                              static_cast<HandleRef*>(&ofB), static_cast<HandleRef*>(&ofA)}) {
        watcher.AttachToTarget(member->Resolve());
    }
    // The list is now C, empty, loose, B, A. The empty entry sits between live ones, so the walk
    // has to pass over it and not stop there.
    watcher.Object()->members.insert(watcher.Object()->members.begin() + 1, ListenerObject::Member{});
    // Only B's watcher object is marked dead; the agent b and its link stay alive.
    ofB.Resolve()->SetDead(true);

    // The vector starts with three entries to show that CollectAgents replaces what is there.
    // Appending would give five and not the two survivors, c and a.
    std::vector<TypedRef<kAgentCode>> out(3);
    watcher.CollectAgents(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].Get(), c);
    EXPECT_EQ(out[1].Get(), a);
    // The flag is taken back so that the object is an ordinary live one again when the world is
    // torn down.
    ofB.Resolve()->SetDead(false);
}

// The array an object lives in can be read from its index, where one bit marks the second array.
// Three ways of choosing it are covered: the default, mode 2, and following the watched object.
TEST_F(WatcherTest, WatcherOfAnOwnerInTheSecondArrayLivesThereToo) {
    Probe* const owner = Make("owner");
    ListenerRef first;
    RegisterListenerObject(first, owner, 0, nullptr, nullptr, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(first.index) & HandleSlots::kSecondArrayBit, 0u);
    ListenerRef forced;
    RegisterListenerObject(forced, owner, 0, nullptr, nullptr, 2);
    EXPECT_NE(static_cast<std::uint32_t>(forced.index) & HandleSlots::kSecondArrayBit, 0u);
    // A watcher whose watched object is in the second array follows it there.
    Probe* const other = Make("other");
    ListenerRef followed;
    // The placement argument is 0 and other has nothing in the second array, so only the target
    // forced can bring the new object there.
    followed.Register(other, &forced, 0, 0, 0, nullptr, 0);
    EXPECT_NE(static_cast<std::uint32_t>(followed.index) & HandleSlots::kSecondArrayBit, 0u);
}

TEST_F(WatcherTest, ThresholdAndRangeWatchersKeepTheirParameters) {
    Probe* const owner = Make("owner");
    Probe* const target = Make("target");
    HandleRef targetRef;
    LinkRef(targetRef, target);
    struct Case {
        Real threshold, stored;
    };
    // The smallness test goes by magnitude: 0 and -0.00001 lie within 0.0001 of zero and become
    // the default 0.001, while -2 keeps its sign and value.
    for (const Case c : {Case{0.5f, 0.5f}, Case{0.0f, ThresholdListenerRef::kDefaultThreshold},
                         Case{-0.00001f, ThresholdListenerRef::kDefaultThreshold}, Case{-2.0f, -2.0f}}) {
        ThresholdListenerRef threshold;
        ASSERT_NE(threshold.Register(owner, &targetRef, 3.0f, c.threshold), nullptr);
        EXPECT_EQ(threshold.Object()->threshold, c.stored) << c.threshold;
        EXPECT_EQ(threshold.Object()->parameters[0], 3.0f);
        // The target is kept as a handle and compared as one, without resolving it.
        EXPECT_EQ(threshold.Object()->currentTarget, targetRef.Handle());
    }
    ValueRangeRef range;
    ASSERT_NE(range.Register(owner, &targetRef, 1.0f, 2.0f, 3.0f), nullptr);
    EXPECT_EQ(range.Object()->parameters[0], 1.0f);
    EXPECT_EQ(range.Object()->parameters[2], 3.0f);
    EXPECT_EQ(range.GetLinkedAgent(), owner);
}

// A partner is set by giving another watcher, but what is stored is the link that watcher hangs
// under. That is why two watchers can share a partner without referring to each other.
TEST_F(WatcherTest, PartnerNamesTheOtherOwnersLinkUntilItDies) {
    Probe* const owner = Make("owner");
    Probe* const partner = Make("partner");
    Probe* const third = Make("third");
    ListenerRef watcher, ofPartner, ofThird;
    RegisterListenerObject(watcher, owner, 0, nullptr, nullptr, 0);
    RegisterListenerObject(ofPartner, partner, 0, nullptr, nullptr, 0);
    RegisterListenerObject(ofThird, third, 0, nullptr, nullptr, 0);
    EXPECT_EQ(watcher.GetPartnerLink(), nullptr);

    watcher.SetPartner(&ofPartner);
    EXPECT_EQ(watcher.GetPartnerLink(), GetAgentLink(partner));
    EXPECT_EQ(watcher.GetPartnerAgent(), partner);
    ofThird.SetPartner(&ofPartner);
    EXPECT_TRUE(watcher.HasSamePartner(ofThird));
    // ofThird now names owner's link while watcher still names partner's, so the two differ.
    ofThird.SetPartner(&watcher);
    EXPECT_TRUE(watcher.HasOtherPartner(ofThird));

    // A dead link is no partner; a stale or null other clears it.
    GetAgentLink(partner)->SetDead(true);
    EXPECT_EQ(watcher.GetPartnerAgent(), nullptr);
    // The partner was not cleared while its link was dead; the flag is reset here before the stale
    // case, so that the clearing below is owed to the stale reference alone.
    GetAgentLink(partner)->SetDead(false);
    ListenerRef stale;
    watcher.SetPartner(&stale);
    EXPECT_EQ(watcher.GetPartnerLink(), nullptr);
    watcher.SetPartner(&ofPartner);
    watcher.SetPartner(nullptr);
    EXPECT_EQ(watcher.GetPartnerLink(), nullptr);
    // A freed partner whose entry is reused does not come back.
    watcher.SetPartner(&ofPartner);
    RemoveAgent(partner);
    // The new agent may take the entry just freed. A handle pairs an index with a serial, so an
    // equal index alone must not bring the partner back.
    Make("reuser");
    EXPECT_EQ(watcher.GetPartnerAgent(), nullptr);
}

// The watched reference is the starting point here: it makes the new watcher, finds the owner
// through its own link and hands the result over in a RefPtr.
TEST_F(WatcherTest, CreatedListenerRefsWatchTheObjectAndAreHeldOnceByTheCaller) {
    Probe* const owner = Make("owner");
    Probe* const listener = Make("listener");
    ListenerRef watched;
    RegisterListenerObject(watched, owner, 0, nullptr, nullptr, 0);

    po::RefPtr<ListenerRef> made;
    ListenerRef* const ref = watched.CreateListenerRef(made, 1.5f, 2.5f, 9, listener, 0);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(made.Get(), ref);
    // A count of 1 means that made is the sole holder. One more would keep the reference alive
    // after the caller lets go.
    EXPECT_EQ(ref->RefCount(), 1);
    EXPECT_TRUE(ref->ContainsRef(&watched));
    EXPECT_EQ(ref->Object()->parameterA, 1.5f);
    EXPECT_EQ(ref->GetLinkedAgent(), owner) << "registered for the agent the watched object belongs to";
    EXPECT_EQ(Subscriptions(owner, static_cast<std::uint32_t>(ref->index)), 1u);

    po::RefPtr<ThresholdListenerRef> threshold;
    // The threshold 0 passes through the same rule as a direct registration and ends up as the
    // default.
    ASSERT_NE(watched.CreateThresholdListenerRef(threshold, 3.0f, 0.0f), nullptr);
    EXPECT_EQ(threshold->RefCount(), 1);
    EXPECT_EQ(threshold->Object()->threshold, ThresholdListenerRef::kDefaultThreshold);
    EXPECT_EQ(threshold->Object()->currentTarget, watched.Handle());

    // A stale reference makes nothing and leaves out empty.
    ListenerRef stale;
    // The out pointer is filled beforehand, so that the check for null proves it was cleared and
    // not merely left alone.
    po::RefPtr<ListenerRef> none(new ListenerRef());
    EXPECT_EQ(stale.CreateListenerRef(none, 0, 0, 0, nullptr, 0), nullptr);
    EXPECT_EQ(none, nullptr);
}

// A listener on a value object: the owner's value, watched for the range a..b, reporting event 77
// to the listener.
struct ValueWatchTest : WatcherTest {
    void SetUp() override {
        WatcherTest::SetUp();
        owner = Make("owner");
        listener = Make("listener");
    }
    // The bounds may come high first: 0.4 and -1 describe a range that holds 0.2 and 0 but not 50.
    // The assertion leaves only this helper on failure, not the calling test.
    void Watch(Real a, Real b) { ASSERT_NE(value.CreateListenerRef(watch, a, b, 77, listener, 0), nullptr); }
    std::size_t Reports() const { return listener->delivered.size(); }

    Probe* owner = nullptr;
    Probe* listener = nullptr;
    LinearValueRef value;
    // Holds the latest watch only; creating another into it replaces the reference.
    po::RefPtr<ListenerRef> watch;
};

// Each change brings a resting value of 50 into the range at once, without a clock step: set to
// 0.2, lowered by 49.9 to 0.1, or clamped by a new maximum to 0.3.
TEST_F(ValueWatchTest, EntryIntoTheRangeReportsOnceBySetAddRateOrBounds) {
    struct Case {
        const char* what;
        void (*change)(LinearValueRef&);
    };
    const Case cases[] = {
        {"set", [](LinearValueRef& v) { v.SetValue(0.2f); }},
        {"add", [](LinearValueRef& v) { v.ResolveValue()->AdjustBase(-49.9f); }},
        {"maximum", [](LinearValueRef& v) { v.SetMaximum(0.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The probe outlives the passes of this loop, so its deliveries are cleared to let each
        // case count from 0.
        listener->delivered.clear();
        ASSERT_TRUE(value.Create(owner, 50, 0, 0, 100));
        Watch(0.4f, -1.0f);
        EXPECT_EQ(Reports(), 0u) << "outside the range at first";
        c.change(value);
        ASSERT_EQ(Reports(), 1u);
        EXPECT_EQ(listener->delivered[0], 77u);
        value.SetValue(0.1f);
        EXPECT_EQ(Reports(), 1u) << "moving within the range reports nothing";
        // The maximum case has lowered the limit to 0.3. Without restoring it, the 30 below would
        // be clamped back into the range and the value would never leave.
        value.SetRange(0, 100);
        value.SetValue(30);
        value.SetValue(0);
        EXPECT_EQ(Reports(), 2u) << "leaving and coming back reports again";
        // The watch goes before the value it observes, and both members are then free for the next
        // case.
        watch->Unregister();
        value.ReleaseObject();
    }
}

TEST_F(ValueWatchTest, ARateBringsTheValueInOnTheTickItsReadFirstLiesInRange) {
    ASSERT_TRUE(value.Create(owner, 10, -4, 0, 100));
    Watch(0.4f, -1.0f);
    // 10 - 4t reaches 0.4 at t = 2.4: not within the first 2.375 s, within the next slice.
    for (int step = 0; step < 95; ++step) AdvanceFirstClock(0.025f);
    EXPECT_EQ(Reports(), 0u) << value.GetValue();
    EXPECT_GT(value.GetValue(), 0.4f);
    AdvanceFirstClock(0.025f);
    EXPECT_EQ(Reports(), 1u) << value.GetValue();
    EXPECT_LE(value.GetValue(), 0.4f);
    // The value falls to its minimum 0 and is held there, which is inside the range, so no second
    // entry occurs.
    AdvanceFirstClock(5);
    EXPECT_EQ(Reports(), 1u) << "resting at the minimum it stays in range";
}

// Every change of value, rate or maximum has to replace the crossing worked out before it; an old
// one left standing would report too early.
TEST_F(ValueWatchTest, ChangesBeforeTheCrossingMoveIt) {
    ASSERT_TRUE(value.Create(owner, 10, -1, 0, 100));
    Watch(0.4f, -1.0f);
    AdvanceFirstClock(5);
    value.SetValue(20);  // the crossing moves from 9.6 s to 24.6 s
    // The clock is now at 15, past the old crossing at 9.6, and the value reads 10.
    AdvanceFirstClock(10);
    EXPECT_EQ(Reports(), 0u);
    value.SetRate(0);
    AdvanceFirstClock(100);
    EXPECT_EQ(Reports(), 0u) << "a value at rest never gets there";
    // From 10 down to 0.4 are 9.6 units, at 2 per unit of time 4.8. After 4.7 the value reads 0.6,
    // after 4.9 it reads 0.2.
    value.SetRate(-2);  // 10 left to fall: 4.8 s
    AdvanceFirstClock(4.7f);
    EXPECT_EQ(Reports(), 0u);
    AdvanceFirstClock(0.2f);
    EXPECT_EQ(Reports(), 1u);
    // A value that can never rise into the range: the maximum lies below it.
    ASSERT_NE(value.CreateListenerRef(watch, 200, 300, 78, listener, 0), nullptr);
    value.SetRate(5);
    // The value rises by 5 per unit of time but is held at the maximum 100, so the range from 200
    // stays out of reach however long it runs.
    AdvanceFirstClock(100);
    EXPECT_EQ(Reports(), 1u);
    value.SetValue(100);
    // Raising the maximum opens the way: from 100 to 200 at rate 5 takes 20. After 19 the value
    // reads 195, after 21 it reads 205.
    value.SetMaximum(250);
    AdvanceFirstClock(19);
    EXPECT_EQ(Reports(), 1u) << "200 lies 20 s away";
    AdvanceFirstClock(2);
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(listener->delivered.back(), 78u);
}

// The crossing lies at 999.6. After 99 steps of 10 the value still reads 10, and the hundredth
// step takes it to 0.
TEST_F(ValueWatchTest, AFarCrossingIsFoundBeyondTheLookahead) {
    ASSERT_TRUE(value.Create(owner, 1000, -1, 0, 1000));
    Watch(0.4f, -1.0f);
    for (int i = 0; i < 99; ++i) AdvanceFirstClock(10);
    EXPECT_EQ(Reports(), 0u);
    AdvanceFirstClock(10);
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(ValueWatchTest, AReleasedWatchOrValueReportsNothing) {
    ASSERT_TRUE(value.Create(owner, 10, -1, 0, 100));
    Watch(0.4f, -1.0f);
    watch->Unregister();
    // With the watch still in place this would have reported at 9.6.
    AdvanceFirstClock(20);
    value.SetValue(0);
    EXPECT_EQ(Reports(), 0u);
    // A report whose listener releases the value stops the evaluation there.
    value.SetValue(10);
    Watch(0.4f, -1.0f);
    po::RefPtr<ListenerRef> second;
    ASSERT_NE(value.CreateListenerRef(second, 0.4f, -1.0f, 79, listener, 0), nullptr);
    // Both watches are entered by the same change. The first report releases the value under the
    // evaluation, so the second watch must not be visited: one report, not two.
    listener->onDeliver = [&](po::Event&) { value.ReleaseObject(); };
    value.SetValue(0);
    EXPECT_EQ(Reports(), 1u);
    // The callback works on the fixture's value, so it is taken off once the test is done with it.
    listener->onDeliver = nullptr;
}

// Watchers on bodies: a 32 x 32 cell map so that bodies have somewhere to be.
struct BodyWatcherTest : WatcherTest {
    // The map limits and the grid size must agree: 32 cells of 32 world units make 1024 in each
    // direction.
    void SetUp() override {
        WatcherTest::SetUp();
        TypeRegistry* const registry = GetTypeRegistry();
        registry->mapMaxX = 1024;
        registry->mapMaxY = 1024;
        GetPathGrid()->Resize(32, 32, 0);
    }
    // Binds a new body under the owner's link and points ref at it. The body is returned so that
    // the caller can assert that it was made.
    PathBody* MakeBody(MovingPointRef& ref, Agent* owner) {
        PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(owner), false);
        ref.SetFromBody(body);
        return body;
    }
};

TEST_F(BodyWatcherTest, BodyWatchTakesValuePairAndBody) {
    Probe* const owner = Make("owner");
    Probe* const mover = Make("mover");
    MovingPointRef body;
    ASSERT_NE(MakeBody(body, mover), nullptr);
    struct Case {
        Real value, stored;
    };
    // A value of 0 is stored as the largest finite Real, meaning no limit, while 12 is kept
    // unchanged. The pair 64, 96 becomes 2, 3 in grid units.
    for (const Case c : {Case{0, std::numeric_limits<Real>::max()}, Case{12.0f, 12.0f}}) {
        BodyWatchRef watch;
        ASSERT_NE(watch.Register(owner, body, 64.0f, 96.0f, c.value), nullptr);
        const ValueWatchObject* const object = watch.Object();
        EXPECT_EQ(object->classCode, BodyWatchRef::kKind);
        EXPECT_EQ(object->parameters[0], c.stored);
        EXPECT_EQ(object->pair[0], 2.0f);
        EXPECT_EQ(object->pair[1], 3.0f);
        EXPECT_EQ(object->currentTarget, body.Handle());
        EXPECT_EQ(watch.GetLinkedAgent(), owner);
        // The owner's table is searched under the watch's index, the key a listener would have
        // used.
        EXPECT_EQ(owner->FindListenerRecord(static_cast<std::uint32_t>(watch.index)), nullptr)
            << "no subscription";
    }
    BodyWatchRef onNothing;
    MovingPointRef gone;
    // Either missing part is enough for a refusal: first a reference without a body, then a live
    // body without an owner.
    EXPECT_EQ(onNothing.Register(owner, gone, 0, 0, 0), nullptr);
    EXPECT_EQ(onNothing.Register(nullptr, body, 0, 0, 0), nullptr);
}

// The subscription and the link belong to mover, the agent the body hangs under, although the
// reports go to listener.
TEST_F(BodyWatcherTest, PositionListenerIsRegisteredForTheBodysOwnerAndWatchesTheBody) {
    Probe* const mover = Make("mover");
    Probe* const listener = Make("listener");
    MovingPointRef body;
    ASSERT_NE(MakeBody(body, mover), nullptr);
    po::RefPtr<ListenerRef> made;
    ListenerRef* const ref = body.CreatePositionListenerRef(made, 6, nullptr, listener, 160.0f, 0);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->RefCount(), 1);
    EXPECT_EQ(ref->GetLinkedAgent(), mover);
    EXPECT_EQ(ref->Object()->listenerValue, 6);
    EXPECT_EQ(ref->GetRange(), 160.0f);
    EXPECT_TRUE(ref->ContainsRef(&body));
    EXPECT_EQ(Subscriptions(mover, static_cast<std::uint32_t>(ref->index)), 1u);

    // Mode 2 (or a body in the second array) places the listener object there.
    ListenerRef forced;
    ASSERT_NE(RegisterPositionListenerAlt(forced, mover, body, 0, nullptr, nullptr, 32.0f, 2), nullptr);
    EXPECT_NE(static_cast<std::uint32_t>(forced.index) & HandleSlots::kSecondArrayBit, 0u);

    // made still holds the first listener here, so the failed creation must clear it as well as
    // return null.
    body.ReleaseObject();
    EXPECT_EQ(body.CreatePositionListenerRef(made, 6, nullptr, listener, 160.0f, 0), nullptr);
    EXPECT_EQ(made, nullptr);
}

// The centre stands at (500, 500) with a range of 160. Entries are reported for any body coming
// in, but leaving is reported only for a body attached beforehand.
TEST_F(BodyWatcherTest, ARangeWatchReportsBodiesComingInAndAttachedOnesLeaving) {
    Probe* const centre = Make("centre");
    Probe* const listener = Make("listener");
    Probe* const a = Make("a");
    Probe* const b = Make("b");
    MovingPointRef centreBody, aBody, bBody;
    ASSERT_NE(MakeBody(centreBody, centre), nullptr);
    ASSERT_NE(MakeBody(aBody, a), nullptr);
    ASSERT_NE(MakeBody(bBody, b), nullptr);
    centreBody.SetPosition({500, 500});
    aBody.SetPosition({900, 500});
    bBody.SetPosition({500, 900});
    po::RefPtr<ListenerRef> watch;
    ASSERT_NE(centreBody.CreatePositionListenerRef(watch, 6, nullptr, listener, 160.0f, 0), nullptr);
    std::vector<Agent*> entered;
    // Turns the deliveries into one list: an entry adds the agent that came in, a leaving adds
    // null. An event is read as an AgentEvent only when it has code 6, the value this watch was
    // created with.
    listener->onDeliver = [&](po::Event& event) {
        if (event.code == 6) entered.push_back(static_cast<AgentEvent&>(event).partner);
        if (event.code == 9) entered.push_back(nullptr);
    };
    // Both bodies start 400 away, so the first step must find nobody.
    AdvanceFirstClock(0.025f);
    EXPECT_TRUE(entered.empty());
    // Both come within 160 (the boundary counts): reported in handle order, once.
    aBody.SetPosition({660, 500});
    bBody.SetPosition({500, 600});
    // Body a is now exactly 160 away and b 100. The second step shows that staying inside is not
    // reported again.
    AdvanceFirstClock(0.025f);
    AdvanceFirstClock(0.025f);
    EXPECT_EQ(entered, (std::vector<Agent*>{a, b}));
    // Only the attached one is told of its leaving, with the value it was attached with.
    watch->AttachTo(aBody, 9, listener);
    entered.clear();
    aBody.SetPosition({900, 500});
    bBody.SetPosition({500, 900});
    AdvanceFirstClock(0.025f);
    // Both bodies left in the same step, yet there is one entry: b was reported on coming in but
    // never attached.
    EXPECT_EQ(entered, (std::vector<Agent*>{nullptr}));
    EXPECT_EQ(listener->delivered.back(), 9u);
    // A body that comes back is reported again; a released watch reports nothing.
    entered.clear();
    bBody.SetPosition({500, 550});
    AdvanceFirstClock(0.025f);
    EXPECT_EQ(entered, (std::vector<Agent*>{b}));
    watch->UnregisterAll();
    // Body a moves onto the centre itself, which a watch still registered would have to report.
    aBody.SetPosition({500, 500});
    AdvanceFirstClock(0.025f);
    EXPECT_EQ(entered.size(), 1u);
}

}  // namespace
}  // namespace tessera
