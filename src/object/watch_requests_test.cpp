/*
 * Runs every request builder against a real listener object and reads back what the object stored.
 * The fixture creates an agent and registers a listener under it; each builder then appends one
 * entry to that listener's request list, and the tests compare the entry and the filled binding
 * with expected records. Other tests cover the inputs that must change nothing (null object,
 * object without watcher state, stale record) and the set-up and update calls that copy settings
 * blocks. The last test saves the world, resets it, loads it and saves again, finding its objects
 * afterwards only through their handles.
 */
#include "object/watch_requests.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/object_test_support.h"
#include "object/watcher_ref.h"
#include "pathing/watcher_objects.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::Probe;
using testing::RegistryTest;

constexpr Real kMaxReal = std::numeric_limits<Real>::max();

// The order in SetUp matters: the base fixture comes first, and the agent has to exist before the
// listener, because RegisterListenerObject returns null without a live owner link. A failed ASSERT
// here keeps the test body from running, so the tests may use `watcher` without checking it.
struct WatchRequestTest : RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        RegisterWatcherSaveHooks();
        owner = CreateAgent(Probe::kTypeCode);
        ASSERT_NE(RegisterListenerObject(watcher, owner, 4, nullptr, nullptr, 0), nullptr);
    }
    HandleObject* Object() const { return watcher.Resolve(); }
    // Resolves the handle on each call, so it also works after the world was reset and loaded
    // again. The object is dereferenced unchecked; a test that may have lost it has to assert
    // watcher.Object() first.
    const std::vector<AddedWatchRequest>& Requests() const { return watcher.Object()->watcher.requests; }

    Agent* owner = nullptr;
    ListenerRef watcher;
};

// The expected record: category, class code and the six value words given as Reals (slots not
// listed are 0), then the engine words -1, -1.
WatchRequest Expected(TypeCode category, TypeCode classCode, std::vector<Real> reals) {
    WatchRequest request;
    request.category = category;
    request.classCode = classCode;
    // Stores the bit pattern, not the converted number: 10.0f becomes 0x41200000, not 10. The list
    // must not be longer than the six value words, as the index is not checked.
    for (std::size_t i = 0; i < reals.size(); ++i) request.values[i] = std::bit_cast<std::uint32_t>(reals[i]);
    return request;
}

TEST_F(WatchRequestTest, EachBuilderAddsItsRecordAndBindsItAsAsked) {
    const Real angle = -1.0f;
    // u, v and range are multiples of 32, so the conversion to grid units is exact and can be
    // compared with ==: 64 gives 2, 96 gives 3, 320 gives 10. The angle case takes the same u and
    // v unscaled, and w must stay 5 in the body watch.
    const Real u = 64.0f, v = 96.0f, w = 5.0f, range = 320.0f;
    struct Case {
        const char* name;
        std::function<void(WatchBinding*, HandleObject*)> build;
        WatchRequest request;
        AddedWatchRequest settings;  // request left empty: compared field by field below
    };
    // Describes how the entry was added and bound. A plain request expects mode 1 and zeros in the
    // last three fields, which shows that neither the range bind nor the pair bind was called.
    const auto with = [](std::int32_t value, std::int32_t mode, std::int32_t rangeValue,
                         std::int32_t pairValue, std::int32_t pairMode) {
        AddedWatchRequest added;
        added.value = value;
        added.bindMode = mode;
        added.rangeValue = rangeValue;
        added.pairValue = pairValue;
        added.pairMode = pairMode;
        return added;
    };
    // Class codes are written as numbers rather than through the header's constants, so a changed
    // constant fails here. Each case uses its own integers, which exposes swapped arguments: the
    // listener range gets a = 11 and b = 12 and is added as (12, 11, 0), hence value 0, range
    // value 12 and pair value 11 with mode 3. The angle and relative position cases share one code
    // and differ in that the angle is wrapped.
    const Case cases[] = {
        {"any position", [](WatchBinding* p, HandleObject* o) { MakeAnyPositionRequest(p, o, 7); },
         Expected(CodeFromString("^pro"), 0x60706375, {kMaxReal}), with(7, 1, 0, 0, 0)},
        {"angle", [&](WatchBinding* p, HandleObject* o) { MakeAngleRequest(p, o, angle, u, v, 8); },
         Expected(CodeFromString("^pro"), 0x6072656C, {WrapAngle(angle), u, v}), with(8, 1, 0, 0, 0)},
        {"listener range",
         [&](WatchBinding* p, HandleObject* o) { MakeListenerRangeRequest(p, o, 11, 12, range); },
         Expected(CodeFromString("^lis"), 0x6070696C, {10.0f}), with(0, 3, 12, 11, 3)},
        {"body watch", [&](WatchBinding* p, HandleObject* o) { MakeBodyWatchRequest(p, o, 13, u, v, w); },
         Expected(CodeFromString("^mod"), 0x6070766D, {2.0f, 3.0f, w}), with(0, 2, 0, 13, 2)},
        {"listener", [](WatchBinding* p, HandleObject* o) { MakeListenerRequest(p, o, 2.5f, 21); },
         Expected(CodeFromString("^lis"), 0x6072746C, {2.5f}), with(21, 1, 0, 0, 0)},
        {"link", [](WatchBinding* p, HandleObject* o) { MakeLinkRequest(p, o, 22); },
         Expected(CodeFromString("^lis"), 0x606C6B6C, {}), with(22, 1, 0, 0, 0)},
        {"threshold", [](WatchBinding* p, HandleObject* o) { MakeThresholdRequest(p, o, 1.5f, 0.25f, 23); },
         Expected(CodeFromString("^mod"), 0x6072636D, {1.5f, 0.25f}), with(23, 1, 0, 0, 0)},
        {"value range", [](WatchBinding* p, HandleObject* o) { MakeValueRangeRequest(p, o, 1.0f, 9.0f, 24); },
         Expected(CodeFromString("^mod"), 0x6072706D, {1.0f, 9.0f}), with(24, 1, 0, 0, 0)},
        {"position", [](WatchBinding* p, HandleObject* o) { MakePositionRequest(p, o, 25); },
         Expected(CodeFromString("^pro"), 0x60706F73, {0.0f}), with(25, 1, 0, 0, 0)},
        {"link position", [](WatchBinding* p, HandleObject* o) { MakeLinkPositionRequest(p, o, 26); },
         Expected(CodeFromString("^pro"), 0x606C6E6B, {}), with(26, 1, 0, 0, 0)},
        {"relative position",
         [](WatchBinding* p, HandleObject* o) { MakeRelativePositionRequest(p, o, 1.0f, -2.0f, 3.0f, 27); },
         Expected(CodeFromString("^pro"), 0x6072656C, {1.0f, -2.0f, 3.0f}), with(27, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases add to the same listener, so the list keeps growing. The size before the call
        // is also the index the new request must get, which is checked through binding.request
        // below.
        const std::size_t before = Requests().size();
        WatchBinding binding;
        c.build(&binding, Object());
        ASSERT_EQ(Requests().size(), before + 1);
        const AddedWatchRequest& added = Requests().back();
        EXPECT_EQ(added.request, c.request);
        // The expected record takes these three words from the defaults of WatchRequest, so the
        // comparison above would still pass if the defaults changed. The literals pin them.
        EXPECT_EQ(added.request.word, 0);
        EXPECT_EQ(added.request.engineWord1, -1);
        EXPECT_EQ(added.request.engineWord2, -1);
        EXPECT_EQ(added.value, c.settings.value);
        EXPECT_EQ(added.bindMode, c.settings.bindMode);
        EXPECT_EQ(added.rangeValue, c.settings.rangeValue);
        EXPECT_EQ(added.pairValue, c.settings.pairValue);
        EXPECT_EQ(added.pairMode, c.settings.pairMode);
        EXPECT_EQ(binding.object, watcher.Handle());
        EXPECT_EQ(binding.request, static_cast<std::int32_t>(before));
        EXPECT_EQ(binding.mode, c.settings.bindMode);
    }
}

TEST_F(WatchRequestTest, ThresholdOfZeroBecomesTheDefaultButSmallOnesStay) {
    // The binding may be null: the request is added all the same, there is just nothing to fill
    // in. Real slot 1 holds the threshold, after the parameter in slot 0.
    MakeThresholdRequest(nullptr, Object(), 0, 0, 0);
    EXPECT_EQ(Requests().back().request.GetReal(1), ThresholdListenerRef::kDefaultThreshold);
    // The builder replaces only an exact zero. ThresholdListenerRef::Register differs, replacing
    // each threshold whose magnitude is below kSmallestThreshold.
    MakeThresholdRequest(nullptr, Object(), 0, 0.00001f, 0);
    EXPECT_EQ(Requests().back().request.GetReal(1), 0.00001f);
    // Negative zero compares equal to 0, so it takes the default too.
    MakeThresholdRequest(nullptr, Object(), 0, -0.0f, 0);
    EXPECT_EQ(Requests().back().request.GetReal(1), ThresholdListenerRef::kDefaultThreshold);
}

TEST_F(WatchRequestTest, NullObjectReturnsTheFirstArgumentAndTouchesNothing) {
    const Real x = 1.0f;
    const std::function<WatchBinding*(WatchBinding*)> builders[] = {
        [](WatchBinding* p) { return AddWatchRequest(p, nullptr, WatchRequest{}, 1); },
        [](WatchBinding* p) { return AddRangeWatchRequest(p, nullptr, WatchRequest{}, 1, 2, 3); },
        [](WatchBinding* p) { return AddPairWatchRequest(p, nullptr, WatchRequest{}, 1, 2); },
        [](WatchBinding* p) { return MakeAnyPositionRequest(p, nullptr, 1); },
        [&](WatchBinding* p) { return MakeAngleRequest(p, nullptr, x, x, x, 1); },
        [&](WatchBinding* p) { return MakeListenerRangeRequest(p, nullptr, 1, 2, x); },
        [&](WatchBinding* p) { return MakeBodyWatchRequest(p, nullptr, 1, x, x, x); },
        [](WatchBinding* p) { return MakeListenerRequest(p, nullptr, 1, 1); },
        [](WatchBinding* p) { return MakeLinkRequest(p, nullptr, 1); },
        [](WatchBinding* p) { return MakeThresholdRequest(p, nullptr, 1, 0, 1); },
        [](WatchBinding* p) { return MakeValueRangeRequest(p, nullptr, 1, 2, 1); },
        [](WatchBinding* p) { return MakePositionRequest(p, nullptr, 1); },
        [](WatchBinding* p) { return MakeLinkPositionRequest(p, nullptr, 1); },
        [](WatchBinding* p) { return MakeRelativePositionRequest(p, nullptr, 1, 2, 3, 1); },
    };
    // Each builder runs twice, with a real binding and with a null one, since the first argument
    // must come back unchanged in both cases. Request -1 and an empty object handle are the state
    // of a binding that was never filled.
    for (std::size_t i = 0; i < std::size(builders); ++i) {
        WatchBinding binding;
        EXPECT_EQ(builders[i](&binding), &binding) << i;
        EXPECT_EQ(binding.request, -1) << i;
        EXPECT_TRUE(binding.object.IsNone()) << i;
        EXPECT_EQ(builders[i](nullptr), nullptr) << i;
    }
    EXPECT_TRUE(Requests().empty());
}

TEST_F(WatchRequestTest, ObjectsWithoutWatcherStateIgnoreRequests) {
    WatchBinding binding;
    // An agent link is a valid engine object but carries no watcher state. The request is dropped
    // and the binding stays unfilled, yet the first argument is still returned.
    HandleObject* const link = GetAgentLink(owner);
    EXPECT_EQ(MakeListenerRequest(&binding, link, 1, 1), &binding);
    EXPECT_EQ(binding.request, -1);
    EXPECT_EQ(WatcherStateOf(link), nullptr);
}

TEST_F(WatchRequestTest, SetUpSetsTheFlagsAndUpdatesFollowTheRecord) {
    WatcherRecord a;
    // The two blocks hold different numbers, so the settings read back tell which one was used: 5
    // for the first block, 6 for the second.
    a.first.words[0] = 5;
    a.second.words[0] = 6;
    const std::uint32_t before = watcher.Object()->flags;
    WatcherSetupA(a, Object());
    // Set-up writes the object's handle into the record. The update calls further down take no
    // object and depend on this handle.
    EXPECT_EQ(a.handle, watcher.Handle());
    // The flag is added to the word; bits that were set before must survive.
    EXPECT_EQ(watcher.Object()->flags, before | WatcherState::kFlagSetUp);
    EXPECT_EQ(watcher.Object()->watcher.settings.words[0], 5);

    ValueRangeRef value;
    HandleRef ownerRef;
    ownerRef.SetFromLink(GetAgentLink(owner));
    ASSERT_NE(value.Register(owner, &ownerRef, 1, 2, 3), nullptr);
    WatcherRecord b;
    b.second.words[1] = 9;
    WatcherSetupB(b, value.Resolve());
    EXPECT_EQ(value.Object()->flags, WatcherState::kFlagSetUp | WatcherState::kFlagSetUpSecond);
    EXPECT_EQ(value.Object()->watcher.settings.words[1], 9);

    // Both updates write to the same settings of the object, each from its own block, so the later
    // call wins: 40 from the second block, then 41 from the first.
    a.second.words[0] = 40;
    WatcherUpdateB(a);
    EXPECT_EQ(watcher.Object()->watcher.settings.words[0], 40);
    a.first.words[0] = 41;
    WatcherUpdateA(a);
    EXPECT_EQ(watcher.Object()->watcher.settings.words[0], 41);

    // A stale record reaches no object, and a null object is not set up.
    value.ReleaseObject();
    // The record still carries the handle from its set-up, which went stale when the object was
    // released. The update has to resolve it to null and return.
    b.second.words[1] = 10;
    WatcherUpdateB(b);
    WatcherRecord none;
    WatcherSetupA(none, nullptr);
    EXPECT_TRUE(none.handle.IsNone());
}

TEST_F(WatchRequestTest, RequestsPartnerAndFlagsSurviveASavedWorld) {
    Agent* const partner = CreateAgent(Probe::kTypeCode);
    const HandleObject* const link = GetAgentLink(partner);
    // Kept as index and serial because pointers into the world mean nothing after the reset.
    const ObjectHandle partnerLink{link->index, link->serial};
    // The partner is named through another watcher hung under the partner's link.
    ListenerRef partnerWatcher;
    ASSERT_NE(RegisterListenerObject(partnerWatcher, partner, 1, nullptr, nullptr, 0), nullptr);
    watcher.SetPartner(&partnerWatcher);
    ASSERT_EQ(watcher.GetPartnerAgent(), partner);

    MakeListenerRangeRequest(nullptr, Object(), 1, 2, 64.0f);
    MakeAngleRequest(nullptr, Object(), 1.0f, 2.0f, 3.0f, 4);
    ThresholdListenerRef threshold;
    HandleRef ownerRef;
    ownerRef.SetFromLink(GetAgentLink(owner));
    ASSERT_NE(threshold.Register(owner, &ownerRef, 1, 0.5f), nullptr);
    MakeBodyWatchRequest(nullptr, threshold.Resolve(), 3, 32.0f, 64.0f, 1.0f);
    WatcherRecord record;
    record.second.words[2] = 77;
    WatcherSetupB(record, threshold.Resolve());

    // Copies, not references: the reset below removes the objects that hold the lists.
    const std::vector<AddedWatchRequest> requests = Requests();
    const std::vector<AddedWatchRequest> thresholdRequests = threshold.Object()->watcher.requests;
    MemoryStream saved;
    SaveObjectModel(saved);
    ResetObjectWorld(nullptr);
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());

    // The ref was not touched since before the reset, so it resolves only if loading restored the
    // same index and serial. The check must precede Requests(), which dereferences the object.
    ASSERT_NE(watcher.Object(), nullptr);
    EXPECT_EQ(Requests(), requests);
    const HandleObject* const partnerAfter = watcher.GetPartnerLink();
    ASSERT_NE(partnerAfter, nullptr);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((ObjectHandle{partnerAfter->index, partnerAfter->serial}), partnerLink);
    EXPECT_NE(watcher.GetPartnerAgent(), nullptr);
    ASSERT_NE(threshold.Object(), nullptr);
    EXPECT_EQ(threshold.Object()->watcher.requests, thresholdRequests);
    EXPECT_EQ(threshold.Object()->flags, WatcherState::kFlagSetUp | WatcherState::kFlagSetUpSecond);
    EXPECT_EQ(threshold.Object()->watcher.settings.words[2], 77);

    // Saving the loaded world must give the same bytes, which also covers saved state that has no
    // check of its own above.
    MemoryStream again;
    SaveObjectModel(again);
    ASSERT_EQ(again.Length(), saved.Length());
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()),
              std::vector<std::uint8_t>(saved.Data(), saved.Data() + saved.Length()));
}

}  // namespace
}  // namespace tessera
