/*
 * Drives a RegionAgent on a small map with a walking body and a listening agent. The fixture
 * builds all three, and each test then marks cells, moves the body and steps the clock so that the
 * engine reports crossings, which the listener collects as event codes in delivered. Other tests
 * skip the clock and call the notification, save or load methods directly, patching saved bytes at
 * known offsets to see what a load refuses. The last one takes the whole world through a save, a
 * reset and a load.
 */
#include "object/region_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/object_test_support.h"
#include "pathing/handle_slots.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::Probe;
using testing::RegistryTest;

// The grid has to match the map: 1024 world units at 32 per cell give 32 cells a side. It is
// called again after a world reset, before the saved world is loaded.
void SetUpMap() {
    TypeRegistry* const registry = GetTypeRegistry();
    registry->mapMinX = 0;
    registry->mapMinY = 0;
    registry->mapMaxX = 1024;
    registry->mapMaxY = 1024;
    registry->derivedPathScale = 10000;
    GetPathGrid()->Resize(32, 32, 0x11223344);
}

std::int32_t Count(const std::vector<std::uint32_t>& codes, std::uint32_t code) {
    return static_cast<std::int32_t>(std::count(codes.begin(), codes.end(), code));
}

struct RegionTest : RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        SetUpMap();
        // Created after SetUpMap, so the region's shape is made on a grid that already has its
        // size.
        region = static_cast<RegionAgent*>(CreateAgent(RegionAgent::kTypeCode));
        ASSERT_NE(region, nullptr);
        ASSERT_NE(region->RegionObject(), nullptr);
        listener = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
        walker = CreateAgent(Probe::kTypeCode);
        // The body belongs to the walker's link, which is what lets a crossing be traced back to
        // an agent; an unowned body would raise no event.
        PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(walker), true);
        ASSERT_NE(body, nullptr);
        ref.SetFromBody(body);
        // (16, 16) is cell (0, 0), well outside the square that AddSquare marks, so each test
        // begins with the walker outside.
        ref.SetPosition({16, 16});
    }

    // Cells 4..6 x 4..6 (world 128..223).
    void AddSquare() { region->SetCellsInRect(GridRect{130, 130, 220, 220}, 1); }
    // One step is 0.025 on the clock, so the 80 steps used for the walk below come to 2.
    void Step() { AdvanceFirstClock(0.025f); }

    RegionAgent* region = nullptr;
    Probe* listener = nullptr;
    Agent* walker = nullptr;
    MovingPointRef ref;
};

// An interface view or a debug command may ask a region anything: the handles that later agents
// get, and that commands name them by, must not depend on it.
TEST_F(RegionTest, AskingARegionTakesNoHandle) {
    auto* const fresh = static_cast<RegionAgent*>(CreateAgent(RegionAgent::kTypeCode));
    ASSERT_NE(fresh, nullptr);
    const HandleSlots& slots = GetTypeRegistry()->Handles()->Slots();
    // Both figures are taken after the agent is created, since creation itself takes handles. The
    // serial is compared as well because a handle taken and given back could leave the count in
    // use unchanged.
    const std::size_t inUse = slots.InUseCount();
    const auto serial = slots.NextSerial();
    EXPECT_FALSE(fresh->ContainsXY(100, 100));
    EXPECT_FALSE(fresh->ContainsPoint({100, 100}));
    EXPECT_FALSE(fresh->ContainsRef(ref));
    EXPECT_NE(fresh->RegionObject(), nullptr) << "made with the agent";
    EXPECT_EQ(slots.InUseCount(), inUse);
    EXPECT_EQ(slots.NextSerial(), serial);
}

TEST_F(RegionTest, CellsAndRectanglesAreAddedAndCleared) {
    region->SetCellsInRect(GridRect{100, 100, 110, 110}, 1);  // both corners in cell (3, 3)
    EXPECT_TRUE(region->ContainsXY(100, 100));
    // 130 / 32 is just over 4, so it falls in the next cell, while 100 and 110 both fall in cell
    // 3.
    EXPECT_FALSE(region->ContainsXY(100, 130));
    EXPECT_FALSE(region->ContainsXY(130, 100));
    EXPECT_EQ(region->RegionObject()->Cells().cells.size(), 1u);

    AddSquare();
    EXPECT_TRUE(region->ContainsXY(200, 140));
    EXPECT_FALSE(region->ContainsXY(230, 140));
    // Clears column 6, row 4 only. The mirrored point (140, 200) is column 4, row 6 and must stay,
    // which would show up x and y being swapped.
    region->SetCellAt(200, 140, 0);
    EXPECT_FALSE(region->ContainsXY(200, 140));
    EXPECT_TRUE(region->ContainsPoint({140, 200}));
}

TEST_F(RegionTest, ContainmentAnswersForThisRegionOnly) {
    auto* const other = static_cast<RegionAgent*>(CreateAgent(RegionAgent::kTypeCode));
    AddSquare();
    // Covers cells 4 to 9. Point 150 is in cell 4, shared by both regions; 250 is in cell 7, which
    // only the other one has.
    other->SetCellsInRect(GridRect{140, 140, 300, 300}, 1);
    EXPECT_TRUE(region->ContainsXY(150, 150));
    EXPECT_TRUE(other->ContainsXY(150, 150));
    EXPECT_FALSE(region->ContainsXY(250, 250));
    EXPECT_TRUE(other->ContainsXY(250, 250));
    // No step is needed, because ContainsRef reads the position at the time of the call instead of
    // waiting for a notification.
    ref.SetPosition({150, 150});
    EXPECT_TRUE(region->ContainsRef(ref));
}

TEST_F(RegionTest, EnterAndLeaveFireOncePerCrossing) {
    AddSquare();
    region->SubscribeEnter(0, listener);
    region->SubscribeLeave(0, listener);
    // The walker is still in cell (0, 0), so subscribing and stepping alone must deliver nothing.
    Step();
    EXPECT_TRUE(listener->delivered.empty());

    ref.SetPosition({150, 150});
    Step();
    // A second step without movement shows that staying inside does not raise the enter event
    // again.
    Step();
    ref.SetPosition({190, 190});  // another cell of the same region: no crossing
    Step();
    EXPECT_EQ(Count(listener->delivered, kEventRegionEnter), 1);
    EXPECT_EQ(Count(listener->delivered, kEventRegionLeave), 0);

    // Walking out on a straight line: one leave.
    ref.StartMoveToPoint(400, 190, 0, 0, nullptr, 320, 1, 0);
    // The walk goes from x = 190, column 5, to x = 400, column 12, and leaves the square at x =
    // 224. It stays in row 5 throughout, so it crosses the edge once.
    for (int i = 0; i < 80; ++i) Step();
    EXPECT_EQ(Count(listener->delivered, kEventRegionEnter), 1);
    EXPECT_EQ(Count(listener->delivered, kEventRegionLeave), 1);

    ref.SetPosition({150, 150});
    Step();
    EXPECT_EQ(Count(listener->delivered, kEventRegionEnter), 2);
}

TEST_F(RegionTest, UnsubscribingFromLeaveKeepsEnter) {
    AddSquare();
    region->SubscribeEnter(0, listener);
    region->SubscribeLeave(0, listener);
    // A subscription is removed by region, event code and listener, so the same listener's enter
    // subscription is untouched.
    region->UnsubscribeLeave(listener);
    ref.SetPosition({150, 150});
    Step();
    ref.SetPosition({16, 16});
    Step();
    EXPECT_EQ(Count(listener->delivered, kEventRegionEnter), 1);
    EXPECT_EQ(Count(listener->delivered, kEventRegionLeave), 0);
}

TEST_F(RegionTest, OtherNotificationKindsRaiseNothing) {
    region->SubscribeEnter(0, listener);
    EngineNotification record;
    record.source = ref.ResolveBody();
    // The handler is called directly, and the region has no cells: it relies on the kind and the
    // record alone and does not check containment itself.
    region->OnEngineNotification(CodeFromString("cp&x"), record);
    region->OnEngineNotification(CodeFromString("cp&e"), EngineNotification{});  // nobody crossed
    EXPECT_TRUE(listener->delivered.empty());
    // The same record with the enter kind does raise the event, which proves that the silence
    // above came from the kind and the empty source, not from a faulty setup.
    region->OnEngineNotification(CodeFromString("cp&e"), record);
    EXPECT_EQ(Count(listener->delivered, kEventRegionEnter), 1);
}

TEST_F(RegionTest, RemovalReleasesTheRegionObject) {
    // Copied before the removal, because afterwards neither the agent nor its shape may be used to
    // ask for it.
    const ObjectHandle shape{region->RegionObject()->index, region->RegionObject()->serial};
    RemoveAgent(region);
    EXPECT_EQ(LookupHandle(shape.index, shape.serial), nullptr);
}

TEST_F(RegionTest, LoadTakesTheRegionObjectOnlyFromAShapeHandle) {
    region->SubscribeEnter(7, listener);
    MemoryStream saved;
    region->SaveState(saved);

    auto* const copy = static_cast<RegionAgent*>(CreateAgent(RegionAgent::kTypeCode));
    MemoryStream in(saved.Data(), saved.Length());
    copy->LoadState(in);
    ASSERT_FALSE(in.Failed());
    // Loading adopts the handle in the record, so in this one world both agents end up naming the
    // same shape.
    EXPECT_EQ(copy->RegionObject(), region->RegionObject());

    // The saved handle now names a body: the region object becomes none.
    std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + saved.Length());
    const PathBody* const body = ref.ResolveBody();
    MemoryStream patch;
    patch.WriteInt32(body->index);
    patch.WriteInt32(body->serial);
    // The region's index and serial are the last 8 bytes that SaveState writes. The body is a live
    // object, so it is the category check, not a failed lookup, that turns it away, and the stream
    // does not fail.
    std::copy(patch.Data(), patch.Data() + 8, bytes.end() - 8);
    MemoryStream other(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    copy->LoadState(other);
    ASSERT_FALSE(other.Failed());
    EXPECT_EQ(copy->RegionObject(), nullptr);
}

TEST_F(RegionTest, ABadSubscriptionCountFailsTheLoad) {
    region->SubscribeEnter(7, listener);
    MemoryStream base;
    // The qualified call bypasses the override and writes only the base part, whose length is
    // therefore the offset of what RegionAgent adds.
    static_cast<Agent*>(region)->Agent::SaveState(base);
    MemoryStream saved;
    region->SaveState(saved);
    const std::uint32_t countAt = base.Length();  // the enter block's count follows the agent part
    // As signed numbers the first two are the largest int32 and -1. 1000 is below
    // kSubscriptionLimit, 1024, so the limit alone cannot refuse it; the stream simply does not
    // hold that many entries.
    for (const std::uint32_t bad : {0x7FFFFFFFu, 0xFFFFFFFFu, 1000u}) {
        std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + saved.Length());
        MemoryStream patch;
        patch.WriteUInt32(bad);
        std::copy(patch.Data(), patch.Data() + 4, bytes.begin() + countAt);
        // A fresh agent for each count, so a load that failed partway cannot affect the next.
        auto* const copy = static_cast<RegionAgent*>(CreateAgent(RegionAgent::kTypeCode));
        MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        copy->LoadState(in);
        EXPECT_TRUE(in.Failed()) << bad;
    }
}

TEST_F(RegionTest, ARegionSurvivesSaveAndLoad) {
    AddSquare();
    region->SubscribeEnter(3, listener);
    region->SubscribeLeave(4, listener);
    ref.SetPosition({150, 150});
    Step();
    ASSERT_EQ(Count(listener->delivered, kEventRegionEnter), 1);
    // Pointers do not outlive the reset below; the handles are saved with the world and find the
    // same objects after the load.
    const ObjectHandle regionHandle = region->Handle();
    const ObjectHandle listenerHandle = listener->Handle();
    const ObjectHandle bodyHandle = ref.Handle();

    MemoryStream saved;
    SaveObjectModel(saved);
    ResetObjectWorld(nullptr);
    SetUpMap();
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed()) << in.Position() << " of " << saved.Length();

    auto* const loaded = static_cast<RegionAgent*>(ResolveHandle(regionHandle));
    auto* const loadedListener = static_cast<Probe*>(ResolveHandle(listenerHandle));
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loadedListener, nullptr);
    ASSERT_NE(loaded->RegionObject(), nullptr);
    EXPECT_TRUE(loaded->ContainsXY(150, 150));
    MovingPointRef moved(bodyHandle);
    ASSERT_NE(moved.ResolveBody(), nullptr);
    EXPECT_FLOAT_EQ(moved.GetPosition().x, 150);

    // Still inside after the load: no second enter; walking out leaves once.
    Step();
    // The walker was saved inside the region, so the engine must also have kept that fact;
    // otherwise this first step would report a new enter.
    EXPECT_EQ(Count(loadedListener->delivered, kEventRegionEnter), 0);
    moved.SetPosition({16, 16});
    Step();
    EXPECT_EQ(Count(loadedListener->delivered, kEventRegionLeave), 1);
}

}  // namespace
}  // namespace tessera
