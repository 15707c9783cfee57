/*
 * Checks the conversion from world points to cells and the footprint stamps. A fake platform list
 * gives each cell a level that encodes its column and row, so a wrong cell shows up as a wrong
 * number.
 */
#include "sim/units/placement/terrain_levels.h"

#include <gtest/gtest.h>

#include <memory>

#include "object/map_rect.h"
#include "sim/units/search/search_test_fixture.h"
#include "world/placed/walkable_platforms.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using testing::SearchTest;

// Cell levels without a terrain: column + 100 x row on every cell from (0, 0) up.
class LevelsByCell : public PlatformList {
  public:
    bool GetPlatformCellLevel(const std::int32_t col, const std::int32_t row,
                              std::int32_t& level) const override {
        // A point left of the map must give -1, so negative cells get no level here.
        if (col < 0 || row < 0) return false;
        level = col + 100 * row;
        return true;
    }
};

class TerrainLevelTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        InstallPlatformList(std::make_unique<LevelsByCell>());
    }
    void TearDown() override {
        // The list is installed globally, so it is taken out again before the base fixture is torn
        // down.
        InstallPlatformList(nullptr);
        SearchTest::TearDown();
    }
};

TEST_F(TerrainLevelTest, TheLevelIsTheCellsUnderThePointFromTheMapsCorner) {
    // The map's minimum corner is (-1024, -1024).
    const struct {
        // With 32-unit cells, 31.9 from the corner is still column 0 and 32 is column 1. The
        // origin is 1024 from the corner on both axes, so column 32 and row 32 give 3232.
        Real x, y;
        std::int32_t level;
    } cases[] = {
        {-1024, -1024, 0},        {-1024 + 31.9f, -1024, 0}, {-1024 + 32, -1024, 1},
        {-1024, -1024 + 64, 200}, {0, 0, 32 + 3200},         {-1100, 0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(GetTerrainLevelAtPoint(c.x, c.y), c.level) << c.x << ", " << c.y;
    EXPECT_EQ(IsCellAtLevel({3.7f, 2.2f}, 203), 1) << "a point already in cells";
    EXPECT_EQ(IsCellAtLevel({3.7f, 2.2f}, 204), 0);
}

TEST_F(TerrainLevelTest, FootprintCellsStampTheFlaggedLayersButTheMark) {
    PathGrid& grid = *GetPathGrid();
    // Eight units inside the corner of column 5, row 7, so the point is clear of the cell's edges.
    const Vector2 cell{-1024 + 5 * 32 + 8, -1024 + 7 * 32 + 8};
    EXPECT_EQ(FootprintCellStamp(cell, 0, nullptr), 1);
    EXPECT_EQ(grid.StampCount(5, 7, 0), 0u);
    EXPECT_EQ(FootprintCellStamp(cell, 0x5, nullptr), 1);
    EXPECT_EQ(grid.StampCount(5, 7, 0), 1u);
    EXPECT_EQ(grid.StampCount(5, 7, 2), 0u) << "bit 0x4 marks the footprint and stamps no layer";
    EXPECT_EQ(FootprintCellClear(cell, 0x5, nullptr), 1);
    EXPECT_EQ(grid.StampCount(5, 7, 0), 0u);
}

}  // namespace
}  // namespace tessera
