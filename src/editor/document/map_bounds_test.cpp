/*
 * Checks that resizing a loaded map leaves regions and units at their world positions, although
 * the terrain's grid origin moves. The fixture loads the demo map and remembers its original
 * bounds; the tests then resize through SetMapBounds with world edges or through ResizeTerrain
 * with cell counts. Regions are found again by id after a resize, since a shrink can delete some
 * of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "platform/support/test_temp_dir.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/world_rect.h"

namespace tessera {
namespace {

class MapBoundsTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        DemoDocumentTest::SetUp();
        ASSERT_TRUE(document_.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
        bounds_ = document_.GetTerrain().Grid().Bounds();
    }
    // A region of the map over the world rectangle.
    Region& AddRegion(const WorldRect& world) {
        // The rectangle is converted to the region's own grid, so tests compare against
        // GetWorldRect() read back before the resize and not against the rectangle passed in.
        Region& region = document_.Regions().CreateRegion(false);
        region.SetRectFromWorldRect(world);
        return region;
    }
    // Touching edges count as inside, since a region cut by the new border ends exactly on it. A
    // region left without area fails.
    static void ExpectInside(const WorldRect& inner, const WorldRect& outer) {
        EXPECT_GE(inner.minX, outer.minX);
        EXPECT_GE(inner.minY, outer.minY);
        EXPECT_LE(inner.maxX, outer.maxX);
        EXPECT_LE(inner.maxY, outer.maxY);
        EXPECT_FALSE(inner.IsEmpty());
    }

    MapDocument document_;
    WorldRect bounds_;
};

TEST_F(MapBoundsTest, TheTerrainsOwnRectangleChangesNothing) {
    WorldRect almost = bounds_;
    // Half of the 0.01 tolerance, so this edge still counts as unchanged and the document must not
    // be marked as modified.
    almost.maxX += 0.005f;
    EXPECT_FALSE(document_.SetMapBounds(almost));
    EXPECT_FALSE(document_.IsModified());
    EXPECT_EQ(document_.GetTerrain().Grid().Width(), 64);
}

// Grown on the left, everything keeps its place on the ground, through a save and a load too.
TEST_F(MapBoundsTest, AGrownMapKeepsItsRegionsAndUnitsWhereTheyStood) {
    const WorldRect pond{-1024.0f, -2048.0f, -512.0f, -1024.0f};
    const Region& region = AddRegion(pond);
    const WorldRect before = region.GetWorldRect();
    const PlacementKey unit = document_.Units().At(0).key;

    WorldRect grown = bounds_;
    // 32 cells of 128 units on the left: the width goes from 64 to 96 cells and the right edge
    // stays. The grid's origin moves by the same amount, so region coordinates must be shifted to
    // stay over the same ground.
    grown.minX -= 32 * 128.0f;
    ASSERT_TRUE(document_.SetMapBounds(grown));
    EXPECT_TRUE(document_.IsModified());
    EXPECT_EQ(document_.GetTerrain().Grid().Width(), 96);
    EXPECT_FLOAT_EQ(document_.GetTerrain().Grid().Bounds().minX, grown.minX);
    EXPECT_FLOAT_EQ(document_.GetTerrain().Grid().Bounds().maxX, bounds_.maxX);
    const Region& moved = *document_.Regions().GetRegion(document_.Regions().FindById(region.Id()));
    EXPECT_FLOAT_EQ(moved.GetWorldRect().minX, before.minX);
    EXPECT_FLOAT_EQ(moved.GetWorldRect().maxY, before.maxY);
    EXPECT_FLOAT_EQ(document_.Units().At(0).key.x, unit.x);
    EXPECT_FLOAT_EQ(document_.Units().At(0).key.y, unit.y);

    const platform::support::TestTempDir folder;
    const std::string map = folder.Write("grown/map.tmap", "");
    ASSERT_TRUE(document_.Save(map.c_str()));
    // A second document, so that the positions come from the saved file and not from memory.
    MapDocument loaded;
    ASSERT_TRUE(loaded.Load(map.c_str()));
    EXPECT_EQ(loaded.GetTerrain().Grid().Width(), 96);
    const Region& read = *loaded.Regions().GetRegion(loaded.Regions().FindById(region.Id()));
    EXPECT_FLOAT_EQ(read.GetWorldRect().minX, before.minX);
    EXPECT_FLOAT_EQ(read.GetWorldRect().minY, before.minY);
}

// Cut on the right: a region that lay wholly there goes without a question, one across the cut
// keeps the part that is left.
TEST_F(MapBoundsTest, AShrinkDeletesTheRegionsOutsideAndCutsThoseAcrossTheEdge) {
    // Only the id is kept, because the region itself is deleted by the resize below.
    const std::int32_t outside = AddRegion({1024.0f, 2048.0f, 1536.0f, 3072.0f}).Id();
    const Region& across = AddRegion({-512.0f, -256.0f, 512.0f, 256.0f});
    // The demo map's own regions count too: those wholly right of the cut go as well.
    std::int32_t kept = 0;
    // Counted before the cut, with the new right edge at x 0: a region starting left of it
    // survives at least in part. The region added across the edge is among them.
    for (std::int32_t i = 0; i < document_.Regions().CountRegions(false); ++i)
        if (document_.Regions().GetRegion(i)->GetWorldRect().minX < 0.0f) ++kept;
    const WorldRect acrossBefore = across.GetWorldRect();
    // The order is bottom, left, top, right, and a negative count cuts. Taking 32 cells of 128
    // units off the right moves that edge by 4096, to x 0.
    ASSERT_TRUE(document_.ResizeTerrain({0, 0, 0, -32}));
    const WorldRect left = document_.GetTerrain().Grid().Bounds();
    EXPECT_FLOAT_EQ(left.maxX, 0.0f);
    EXPECT_EQ(document_.Regions().FindById(outside), -1);
    EXPECT_EQ(document_.Regions().CountRegions(false), kept);
    for (std::int32_t i = 0; i < document_.Regions().CountRegions(false); ++i)
        ExpectInside(document_.Regions().GetRegion(i)->GetWorldRect(), left);
    const WorldRect acrossAfter = across.GetWorldRect();
    EXPECT_FLOAT_EQ(acrossAfter.minX, acrossBefore.minX);
    EXPECT_FLOAT_EQ(acrossAfter.maxX, 0.0f);
}

}  // namespace
}  // namespace tessera
