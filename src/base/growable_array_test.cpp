/*
 * Exercises growable arrays through their public calls: how capacity is rounded, when the block
 * moves, and what survives a failed allocation. Tests that need to see or steer allocation use
 * TestAllocator, whose static switches refuse requests or stop a block from growing in place; the
 * fixture resets them around each test. The element types are chosen for what they reveal: sized
 * byte blocks for the step, list heads for address fix-ups, strings and counted objects for
 * lifetimes.
 */
#include "base/growable_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/linked_list.h"
#include "base/test_allocator.h"
#include "platform/support/memory.h"

namespace tessera {
namespace {

using testing::TestAllocator;

template <std::size_t kSize>
struct Bytes {
    uint8_t b[kSize];
};

class GrowableArrayTest : public ::testing::Test {
  protected:
    // The switches are static and tests leave them changed, so without a reset one test's refusals
    // would carry into the next.
    void SetUp() override { TestAllocator::Reset(); }
    void TearDown() override { TestAllocator::Reset(); }
};

TEST_F(GrowableArrayTest, AutomaticStepIsAPowerOfTwoUpToTheCap) {
    // One row: the step returned for a need, and the step the array holds afterwards, where 0
    // means nothing is fixed yet.
    struct Case {
        uint32_t (*step)(uint32_t needed, uint32_t* stored);
        uint32_t needed;
        uint32_t expected;
        uint32_t storedAfter;
    };
    // The argument only carries the array type. The unary plus turns the captureless lambda into a
    // plain function pointer, so arrays of different element types fit in one table. Each call
    // builds a fresh array, so no earlier need has fixed its step.
    auto of = [](auto array) {
        return +[](uint32_t needed, uint32_t* stored) {
            decltype(array) a;
            const uint32_t step = a.DefaultGrowthStep(needed);
            *stored = a.Step();
            return step;
        };
    };
    // The cap is 256 bytes' worth of elements, but at least one. A need below it gives the largest
    // power of two not above the need and stores nothing: 20 gives 16. Reaching the cap stores it:
    // 40 eight-byte elements give 32.
    const Case cases[] = {
        {of(GrowableArray<Bytes<12>>()), 30, 21, 21},  // 256 / 12 = 21 elements at most
        {of(GrowableArray<Bytes<12>>()), 20, 16, 0},  {of(GrowableArray<Bytes<12>>()), 21, 21, 21},
        {of(GrowableArray<uint8_t>()), 0, 1, 0},      {of(GrowableArray<uint8_t>()), 5, 4, 0},
        {of(GrowableArray<uint8_t>()), 255, 128, 0},  {of(GrowableArray<uint8_t>()), 256, 256, 256},
        {of(GrowableArray<uint32_t>()), 64, 64, 64},  {of(GrowableArray<uint64_t>()), 40, 32, 32},
        {of(GrowableArray<Bytes<16>>()), 17, 16, 16}, {of(GrowableArray<Bytes<300>>()), 2, 1, 1},
    };
    for (const Case& c : cases) {
        // No row expects 99, so a step that was never written back shows up.
        uint32_t stored = 99;
        EXPECT_EQ(c.step(c.needed, &stored), c.expected) << "need " << c.needed;
        EXPECT_EQ(stored, c.storedAfter) << "need " << c.needed;
    }

    GrowableArray<uint32_t> capped("capped", 8);
    EXPECT_EQ(capped.DefaultGrowthStep(5), 4u);
    EXPECT_EQ(capped.DefaultGrowthStep(40), 8u);
    EXPECT_EQ(capped.DefaultGrowthStep(5), 8u);  // fixed for good
}

TEST_F(GrowableArrayTest, ReserveRoundsToTheStepAndFixesIt) {
    GrowableArray<Bytes<12>> array;
    // 30 elements at a step of 21 round up to two steps, 42.
    ASSERT_TRUE(array.Reserve(30, true));
    EXPECT_EQ(array.Step(), 21u);
    EXPECT_EQ(array.Capacity(), 42u);
    EXPECT_EQ(array.Count(), 0u);

    ASSERT_TRUE(array.SetCapacity(0));
    ASSERT_TRUE(array.Reserve(5, true));
    EXPECT_EQ(array.Capacity(), 21u);  // a small need still rounds to the fixed step

    ASSERT_TRUE(array.Resize(21));
    // The 22nd element no longer fits in 21, so one more step is added. The count of 22 is what
    // the 72 below builds on.
    ASSERT_NE(array.Emplace(), nullptr);
    EXPECT_EQ(array.Capacity(), 42u);

    ASSERT_TRUE(array.Reserve(50, false));
    EXPECT_EQ(array.Capacity(), 72u);  // without rounding: exactly count + n
}

TEST_F(GrowableArrayTest, ReserveWithinCapacityLeavesTheBlock) {
    GrowableArray<int, TestAllocator> array("test");
    ASSERT_TRUE(array.Reserve(10, false));
    const int* block = array.Data();
    // Any allocation would now fail and be reported, so success with no failure proves the
    // allocator wasn't needed.
    TestAllocator::grantsLeft = 0;
    EXPECT_TRUE(array.Reserve(10, true));
    EXPECT_EQ(array.Data(), block);
    EXPECT_EQ(array.Capacity(), 10u);
    EXPECT_EQ(TestAllocator::failuresReported, 0);
}

TEST_F(GrowableArrayTest, AppendingBytesGrowsByTheByteStep) {
    ByteArray bytes("bytes");
    // The need of 256 fixes the step at 256, so the 257th byte takes the capacity to 512.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(bytes.Append(static_cast<uint8_t>(i)));
    EXPECT_EQ(bytes.Count(), 300u);
    EXPECT_EQ(bytes.Capacity(), 512u);
    EXPECT_EQ(bytes.Step(), 256u);
    for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(bytes[i], static_cast<uint8_t>(i));

    ByteArray output("output");
    // A step set beforehand replaces the automatic one: 10 bytes reserve a whole 4096.
    output.SetStep(4096);
    const char text[] = "key=value\n";
    ASSERT_TRUE(output.Append(reinterpret_cast<const uint8_t*>(text), 10));
    EXPECT_EQ(output.Capacity(), 4096u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(output.Data()), output.Count()), "key=value\n");
}

TEST_F(GrowableArrayTest, BlockIsTaggedAndAligned) {
    const char* tag = "GrowableArrayTest.tagged";
    {
        GrowableArray<uint8_t> array(tag);
        ASSERT_TRUE(array.Append(uint8_t{1}));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array.Data()) % 16, 0u);
        EXPECT_EQ(platform::support::GetMemTagCounts(tag).liveBlocks, 1u);
    }
    // Checked after the scope closes, because the array's destructor is what gives the block back.
    EXPECT_EQ(platform::support::GetMemTagCounts(tag).liveBlocks, 0u);

    GrowableArray<int> a;
    GrowableArray<double> b;
    // Arrays built without a tag get one that differs by element type.
    EXPECT_STRNE(a.Tag(), b.Tag());
}

struct Node : ListHook<> {
    explicit Node(int v) : value(v) {}
    int value;
};
using Heads = GrowableArray<LinkedList<Node>, TestAllocator>;

std::string Values(const LinkedList<Node>& list) {
    std::string out;
    for (const Node* node : list) out += std::to_string(node->value);
    return out;
}

TEST_F(GrowableArrayTest, MovingToANewBlockKeepsListHeadsIntact) {
    // Declared before the array, so the nodes are destroyed after the heads that link them.
    Node n1(1), n2(2), n3(3);
    Heads heads("heads");
    ASSERT_TRUE(heads.Resize(2));
    heads[0].PushBack(&n1);
    heads[0].PushBack(&n2);
    heads[1].PushBack(&n3);
    const auto* before = heads.Data();

    // Forces the growth to 64 into a new block. Linked nodes hold the address of their head, so a
    // plain byte copy would leave them pointing at the old one.
    TestAllocator::inPlaceWorks = false;
    ASSERT_TRUE(heads.Resize(64));
    EXPECT_NE(heads.Data(), before);
    EXPECT_EQ(Values(heads[0]), "12");
    EXPECT_EQ(Values(heads[1]), "3");

    // The elements point at the new heads: unlinking through them must not touch the old block.
    LinkedList<Node>::Unlink(&n2);
    LinkedList<Node>::Unlink(&n3);
    EXPECT_EQ(Values(heads[0]), "1");
    EXPECT_TRUE(heads[1].IsEmpty());

    ASSERT_TRUE(heads.SetCapacity(1));  // the surplus head is destroyed
    EXPECT_EQ(heads.Count(), 1u);
    EXPECT_EQ(Values(heads[0]), "1");
}

TEST_F(GrowableArrayTest, FailedGrowthLeavesTheArrayAsItWas) {
    GrowableArray<std::string, TestAllocator> array("strings");
    ASSERT_TRUE(array.Append(std::string("first, long enough to live on the heap")));
    const std::string* before = array.Data();
    TestAllocator::inPlaceWorks = false;
    // Each of the next three calls needs a larger block than the single element held, so each is
    // refused and reported once.
    TestAllocator::grantsLeft = 0;

    EXPECT_FALSE(array.Reserve(100, true));
    EXPECT_EQ(array.Emplace("second"), nullptr);
    EXPECT_FALSE(array.Append(array[0]));
    EXPECT_EQ(TestAllocator::failuresReported, 3);
    EXPECT_EQ(array.Data(), before);
    EXPECT_EQ(array.Count(), 1u);
    EXPECT_EQ(array.Capacity(), 1u);
    EXPECT_EQ(array[0], "first, long enough to live on the heap");

    TestAllocator::grantsLeft = 0;
    // One element plus UINT32_MAX wraps to 0 in 32 bits, which would look like a request that
    // already fits.
    EXPECT_FALSE(array.Reserve(UINT32_MAX, false));  // a count that overflows is refused too
}

TEST_F(GrowableArrayTest, AppendingAnElementOfTheArrayItselfSurvivesTheMove) {
    GrowableArray<std::string, TestAllocator> array("strings");
    TestAllocator::inPlaceWorks = false;
    ASSERT_TRUE(array.Append(std::string("a value longer than the small buffer")));
    // The argument refers into the block being replaced, so the copy must be made before the old
    // element is gone. Six elements then append themselves as a range, giving 12.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(array.Append(array[0]));
    ASSERT_TRUE(array.Append(array.Data(), array.Count()));
    ASSERT_EQ(array.Count(), 12u);
    for (const std::string& s : array) EXPECT_EQ(s, "a value longer than the small buffer");
}

// Counts live objects. Moving also adds one, since the moved-from object still runs its
// destructor.
struct Counted {
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    Counted(Counted&&) noexcept { ++live; }
    ~Counted() { --live; }
};

TEST_F(GrowableArrayTest, ElementsBeyondASmallerCapacityAreDestroyed) {
    Counted::live = 0;
    {
        GrowableArray<Counted> array;
        ASSERT_TRUE(array.Resize(10));
        EXPECT_EQ(Counted::live, 10);
        ASSERT_TRUE(array.SetCapacity(4));
        EXPECT_EQ(Counted::live, 4);
        EXPECT_EQ(array.Count(), 4u);
        array.RemoveLast();
        EXPECT_EQ(Counted::live, 3);
        // The source ends up empty, so the three elements are destroyed once, by the new owner; a
        // double destruction would take the count below zero.
        GrowableArray<Counted> moved(std::move(array));
        EXPECT_EQ(array.Count(), 0u);
        EXPECT_EQ(Counted::live, 3);
    }
    EXPECT_EQ(Counted::live, 0);
}

}  // namespace
}  // namespace tessera
