/*
 * Checks that objects of pooled classes are built, counted and released properly when they are
 * created by type code. The RegistryTest cases go through CreateAgent and RemoveAgent and read the
 * pool's live and block counts around those calls. The last case drives a ClassPool directly,
 * through creation, purge and teardown. Pools are reached through static functions, so tests share
 * them: counts are compared with a value read beforehand, and a changed limit is set back.
 */
#include "object/class_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "object/region_agent.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::RegistryTest;
using testing::SubProbe;

class Counted : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tcnt");
    static constexpr const char* kClassName = "Counted";
    Counted() { ++constructed; }
    ~Counted() override { ++destructed; }
    TypeCode GetTypeCode() const override { return kTypeCode; }
    std::int32_t value = 42;  // fresh in every object
    // Shared by all objects of the class, whichever test made them, so a test that counts must
    // zero both first.
    static inline int constructed = 0;
    static inline int destructed = 0;
};

// Has a pool that the other tests here do not use, so it can be torn down without affecting them.
class Scratch : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tscr");
    static constexpr const char* kClassName = "Scratch";
    TypeCode GetTypeCode() const override { return kTypeCode; }
};

TEST_F(RegistryTest, EveryClassPoolCreatesAndDestroys) {
    RegisterPooledClass<Counted, 64>(kAgentCode);
    struct Case {
        TypeCode code;
        platform::objects::ObjectPool* pool;  // null: general memory
    };
    const Case cases[] = {
        {kAgentCode, nullptr},
        {RegionAgent::kTypeCode, &ClassPool<RegionAgent, 1>::Pool()},
        {Probe::kTypeCode, &testing::ProbePool::Pool()},
        {SubProbe::kTypeCode, &testing::SubProbePool::Pool()},
        {Counted::kTypeCode, &ClassPool<Counted, 64>::Pool()},
    };
    for (const Case& c : cases) {
        char text[kTypeCodeTextSize];
        CodeToString(c.code, text);
        SCOPED_TRACE(text);
        // Only the difference matters, since the pool may already hold live objects.
        const std::uint32_t before = c.pool != nullptr ? c.pool->LiveCount() : 0;
        Agent* const agent = CreateAgent(c.code);
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->GetTypeCode(), c.code);
        EXPECT_EQ(ResolveHandle(agent->Handle()), agent);
        if (c.pool != nullptr) {
            EXPECT_EQ(c.pool->LiveCount(), before + 1);
        }
        RemoveAgent(agent);
        if (c.pool != nullptr) {
            EXPECT_EQ(c.pool->LiveCount(), before);
        }
    }
}

TEST_F(RegistryTest, ObjectsAreConstructedAnewFromRecycledMemory) {
    RegisterPooledClass<Counted, 64>(kAgentCode);
    Counted::constructed = 0;
    Counted::destructed = 0;
    for (int i = 0; i < 3; ++i) {
        Counted* const agent = static_cast<Counted*>(CreateAgent(Counted::kTypeCode));
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->value, 42);
        // If a later round got the same memory without running the constructor, it would read -1
        // here instead of 42.
        agent->value = -1;
        RemoveAgent(agent);
    }
    EXPECT_EQ(Counted::constructed, 3);
    EXPECT_EQ(Counted::destructed, 3);
}

TEST_F(RegistryTest, APoolOfOneObjectPerBlockServesManyObjects) {
    std::vector<Agent*> agents;
    for (int i = 0; i < 5; ++i) agents.push_back(CreateAgent(SubProbe::kTypeCode));
    for (Agent* agent : agents) ASSERT_NE(agent, nullptr);
    // With one object to a block, five objects alive at once need five blocks.
    EXPECT_EQ(testing::SubProbePool::Pool().BlockCount(), 5u);
    for (Agent* agent : agents) RemoveAgent(agent);
    ResetObjectWorld(nullptr);
}

TEST_F(RegistryTest, AnExhaustedPoolGivesNullAndLeavesNoHandleBehind) {
    platform::objects::ObjectPool& pool = testing::SubProbePool::Pool();
    pool.SetMaxLiveObjects(1);
    Agent* const first = CreateAgent(SubProbe::kTypeCode);
    ASSERT_NE(first, nullptr);
    // Taken while the first agent is alive; both refused creations below must leave this count
    // unchanged.
    const std::size_t entries = GetTypeRegistry()->Handles()->Slots().InUseCount();
    EXPECT_EQ(CreateAgent(SubProbe::kTypeCode), nullptr);
    EXPECT_EQ(CreateByCode(SubProbe::kTypeCode), nullptr);
    EXPECT_EQ(GetTypeRegistry()->Handles()->Slots().InUseCount(), entries);
    // Frees the one place under the limit, so the next creation succeeds.
    RemoveAgent(first);
    EXPECT_NE(CreateAgent(SubProbe::kTypeCode), nullptr);
    // The same pool serves the tests that keep several SubProbe objects alive, so the limit of 1
    // must not outlast this test.
    pool.SetMaxLiveObjects(0);
}

TEST(ClassPool, TeardownDestroysThePoolOnce) {
    using Pool = ClassPool<Scratch, 8>;
    Agent* const agent = Pool::Create();
    ASSERT_NE(agent, nullptr);
    Pool::Destroy(agent);
    // Destroying the last object keeps its block; Purge is what gives the block back.
    EXPECT_EQ(Pool::Pool().BlockCount(), 1u);
    Pool::Purge();
    EXPECT_EQ(Pool::Pool().BlockCount(), 0u);
    Pool::Teardown();
    EXPECT_TRUE(Pool::IsTornDown());
    Pool::Teardown();
    EXPECT_TRUE(Pool::IsTornDown());
}

}  // namespace
}  // namespace tessera
