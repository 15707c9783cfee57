/*
 * Exercises typed references, handle references and the small numeric helpers, with the registry
 * fixture supplying classes, handle entries and an engine. The typed reference tests watch
 * reference counts: an agent from CreateAgent is already held by its link, so a count is read
 * first and later compared with that baseline. Agents made with plain new have no link, so the
 * reference under test is what keeps them alive and its release destroys them. The handle tests
 * remove agents and then check that the old index and serial no longer resolve.
 */
#include "object/typed_ref.h"

#include <gtest/gtest.h>

#include "object/agent_link.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "object/type_registry.h"
#include "pathing/handle_slots.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

namespace po = platform::objects;
using testing::Probe;
using testing::RegistryTest;
using testing::SubProbe;

using ProbeRef = TypedRef<Probe::kTypeCode>;
using SubProbeRef = TypedRef<SubProbe::kTypeCode>;

TEST_F(RegistryTest, TypedRefKeepsOnlyAgentsOfItsClass) {
    Agent* const probe = CreateAgent(Probe::kTypeCode);
    Agent* const sub = CreateAgent(SubProbe::kTypeCode);
    // Read after creation, so the link's own count is part of the baseline and the checks below
    // see only what the references add.
    const std::int32_t probeCount = probe->RefCount();
    const std::int32_t subCount = sub->RefCount();

    SubProbeRef ref;
    ref.Assign(sub);
    EXPECT_EQ(ref.Get(), sub);
    EXPECT_EQ(sub->RefCount(), subCount + 1);
    ref.Assign(sub);
    EXPECT_EQ(sub->RefCount(), subCount + 1) << "the same pointer again changes no count";

    // One refused Assign does two things: ref becomes null, which gives back sub's extra count,
    // and probe's count never moves.
    ref.Assign(probe);
    EXPECT_EQ(ref.Get(), nullptr) << "a Probe is not a SubProbe";
    EXPECT_EQ(probe->RefCount(), probeCount);
    EXPECT_EQ(sub->RefCount(), subCount);

    ProbeRef base;
    base.Assign(sub);
    EXPECT_EQ(base.Get(), sub) << "a SubProbe is a Probe";
    base.Release();
    EXPECT_EQ(base.Get(), nullptr);
    EXPECT_EQ(sub->RefCount(), subCount);
}

TEST_F(RegistryTest, TypedRefFromHandleResolvesLinksOnly) {
    Agent* const sub = CreateAgent(SubProbe::kTypeCode);
    Agent* const probe = CreateAgent(Probe::kTypeCode);
    const ObjectHandle subHandle = sub->Handle();
    const ObjectHandle probeHandle = probe->Handle();
    // A class info has an index and serial of its own in the handle table, so this case gets as
    // far as the category test in AgentAt instead of failing on the serial.
    const ClassInfo* const info = GetClassInfo(Probe::kTypeCode, false);
    struct Case {
        const char* what;
        ObjectHandle handle;
        Agent* expected;
    };
    const Case cases[] = {
        {"a live agent of the class", subHandle, sub},
        {"an agent of another class", probeHandle, nullptr},
        {"a wrong serial", {subHandle.index, subHandle.serial + 100}, nullptr},
        {"a class info", {info->index, info->serial}, nullptr},
        {"nothing", kNoHandle, nullptr},
    };
    const std::int32_t subCount = sub->RefCount();
    const std::int32_t probeCount = probe->RefCount();
    for (const Case& c : cases) {
        SubProbeRef ref;
        // Each case starts with ref holding sub, so a refused handle must also clear the old
        // pointee. In the first case the handle names sub itself: Assign sees the same pointer and
        // the count stays at subCount + 1.
        ref.Assign(sub);
        ref.FromHandle(c.handle.index, c.handle.serial);
        EXPECT_EQ(ref.Get(), c.expected) << c.what;
        EXPECT_EQ(sub->RefCount(), subCount + (c.expected == sub ? 1 : 0)) << c.what << ": the old pointee";
        EXPECT_EQ(probe->RefCount(), probeCount) << c.what << ": a refused agent takes no reference";
    }
    // The handle of a removed agent: the entry is free.
    Agent* const gone = CreateAgent(SubProbe::kTypeCode);
    // Copied before RemoveAgent, which may free the agent; after that only the index and serial
    // are used.
    const ObjectHandle goneHandle = gone->Handle();
    RemoveAgent(gone);
    SubProbeRef ref;
    ref.Assign(sub);
    ref.FromHandle(goneHandle.index, goneHandle.serial);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(sub->RefCount(), subCount);
}

// An agent that keeps another one alive: dropping the holder drops what it holds.
class Holder : public Agent {
  public:
    // Destroying the Holder destroys this member, which drops its reference in turn; the next test
    // depends on that chain.
    po::RefPtr<Agent> held;
};

TEST_F(RegistryTest, AssigningWhatOnlyTheOldPointeeKeepsAliveIsSafe) {
    Holder* const holder = new Holder();
    Holder* const inner = new Holder();
    holder->held = po::RefPtr<Agent>(inner);
    TypedRef<kAgentCode> ref;
    ref.Assign(holder);
    ref.Assign(inner);  // releasing the holder first would free inner before it is kept
    ASSERT_EQ(ref.Get(), inner);
    // The count of inner goes from 1 (held) to 2 (held and ref), then back to 1 when holder
    // reaches zero and its destructor drops held. Dropping the old pointee first would have taken
    // it to 0.
    EXPECT_EQ(inner->RefCount(), 1);
    ref.Release();

    po::RefPtr<Agent> plain(new Holder());
    static_cast<Holder*>(plain.Get())->held = po::RefPtr<Agent>(new Holder());
    // The same hazard in RefPtr's own assignment: the source is a member of the object that the
    // assignment destroys. It passes only if the new pointee is retained before the old one is
    // released.
    plain = static_cast<Holder*>(plain.Get())->held;
    EXPECT_EQ(plain->RefCount(), 1);
    Agent* const self = plain.Get();
    po::RefPtr<Agent>& alias = plain;  // the same pointer under a second name, as callers meet it
    plain = alias;
    EXPECT_EQ(plain.Get(), self);
    EXPECT_EQ(self->RefCount(), 1) << "assigning itself leaves the count";
}

// A second class below Probe, beside SubProbe.
class SiblingProbe : public Probe {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tsib");
    static constexpr const char* kClassName = "SiblingProbe";
    // IsOfClass asks the agent for its code through this virtual. Without the override a
    // SiblingProbe would report the code it inherits and be tested as that class.
    TypeCode GetTypeCode() const override { return kTypeCode; }
};

// Counts how often an agent of it is destroyed.
class Counted : public Agent {
  public:
    ~Counted() override { ++destroyed; }
    // Shared by all Counted objects and never reset by the class, so a test has to zero it before
    // counting.
    static inline int destroyed = 0;
};

// Creation fails for this code only while no class is registered under it; a test that registered
// it would defeat the failed creation test.
constexpr TypeCode kUnregisteredCode = CodeFromString("Tnon");

TEST_F(RegistryTest, TheClassTestTakesDerivedClassesOnly) {
    // Registration has to come before CreateAgent, which gives null for an unknown class. The
    // argument names Probe as the parent, which puts the new class beside SubProbe.
    RegisterPooledClass<SiblingProbe, 1>(Probe::kTypeCode);
    Agent* const probe = CreateAgent(Probe::kTypeCode);
    Agent* const sub = CreateAgent(SubProbe::kTypeCode);
    Agent* const sibling = CreateAgent(SiblingProbe::kTypeCode);
    struct Case {
        const char* what;
        Agent* agent;
        bool kept;
    };
    const Case cases[] = {
        {"the class itself", sub, true},
        {"its parent", probe, false},
        {"a sibling", sibling, false},
        {"null", nullptr, false},
    };
    for (const Case& c : cases) {
        SubProbeRef ref;
        // The null case has no agent to read a count from, so 0 stands in and the count check
        // below is skipped.
        const std::int32_t before = c.agent != nullptr ? c.agent->RefCount() : 0;
        ref.Assign(c.agent);
        EXPECT_EQ(ref.Get() != nullptr, c.kept) << c.what;
        if (c.agent != nullptr) {
            EXPECT_EQ(c.agent->RefCount(), before + (c.kept ? 1 : 0)) << c.what;
        }
    }
    RemoveAgent(sibling);
}

TEST_F(RegistryTest, ReleasingTheOnlyReferenceRunsTheLastReleaseOnce) {
    Counted::destroyed = 0;
    TypedRef<kAgentCode> ref;
    // Without a link the reference holds the only count, so Release takes it from 1 to 0 and runs
    // the destructor.
    ref.Assign(new Counted());
    TypedRef<kAgentCode> nothing;
    nothing.Assign(nullptr);  // null onto null changes nothing
    EXPECT_EQ(nothing.Get(), nullptr);
    ref.Release();
    EXPECT_EQ(Counted::destroyed, 1);
    // The first Release cleared the pointer, so this one has nothing to drop. A pointer left in
    // place would release a destroyed agent.
    ref.Release();
    EXPECT_EQ(Counted::destroyed, 1) << "a released reference holds nothing";
}

TEST_F(RegistryTest, NewMakesAnAgentOfTheClassIntoTheReference) {
    Agent* const old = CreateAgent(SubProbe::kTypeCode);
    const std::int32_t oldCount = old->RefCount();
    SubProbeRef ref;
    ref.Assign(old);
    // The new agent is made while old is still held; Assign then swaps them, which returns old to
    // its baseline.
    ref.New();
    Agent* const made = ref.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old);
    EXPECT_EQ(made->GetTypeCode(), SubProbe::kTypeCode);
    EXPECT_EQ(old->RefCount(), oldCount) << "the old pointee is released";
    EXPECT_EQ(made->RefCount(), 2) << "its link and the reference";
    EXPECT_NE(GetAgentLink(made), nullptr);
    // The array a handle came from shows as one bit of its index: clear for the default placement
    // here, set for kSecondArray below.
    EXPECT_EQ(static_cast<std::uint32_t>(made->Handle().index) & HandleSlots::kSecondArrayBit, 0u);

    ref.New(HandlePlacement::kSecondArray);
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_NE(static_cast<std::uint32_t>(ref.Get()->Handle().index) & HandleSlots::kSecondArrayBit, 0u);
    // Moving ref on took made from 2 to 1. The link's count is also why made can still be read
    // here.
    EXPECT_EQ(made->RefCount(), 1) << "the link keeps the first one";
    ref.Release();
}

TEST_F(RegistryTest, AnUnregisteredClassIsAFailedCreation) {
    Agent* const probe = CreateAgent(Probe::kTypeCode);
    const std::int32_t count = probe->RefCount();
    // Taken after probe exists, so an equal number at the end means that neither failed creation
    // left an object in the engine.
    const std::int32_t objects = GetTypeRegistry()->Engine()->LiveObjectCount();
    TypedRef<kUnregisteredCode> ref;
    // FromPointer skips the class test, so the reference can hold a Probe although its class is
    // another one. New then has an old pointee to drop when creation fails.
    ref.FromPointer(probe);
    ref.New();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(probe->RefCount(), count);
    EXPECT_EQ(CreateAgentOfClass(kUnregisteredCode), nullptr);
    EXPECT_EQ(GetTypeRegistry()->Engine()->LiveObjectCount(), objects) << "nothing is left behind";
}

TEST_F(RegistryTest, CreateAgentOfClassLeavesTheAgentToItsLink) {
    Agent* const made = CreateAgentOfClass(SubProbe::kTypeCode);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeCode(), SubProbe::kTypeCode);
    // The single count is the link's: the class test inside CreateAgentOfClass takes none, and the
    // caller holds a bare pointer.
    EXPECT_EQ(made->RefCount(), 1);
    EXPECT_EQ(GetAgentLink(made)->GetAgent(), made);
}

TEST_F(RegistryTest, HandleRefResolvesOnlyItsOwnOccupant) {
    Agent* const first = CreateAgent(Probe::kTypeCode);
    HandleRef ref;
    ref.SetFromLink(GetAgentLink(first));
    ASSERT_NE(ref.Resolve(), nullptr);
    ref.SetFromLink(nullptr);
    EXPECT_EQ(ref.Resolve(), GetAgentLink(first)) << "a null link leaves the reference";
    const ObjectHandle old = ref.Handle();
    RemoveAgent(first);
    Agent* const second = CreateAgent(Probe::kTypeCode);
    // Asserted because the last check needs it: with the same index occupied again, only the
    // serial can tell the old occupant from the new one.
    ASSERT_EQ(second->Handle().index, old.index) << "the entry is reused";
    EXPECT_EQ(ref.Resolve(), nullptr) << "a new serial: the reference is stale";
}

TEST_F(RegistryTest, HandleRefReaderKeepsReplacesOrEmpties) {
    Agent* const live = CreateAgent(Probe::kTypeCode);
    Agent* const gone = CreateAgent(Probe::kTypeCode);
    const ObjectHandle goneHandle = gone->Handle();
    RemoveAgent(gone);
    struct Case {
        const char* what;
        ObjectHandle stored;
        bool replaced;
        ObjectHandle expected;
    };
    // An index of -1 means no replacement, whatever the serial says, so the expected handle of
    // that row is never compared.
    const Case cases[] = {
        {"index -1 keeps the member", {-1, 5}, false, {}},
        {"a live handle", live->Handle(), true, live->Handle()},
        {"a freed handle gives an empty reference", goneHandle, true, kNoHandle},
    };
    for (const Case& c : cases) {
        po::RefPtr<HandleRef> member(new HandleRef());
        // Starts non-empty, so the freed handle case cannot pass just because the member was empty
        // already.
        member->SetHandle({42, 43});
        // Kept for its address only: once the member is replaced the old HandleRef may be gone, so
        // this pointer must not be followed.
        HandleRef* const before = member.Get();
        po::MemoryStream stream;
        // Index first, then serial, which is the order the reader takes them in.
        stream.WriteInt32(c.stored.index);
        stream.WriteInt32(c.stored.serial);
        ReadHandleRefPtr(stream, member);
        EXPECT_FALSE(stream.Failed()) << c.what;
        ASSERT_NE(member.Get(), nullptr) << c.what;
        EXPECT_EQ(member.Get() != before, c.replaced) << c.what;
        if (c.replaced) {
            EXPECT_EQ(member->Handle(), c.expected) << c.what;
            // The member is the sole holder of the new HandleRef; a count of 2 would mean the
            // reader kept a reference.
            EXPECT_EQ(member->RefCount(), 1) << c.what;
        }
    }
    po::MemoryStream out;
    WriteHandleRefPtr(out, nullptr);
    po::MemoryStream expected;
    // A null pointer is written as -1, -1, and by the first case above reading that back leaves
    // the member as it was.
    expected.WriteInt32(-1);
    expected.WriteInt32(-1);
    // Comparing whole buffers checks the length too, so an extra or missing word fails.
    EXPECT_EQ(std::vector<std::uint8_t>(out.Data(), out.Data() + out.Length()),
              std::vector<std::uint8_t>(expected.Data(), expected.Data() + expected.Length()));
}

TEST(RefHelpers, RoundUpAndCameraTables) {
    struct Case {
        std::int32_t a, b, expected;
    };
    // The rows cover a rest (10 mod 4 is 2, giving 12), exact multiples, zero, and a divisor of 0,
    // which must answer 5 without dividing.
    for (const Case c : {Case{10, 4, 12}, Case{12, 4, 12}, Case{0, 4, 0}, Case{1, 1, 1}, Case{5, 0, 5}}) {
        EXPECT_EQ(RoundUpToMultiple(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
    EXPECT_EQ(CameraDefaultsA(0), 304.0f);
    EXPECT_EQ(CameraDefaultsA(5), 335.0f);
    // Index 5 is the last table entry; from 6 on the answer falls back to the value of index 0.
    EXPECT_EQ(CameraDefaultsA(6), 304.0f);
    EXPECT_EQ(CameraDefaultsB(5), 90.0f);
    EXPECT_EQ(CameraDefaultsB(6), 20.0f);
    // 17 and 18 lie on either side of the last band's edge, where the answer returns to 90.
    EXPECT_EQ(CameraDefaultsB(17), 160.0f);
    EXPECT_EQ(CameraDefaultsB(18), 90.0f);
}

}  // namespace
}  // namespace tessera
