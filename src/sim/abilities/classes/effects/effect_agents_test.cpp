
/*
 * Builds agents by type code through the registry fixture and pins down how they expose and store
 * their data. The tests cover the count and labels of the field block, the order of words in the
 * saved state, the loading of that state into a second object of the same class, and the numbering
 * of reference members. A typical state test fills one object, saves it to a memory stream,
 * compares the last words and loads a second object. Loading schedules the copy's timer as well,
 * so the tests that start one cancel both.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/ref_member_recorder.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/arc_missiles.h"
#include "sim/abilities/base/value_tracker.h"
#include "sim/abilities/classes/effects/effect_xbli_blight_spreader.h"
#include "sim/abilities/classes/two_listener_tracker.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;
using testing::LastWords;
using testing::RealBits;

using EffectAgentTest = testing::ClassRegistryTest;

using testing::Concat;
using testing::kNone;

TEST_F(EffectAgentTest, EachAgentCountsAndDumpsItsFieldBlock) {
    const std::vector<std::string> missile = {"flags",      "ownerHandle", "damageKind", "bonusKind",
                                              "damage",     "bonusDamage", "thirdValue", "extraValue",
                                              "attackType", "damageFlags", "speed"};
    // Labels build up with the class chain: 11 for the missile base, 8 more for the arc missile
    // make 19, and 5 more for the line missile make the 24 in the table below.
    const std::vector<std::string> arc =
        Concat(missile, {"areaTargets", "target", "aimYBits", "arc1", "arc2", "arc3", "arc4", "arc5"});
    const testing::FieldBlockCase cases[] = {
        {kTwoPointEffectCode, 5, {"flags", "target", "value1", "value2", "value3"}},
        {kBlightSpreaderCode, 7, {"flags", "mode", "maxRadius", "interval", "radiusStep", "steps", "param"}},
        {kArcMissileCode, 19, arc},
        {kArcLineMissileCode, 24, Concat(arc, {"sourceTypeRecord", "line1", "line2", "line3", "line4"})},
        {kValueTrackerCode, 2, {"flags", "subject"}},
        {kTwoListenerTrackerCode, 2, {"flags", "subject"}},
    };
    for (const testing::FieldBlockCase& c : cases) {
        Agent* const agent = Make<Agent>(c.code);
        ASSERT_NE(agent, nullptr);
        SCOPED_TRACE(agent->GetClassName());
        testing::ExpectFieldBlock(*agent, c);
    }
}

TEST_F(EffectAgentTest, FreshSpreaderDumpsItsSevenZeroItems) {
    BlightSpreader* const spreader = Make<BlightSpreader>(kBlightSpreaderCode);
    ASSERT_NE(spreader, nullptr);
    // The whole text is compared, padding included: a zero real prints with three decimals behind
    // spaces, a zero integer as a bare 0. A change of the number format therefore fails here even
    // when the values are right.
    EXPECT_EQ(testing::DumpText(*spreader),
              "flags: 0\n"
              "mode: 0\n"
              "maxRadius:      0.000\n"
              "interval:      0.000\n"
              "radiusStep:      0.000\n"
              "steps: 0\n"
              "param: 0\n");
    EXPECT_FALSE(spreader->stepTimer.IsScheduled());
    EXPECT_EQ(spreader->center.Handle(), (ObjectHandle{-1, -1}));
}

TEST_F(EffectAgentTest, SpreaderReachesStepsTimesItsStep) {
    struct Case {
        std::int32_t steps;
        Real step;
        Real reached;
    };
    // The radius is the plain product of the two fields, with no lower limit: 3 steps of 32 give
    // 96, and -2 steps of 10 give -20 instead of 0. These products are exact in binary floating
    // point, so EXPECT_EQ is enough.
    const Case cases[] = {{0, 32.0f, 0.0f}, {3, 32.0f, 96.0f}, {5, 0.5f, 2.5f}, {-2, 10.0f, -20.0f}};
    BlightSpreader* const spreader = Make<BlightSpreader>(kBlightSpreaderCode);
    ASSERT_NE(spreader, nullptr);
    for (const Case& c : cases) {
        spreader->steps = c.steps;
        spreader->radiusStep.SetValue(c.step);
        EXPECT_EQ(spreader->ReachedRadius(), c.reached) << c.steps << " x " << c.step;
    }
}

TEST_F(EffectAgentTest, SpreaderSavesItsStepTimerAfterTheGameAgentState) {
    BlightSpreader* const from = Make<BlightSpreader>(kBlightSpreaderCode);
    BlightSpreader* const to = Make<BlightSpreader>(kBlightSpreaderCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    from->mode = 1;
    from->maxRadius.SetValue(800.0f);
    from->interval.SetValue(0.25f);
    from->radiusStep.SetValue(64.0f);
    from->steps = 4;
    from->param = 0x12345;
    // The timer has to run before the save; an idle one would leave the IsScheduled check on the
    // copy nothing to prove.
    from->stepTimer.Start(0.25f, 0xD01C1, from, true, false);
    testing::ExpectStateRoundTrip(*from, *to);
    EXPECT_TRUE(to->stepTimer.IsScheduled());
    // steps and param belong to the field block, so these two checks show that the state round
    // trip carries the block along with the timer.
    EXPECT_EQ(to->steps, 4);
    EXPECT_EQ(to->param, 0x12345u);
    from->stepTimer.Cancel();
    to->stepTimer.Cancel();
}

TEST_F(EffectAgentTest, TwoPointEffectAndArcLineMissileCarryTheirWatchers) {
    Agent* const watched = Make<Agent>(kValueTrackerCode);
    ASSERT_NE(watched, nullptr);
    // The watcher is saved as the index and serial of the object it watches, one word each, so
    // these are the two words to look for at the end of the state.
    const std::vector<std::uint32_t> watchedWords = {static_cast<std::uint32_t>(watched->Handle().index),
                                                     static_cast<std::uint32_t>(watched->Handle().serial)};

    TwoPointEffect* const effect = Make<TwoPointEffect>(kTwoPointEffectCode);
    TwoPointEffect* const effectCopy = Make<TwoPointEffect>(kTwoPointEffectCode);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effectCopy, nullptr);
    effect->point = Vector3{10.0f, 20.0f, 0.0f};
    effect->value2.SetValue(2.5f);
    effect->watchRef = RefPtr<PositionListenerRef>(new PositionListenerRef());
    effect->watchRef->SetHandle(watched->Handle());
    MemoryStream effectState;
    effect->SaveState(effectState);
    // The point effect's point, then the watcher.
    const std::vector<std::uint32_t> effectTail = {RealBits(10.0f), RealBits(20.0f), 0, watchedWords[0],
                                                   watchedWords[1]};
    EXPECT_EQ(LastWords(effectState, 5), effectTail);
    // The tail comparison covers writing. The round trip covers reading, where the copy has to end
    // up with a watcher that this test did not give it.
    testing::ExpectStateRoundTrip(*effect, *effectCopy);
    ASSERT_NE(effectCopy->watchRef.Get(), nullptr);
    EXPECT_EQ(effectCopy->watchRef->Handle(), watched->Handle());
    EXPECT_EQ(effectCopy->value2.Value(), 2.5f);

    ArcLineMissile* const missile = Make<ArcLineMissile>(kArcLineMissileCode);
    ArcLineMissile* const missileCopy = Make<ArcLineMissile>(kArcLineMissileCode);
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(missileCopy, nullptr);
    missile->areaTargets = 1;
    missile->target = AgentHandleField{6, 7, 8};
    // arcs[4] and lines[3] are the last entries, shown as arc5 and line4 in the dump, so a loop
    // that ends one entry early would lose them.
    missile->arcs[4].SetValue(5.0f);
    missile->sourceTypeRecord = 3;
    missile->lines[3].SetValue(-4.0f);
    missile->watchRef = RefPtr<PositionListenerRef>(new PositionListenerRef());
    missile->watchRef->SetHandle(watched->Handle());
    missile->lineTimer.Start(1.5f, 0xD0033, missile, false, false);
    testing::ExpectFieldBlockRoundTrip(*missile, *missileCopy);
    testing::ExpectStateRoundTrip(*missile, *missileCopy);
    EXPECT_EQ(missileCopy->lines[3].Value(), -4.0f);
    EXPECT_EQ(missileCopy->target, (AgentHandleField{6, 7, 8}));
    EXPECT_TRUE(missileCopy->lineTimer.IsScheduled());
    // The missile has two timers and only lineTimer was started. If the state mixed up their
    // places, the copy would come back with this one scheduled instead.
    EXPECT_FALSE(missileCopy->timer.IsScheduled());
    ASSERT_NE(missileCopy->watchRef.Get(), nullptr);
    EXPECT_EQ(missileCopy->watchRef->Handle(), watched->Handle());
    missile->lineTimer.Cancel();
    missileCopy->lineTimer.Cancel();
}

TEST_F(EffectAgentTest, TrackersWithoutListenersWriteNoneAfterTheSubscriptionBlocks) {
    struct Case {
        TypeCode code;
        std::uint32_t references;
    };
    // A reference takes two words, index and serial. With the empty block's count in front, the
    // tail is 2 * 1 + 1 = 3 words for the first class and 2 * 2 + 1 = 5 for the second.
    const Case cases[] = {{kValueTrackerCode, 1}, {kTwoListenerTrackerCode, 2}};
    for (const Case& c : cases) {
        ValueTracker* const from = Make<ValueTracker>(c.code);
        ValueTracker* const to = Make<ValueTracker>(c.code);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        SCOPED_TRACE(from->GetClassName());
        from->subject = AgentHandleField{9, 10, 11};
        MemoryStream stream;
        from->SaveState(stream);
        // The last subscription block is an empty one (count 0) before the references.
        const std::vector<std::uint32_t> tail = LastWords(stream, 2 * c.references + 1);
        EXPECT_EQ(tail[0], 0u);
        for (std::size_t i = 1; i < tail.size(); ++i) EXPECT_EQ(tail[i], kNone) << i;

        MemoryStream reader(stream.Data(), stream.Length());
        to->LoadState(reader);
        EXPECT_FALSE(reader.Failed());
        // AtEnd catches a load that reads fewer words than the save wrote; Failed covers the
        // opposite case of reading past the end.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(to->listenerRef.Get(), nullptr);
        EXPECT_EQ(to->subject, (AgentHandleField{9, 10, 11}));
    }
}

TEST_F(EffectAgentTest, SecondListenerTravelsAfterTheFirst) {
    Agent* const watched = Make<Agent>(kValueTrackerCode);
    TwoListenerTracker* const from = Make<TwoListenerTracker>(kTwoListenerTrackerCode);
    TwoListenerTracker* const to = Make<TwoListenerTracker>(kTwoListenerTrackerCode);
    ASSERT_NE(watched, nullptr);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    // Only the second reference is set. The first still takes its two kNone words in front of it,
    // so the two are told apart by position alone.
    from->listenerRef2 = RefPtr<ListenerRef>(new ListenerRef());
    from->listenerRef2->SetHandle(watched->Handle());
    MemoryStream stream;
    from->SaveState(stream);
    const std::vector<std::uint32_t> tail = {kNone, kNone,
                                             static_cast<std::uint32_t>(watched->Handle().index),
                                             static_cast<std::uint32_t>(watched->Handle().serial)};
    EXPECT_EQ(LastWords(stream, 4), tail);
    testing::ExpectStateRoundTrip(*from, *to);
    EXPECT_EQ(to->listenerRef.Get(), nullptr);
    ASSERT_NE(to->listenerRef2.Get(), nullptr);
    EXPECT_EQ(to->listenerRef2->Handle(), watched->Handle());
}

TEST_F(EffectAgentTest, ArcMissileAnswersItsLauncher) {
    for (const TypeCode code : {kArcMissileCode, kArcLineMissileCode}) {
        ArcMissile* const missile = Make<ArcMissile>(code);
        ASSERT_NE(missile, nullptr);
        EXPECT_EQ(missile->LaunchQuery(), 0x49);
        EXPECT_EQ(missile->MissileQuery(), 1);
    }
}

using testing::ExpectNumbering;

TEST_F(EffectAgentTest, NumberingStartsFromTheRootAndCoversInheritedMembers) {
    TwoPointEffect* const effect = Make<TwoPointEffect>(kTwoPointEffectCode);
    BlightSpreader* const spreader = Make<BlightSpreader>(kBlightSpreaderCode);
    ArcMissile* const arc = Make<ArcMissile>(kArcMissileCode);
    ArcLineMissile* const line = Make<ArcLineMissile>(kArcLineMissileCode);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(spreader, nullptr);
    ASSERT_NE(arc, nullptr);
    ASSERT_NE(line, nullptr);
    {
        SCOPED_TRACE("+ERs");
        ExpectNumbering(*effect, {{&effect->position, RefMemberKind::kPosition, {}},
                                  {&effect->sourcePoint, RefMemberKind::kPosition, {}}});
    }
    {
        SCOPED_TRACE("Xbli");
        ExpectNumbering(*spreader, {{&spreader->center, RefMemberKind::kPosition, {}}});
    }
    {
        SCOPED_TRACE("B-Ar");
        ExpectNumbering(*arc, {{&arc->targetRef, RefMemberKind::kObjectHandle, {}}});
    }
    {
        SCOPED_TRACE("B-Al");
        // The line missile lists targetRef first, as the arc missile does, and then its own two
        // path points, both expected with 1000, 0, 0.
        ExpectNumbering(*line, {{&line->targetRef, RefMemberKind::kObjectHandle, {}},
                                {&line->pathStart, RefMemberKind::kPathPoint, {1000.0f, 0.0f, 0.0f}},
                                {&line->pathEnd, RefMemberKind::kPathPoint, {1000.0f, 0.0f, 0.0f}}});
    }
    // The largest finite single-precision values of either sign, written as bit patterns so that
    // the comparison with the registered limits is exact.
    const Real lowest = std::bit_cast<Real>(0xFF7FFFFFu);
    const Real highest = std::bit_cast<Real>(0x7F7FFFFFu);
    for (const TypeCode code : {kValueTrackerCode, kTwoListenerTrackerCode}) {
        ValueTracker* const tracker = Make<ValueTracker>(code);
        ASSERT_NE(tracker, nullptr);
        SCOPED_TRACE(tracker->GetClassName());
        // value is the one member expected from both trackers; the second listener adds nothing to
        // the list.
        ExpectNumbering(*tracker, {{&tracker->value, RefMemberKind::kLinearValue, {0.0f, lowest, highest}}});
    }
}

}  // namespace
}  // namespace tessera
