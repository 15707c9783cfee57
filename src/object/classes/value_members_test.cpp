#include "object/classes/value_members.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

using testing::StreamBytes;

struct ClampCase {
    Real lo, hi, stored, expected;
};

TEST(RealMember16, ClampsIntoItsBoundsAndKeepsBoundaryValues) {
    const ClampCase cases[] = {
        {0.0f, 1.0f, -2.0f, 0.0f}, {0.0f, 1.0f, 5.0f, 1.0f},   {0.0f, 1.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 1.0f, 1.0f},  {0.0f, 1.0f, 0.25f, 0.25f}, {-3.0f, -1.0f, 0.0f, -1.0f},
    };
    for (const ClampCase& c : cases) {
        RealMember16 member;
        member.InitBounds(&c.lo, &c.hi);
        member.SetValue(c.stored);
        EXPECT_EQ(member.Value(), c.expected) << c.stored << " in [" << c.lo << ", " << c.hi << "]";
    }
}

TEST(RealMember16, FreshMemberTakesAnyFiniteValueAndPassesNaN) {
    RealMember16 member;
    EXPECT_EQ(member.Value(), 0.0f);
    for (const Real v : {kRealLowest, kRealHighest, -1.0e30f, 7.5f}) {
        member.SetValue(v);
        EXPECT_EQ(member.Value(), v);
    }
    const Real lo = 0.0f, hi = 1.0f;
    member.InitBounds(&lo, &hi);
    member.SetValue(std::numeric_limits<Real>::quiet_NaN());
    EXPECT_TRUE(std::isnan(member.Value()));
}

TEST(RealMember16, LoadsThroughTheClampingStore) {
    MemoryStream stream;
    stream.WriteFloat(9.0f);
    RealMember16 member;
    const Real lo = 0.0f, hi = 2.0f;
    member.InitBounds(&lo, &hi);
    RealMember& asBase = member;
    ReadRealMember(stream, asBase);
    EXPECT_EQ(member.Value(), 2.0f);

    // With its bounds: the value read first is clamped by the bounds read after it.
    MemoryStream withBounds;
    withBounds.WriteFloat(50.0f);
    withBounds.WriteFloat(-1.0f);
    withBounds.WriteFloat(10.0f);
    RealMember16 loaded;
    ReadRealMember16Bounds(withBounds, loaded);
    EXPECT_FALSE(withBounds.Failed());
    EXPECT_EQ(loaded.Value(), 10.0f);
    EXPECT_EQ(loaded.Minimum(), -1.0f);
    EXPECT_EQ(loaded.Maximum(), 10.0f);
}

// Each saved triple (value, lower, upper) loads into a member that saves the same three again.
// Bounds out of order arise in a game (a lower height raised past the upper one) and from damaged
// files; with them the clamping store alone gave back the other bound on every load.
TEST(RealMember16, SavesAgainWhatItLoaded) {
    struct Saved {
        Real value, lo, hi;
    };
    const Real tiny = std::numeric_limits<Real>::denorm_min() * 2048.0f;
    const Saved cases[] = {
        {0.0f, tiny, 0.0f},  // a damaged lower bound just above a zero upper one
        {tiny, tiny, 0.0f},  // what that member then saves
        {5.0f, 5.0f, 2.0f},  // a lower bound raised past the upper one, the value at it
        {3.0f, 5.0f, 2.0f},  // a value between the swapped bounds
        {50.0f, -1.0f, 10.0f},
        {std::numeric_limits<Real>::quiet_NaN(), 0.0f, 1.0f},
        {1.0f, std::numeric_limits<Real>::quiet_NaN(), 0.5f},
    };
    for (const Saved& c : cases) {
        MemoryStream first;
        first.WriteFloat(c.value);
        first.WriteFloat(c.lo);
        first.WriteFloat(c.hi);
        RealMember16 once;
        ReadRealMember16Bounds(first, once);
        MemoryStream second;
        WriteRealMember16Bounds(second, once);
        RealMember16 twice;
        ReadRealMember16Bounds(second, twice);
        MemoryStream third;
        WriteRealMember16Bounds(third, twice);
        EXPECT_FALSE(first.Failed());
        EXPECT_EQ(StreamBytes(second), StreamBytes(third)) << c.value << " in " << c.lo << ".." << c.hi;
    }
    // Out of order, the saved value is the member's; in order it is still clamped.
    MemoryStream swapped;
    for (const Real v : {5.0f, 5.0f, 2.0f}) swapped.WriteFloat(v);
    RealMember16 member;
    ReadRealMember16Bounds(swapped, member);
    EXPECT_EQ(member.Value(), 5.0f);
    EXPECT_EQ(member.Minimum(), 5.0f);
    EXPECT_EQ(member.Maximum(), 2.0f);
}

TEST(ValueMembers, TriplesStartWithCountThreeAndZeros) {
    const RealMemberTriple reals;
    const IntTriple ints;
    const RealMember16Triple bounded;
    EXPECT_EQ(reals.count, 3);
    EXPECT_EQ(ints.count, 3);
    EXPECT_EQ(bounded.count, 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reals[i].Value(), 0.0f);
        EXPECT_EQ(ints[i], 0);
        EXPECT_EQ(bounded[i].Value(), 0.0f);
        EXPECT_EQ(bounded[i].Minimum(), kRealLowest);
        EXPECT_EQ(bounded[i].Maximum(), kRealHighest);
    }
}

TEST(AgentHandleField, WritesIndexSerialExtraAndReadsThemBack) {
    AgentHandleField field;
    EXPECT_EQ(field, (AgentHandleField{-1, -1, 0}));
    field.Set(nullptr, 9);
    EXPECT_EQ(field, (AgentHandleField{-1, -1, 9}));

    MemoryStream stream;
    WriteAgentHandleField(stream, AgentHandleField{3, 17, -5});
    const std::vector<std::uint8_t> expected = {3, 0, 0, 0, 17, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(StreamBytes(stream), expected);
    AgentHandleField read;
    ReadAgentHandleFieldCopy(stream, read);
    EXPECT_EQ(read, (AgentHandleField{3, 17, -5}));
}

// A stream holding a count and then the given words.
void FillCounted(MemoryStream& stream, std::uint32_t count, std::initializer_list<std::int32_t> words) {
    stream.WriteUInt32(count);
    for (const std::int32_t w : words) stream.WriteInt32(w);
}

TEST(CountedArray, LoadKeepsWithinItsBoundAndNeverWritesPastIt) {
    struct Case {
        const char* what;
        std::int32_t currentCount;  // the array's count before the load
        std::uint32_t storedCount;
        std::initializer_list<std::int32_t> words;
        bool fails;
        std::int32_t countAfter;
        std::array<std::int32_t, 3> entriesAfter;
    };
    const Case cases[] = {
        {"full", 3, 3, {4, 5, 6}, false, 3, {4, 5, 6}},
        {"fewer than the bound", 3, 2, {4, 5}, false, 2, {4, 5, 0}},
        {"above the capacity", 3, 4, {4, 5, 6, 7}, true, 3, {0, 0, 0}},
        {"negative as a word", 3, 0xFFFFFFFFu, {4}, true, 3, {0, 0, 0}},
        {"above a smaller current count", 2, 3, {4, 5, 6}, true, 2, {0, 0, 0}},
        {"count 0 bounds by capacity", 0, 3, {4, 5, 6}, false, 3, {4, 5, 6}},
        {"entries cut short", 3, 3, {4}, true, 3, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntTriple array;
        array.count = c.currentCount;
        MemoryStream stream;
        FillCounted(stream, c.storedCount, c.words);
        ReadCountedArray(stream, array);
        EXPECT_EQ(stream.Failed(), c.fails);
        EXPECT_EQ(array.count, c.countAfter);
        EXPECT_EQ(array.entries, c.entriesAfter);
    }
}

TEST(CountedArray, FailedStreamIsNotReadIntoAndSaveWritesTheCountedEntries) {
    MemoryStream failed;
    FillCounted(failed, 3, {4, 5, 6});
    failed.MarkFailed();
    IntTriple array;
    ReadCountedArray(failed, array);
    EXPECT_EQ(array.count, 3);
    EXPECT_EQ(array.entries, (std::array<std::int32_t, 3>{0, 0, 0}));

    IntTriple two;
    two.count = 2;
    two[0] = 8;
    two[1] = 9;
    two[2] = 10;
    MemoryStream out;
    WriteCountedArray(out, two);
    EXPECT_EQ(out.Length(), 12u);
    IntTriple back;
    ReadCountedArray(out, back);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back[1], 9);
}

}  // namespace
}  // namespace tessera
