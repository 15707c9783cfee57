/*
 * Checks the saved form of typed reference and handle arrays: the pairs written, the limit on a
 * stored count, growth, refused allocations and streams that end too early. Most cases build a
 * stream by hand with WriteList and load it into an array. Where a handle must resolve, the
 * fixture's Make supplies a live agent; TearDown removes these after the test body, when its local
 * arrays have already released their references.
 */
#include "object/classes/typed_ref_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/test_allocator.h"
#include "object/agent.h"
#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
constexpr TypeCode kEffectCode = CodeFromString("+EIm");
using EffectRefs = TypedRefArray<kEffectCode>;

struct TypedRefArrayTest : testing::RegistryTest {
    void SetUp() override {
        testing::RegistryTest::SetUp();
        // The allocator's settings and counters are static, so without a reset at both ends a test
        // that refuses allocations would affect the next.
        testing::TestAllocator::Reset();
        RegisterAgentClasses();
    }
    void TearDown() override {
        // The agents go before the base fixture is torn down, the reverse of the order in which
        // they came.
        for (Agent* agent : made) RemoveAgent(agent);
        testing::TestAllocator::Reset();
        testing::RegistryTest::TearDown();
    }
    // Answers null when creation fails and keeps no entry for it, so TearDown meets only real
    // agents and each test asserts its own.
    Agent* Make(const char* code) {
        Agent* const agent = CreateAgent(CodeFromString(code));
        if (agent != nullptr) made.push_back(agent);
        return agent;
    }
    std::vector<Agent*> made;
};

// A stored list: the count, then the pairs.
void WriteList(MemoryStream& stream, std::uint32_t count, const std::vector<ObjectHandle>& handles) {
    // The count is written as given, not taken from the list, so a test can claim more elements
    // than follow.
    stream.WriteUInt32(count);
    for (const ObjectHandle h : handles) {
        stream.WriteUInt32(static_cast<std::uint32_t>(h.index));
        stream.WriteUInt32(static_cast<std::uint32_t>(h.serial));
    }
}

using testing::StreamBytes;

// The agent's class lies below the array's, so the load must accept a derived class and not only
// an equal code.
TEST_F(TypedRefArrayTest, SavesHandlesAndKeepsOnlyAgentsOfItsClassOnLoad) {
    Agent* const effect = Make("+EIP");  // below "+EIm"
    Agent* const widget = Make("+q5w");
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(widget, nullptr);

    EffectRefs refs;
    ASSERT_TRUE(refs.Resize(3));
    // Element 1 stays unassigned, to put an empty pair between two full ones.
    refs[0].Assign(effect);
    refs[2].Assign(effect);
    MemoryStream stream;
    WriteTypedRefArray(stream, refs);
    MemoryStream expected;
    WriteList(expected, 3, {effect->Handle(), kNoHandle, effect->Handle()});
    EXPECT_EQ(StreamBytes(stream), StreamBytes(expected)) << "an empty element saves as (-1, -1)";

    // Read back with a fourth entry naming the widget: not an effect object, so it loads empty.
    MemoryStream input;
    WriteList(input, 4, {effect->Handle(), kNoHandle, effect->Handle(), widget->Handle()});
    const std::int32_t widgetCount = widget->RefCount();
    EffectRefs loaded;
    ReadTypedRefArray(input, loaded);
    EXPECT_FALSE(input.Failed());
    ASSERT_EQ(loaded.Count(), 4u);
    EXPECT_EQ(loaded[0].Get(), effect);
    EXPECT_EQ(loaded[1].Get(), nullptr);
    EXPECT_EQ(loaded[2].Get(), effect);
    EXPECT_EQ(loaded[3].Get(), nullptr);
    EXPECT_EQ(widget->RefCount(), widgetCount) << "a refused agent takes no reference";
}

TEST_F(TypedRefArrayTest, TheLimitIsTheCurrentCountOrTheEmptyBound) {
    Agent* const effect = Make("+EIm");
    ASSERT_NE(effect, nullptr);
    struct Case {
        const char* what;
        std::uint32_t current;
        std::uint32_t stored;
        bool refused;
    };
    // The limit itself is allowed, as only a count above it is refused. The first row therefore
    // loads 0xFFFF0 = 1,048,560 elements from 4 + 8 * 1,048,560 = 8,388,484 bytes.
    const Case cases[] = {
        {"an empty array takes the bound", 0, kMaxRefArrayOnLoad, false},
        {"an empty array refuses one more", 0, kMaxRefArrayOnLoad + 1, true},
        {"three refuses four", 3, 4, true},
        {"three takes two", 3, 2, false},
        {"three takes none", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectRefs refs;
        ASSERT_TRUE(refs.Resize(c.current));
        for (TypedRef<kEffectCode>& ref : refs) ref.Assign(effect);
        // Taken once the array holds its references, so a later fall counts just the dropped
        // elements.
        const std::int32_t before = effect->RefCount();
        // Every stored element is present, so only the limit can refuse.
        MemoryStream stream;
        stream.WriteUInt32(c.stored);
        for (std::uint32_t i = 0; i < c.stored; ++i) {
            stream.WriteUInt32(static_cast<std::uint32_t>(effect->Handle().index));
            stream.WriteUInt32(static_cast<std::uint32_t>(effect->Handle().serial));
        }
        ReadTypedRefArray(stream, refs);
        EXPECT_EQ(stream.Failed(), c.refused);
        if (c.refused) {
            EXPECT_EQ(refs.Count(), c.current) << "a refused count leaves the array";
            EXPECT_EQ(effect->RefCount(), before);
            continue;
        }
        EXPECT_EQ(refs.Count(), c.stored);
        EXPECT_TRUE(stream.AtEnd());
        // An array that began empty grows and gains references instead, so these two checks fit
        // only the shrinking rows.
        if (c.current != 0) {
            EXPECT_EQ(refs.Capacity(), c.current) << "shrinking keeps the capacity";
            // Elements that remain are loaded with the same agent and change nothing: from three
            // to two the count falls by 1, from three to none by 3.
            EXPECT_EQ(effect->RefCount(), before - static_cast<std::int32_t>(c.current - c.stored))
                << "the dropped elements release their agents";
        }
    }
}

TEST_F(TypedRefArrayTest, CountsTheDataCannotHoldFailWithoutGrowing) {
    MemoryStream stream;
    // 1000 is within the limit for an empty array, but the two pairs are 16 bytes and 16 / 8 = 2
    // elements, so the count is refused before any room is reserved.
    WriteList(stream, 1000, {kNoHandle, kNoHandle});
    EffectRefs refs;
    ReadTypedRefArray(stream, refs);
    EXPECT_TRUE(stream.Failed());
    EXPECT_EQ(refs.Count(), 0u);
    EXPECT_EQ(refs.Capacity(), 0u);
}

TEST_F(TypedRefArrayTest, GrowthRoundsToTheStepWithItsCap) {
    struct Case {
        std::uint32_t stored;
        std::uint32_t typedCapacity;
        std::uint32_t handleCapacity;
    };
    // Below the cap the step is the largest power of two not above the count; from the cap on it
    // is the cap: 64 for typed references, 32 for handles.
    for (const Case c : {Case{5, 8, 8}, Case{40, 64, 64}, Case{64, 64, 64}, Case{100, 128, 128}}) {
        SCOPED_TRACE(c.stored);
        // Empty pairs are enough, since capacity depends on the count alone and no agent has to
        // exist.
        std::vector<ObjectHandle> none(c.stored, kNoHandle);
        MemoryStream typed;
        WriteList(typed, c.stored, none);
        EffectRefs refs;
        ReadTypedRefArray(typed, refs);
        EXPECT_FALSE(typed.Failed());
        // 5 has step 4 and rounds to 8; 40 has step 32 and rounds to 64; 100 rounds to 128 under
        // either cap, as 2 * 64 or 4 * 32.
        EXPECT_EQ(refs.Capacity(), c.typedCapacity);
        MemoryStream plain;
        WriteList(plain, c.stored, none);
        HandleArray handles;
        ReadHandleArray(plain, handles);
        EXPECT_FALSE(plain.Failed());
        EXPECT_EQ(handles.Capacity(), c.handleCapacity);
    }
}

TEST_F(TypedRefArrayTest, AnArrayThatCannotGrowKeepsItsBlockAndFailsTheLoad) {
    TypedRefArray<kEffectCode, testing::TestAllocator> refs;
    testing::TestAllocator::grantsLeft = 0;  // every allocation refused from here on
    MemoryStream stream;
    // The count passes the limit and matches the data, 16 / 8 = 2, which leaves the reservation as
    // the only step that can fail.
    WriteList(stream, 2, {kNoHandle, kNoHandle});
    ReadTypedRefArray(stream, refs);
    EXPECT_TRUE(stream.Failed());
    EXPECT_EQ(refs.Count(), 0u);
    EXPECT_EQ(refs.Capacity(), 0u);
    EXPECT_EQ(refs.Data(), nullptr);
    // Checked before the handle array makes its own attempt below, which runs under the same
    // refusal.
    EXPECT_EQ(testing::TestAllocator::failuresReported, 1);

    BasicHandleArray<testing::TestAllocator> handles;
    MemoryStream plain;
    WriteList(plain, 2, {{1, 2}, {3, 4}});
    ReadHandleArray(plain, handles);
    EXPECT_TRUE(plain.Failed());
    EXPECT_EQ(handles.Capacity(), 0u);
}

TEST_F(TypedRefArrayTest, HandleArraysKeepThePairsAsStored) {
    HandleArray handles;
    MemoryStream stream;
    // No agent is made for these pairs; a handle array stores them without looking them up.
    WriteList(stream, 3, {{4, 9}, {-1, -1}, {7, 1}});
    ReadHandleArray(stream, handles);
    ASSERT_FALSE(stream.Failed());
    ASSERT_EQ(handles.Count(), 3u);
    EXPECT_EQ(handles[0], (ObjectHandle{4, 9}));
    EXPECT_EQ(handles[2], (ObjectHandle{7, 1}));
    MemoryStream again;
    WriteHandleArray(again, handles);
    EXPECT_EQ(StreamBytes(again), StreamBytes(stream));

    // Two pairs and half of the third: the array stays as it was.
    MemoryStream cut;
    WriteList(cut, 3, {{5, 5}, {6, 6}});
    cut.WriteUInt32(8);
    // After the count 2 * 8 + 4 = 20 bytes remain, and 20 / 8 = 2 is less than 3. The load is
    // refused before the first pair is read, so element 0 is still {4, 9} and not {5, 5}.
    ReadHandleArray(cut, handles);
    EXPECT_TRUE(cut.Failed());
    ASSERT_EQ(handles.Count(), 3u);
    EXPECT_EQ(handles[0], (ObjectHandle{4, 9}));
}

}  // namespace
}  // namespace tessera
