#include "sim/abilities/base/path_missiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/simulation_events_missiles.h"
#include "game/simulation_events_test_support.h"
#include "object/classes/class_test_fixture.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

struct PathMissileTest : testing::AbilityWorldTest {
    // A landed missile stays for the demo's removal delay, so that it can be looked at.
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }

    // The launch at (300, 512) with 10 damage at the speed.
    static MissileLaunchRecord Launch(const Real speed) {
        MissileLaunchRecord record;
        record.x = 300;
        record.y = 512;
        record.z = 20;
        record.damage = 10;
        record.speed = speed;
        return record;
    }
    // Runs the clock until the missile lands (at most the time); answers the time it took.
    static Real UntilLanded(const MissileBase& missile, const Real most) {
        Real t = 0;
        while (!MissileHasLanded(missile) && t < most) {
            AdvanceFirstClock(0.05f);
            t += 0.05f;
        }
        return t;
    }
};

std::size_t LivePathMissiles() {
    std::vector<Agent*> live;
    ForEachAgentOfType(
        kPointMissileCode,
        [](Agent* agent, void* context) {
            static_cast<std::vector<Agent*>*>(context)->push_back(agent);
            return 1;
        },
        &live, true);
    return live.size();
}

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.z, want.z, 0.01f);
}

// Each leg lasts its ground length over the speed; the missile lands at the route's last point, at
// once without a point to fly to or without speed.
TEST_F(PathMissileTest, AMissileFliesEachLegOfItsRouteAtItsSpeedAndLandsAtItsEnd) {
    struct Case {
        const char* what;
        std::vector<Vector3> path;
        Real speed;
        Real landsAfter;
        Vector3 halfway;  // where it is after half of its flight
        Vector3 end;
    };
    const Case cases[] = {
        {"one leg", {{400, 512, 20}}, 100, 1.0f, {350, 512, 20}, {400, 512, 20}},
        {"two legs of a second each",
         {{400, 512, 20}, {400, 612, 60}},
         100,
         2.0f,
         {400, 512, 20},
         {400, 612, 60}},
        {"a short leg, then a long one",
         {{325, 512, 20}, {325, 587, 20}},
         50,
         2.0f,
         {325, 537, 20},
         {325, 587, 20}},
        {"no point to fly to", {}, 100, 0.0f, {300, 512, 20}, {300, 512, 20}},
        {"no speed", {{400, 512, 20}}, 0, 0.0f, {400, 512, 20}, {400, 512, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* const missile = Make<PointMissile>(kPointMissileCode);
        ASSERT_NE(missile, nullptr);
        PathMissileInit(*missile, Launch(c.speed), c.path);
        EXPECT_EQ(missile->damage.Value(), 10.0f) << "it carries the record's hit";
        EXPECT_EQ(missile->route.count, static_cast<std::int32_t>(c.path.size()) + 1);
        if (c.landsAfter > 0) {
            Real t = 0;
            for (; t + 0.025f < c.landsAfter / 2; t += 0.05f) AdvanceFirstClock(0.05f);
            ExpectNear(PathMissilePoint(*missile), c.halfway);
            EXPECT_FALSE(MissileHasLanded(*missile));
            const Real rest = UntilLanded(*missile, c.landsAfter + 1);
            EXPECT_NEAR(t + rest, c.landsAfter, 0.051f);
        } else {
            EXPECT_NEAR(UntilLanded(*missile, 1), 0.05f, 0.001f) << "it lands in the next step";
        }
        EXPECT_TRUE(MissileHasLanded(*missile));
        EXPECT_FALSE(missile->stepTimer.IsScheduled());
        ExpectNear(PathMissilePoint(*missile), c.end);
        MissileOnEvent(*missile, kMissileRemoveNowEvent);
    }
}

TEST_F(PathMissileTest, APathLongerThanTheRoutesRoomFliesItsFirstPoints) {
    auto* const missile = Make<PointMissile>(kPointMissileCode);
    ASSERT_NE(missile, nullptr);
    std::vector<Vector3> path;
    for (std::int32_t i = 1; i <= MissileRoute::kCapacity + 4; ++i)
        path.push_back({300.0f + 10 * i, 512, 20});
    PathMissileInit(*missile, Launch(100), path);
    EXPECT_EQ(missile->route.count, MissileRoute::kCapacity);
    EXPECT_NEAR(UntilLanded(*missile, 5), 1.5f, 0.051f) << "fifteen legs of 10";
    ExpectNear(PathMissilePoint(*missile), path[MissileRoute::kCapacity - 2]);
    MissileOnEvent(*missile, kMissileRemoveNowEvent);
}

// A missile saved on its way keeps its route, its leg and its step timer (the landing after a
// load in a fresh game is the fight cross test's); both classes of the path.
TEST_F(PathMissileTest, AMissileSavedOnItsWayKeepsItsRouteItsLegAndItsStep) {
    const std::vector<Vector3> path = {{400, 512, 20}, {400, 612, 20}, {500, 612, 20}};
    for (const TypeCode code : {kPointMissileCode, kBasicPointMissileCode}) {
        auto* const flown = Make<PointMissile>(code);
        auto* const loaded = Make<PointMissile>(code);
        ASSERT_NE(flown, nullptr);
        ASSERT_NE(loaded, nullptr);
        SCOPED_TRACE(flown->GetClassName());
        PathMissileInit(*flown, Launch(100), path);
        for (std::int32_t step = 0; step < 27; ++step) AdvanceFirstClock(0.05f);
        EXPECT_EQ(flown->leg, 1) << "on its second leg";
        testing::ExpectStateRoundTrip(*flown, *loaded);
        EXPECT_EQ(loaded->leg, 1);
        EXPECT_EQ(loaded->route.count, 4);
        EXPECT_EQ(loaded->routeSpeed, 100.0f);
        ASSERT_TRUE(loaded->stepTimer.IsScheduled());
        EXPECT_EQ(loaded->stepTimer.GetRemaining(), flown->stepTimer.GetRemaining());
        EXPECT_EQ(loaded->stepTimer.GetPeriod(), flown->stepTimer.GetPeriod());
        ExpectNear(PathMissilePoint(*loaded), PathMissilePoint(*flown));
        // The copy's timer names the saved missile, as in the saved game: it goes before it fires.
        MissileStopPath(*loaded);
        EXPECT_NEAR(UntilLanded(*flown, 3), 1.65f, 0.051f);
        ExpectNear(PathMissilePoint(*flown), {500, 612, 20});
        for (PointMissile* const missile : {flown, loaded}) MissileOnEvent(*missile, kMissileRemoveNowEvent);
    }
}

// The view hears of a path missile at its launch and again when it is loaded on its way or landed
// (not of one never launched); the missile faces along the leg it flies, and along its last once
// it has ended.
TEST_F(PathMissileTest, APathMissileIsDrawnOnItsRouteFacingAlongItsLegAfterTheLaunchAndALoad) {
    const auto shown = [] {
        std::vector<ObjectHandle> missiles;
        for (const MissileRouteShown& record : testing::TakeGameEventsOf<MissileRouteShown>())
            missiles.push_back(record.missile);
        return missiles;
    };
    testing::TakeGameEvents();
    const std::vector<Vector3> path = {{400, 512, 20}, {400, 612, 20}};
    auto* const flown = Make<PointMissile>(kBasicPointMissileCode);
    auto* const loaded = Make<PointMissile>(kBasicPointMissileCode);
    ASSERT_NE(flown, nullptr);
    ASSERT_NE(loaded, nullptr);
    PathMissileInit(*flown, Launch(100), path);
    EXPECT_EQ(shown(), std::vector<ObjectHandle>{flown->Handle()}) << "at the launch";
    using Axes = std::array<float, 9>;
    EXPECT_EQ(PathMissileAxes(*flown), (Axes{1, 0, 0, 0, 1, 0, 0, 0, 1})) << "east along the first leg";
    for (std::int32_t step = 0; step < 15; ++step) AdvanceFirstClock(0.1f);
    ASSERT_EQ(flown->leg, 1);
    EXPECT_EQ(PathMissileAxes(*flown), (Axes{0, 1, 0, -1, 0, 0, 0, 0, 1})) << "north along the second";
    shown();
    testing::ExpectStateRoundTrip(*flown, *loaded);
    EXPECT_EQ(shown(), std::vector<ObjectHandle>{loaded->Handle()}) << "loaded on its way";
    MissileStopPath(*loaded);
    EXPECT_NEAR(UntilLanded(*flown, 3), 0.5f, 0.051f);
    EXPECT_EQ(PathMissileAxes(*flown), (Axes{0, 1, 0, -1, 0, 0, 0, 0, 1})) << "its last leg's, landed";
    auto* const landed = Make<PointMissile>(kBasicPointMissileCode);
    auto* const idle = Make<PointMissile>(kBasicPointMissileCode);
    auto* const idleLoaded = Make<PointMissile>(kBasicPointMissileCode);
    ASSERT_TRUE(landed != nullptr && idle != nullptr && idleLoaded != nullptr);
    shown();
    testing::ExpectStateRoundTrip(*flown, *landed);
    EXPECT_EQ(shown(), std::vector<ObjectHandle>{landed->Handle()}) << "landed, its death plays at its end";
    ExpectNear(PathMissilePoint(*landed), path[1]);
    shown();
    testing::ExpectStateRoundTrip(*idle, *idleLoaded);
    EXPECT_TRUE(shown().empty()) << "never launched";
    for (PointMissile* const missile : {flown, loaded, landed, idle, idleLoaded})
        MissileOnEvent(*missile, kMissileRemoveNowEvent);
}

// The route's own events: a step moves to the next leg, its end lands the missile, and the
// arrival and the removal of the missile range stop the route before they do what they do.
TEST_F(PathMissileTest, TheArrivalAndTheRemovalStopTheRouteAndItsEndLandsTheMissile) {
    struct Case {
        const char* what;
        std::uint32_t event;
        std::int32_t leg;
        bool stepping;
        bool landed;
    };
    const Case cases[] = {
        {"a step", kMissilePathStepEvent, 1, true, false},
        {"the route's end", kMissilePathEndEvent, 2, false, true},
        {"the arrival", kMissilePathArrivalEvent, 0, false, true},
        {"the removal", kMissileRemoveNowEvent, 0, false, false},  // only its going is seen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* const missile = Make<PointMissile>(kPointMissileCode);
        ASSERT_NE(missile, nullptr);
        PathMissileInit(*missile, Launch(100), std::vector<Vector3>{{400, 512, 20}, {400, 612, 20}});
        missile->path.SetHandle(ObjectHandle{5, 6});
        EXPECT_EQ(PathMissileOnEvent(*missile, c.event), 1);
        if (c.event == kMissileRemoveNowEvent) {
            // A step timer left running would hold it in the world.
            EXPECT_EQ(LivePathMissiles(), 0u) << "gone at once";
            continue;
        }
        EXPECT_EQ(missile->leg, c.leg);
        EXPECT_EQ(missile->stepTimer.IsScheduled(), c.stepping);
        EXPECT_EQ(MissileHasLanded(*missile), c.landed);
        if (!c.stepping) {
            EXPECT_TRUE(missile->path.Handle().IsNone()) << "the path is let go";
        }
        MissileOnEvent(*missile, kMissileRemoveNowEvent);
    }
    auto* const missile = Make<PointMissile>(kPointMissileCode);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(PathMissileOnEvent(*missile, 0xD0010), 0) << "not the missile's";
}

// A stored route of more points than its room, or a cut one, fails the load and leaves the route
// as it was.
TEST_F(PathMissileTest, ARouteBeyondItsRoomOrCutShortFailsTheLoad) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> words;
    };
    const Case cases[] = {
        {"one point too many", {MissileRoute::kCapacity + 1}},
        {"a negative count", {0xFFFFFFFFu}},
        {"a point cut short", {2, 0x43960000u, 0x44000000u, 0x41A00000u, 0x43C80000u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissileRoute route;
        route.count = 1;
        route.points[0] = Vector3{1, 2, 3};
        MemoryStream stream;
        for (const std::uint32_t word : c.words) stream.WriteUInt32(word);
        MemoryStream reader(stream.Data(), stream.Length());
        route.Load(reader);
        EXPECT_TRUE(reader.Failed());
        EXPECT_EQ(route.count, 1);
        EXPECT_EQ(route.points[0], (Vector3{1, 2, 3}));
    }
}

}  // namespace
}  // namespace tessera
