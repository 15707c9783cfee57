// Saved games of a world in motion: bodies, shapes, grid markers, regions, watchers and linear
// values, set up only as the registry's creation sets up saving. A load must give back the same
// bytes and the same answers, and a game continued after save and load must go on exactly as the
// same game continued without them, also at a large clock time.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/linear_value_ref.h"
#include "object/map_rect.h"
#include "object/marker_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/object_test_support.h"
#include "object/region_agent.h"
#include "object/spatial_query.h"
#include "object/watcher_ref.h"
#include "pathing/engine_save.h"
#include "pathing/path_body.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"

namespace tessera {
namespace {

namespace po = platform::objects;
using po::MemoryStream;
using testing::Probe;
using testing::RegistryTest;

constexpr int kBodies = 5;

std::string Bits(Real v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(v));
    return text;
}

using testing::StreamBytes;

int Collect(Agent* agent, void* data) {
    const ObjectHandle h = agent->Handle();
    *static_cast<std::string*>(data) += " " + std::to_string(h.index) + "/" + std::to_string(h.serial);
    return 1;
}

struct WorldSaveTest : RegistryTest {
    void SetUp() override {
        // Nothing but the registry's creation may install what saving needs.
        ClearEngineSaveHooks();
        RegistryTest::SetUp();
        // 64 x 64 cells from (0, 0); speeds are capped at 100 world units per time unit.
        ASSERT_TRUE(ReadPathMap({0, 0, 2048, 2048}, nullptr, 49.0f, 1));
        Build();
    }

    // Bodies standing and committed on the grid (one walks), a wall of path flags, two markers,
    // a region with an enter listener, a position listener, a body watch, a threshold watch on a
    // linear value and a second value that charges.
    void Build() {
        for (std::int32_t row = 10; row < 30; ++row) SetCellFlagsAt(40, row, 0x02, true);
        for (int i = 0; i < kBodies; ++i) {
            Agent* const owner = CreateAgent(Probe::kTypeCode);
            PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(owner), true);
            ASSERT_NE(body, nullptr);
            MovingPointRef ref;
            ref.SetFromBody(body);
            ref.PlaceAt({200.0f + 150.0f * static_cast<Real>(i), 300.0f + 40.0f * static_cast<Real>(i)}, 1);
            ref.SetRadius(16.0f + 4.0f * static_cast<Real>(i));
            bodies.push_back(ref.Handle());
        }
        Body(0).StartMoveToPoint(1800, 1500, 1, 2, nullptr, 40, 1, 0);

        const int marker = AllocateMarker();
        SetMarkerPoint({640, 960}, marker);
        SetMarkerActive(true, marker);
        SetMarkerRect({100, 200, 300, 400}, AllocateMarker());

        auto* const region = static_cast<RegionAgent*>(CreateAgent(RegionAgent::kTypeCode));
        ASSERT_NE(region, nullptr);
        region->SetCellsInRect({600, 600, 1200, 1400}, 1);
        Probe* const listener = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
        region->SubscribeEnter(11, listener);
        region->SubscribeLeave(12, listener);
        this->region = region->Handle();

        po::RefPtr<ListenerRef> position;
        ASSERT_NE(Body(1).CreatePositionListenerRef(position, 6, nullptr, listener, 160.0f, 0), nullptr);
        positionListener = position->Handle();
        po::RefPtr<BodyWatchRef> watch;
        ASSERT_NE(Body(2).CreateBodyWatchRef(watch, 64, 96, 5), nullptr);
        bodyWatch = watch->Handle();

        LinearValueRef mana;
        ASSERT_TRUE(mana.Create(listener, 10, 0.0001f, 0, 1.0e6f));
        manaValue = mana.Handle();
        po::RefPtr<ThresholdListenerRef> threshold;
        ASSERT_NE(mana.CreateThresholdListenerRef(threshold, 1.0f, 0.5f), nullptr);
        LinearValueRef charge;
        ASSERT_TRUE(charge.Create(listener, 0, 3, -5, 1.0e7f));
        chargeValue = charge.Handle();
    }

    MovingPointRef Body(int i) const { return MovingPointRef(bodies[static_cast<std::size_t>(i)]); }
    static Real ValueOf(ObjectHandle h) {
        LinearValueRef ref;
        ref.SetHandle(h);
        return ref.GetValue();
    }

    // Everything a game would ask of the world, as text of exact bits.
    std::string Answers() const {
        std::string out;
        for (int i = 0; i < kBodies; ++i) {
            const MovingPointRef body = Body(i);
            const Vector3 p = body.GetPosition();
            out += "body " + Bits(p.x) + " " + Bits(p.y) + " r " + Bits(body.GetRadius()) + " speed " +
                   Bits(body.GetCurrentSpeed()) + "\n";
            std::string near;
            ForEachAgentInCircle(p.x, p.y, 400, &Collect, &near, 1, 0, static_cast<TypeCode>(-1), 0);
            out += "  near" + near + "\n";
        }
        out += "values " + Bits(ValueOf(manaValue)) + " " + Bits(ValueOf(chargeValue)) + "\n";
        ListenerRef position;
        position.SetHandle(positionListener);
        out += "watched range " + Bits(position.GetRange()) + " flag " + std::to_string(position.GetFlag()) +
               "\n";
        BodyWatchRef watch;
        watch.SetHandle(bodyWatch);
        const ValueWatchObject* const object = watch.Object();
        out += "body watch " +
               (object != nullptr ? Bits(object->pair[0]) + " " + Bits(object->pair[1]) : "none") + "\n";
        auto* const regionAgent = static_cast<RegionAgent*>(ResolveHandle(region));
        out += "region " + std::to_string(regionAgent != nullptr && regionAgent->ContainsXY(700, 700)) + "\n";
        Vector2 marker;
        GetMarkerPoint(marker, 1);
        out += "marker " + Bits(marker.x) + " " + Bits(marker.y) + " " + std::to_string(IsMarkerActive(1)) +
               "\n";
        return out;
    }

    std::vector<ObjectHandle> bodies;
    ObjectHandle region, positionListener, bodyWatch, manaValue, chargeValue;
};

TEST_F(WorldSaveTest, SaveLoadSaveGivesTheSameBytesAndTheSameAnswers) {
    AdvanceFirstClock(3.5f);
    const std::string answers = Answers();
    ASSERT_NE(answers.find("body watch 40000000 40400000"), std::string::npos) << answers;
    MemoryStream first;
    SaveObjectModel(first);

    ResetObjectWorld(nullptr);
    MemoryStream in(first.Data(), first.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(Answers(), answers);
    MemoryStream second;
    SaveObjectModel(second);
    EXPECT_EQ(StreamBytes(second), StreamBytes(first));
}

// Runs a stretch of game on the world: steps of 25 ms, new orders on the way, and what it asks
// of the world every few steps; ends with the world's saved bytes.
std::string Continue(WorldSaveTest& world) {
    testing::ProbeLog().clear();
    std::string out;
    for (int step = 1; step <= 4000; ++step) {
        AdvanceFirstClock(0.025f);
        if (step == 1000) world.Body(1).StartMoveToPoint(900, 900, 3, 4, nullptr, 64, 1, 0);
        if (step == 2500) {
            world.Body(0).StartMoveToPoint(100, 1900, 5, 6, nullptr, 80, 1, 0);
            world.Body(3).SetPosition({1000, 1000});
            LinearValueRef charge;
            charge.SetHandle(world.chargeValue);
            charge.SetRate(-1.5f);
        }
        if (step % 500 == 0) out += world.Answers();
    }
    for (const std::string& line : testing::ProbeLog()) out += line + "\n";
    MemoryStream saved;
    SaveObjectModel(saved);
    out.append(reinterpret_cast<const char*>(saved.Data()), saved.Length());
    return out;
}

TEST_F(WorldSaveTest, AGameContinuedAfterSaveAndLoadMatchesItAtALargeClockTime) {
    // Past 2^20 time units, where a Real time no longer moves by a 25 ms step.
    for (int i = 0; i < 1100; ++i) AdvanceFirstClock(1000.0f);
    Body(0).StartMoveToPoint(1800, 200, 1, 2, nullptr, 40, 1, 0);
    const Real before = Body(0).GetPosition().y;
    AdvanceFirstClock(0.025f);
    EXPECT_LT(Body(0).GetPosition().y, before) << "a step still moves a walking body";

    MemoryStream saved;
    SaveObjectModel(saved);
    const std::string straight = Continue(*this);
    ResetObjectWorld(nullptr);
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());
    const std::string loaded = Continue(*this);
    ASSERT_EQ(loaded.size(), straight.size());
    EXPECT_TRUE(loaded == straight) << "the first difference at byte " << [&] {
        std::size_t i = 0;
        while (i < loaded.size() && loaded[i] == straight[i]) ++i;
        return i;
    }();
    EXPECT_NE(straight.find("event " + std::to_string(kEventRegionEnter)), std::string::npos)
        << "a walk crossed into the region";
}

}  // namespace
}  // namespace tessera
