
/*
 * Checks what small records and timed objects keep through saving and loading, and what their
 * defaults and simple answers are. Two layers are tested: SaveFields writes the plain field block,
 * while SaveState can add more, such as a running timer or a detector's own members. Most tests
 * fill one record, pass it through a stream into a second one and compare. A test that starts a
 * timer must cancel it on each record that has it running before it ends, because a pending timer
 * holds its agent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/timed_world_object.h"
#include "sim/abilities/classes/effects/effect_mlit_beam_line.h"
#include "sim/units/records/area_record.h"
#include "sim/units/records/mine_shaft_record.h"
#include "sim/units/sight/detector_record.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;
using testing::LastWords;
using testing::RealBits;

using SmallRecordTest = testing::ClassRegistryTest;

using testing::kNone;

// The names are listed in the order the fields are saved, so moving, adding or dropping a field of
// a record needs the same change in its row here. The last row is the one before it plus a handle
// at the end, which takes the count from 10 to 11.
TEST_F(SmallRecordTest, EachRecordCountsAndDumpsItsFieldBlockInSaveOrder) {
    const testing::FieldBlockCase cases[] = {
        {kAreaRecordCode,
         6,
         {"areaWord", "areaFullRadius", "areaMediumRadius", "areaSmallRadius", "areaMediumFactor",
          "areaSmallFactor"}},
        {kMineShaftRecordCode, 3, {"target", "shiftWord", "shiftReal"}},
        {kMaskRecordCode, 4, {"flags", "maskWordA", "maskWordB", "maskReal"}},
        // Its own members travel in its state but are dumped: two lines more than it counts.
        {kDetectorRecordCode, 4, {"flags", "maskWordA", "maskWordB", "maskReal", "source", "detWord"}},
        {kTimedWorldObjectCode,
         10,
         {"flags", "sourceHandle", "targetHandle", "hitDamageKind", "hitBonusKind", "hitDamage",
          "hitBonusDamage", "hitThirdValue", "reservedWordA", "reservedWordB"}},
        {kTimedChainObjectCode,
         11,
         {"flags", "sourceHandle", "targetHandle", "hitDamageKind", "hitBonusKind", "hitDamage",
          "hitBonusDamage", "hitThirdValue", "reservedWordA", "reservedWordB", "reservedHandle"}},
    };
    for (const testing::FieldBlockCase& c : cases) {
        // The record is made from its type code alone and handled as a plain Agent, so the block
        // is reached through the base interface.
        Agent* const agent = Make<Agent>(c.code);
        ASSERT_NE(agent, nullptr);
        SCOPED_TRACE(agent->GetClassName());
        testing::ExpectFieldBlock(*agent, c);
    }
}

// The fields get different values, so two fields swapped between save and load would show.
// Negative numbers and a word with its high bit set are among them, to catch a lost sign or a
// narrowed value.
TEST_F(SmallRecordTest, FieldBlocksCarrySetValuesIntoAFreshRecord) {
    TimedChainObject* const from = Make<TimedChainObject>(kTimedChainObjectCode);
    TimedChainObject* const to = Make<TimedChainObject>(kTimedChainObjectCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    from->flags = 0x11;
    from->sourceHandle = AgentHandleField{4, 5, -6};
    from->targetHandle = AgentHandleField{7, 8, 9};
    from->hitDamageKind = 1;
    from->hitBonusKind = 2;
    from->hitDamage.SetValue(1.5f);
    from->hitBonusDamage.SetValue(-2.25f);
    from->hitThirdValue.SetValue(3.0f);
    from->reservedWordA = 3;
    from->reservedWordB = 0xFFFFFFFEu;
    from->reservedHandle = AgentHandleField{10, 11, 12};
    testing::ExpectFieldBlockRoundTrip(*from, *to);
    EXPECT_EQ(to->reservedHandle, (AgentHandleField{10, 11, 12}));
    EXPECT_EQ(to->hitBonusDamage.Value(), -2.25f);

    AreaRecord* const area = Make<AreaRecord>(kAreaRecordCode);
    AreaRecord* const areaCopy = Make<AreaRecord>(kAreaRecordCode);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(areaCopy, nullptr);
    area->areaWord = 77;
    // The five reals become 0.5, 1.5, 2.5, 3.5 and 4.5. Halves are exact in binary, so the check
    // below can compare with plain equality.
    for (int i = 0; i < 5; ++i) area->areaReals[i].SetValue(static_cast<Real>(i) + 0.5f);
    testing::ExpectFieldBlockRoundTrip(*area, *areaCopy);
    EXPECT_EQ(areaCopy->areaReals[4].Value(), 4.5f);
}

// Assigning a record of another class leaves the reference null; it neither takes the new record
// nor stays with the area record it held before.
TEST_F(SmallRecordTest, AreaReferenceKeepsOnlyAreaRecords) {
    Agent* const area = Make<Agent>(kAreaRecordCode);
    Agent* const shift = Make<Agent>(kMineShaftRecordCode);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(shift, nullptr);
    AreaRecordRef ref;
    ref.Assign(area);
    EXPECT_EQ(ref.Get(), area);
    // Taken before the refused assignment, to show that the refusal leaves no count behind on the
    // record.
    const std::int32_t shiftCount = shift->RefCount();
    ref.Assign(shift);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(shift->RefCount(), shiftCount);
}

TEST_F(SmallRecordTest, MineShaftRecordSavesItsTimerAfterTheAgentState) {
    MineShaftRecord* const from = Make<MineShaftRecord>(kMineShaftRecordCode);
    MineShaftRecord* const to = Make<MineShaftRecord>(kMineShaftRecordCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    from->worker = AgentHandleField{2, 3, 4};
    from->pausedExitTime.SetValue(0.75f);

    // Saved with the same field values as the second stream, so the timer is the only thing that
    // can make that one longer.
    MemoryStream idle;
    from->SaveState(idle);
    from->exitTimer.Start(4.0f, 0xD01C1, from, false, false);
    ASSERT_TRUE(from->exitTimer.IsScheduled());
    MemoryStream running;
    from->SaveState(running);
    EXPECT_GT(running.Length(), idle.Length()) << "the pending timer is part of the state";

    testing::ExpectStateRoundTrip(*from, *to);
    EXPECT_TRUE(to->exitTimer.IsScheduled());
    EXPECT_EQ(to->pausedExitTime.Value(), 0.75f);
    // Pending timers hold their agents: end them before the registry goes.
    from->exitTimer.Cancel();
    to->exitTimer.Cancel();
}

TEST_F(SmallRecordTest, MaskRecordAnswers) {
    MaskRecord* const mask = Make<MaskRecord>(kMaskRecordCode);
    ASSERT_NE(mask, nullptr);
    // The reset's link operation removes the record: the test holds it to look at it after.
    const RefPtr<MaskRecord> held(mask);
    // Taken before the reset, since the check afterwards needs the handle the record had while it
    // still resolved.
    const ObjectHandle handle = mask->Handle();
    ASSERT_EQ(ResolveHandle(handle), mask);
    mask->maskReal.SetValue(9.0f);
    mask->maskWordA = 5;
    // The reset clears the real and leaves maskWordA at 5; it also ends the handle, so code that
    // looks the record up by handle no longer finds it.
    mask->ResetMask();
    EXPECT_EQ(mask->maskReal.Value(), 0.0f);
    EXPECT_EQ(mask->maskWordA, 5u);
    EXPECT_EQ(ResolveHandle(handle), nullptr) << "the link operation removes the record's link";

    // Starts with nonzero parts, so the zero vector below must have been written by the call.
    Vector3 v{1.0f, 2.0f, 3.0f};
    mask->GetMaskVector(v);
    EXPECT_EQ(v, Vector3{});

    TimedWorldObject* const timed = Make<TimedWorldObject>(kTimedWorldObjectCode);
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->ObjectQuery(), 1);
}

// Follows the two layers of a detector: the block shared with the mask record, and the members
// that only the full state carries.
TEST_F(SmallRecordTest, DetectorKeepsItsStateMembersAcrossSaveAndLoad) {
    DetectorRecord* const from = Make<DetectorRecord>(kDetectorRecordCode);
    DetectorRecord* const to = Make<DetectorRecord>(kDetectorRecordCode);
    Agent* const watched = Make<Agent>(kMaskRecordCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    ASSERT_NE(watched, nullptr);
    // A reference that resolves: any live handle will do.
    from->sourceRef = RefPtr<PositionListenerRef>(new PositionListenerRef());
    from->sourceRef->SetHandle(watched->Handle());
    from->source = AgentHandleField{21, 22, -23};
    from->detWord = 0xABCD;
    from->maskWordB = 6;

    // The field block stays the mask record's four items.
    MemoryStream block;
    from->SaveFields(block);
    // Four items of 4 bytes each; a member of the detector that slipped into the block would make
    // it longer.
    EXPECT_EQ(block.Length(), 16u);

    MemoryStream stream;
    from->SaveState(stream);
    // The last six words in order: index and serial of the reference's handle, the three parts of
    // source, then detWord. The -23 is compared as its unsigned 32-bit pattern, 0xFFFFFFE9.
    const std::vector<std::uint32_t> tail = {static_cast<std::uint32_t>(watched->Handle().index),
                                             static_cast<std::uint32_t>(watched->Handle().serial),
                                             21,
                                             22,
                                             static_cast<std::uint32_t>(-23),
                                             0xABCD};
    EXPECT_EQ(LastWords(stream, 6), tail);

    testing::ExpectStateRoundTrip(*from, *to);
    ASSERT_NE(to->sourceRef.Get(), nullptr);
    // The two records must not share one reference object, or setting the handle through one would
    // change the other; only the handle's value is carried over.
    EXPECT_NE(to->sourceRef.Get(), from->sourceRef.Get()) << "a load makes a reference of its own";
    EXPECT_EQ(to->sourceRef->Handle(), watched->Handle());
    EXPECT_EQ(to->source, (AgentHandleField{21, 22, -23}));
    EXPECT_EQ(to->detWord, 0xABCDu);
    EXPECT_EQ(to->maskWordB, 6u);
}

// A null reference and a reference whose handle no longer resolves load differently: the first
// leaves the loading record's reference as it is, the second replaces it with a new, empty one.
TEST_F(SmallRecordTest, DetectorLoadOfSourceReference) {
    struct Case {
        const char* name;
        bool savedNull;
        bool savedStale;
        bool loadedHadOne;
    };
    const Case cases[] = {
        {"saved null keeps the loaded record's reference", true, false, true},
        {"saved null leaves a null reference null", true, false, false},
        {"a stale handle loads as a new empty reference", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorRecord* const from = Make<DetectorRecord>(kDetectorRecordCode);
        DetectorRecord* const to = Make<DetectorRecord>(kDetectorRecordCode);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        if (!c.savedNull) {
            from->sourceRef = RefPtr<PositionListenerRef>(new PositionListenerRef());
            // An index no entry uses.
            from->sourceRef->SetHandle(ObjectHandle{0x7FFF0, 3});
        }
        // Kept as a second owner, so the old reference can still be compared and its count read
        // after the load may have released it.
        RefPtr<PositionListenerRef> previous;
        if (c.loadedHadOne) {
            previous = RefPtr<PositionListenerRef>(new PositionListenerRef());
            previous->SetHandle(ObjectHandle{1, 2});
            to->sourceRef = previous;
        }
        MemoryStream stream;
        from->SaveState(stream);
        if (c.savedNull) {
            // The first of the six trailing words is the index of the reference's handle, which
            // marks the null.
            EXPECT_EQ(LastWords(stream, 6)[0], kNone);
        }
        MemoryStream reader(stream.Data(), stream.Length());
        to->LoadState(reader);
        ASSERT_FALSE(reader.Failed());
        if (c.savedNull) {
            // One check serves both null rows: previous is the old reference in the first and null
            // in the second.
            EXPECT_EQ(to->sourceRef.Get(), previous.Get());
        } else {
            ASSERT_NE(to->sourceRef.Get(), nullptr);
            EXPECT_NE(to->sourceRef.Get(), previous.Get());
            EXPECT_EQ(to->sourceRef->Handle(), (ObjectHandle{-1, -1}));
            // The count was 2 before the load, one for this variable and one for the record; 1
            // means that only this variable is left.
            EXPECT_EQ(previous->RefCount(), 1) << "the loaded record let go of its old reference";
        }
    }
}

// A beam saved while it is drawn ends on time after a load.
TEST_F(SmallRecordTest, ChainObjectLoadsWithItsTimerRunning) {
    // Loads into a fresh object whose own timer was never started, so a timer found running there
    // can only come from the stream.
    TimedChainObject* const from = Make<TimedChainObject>(kTimedChainObjectCode);
    TimedChainObject* const to = Make<TimedChainObject>(kTimedChainObjectCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    from->reservedHandle = AgentHandleField{3, 4, 5};
    from->timer.Start(2.0f, TimedChainObject::kEndEvent, from, false, false);
    ASSERT_TRUE(from->timer.IsScheduled());
    MemoryStream running;
    from->SaveState(running);

    MemoryStream reader(running.Data(), running.Length());
    to->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_TRUE(to->timer.IsScheduled());
    // The test lets no time pass between start and load, so the full 2.0 must remain; the timer
    // has to come back with its remaining time and not merely as scheduled.
    EXPECT_NEAR(to->timer.GetRemaining(), 2.0f, 0.001f);
    EXPECT_EQ(to->reservedHandle, (AgentHandleField{3, 4, 5}));
    from->timer.Cancel();
    to->timer.Cancel();
}

TEST_F(SmallRecordTest, FreshRecordsHoldTheirDefaults) {
    DetectorRecord* const det = Make<DetectorRecord>(kDetectorRecordCode);
    MineShaftRecord* const shift = Make<MineShaftRecord>(kMineShaftRecordCode);
    ASSERT_NE(det, nullptr);
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(det->source, AgentHandleField{});
    EXPECT_EQ(det->sourceRef.Get(), nullptr);
    EXPECT_EQ(det->detWord, 0u);
    EXPECT_EQ(det->maskReal.Value(), 0.0f);
    EXPECT_EQ(shift->worker, AgentHandleField{});
    EXPECT_FALSE(shift->exitTimer.IsScheduled());
    // Compares the bits and not the value, since negative zero would pass an ordinary comparison
    // with 0.0 but has its sign bit set.
    EXPECT_EQ(RealBits(shift->pausedExitTime.Value()), 0u);
}

}  // namespace
}  // namespace tessera
