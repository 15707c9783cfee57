/*
 * Drives the numbered path markers through allocation, activation, placement, a world reset and a
 * save and load round trip. The fixture builds a registry and a small path map before a test and
 * destroys the registry after it, so marker state does not pass from one test to the next. Results
 * are read back through the marker functions and, for grid units and cells, straight from the path
 * grid. The save tests compare whole byte blocks, so they depend on the exact layout.
 */
#include "object/marker_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "object/map_rect.h"
#include "object/type_registry.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

struct MarkerTest : ::testing::Test {
    void SetUp() override {
        CreateTypeRegistry();
        // The map spans -256 to 256 both ways, which puts world 0 at grid 8 in the checks below; a
        // failed assertion here keeps the test body from running.
        ASSERT_TRUE(ReadPathMap({-256, -256, 256, 256}, nullptr, 0.49f, 1));
    }
    void TearDown() override { DestroyTypeRegistry(); }
};

TEST_F(MarkerTest, NumbersAreAllocatedLowestFirstAndReused) {
    EXPECT_EQ(AllocateMarker(), 1);
    EXPECT_EQ(AllocateMarker(), 2);
    FreeMarker(1);
    EXPECT_EQ(AllocateMarker(), 1);
    for (int n = 3; n <= 255; ++n) ASSERT_EQ(AllocateMarker(), n);
    EXPECT_EQ(AllocateMarker(), 0) << "all 255 taken";
    FreeMarker(200);
    EXPECT_EQ(AllocateMarker(), 200);
}

TEST_F(MarkerTest, ActiveMarkersAreCountedOncePerChange) {
    const int n = AllocateMarker();
    SetMarkerActive(true, n);
    SetMarkerActive(true, n);
    EXPECT_EQ(MarkersInUse(), 1);
    EXPECT_TRUE(IsMarkerActive(n));
    SetMarkerActive(false, n);
    SetMarkerActive(false, n);
    EXPECT_EQ(MarkersInUse(), 0);
    SetMarkerActive(true, n);
    FreeMarker(n);
    EXPECT_EQ(MarkersInUse(), 0) << "freeing an active marker counts it out";
    EXPECT_FALSE(IsMarkerActive(n));
    // 0 and 256 lie just outside the valid numbers 1 to 255; none of these may touch the count.
    for (const int bad : {0, 256, -1}) {
        SetMarkerActive(true, bad);
        FreeMarker(bad);
        EXPECT_FALSE(IsMarkerActive(bad)) << bad;
    }
    EXPECT_EQ(MarkersInUse(), 0);
}

TEST_F(MarkerTest, PointsAndRectanglesGoToTheEngineInGridUnits) {
    SetMarkerPoint({64, -32}, 7);
    Vector2 out{1, 1};
    GetMarkerPoint(out, 7);
    EXPECT_EQ(out, (Vector2{64, -32}));
    // One grid unit is 32 world units here: 64 / 32 + 8 = 10 and -32 / 32 + 8 = 7.
    EXPECT_EQ(GetTypeRegistry()->Engine()->Grid().Markers().Point(7), (Vector2{10, 7}));
    GetMarkerPoint(out, 0);
    EXPECT_EQ(out, (Vector2{0, 0})) << "an invalid number reads (0, 0)";
    SetMarkerRect({64, 32, -64, -32}, 0);  // corners swapped; number 0 passes on
    const PathMarkers::Marker* const marker = GetTypeRegistry()->Engine()->Grid().Markers().Find(0);
    ASSERT_TRUE(marker->isRect);
    // The rectangle is given as y0, x0, y1, x1. Sorted, y runs from -64 to 64, grid 6 to 10, and x
    // from -32 to 32, grid 7 to 9.
    EXPECT_EQ(marker->rectY0, 6);
    EXPECT_EQ(marker->rectX0, 7);
    EXPECT_EQ(marker->rectY1, 10);
    EXPECT_EQ(marker->rectX1, 9);
}

TEST_F(MarkerTest, ResettingTheWorldFreesEveryMarker) {
    SetMarkerActive(true, AllocateMarker());
    ResetObjectWorld(nullptr);
    EXPECT_EQ(MarkersInUse(), 0);
    EXPECT_EQ(AllocateMarker(), 1);
}

TEST_F(MarkerTest, SaveAndLoadKeepMarkersAndGridAndRefuseBadBlocks) {
    const int a = AllocateMarker();
    const int b = AllocateMarker();
    SetMarkerActive(true, b);
    SetMarkerPoint({32, 64}, b);
    SetMarkerRect({0, 0, 64, 64}, a);
    SetCellFlagsAt(3, 4, 0x02, true);
    MemoryStream saved;
    ASSERT_TRUE(SaveMarkers(saved));

    DestroyTypeRegistry();
    // The new registry is given no map here: the grid has to come from the saved block.
    CreateTypeRegistry();
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_TRUE(LoadMarkers(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(MarkersInUse(), 1);
    EXPECT_TRUE(IsMarkerActive(b));
    EXPECT_EQ(AllocateMarker(), 3);
    EXPECT_EQ(GetPathGrid()->CellWordAt(3, 4), 0x02000000u);
    MemoryStream again;
    // Number 3 was taken after the load; it must be free again or its flag byte would differ from
    // the first save.
    FreeMarker(3);
    ASSERT_TRUE(SaveMarkers(again));
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()),
              std::vector<std::uint8_t>(saved.Data(), saved.Data() + saved.Length()));

    // A block cut short, a count in use that does not match, or a flag array longer than ours.
    std::vector<std::uint8_t> miscounted(saved.Data(), saved.Data() + saved.Length());
    // The count in use follows the 4 length bytes and 256 flags; its low byte goes from 1 to 5
    // while one marker is active.
    miscounted[4 + 256] = 5;
    std::vector<std::uint8_t> longer(saved.Data(), saved.Data() + saved.Length());
    longer[1] = 2;  // 512 flags
    // The first cut ends inside the flag bytes and the second drops the grid's last byte, so both
    // the marker reads and the grid's own load are made to fail.
    const std::vector<std::vector<std::uint8_t>> bad = {
        std::vector<std::uint8_t>(saved.Data(), saved.Data() + 100),
        std::vector<std::uint8_t>(saved.Data(), saved.Data() + saved.Length() - 1),
        miscounted,
        longer,
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        MemoryStream part(bad[i].data(), static_cast<std::uint32_t>(bad[i].size()));
        EXPECT_FALSE(LoadMarkers(part)) << i;
        EXPECT_TRUE(part.Failed()) << i;
        EXPECT_EQ(MarkersInUse(), 1) << i;
        EXPECT_TRUE(IsMarkerActive(b)) << i;
    }
}

TEST_F(MarkerTest, AnEmptyFlagArrayLoadsAndSavesEmpty) {
    MemoryStream saved;
    ASSERT_TRUE(SaveMarkers(saved));
    // The same block with M = 0 and no flag bytes.
    std::vector<std::uint8_t> empty = {0, 0, 0, 0};
    empty.insert(empty.end(), saved.Data() + 4 + 256, saved.Data() + saved.Length());
    MemoryStream in(empty.data(), static_cast<std::uint32_t>(empty.size()));
    ASSERT_TRUE(LoadMarkers(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(GetTypeRegistry()->markerFlags.empty());
    MemoryStream again;
    ASSERT_TRUE(SaveMarkers(again));
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()), empty);
    // Allocation first grows the empty array back to 256 zero flags, so the search finds 1.
    EXPECT_EQ(AllocateMarker(), 1) << "numbers work again once used";
}

}  // namespace
}  // namespace tessera
