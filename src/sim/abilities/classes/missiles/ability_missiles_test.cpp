
/*
 * Checks the field layout, saved state and default answers of missile, timed object and marker
 * classes made through the class registry. Most state tests save an agent to a memory stream, then
 * compare its length with a simpler agent's or look at its last words. Round trips load the result
 * into a fresh object of the same class. The last test records how a marker numbers its path
 * point.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/ref_member_recorder.h"
#include "object/timer.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/effects/effect_memb_mana_burning_beam.h"
#include "sim/abilities/classes/effects/effect_xesn_tree_sentry.h"
#include "sim/abilities/classes/missiles/missile_mens_hold_in_place.h"
#include "sim/abilities/classes/missiles/missile_mesn_sentry_carrier.h"
#include "sim/abilities/classes/missiles/missile_mmir_image_carrier.h"
#include "sim/abilities/classes/strikes/effect_xocl_chain_bolt.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::LastWords;

using MissileClassTest = testing::ClassRegistryTest;

using testing::kNone;

using testing::ClassLayoutCase;

// The number counts inherited fields as well: "Mfro" with 17 and one listed item and "Mens" with
// 20 and four both leave 16 for what they inherit. A field added to a shared base therefore shifts
// every row of that family.
TEST_F(MissileClassTest, FieldCountsAndOwnItemsFollowTheirBases) {
    const ClassLayoutCase cases[] = {
        {"Mfro", 17, {"reservedWord"}},
        {"Mfre", 17, {"reservedWord"}},
        {"Mens", 20, {"reservedWord", "minimumRange", "minimumHeight", "casterPlayer"}},
        {"Mweb", 20, {"reservedWord", "minimumRange", "minimumHeight", "casterPlayer"}},
        {"MOcl", 14, {"aimY"}},
        {"Mmir", 16, {"aimY", "sourceLink", "isLast"}},
        {"Mesn", 16, {"speed", "sentry", "flightHeight", "treeRadius", "modelHeight", "tree"}},
        {"XOcl", 12, {"reservedWordB", "caster", "nextTarget"}},
        {"MEmb", 12, {"reservedWordB", "reservedHandle", "manaAmount"}},
    };
    for (const ClassLayoutCase& c : cases) {
        SCOPED_TRACE(c.code);
        // A fatal failure inside the helper only returns from the helper; this wrapper ends the
        // test too, and the trace names the class it stopped at.
        ASSERT_NO_FATAL_FAILURE(testing::ExpectClassLayout(c));
    }
}

TEST_F(MissileClassTest, OwnItemsSurviveAFieldBlockRoundTrip) {
    auto* const mens = Make<MissileMens>(CodeFromString("Mens"));
    auto* const mesn = Make<MissileMesn>(CodeFromString("Mesn"));
    auto* const memb = Make<TimedObjectMEmb>(CodeFromString("MEmb"));
    auto* const xocl = Make<TimedObjectXOcl>(CodeFromString("XOcl"));
    ASSERT_TRUE(mens && mesn && memb && xocl);
    // Each field gets a value different from the others, so a field left out or swapped with
    // another shows up in the copy.
    mens->minimumRange.SetValue(2.5f);
    mens->buffDuration.SetValue(-1.0f);
    mesn->sentry = {1, 2, 3};
    mesn->treeRadius.SetValue(7.0f);
    mesn->tree = {4, 5, 6};
    memb->reservedHandle = {8, 9, 10};
    // 0.125 is exact in binary, so the copy can be compared for equality below without a
    // tolerance.
    memb->manaAmount.SetValue(0.125f);
    xocl->nextTarget = {11, 12, 13};

    // Fresh objects, so a matching value can only have come through the field block.
    auto* const mensCopy = Make<MissileMens>(CodeFromString("Mens"));
    auto* const mesnCopy = Make<MissileMesn>(CodeFromString("Mesn"));
    auto* const membCopy = Make<TimedObjectMEmb>(CodeFromString("MEmb"));
    auto* const xoclCopy = Make<TimedObjectXOcl>(CodeFromString("XOcl"));
    ASSERT_TRUE(mensCopy && mesnCopy && membCopy && xoclCopy);
    testing::ExpectFieldBlockRoundTrip(*mens, *mensCopy);
    testing::ExpectFieldBlockRoundTrip(*mesn, *mesnCopy);
    testing::ExpectFieldBlockRoundTrip(*memb, *membCopy);
    testing::ExpectFieldBlockRoundTrip(*xocl, *xoclCopy);
    // Read from the copies directly, so these two values do not rest on the helper's comparison
    // alone.
    EXPECT_EQ(mesnCopy->tree, (AgentHandleField{4, 5, 6}));
    EXPECT_EQ(membCopy->manaAmount.Value(), 0.125f);
}

TEST_F(MissileClassTest, MirrorImageKeepsItsStateWordAfterTheMissileState) {
    auto* const mirror = Make<MissileMmir>(CodeFromString("Mmir"));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->sourceLink, AgentHandleField{});
    EXPECT_EQ(mirror->isLast, 0u);

    // A plain basic missile's state is the mirror's without its two items and the last word.
    Agent* const basic = CreateAgent(CodeFromString("MOcl"));
    ASSERT_NE(basic, nullptr);
    MemoryStream basicState;
    basic->SaveState(basicState);

    // A negative number shows that the sign survives: as a 32-bit word -5 is 0xFFFFFFFB.
    mirror->wasSelected = -5;
    mirror->isLast = 9;
    MemoryStream state;
    mirror->SaveState(state);
    // 12 bytes for the three words of sourceLink, 4 for isLast and 4 for the closing word, 20 more
    // than the basic missile.
    EXPECT_EQ(state.Length(), basicState.Length() + 12 + 4 + 4);
    // The word has to come last, after all the base class writes, because loading reads it in that
    // place.
    EXPECT_EQ(LastWords(state, 1), std::vector<std::uint32_t>{0xFFFFFFFBu});

    auto* const copy = Make<MissileMmir>(CodeFromString("Mmir"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*mirror, *copy);
    EXPECT_EQ(copy->wasSelected, -5);
    EXPECT_EQ(copy->isLast, 9u);
}

TEST_F(MissileClassTest, MirrorImageAnswers) {
    auto* const mirror = Make<MissileMmir>(CodeFromString("Mmir"));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->MirrorQueryA(), -1);
    EXPECT_EQ(mirror->MirrorQueryB(), 0);
    EXPECT_EQ(mirror->FlyingHeight(), MissileMmir::kFlyingHeight);
    // Over the flat ground at the origin that the world gives so far.
    EXPECT_EQ(mirror->GetMirrorPosition(false), (Vector3{0, 0, 0}));
    // Asking for the replaced height changes z alone; x and y stay those of the missile.
    EXPECT_EQ(mirror->GetMirrorPosition(true), (Vector3{0, 0, MissileMmir::kFlyingHeight}));
    // The ground is at height 0 here, so the sum of ground and flying height is the flying height
    // alone.
    EXPECT_EQ(mirror->GetMirrorHeight(1), MissileMmir::kFlyingHeight);
}

// The chain's bolt saves its two handles and then both its timers, so that a bolt on its way
// still strikes after a load; the burning beam saves its handle and amount and then both its
// timers, so that a beam loaded while it is drawn still burns and ends.
TEST_F(MissileClassTest, TimedObjectsSaveTheirHandlesAndTheirTimers) {
    // The baseline: whatever "XOcl" and "MEmb" write beyond this agent's length counts as their
    // own.
    Agent* const plain = CreateAgent(CodeFromString("B-Ro"));
    ASSERT_NE(plain, nullptr);
    MemoryStream plainState;
    plain->SaveState(plainState);
    MemoryStream timerState;
    // One idle timer gives the size of a saved timer. The sum below holds because the timers of a
    // newly made agent save to the same length.
    const TimerMember idle;
    idle.Save(timerState);
    // Two handles of 12 bytes make 24 for "XOcl"; one handle and a 4-byte amount make 16 for
    // "MEmb". The two timers are added separately.
    for (const auto& [code, own] : {std::pair{"XOcl", 24u}, std::pair{"MEmb", 16u}}) {
        SCOPED_TRACE(code);
        Agent* const agent = CreateAgent(CodeFromString(code));
        ASSERT_NE(agent, nullptr);
        MemoryStream state;
        agent->SaveState(state);
        EXPECT_EQ(state.Length(), plainState.Length() + own + 2 * timerState.Length());
    }
}

TEST_F(MissileClassTest, MarkerSavesTheAgentItFollowsAfterTheDetectorState) {
    auto* const marker = Make<MarkerXesn>(CodeFromString("Xesn"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->CountFields(0), 4);
    EXPECT_EQ(marker->pathPoint.Handle(), kNoHandle);

    MemoryStream empty;
    marker->SaveState(empty);
    // An empty reference still takes its two words, so the state has the same layout with or
    // without an agent to follow.
    EXPECT_EQ(LastWords(empty, 2), (std::vector<std::uint32_t>{kNone, kNone}));

    Agent* const target = CreateAgent(CodeFromString("MOcl"));
    ASSERT_NE(target, nullptr);
    marker->followed.Assign(target);
    MemoryStream state;
    marker->SaveState(state);
    const ObjectHandle handle = target->Handle();
    // The reference is saved as the agent's handle, index first and then serial, not as the
    // agent's own state.
    EXPECT_EQ(LastWords(state, 2), (std::vector<std::uint32_t>{static_cast<std::uint32_t>(handle.index),
                                                               static_cast<std::uint32_t>(handle.serial)}));

    auto* const copy = Make<MarkerXesn>(CodeFromString("Xesn"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*marker, *copy);
    // Loading looks the handle up again, so the copy follows the very same agent while that agent
    // is live.
    EXPECT_EQ(copy->followed.Get(), target);

    // Gone by the time it is loaded: the reference comes back empty.
    marker->followed.Release();
    copy->followed.Release();
    RemoveAgent(target);
    // These bytes were saved while the agent was live, so the handle in them now names a removed
    // one.
    MemoryStream reader(state.Data(), state.Length());
    auto* const late = Make<MarkerXesn>(CodeFromString("Xesn"));
    ASSERT_NE(late, nullptr);
    late->LoadState(reader);
    // A missing agent is not a read error: the load completes and only the reference is left
    // empty.
    EXPECT_FALSE(reader.Failed());
    EXPECT_FALSE(late->followed);
}

TEST_F(MissileClassTest, MarkerNumbersItsPathPointAfterItsParents) {
    // Made before the marker, so that it is in place for all the calls it has to record.
    testing::RefMemberRecorder recorder;
    auto* const marker = Make<MarkerXesn>(CodeFromString("Xesn"));
    ASSERT_NE(marker, nullptr);
    // The marker has a single path point, numbered 0, and both walks return 1.
    EXPECT_EQ(marker->ListRefMembers(nullptr), 1);
    EXPECT_EQ(marker->VisitRefMembers(nullptr), 1);
    std::vector<std::int32_t> registered;
    std::vector<Real> parameters;
    for (const testing::RecordedRefMember& request : recorder.registered) {
        EXPECT_EQ(request.kind, RefMemberKind::kPathPoint);
        registered.push_back(request.number);
        parameters.push_back(request.parameters[0]);
    }
    // Visiting must give the member the number it was registered under, so both lists are expected
    // to hold just 0.
    std::vector<std::int32_t> visited;
    for (const testing::VisitedRefMember& visit : recorder.visited) visited.push_back(visit.number);
    EXPECT_EQ(registered, std::vector<std::int32_t>{0});
    EXPECT_EQ(parameters, std::vector<Real>{kPathPointParameter});
    EXPECT_EQ(visited, std::vector<std::int32_t>{0});
}

}  // namespace
}  // namespace tessera
