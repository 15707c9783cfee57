/*
 * Checks the missile classes' field blocks, saved state, load events and reference member
 * numbering. Missiles are made by type code through the fixture, and the round-trip tests fill
 * one, carry it into a second of the same class and compare the two. Field block and state are
 * separate records, so a member is looked for in the one that carries it. Timers started by a
 * test, and the copies a load schedules, are cancelled before the test ends.
 */
#include "sim/abilities/base/projectiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/simulation_events_test_support.h"
#include "object/classes/class_test_fixture.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/ref_member_recorder.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/arc_missiles.h"
#include "sim/abilities/base/missile_flight.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;
using testing::LastWords;

using ProjectileTest = testing::ClassRegistryTest;

using testing::Concat;
using testing::kNone;

// The expected lists grow the way the classes derive, so a name out of place in a parent shows up
// in its children too.
TEST_F(ProjectileTest, EachProjectileCountsAndDumpsItsParentsItemsThenItsOwn) {
    const std::vector<std::string> base = {"flags",      "ownerHandle", "damageKind", "bonusKind",
                                           "damage",     "bonusDamage", "thirdValue", "extraValue",
                                           "attackType", "damageFlags"};
    const std::vector<std::string> target = Concat(base, {"speed"});
    const std::vector<std::string> basic = Concat(target, {"keptUnit", "aimX", "aimY"});
    // The counts follow from the lists: 10 base items, 11 with speed, 14 with the three basic
    // ones. Splash and line add seven for 21, bounce five for 19, slow three for 17. PointMissile
    // adds no fields and stays at 10, so BasicPointMissile has 13, without speed.
    const testing::FieldBlockCase cases[] = {
        {kMissileBaseCode, 10, base},
        {kTargetMissileCode, 11, target},
        {kPointMissileCode, 10, base},
        {kBasicMissileCode, 14, basic},
        {kBasicPointMissileCode, 13, Concat(base, {"keptUnit", "aimX", "aimY"})},
        {kSplashMissileCode, 21,
         Concat(basic, {"areaTargets", "reservedWord", "fullRadius", "mediumRadius", "smallRadius",
                        "mediumFactor", "smallFactor"})},
        {kBounceMissileCode, 19,
         Concat(basic, {"bouncesLeft", "bounceTargets", "weapon", "bounceRadius", "bounceFactor"})},
        {kLineMissileCode, 21,
         Concat(basic, {"areaTargets", "reservedWordA", "reservedWordB", "lineSpeed", "spillDistance",
                        "spillRadius", "reservedValue"})},
        {kSlowMissileCode, 17, Concat(basic, {"buffDuration", "buffFlags", "reservedWord"})},
    };
    for (const testing::FieldBlockCase& c : cases) {
        MissileBase* const missile = Make<MissileBase>(c.code);
        ASSERT_NE(missile, nullptr);
        SCOPED_TRACE(missile->GetClassName());
        testing::ExpectFieldBlock(*missile, c);
        EXPECT_EQ(missile->ownerHandle, AgentHandleField{});
        EXPECT_FALSE(missile->timer.IsScheduled());
    }
}

TEST_F(ProjectileTest, LineMissileFieldsAndStateLoadBack) {
    // A live object to watch, so that watchRef has a real handle to carry across.
    Agent* const watched = Make<Agent>(kBasicMissileCode);
    LineMissile* const from = Make<LineMissile>(kLineMissileCode);
    LineMissile* const to = Make<LineMissile>(kLineMissileCode);
    ASSERT_NE(watched, nullptr);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    // The values touch each level of the hierarchy: ownerHandle and damageFlags from MissileBase,
    // speed from TargetMissile, keptUnit and aimY from BasicMissileOver, the reserved ones from
    // LineMissile.
    from->ownerHandle = AgentHandleField{1, 2, 3};
    from->damageFlags = 5;
    from->speed.SetValue(0.5f);
    from->keptUnit = AgentHandleField{4, 5, 6};
    from->aimY.SetValue(-8.0f);
    from->reservedWordB = 0x77;
    from->reservedValue.SetValue(12.5f);
    from->watchRef = RefPtr<PositionListenerRef>(new PositionListenerRef());
    from->watchRef->SetHandle(watched->Handle());
    // The two timers differ in time, code and flags, so loading them in the wrong order would not
    // give the same state.
    from->timer.Start(1.0f, 0xD0010, from, false, false);
    from->timerB.Start(2.0f, 0xD0011, from, true, true);

    // Both trips are needed: reservedValue and reservedWordB travel in the field block, while the
    // timers and watchRef travel in the state.
    testing::ExpectFieldBlockRoundTrip(*from, *to);
    testing::ExpectStateRoundTrip(*from, *to);
    EXPECT_EQ(to->reservedValue.Value(), 12.5f);
    EXPECT_EQ(to->reservedWordB, 0x77u);
    EXPECT_TRUE(to->timer.IsScheduled());
    EXPECT_TRUE(to->timerB.IsScheduled());
    ASSERT_NE(to->watchRef.Get(), nullptr);
    EXPECT_EQ(to->watchRef->Handle(), watched->Handle());
    // The load scheduled the timers of the second missile as well, so four timers have to be
    // cancelled.
    for (LineMissile* m : {from, to}) {
        m->timer.Cancel();
        m->timerB.Cancel();
    }
}

// A missile saved in flight loads with both ends of its flight and the view hears of it again, so
// that it is drawn on its way; of one that is not flying it does not.
TEST_F(ProjectileTest, AMissileLoadedInFlightKeepsItsFlightsEndsAndIsDrawnOnItsWay) {
    ASSERT_NE(StartGame(), nullptr);
    for (const TypeCode code :
         {kBasicMissileCode, kSplashMissileCode, kBounceMissileCode, kArcMissileCode, kLineMissileCode}) {
        // The idle pass shows that the two ends are saved whether or not the timer runs, while the
        // event depends on it.
        for (const bool flying : {true, false}) {
            TargetMissile* const from = Make<TargetMissile>(code);
            TargetMissile* const to = Make<TargetMissile>(code);
            ASSERT_NE(from, nullptr);
            ASSERT_NE(to, nullptr);
            SCOPED_TRACE(std::string(from->GetClassName()) + (flying ? " flying" : " idle"));
            from->launchPoint = Vector3{100.0f, -200.0f, 40.5f};
            from->aimPoint = Vector3{700.0f, 250.0f, 30.0f};
            if (flying) from->timer.Start(1.0f, 0xD0010, from, false, false);
            // Throws away the events queued so far, so that the check below sees those of the
            // round trip alone.
            testing::TakeGameEvents();
            testing::ExpectStateRoundTrip(*from, *to);
            EXPECT_EQ(to->launchPoint, from->launchPoint);
            EXPECT_EQ(to->aimPoint, from->aimPoint);
            // Exactly one event is expected in flight, and it names the loaded missile, not the
            // saved one. For LineMissile this also shows that its own LoadState and its parents'
            // do not both append one.
            EXPECT_EQ(
                testing::TakeGameEventsOf<MissileFlightShown>(),
                flying ? std::vector<MissileFlightShown>{{to->Handle()}} : std::vector<MissileFlightShown>{});
            from->timer.Cancel();
            to->timer.Cancel();
        }
    }
    EndGame();
}

TEST_F(ProjectileTest, LineMissileWithoutWatcherSavesNoneAndLoadsItNull) {
    LineMissile* const from = Make<LineMissile>(kLineMissileCode);
    LineMissile* const to = Make<LineMissile>(kLineMissileCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    MemoryStream stream;
    from->SaveState(stream);
    // watchRef, then an idle timerB: no target, flags, not pending; then the flight's two ends.
    const std::vector<std::uint32_t> tail = {kNone, kNone, kNone, kNone, 0, 0, 0, 0, 0, 0, 0, 0};
    // Two words for watchRef, four for timerB and six for the coordinates of launchPoint and
    // aimPoint make the 12.
    EXPECT_EQ(LastWords(stream, 12), tail);
    MemoryStream reader(stream.Data(), stream.Length());
    to->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    // Reaching the end shows that the load reads exactly as much as the save wrote.
    EXPECT_TRUE(reader.AtEnd());
    // An absent watcher comes back as a null pointer, not as a listener holding an empty handle.
    EXPECT_EQ(to->watchRef.Get(), nullptr);
}

TEST_F(ProjectileTest, FollowedTargetAndPathAreNotPartOfTheState) {
    TargetMissile* const follower = Make<TargetMissile>(kTargetMissileCode);
    PointMissile* const walker = Make<PointMissile>(kPointMissileCode);
    ASSERT_NE(follower, nullptr);
    ASSERT_NE(walker, nullptr);
    MemoryStream followerBefore;
    follower->SaveState(followerBefore);
    MemoryStream walkerBefore;
    walker->SaveState(walkerBefore);

    follower->targetRef.SetHandle(ObjectHandle{30, 31});
    walker->path.SetHandle(ObjectHandle{32, 33});
    MemoryStream followerAfter;
    follower->SaveState(followerAfter);
    MemoryStream walkerAfter;
    walker->SaveState(walkerAfter);
    // The handles were set between the two saves, so equal words mean that neither reaches the
    // stream.
    EXPECT_EQ(testing::WordsFrom(followerAfter, 0), testing::WordsFrom(followerBefore, 0));
    EXPECT_EQ(testing::WordsFrom(walkerAfter, 0), testing::WordsFrom(walkerBefore, 0));

    TargetMissile* const followerCopy = Make<TargetMissile>(kTargetMissileCode);
    PointMissile* const walkerCopy = Make<PointMissile>(kPointMissileCode);
    ASSERT_NE(followerCopy, nullptr);
    ASSERT_NE(walkerCopy, nullptr);
    testing::ExpectStateRoundTrip(*follower, *followerCopy);
    testing::ExpectStateRoundTrip(*walker, *walkerCopy);
    // The sources still hold 30, 31 and 32, 33; the copies keep the handle of a reference that was
    // never set.
    EXPECT_EQ(followerCopy->targetRef.Handle(), (ObjectHandle{-1, -1}));
    EXPECT_EQ(walkerCopy->path.Handle(), (ObjectHandle{-1, -1}));
}

TEST_F(ProjectileTest, ProjectileAnswers) {
    MissileBase* const base = Make<MissileBase>(kMissileBaseCode);
    SplashMissile* const splash = Make<SplashMissile>(kSplashMissileCode);
    TargetMissile* const follower = Make<TargetMissile>(kTargetMissileCode);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(base->MissileQuery(), 1);
    EXPECT_EQ(splash->MissileQuery(), 1);
    EXPECT_EQ(splash->SplashQuery(), 65);
    // Nonzero to start with, so that a call that left its argument alone would fail the check.
    Vector3 v{4.0f, 5.0f, 6.0f};
    base->GetMissileVector(v);
    EXPECT_EQ(v, Vector3{});
    // A target that names nothing has no position.
    v = Vector3{7.0f, 8.0f, 9.0f};
    follower->GetTargetPosition(v);
    EXPECT_EQ(v, Vector3{});
}

using testing::ExpectNumbering;

TEST_F(ProjectileTest, NumberingCoversEachClassesHandleMembersInOrder) {
    MissileBase* const base = Make<MissileBase>(kMissileBaseCode);
    ASSERT_NE(base, nullptr);
    ExpectNumbering(*base, {});

    // These classes add no reference member to TargetMissile's, so the same single entry fits all
    // five.
    for (const TypeCode code :
         {kTargetMissileCode, kBasicMissileCode, kSplashMissileCode, kBounceMissileCode, kSlowMissileCode}) {
        TargetMissile* const m = Make<TargetMissile>(code);
        ASSERT_NE(m, nullptr);
        SCOPED_TRACE(m->GetClassName());
        ExpectNumbering(*m, {{&m->targetRef, RefMemberKind::kObjectHandle, {0.0f}}});
    }
    for (const TypeCode code : {kPointMissileCode, kBasicPointMissileCode}) {
        PointMissile* const m = Make<PointMissile>(code);
        ASSERT_NE(m, nullptr);
        SCOPED_TRACE(m->GetClassName());
        ExpectNumbering(*m, {{&m->path, RefMemberKind::kPathPoint, {kPathPointParameter}}});
    }
    // The parameter is written out as 1000.0f below, which pins the value behind
    // kPathPointParameter that the loop above takes by name.
    LineMissile* const line = Make<LineMissile>(kLineMissileCode);
    ASSERT_NE(line, nullptr);
    SCOPED_TRACE("B-Ml");
    // The inherited target once, then the line's two points.
    ExpectNumbering(*line, {{&line->targetRef, RefMemberKind::kObjectHandle, {0.0f}},
                            {&line->pathA, RefMemberKind::kPathPoint, {1000.0f}},
                            {&line->pathB, RefMemberKind::kPathPoint, {1000.0f}}});
}

}  // namespace
}  // namespace tessera
