/*
 * Tests the path from a handle to its object and agent: the slot arrays, the current table, the
 * lookups and the entry's copy of the live agent. The plain tests build their own HandleTable and
 * fill it with Marker objects. The RegistryTest ones create real agents, then kill, remove or
 * re-own them and check what their old handles still find. Several depend on declaration order or
 * on values copied before an object goes, because they look at the state after a destruction.
 */
#include "object/handle_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "object/agent_link.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "pathing/world_engine.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::ProbeLog;
using testing::RegistryTest;

namespace po = platform::objects;

// The smallest engine object with a category of its own, used where a lookup must meet something
// that is not an agent link.
class Marker : public HandleObject {
  public:
    Marker() : HandleObject(CodeFromString("mark")) {}
};

// The sorts of a step's searches order handles by their key: it must order every pair as the
// handles' own order does, second-array indexes (negative) and serials of either sign included.
TEST(HandleOrder, KeyOrdersAsTheHandlesDo) {
    constexpr std::int32_t kSecond = static_cast<std::int32_t>(0x80000001u);
    const ObjectHandle handles[] = {{0, 0},       {0, 1},  {1, 0},          {1, -1},         {-1, -1},
                                    {kSecond, 3}, {-2, 7}, {0x7FFFFFFF, 0}, {5, 0x7FFFFFFF}, {5, kSecond}};
    // Ten handles give 100 ordered pairs. Each handle also meets itself, where both orders must
    // say false.
    for (const ObjectHandle& a : handles) {
        for (const ObjectHandle& b : handles) {
            EXPECT_EQ(HandleOrder{}(a, b), a < b)
                << a.index << "/" << a.serial << " and " << b.index << "/" << b.serial;
        }
    }
}

TEST(HandleTable, IndexesWithTheTopBitAddressTheSecondArray) {
    HandleTable table;
    EXPECT_EQ(CurrentHandleTable(), &table);
    Marker first[4];
    Marker second[4];
    // The flag picks the array. Indexes are handed out from 0 in each, so the fourth marker gets 3
    // in the first array and 0x80000003 in the second.
    for (Marker& m : first) table.Slots().Assign(m, false);
    for (Marker& m : second) table.Slots().Assign(m, true);
    EXPECT_EQ(table.GetObject(3), &first[3]);
    EXPECT_EQ(table.GetObject(static_cast<std::int32_t>(0x80000003u)), &second[3]);
    EXPECT_TRUE(table.IsIndexInUse(static_cast<std::int32_t>(0x80000003u)));
    // One past the last index assigned in the second array, so no entry there is in use.
    EXPECT_FALSE(table.IsIndexInUse(static_cast<std::int32_t>(0x80000004u)));
    EXPECT_FALSE(table.IsIndexInUse(1 << 20));  // beyond the array
    // The lookups ask for the serial as well.
    EXPECT_EQ(LookupHandle(3, first[3].serial), &first[3]);
    EXPECT_EQ(LookupHandle(3, first[3].serial - 1), nullptr);
    // A marker is no agent link, so it never resolves as an agent.
    EXPECT_EQ(ResolveHandle({first[0].index, first[0].serial}), nullptr);
    // A typed lookup takes only its own category, in either array.
    EXPECT_EQ(LookupHandleOfCategory(3, first[3].serial, CodeFromString("mark")), &first[3]);
    // Index and serial are right here; the category alone makes the lookup fail.
    EXPECT_EQ(LookupHandleOfCategory(3, first[3].serial, kCategoryAgentLink), nullptr);
    EXPECT_EQ(LookupHandleOfCategory(second[1].index, second[1].serial, CodeFromString("mark")), &second[1]);
    EXPECT_EQ(LookupHandleOfCategory(3, first[3].serial - 1, CodeFromString("mark")), nullptr);
    for (Marker& m : first) table.Slots().Free(m);
    for (Marker& m : second) table.Slots().Free(m);
}

TEST(HandleTable, DestroyingTheCurrentTableLeavesNoneCurrent) {
    {
        HandleTable table;
        EXPECT_EQ(CurrentHandleTable(), &table);
    }
    EXPECT_EQ(CurrentHandleTable(), nullptr);
    EXPECT_EQ(LookupHandle(0, 0), nullptr);
    EXPECT_EQ(ResolveHandle({0, 0}), nullptr);
}

TEST_F(RegistryTest, HandlesResolveOnlyWhileTheirObjectLives) {
    Agent* const probe = CreateAgent(Probe::kTypeCode);
    ASSERT_NE(probe, nullptr);
    const ObjectHandle h = probe->Handle();
    struct Case {
        ObjectHandle handle;
        bool resolves;
    };
    // Apart from kNoHandle, each failing case changes just one half of a valid handle, which shows
    // that index and serial are both checked.
    const Case cases[] = {
        {h, true},
        {kNoHandle, false},
        {{h.index, h.serial - 1}, false},  // stale serial
        {{h.index, h.serial + 1}, false},
        {{-1, h.serial}, false},
        {{h.index, -1}, false},
        {{h.index + 1000, h.serial}, false},  // out of range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveHandle(c.handle) != nullptr, c.resolves) << c.handle.index << "," << c.handle.serial;
    }
    EXPECT_EQ(ResolveHandle(h), probe);
    EXPECT_EQ(GetAgentLink(probe)->GetAgent(), probe);
    // Death empties the agent seen by ResolveHandle, while GetAgentLink goes through LookupHandle,
    // which does not look at the dead flag.
    MarkAgentDead(probe);
    EXPECT_EQ(ResolveHandle(h), nullptr);
    EXPECT_NE(GetAgentLink(probe), nullptr);  // the link is still there, only dead
}

// Resolution reads the handle entry alone, so the entry must follow every change of its link.
TEST_F(RegistryTest, ResolutionFollowsTheLinksDeathAndAgent) {
    Agent* const probe = CreateAgent(Probe::kTypeCode);
    ASSERT_NE(probe, nullptr);
    const ObjectHandle h = probe->Handle();
    AgentLink* const link = GetAgentLink(probe);
    ASSERT_NE(link, nullptr);
    link->SetDead(true);
    EXPECT_EQ(ResolveHandle(h), nullptr);
    // Reviving the link must bring the agent back into the entry, so the dead flag hides the agent
    // without losing it.
    link->SetDead(false);
    EXPECT_EQ(ResolveHandle(h), probe);
    link->ClearAgent();
    EXPECT_EQ(ResolveHandle(h), nullptr);
    link->SetAgent(probe);
    probe->Release();  // SetAgent took a reference the link already held
    EXPECT_EQ(ResolveHandle(h), probe);
    RemoveAgent(probe);
    EXPECT_EQ(ResolveHandle(h), nullptr);
    EXPECT_EQ(LookupHandle(h.index, h.serial), nullptr);
}

TEST(HandleTable, AnObjectDestroyedWithItsEntryLeavesTheEntryNamingNothing) {
    HandleTable table;
    auto marker = std::make_unique<Marker>();
    table.Slots().Assign(*marker, false);
    // Copied now, because the marker that holds them is gone by the time the lookups run.
    const std::int32_t index = marker->index;
    const std::int32_t serial = marker->serial;
    marker.reset();
    EXPECT_TRUE(table.IsIndexInUse(index)) << "the entry keeps its place";
    EXPECT_EQ(table.GetObject(index), nullptr);
    // The entry is still in use and the serial still matches, so the null comes from the entry's
    // cleared object pointer.
    EXPECT_EQ(LookupHandle(index, serial), nullptr);
    EXPECT_EQ(LookupHandleOfCategory(index, serial, CodeFromString("mark")), nullptr);
}

TEST(HandleTable, ObjectsOutlivingTheirTableChangeNothingOfIt) {
    // Declared outside the block so that it outlives the table; inside, after the table, it would
    // be destroyed first and test nothing.
    Marker marker;
    {
        HandleTable table;
        table.Slots().Assign(marker, false);
    }
    marker.SetDead(true);  // would reach the freed slots if the object still pointed at them
    EXPECT_TRUE(marker.IsDead());
}

TEST_F(RegistryTest, RemovalSendsItsEventBeforeTheListenersAreClearedAndLeavesNoHandle) {
    Probe* const probe = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
    Agent* const listener = CreateAgent(Probe::kTypeCode);
    probe->AddListener(7, 0, listener);
    const po::RefPtr<Agent> keep(probe);  // to look at it after removal
    const ObjectHandle h = probe->Handle();
    // Creation and AddListener may have logged too; clearing leaves only what the removal writes.
    ProbeLog().clear();
    const std::size_t entriesBefore = GetTypeRegistry()->Handles()->Slots().InUseCount();
    RemoveAgent(probe);
    ASSERT_EQ(ProbeLog().size(), 2u);
    // The words "with listeners" show that the event arrived while the listener was still
    // registered. The HasListeners check below shows that it is gone afterwards.
    EXPECT_EQ(ProbeLog()[0], "probe handle " + std::to_string(kEventAgentRemoved) + " with listeners");
    EXPECT_EQ(ProbeLog()[1], "probe before-removal");
    EXPECT_EQ(probe->Handle(), kNoHandle);
    EXPECT_EQ(GetAgentLink(probe), nullptr);
    EXPECT_FALSE(probe->HasListeners(7));
    EXPECT_EQ(ResolveHandle(h), nullptr);
    // Only the probe's entry is given back; the listener agent keeps its own.
    EXPECT_EQ(GetTypeRegistry()->Handles()->Slots().InUseCount(), entriesBefore - 1);
}

// An agent that looks at its old link while its last release destroys it.
class Inspector : public Probe {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tins");
    TypeCode GetTypeCode() const override { return kTypeCode; }
    ~Inspector() override {
        // The lookup uses the saved linkHandle, since removal resets the agent's own handle to
        // kNoHandle.
        const HandleObject* const link = LookupHandle(linkHandle.index, linkHandle.serial);
        linkSeen = link != nullptr;
        agentSeen = link != nullptr ? link->CarriedAgent() : nullptr;
        resolvedSeen = ResolveHandle(linkHandle);
    }
    ObjectHandle linkHandle;
    // The results are static because the test reads them after the object that recorded them has
    // been destroyed.
    static inline bool linkSeen = false;
    static inline const Agent* agentSeen = nullptr;
    static inline const Agent* resolvedSeen = nullptr;
};

TEST_F(RegistryTest, RemovalClearsTheLinksAgentBeforeTheLastReleaseRuns) {
    // The type has to be registered before CreateAgent can make one. It names Probe as its parent
    // and supplies the functions that create and delete an Inspector.
    RegisterType(
        Inspector::kTypeCode, Probe::kTypeCode, []() -> Agent* { return new Inspector(); },
        [](Agent* agent) { delete agent; }, nullptr);
    auto* const inspector = static_cast<Inspector*>(CreateAgent(Inspector::kTypeCode));
    ASSERT_NE(inspector, nullptr);
    inspector->linkHandle = inspector->Handle();
    // Both pointers start as non-null, so finding null later proves that the destructor ran and
    // wrote them.
    Inspector::agentSeen = inspector;
    Inspector::resolvedSeen = inspector;
    RemoveAgent(inspector);
    // The link is still in the table while its reference goes, but names the agent no more.
    EXPECT_TRUE(Inspector::linkSeen);
    EXPECT_EQ(Inspector::agentSeen, nullptr);
    EXPECT_EQ(Inspector::resolvedSeen, nullptr);
}

TEST_F(RegistryTest, OwnersResolveThroughTheirLinks) {
    Agent* const unit = CreateAgent(Probe::kTypeCode);
    Agent* const ability = CreateAgent(Probe::kTypeCode);
    // A new agent hangs under nothing, so its link exists but has no owner.
    EXPECT_EQ(GetOwnerAgent(ability), nullptr);
    ability->SetOwner(unit);
    EXPECT_EQ(GetOwnerAgent(ability), unit);
    EXPECT_TRUE(unit->HasAttachedLinks());
    EXPECT_FALSE(ability->HasAttachedLinks());
    MarkAgentDead(unit);
    // The ability still hangs under the unit's link here; GetOwnerAgent returns null because that
    // link is dead.
    EXPECT_EQ(GetOwnerAgent(ability), nullptr);
    ability->SetOwner(nullptr);
    // Detaching works from a dead owner as well, and the unit's link no longer counts the ability.
    EXPECT_FALSE(unit->HasAttachedLinks());
}

TEST_F(RegistryTest, RemovingAnOwnerLeavesItsAttachedAgentsOwnerless) {
    Agent* const unit = CreateAgent(Probe::kTypeCode);
    Agent* const ability = CreateAgent(Probe::kTypeCode);
    ability->SetOwner(unit);
    RemoveAgent(unit);
    EXPECT_EQ(GetOwnerAgent(ability), nullptr);
    // GetOwnerAgent would also return null for a dead owner, so the pointer itself is checked: it
    // must be cleared and not left naming the removed link.
    EXPECT_EQ(GetAgentLink(ability)->owner, nullptr);
}

}  // namespace
}  // namespace tessera
