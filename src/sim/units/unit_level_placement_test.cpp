/*
 * Checks placement and cell filters on a map split into two levels at column 40. The fixture
 * installs a platform list that supplies the levels, so no terrain is needed. The tests go from
 * the bare cell test to a structure being moved, then to the filter on a unit's path body, and
 * last to a unit that cannot move.
 */
#include "sim/units/unit_level_placement.h"

#include <gtest/gtest.h>

#include <memory>

#include "object/map_rect.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_body.h"
#include "sim/units/search_test_fixture.h"
#include "sim/units/unit.h"
#include "sim/units/unit_footprint.h"
#include "sim/units/unit_queries.h"
#include "sim/units/widget_footprint.h"
#include "world/walkable_platforms.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// Cell levels without a terrain: 1 on columns from 40 up, else 0.
class TwoLevels : public PlatformList {
  public:
    // Answering true for each cell means the level given here is the one to use.
    bool GetPlatformCellLevel(const std::int32_t col, const std::int32_t /*row*/,
                              std::int32_t& level) const override {
        level = col >= 40 ? 1 : 0;
        return true;
    }
};

class LevelPlacementTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        InstallPlatformList(std::make_unique<TwoLevels>());
    }
    void TearDown() override {
        // The list is removed before the base fixture is torn down, the reverse of the order in
        // SetUp.
        InstallPlatformList(nullptr);
        SearchTest::TearDown();
    }
};

TEST_F(LevelPlacementTest, TheKeepLevelTestAcceptsCellsOfTheContextsLevelOnly) {
    UnitPlacementContext context;
    context.level = 1;
    EXPECT_TRUE(KeepLevelPlacementTest(40, 3, &context));
    EXPECT_FALSE(KeepLevelPlacementTest(39, 3, &context));
    context.level = 0;
    EXPECT_TRUE(KeepLevelPlacementTest(39, 3, &context));
    EXPECT_FALSE(KeepLevelPlacementTest(39, 3, nullptr));
}

TEST_F(LevelPlacementTest, AStructureIsPlacedOnItsLevelAndTakesItsFootprintAlong) {
    const std::uint8_t v = 0x02;
    GetTypeUIRecord(CodeFromString("hbar"))->pathingFootprint =
        platform::objects::RefPtr<UnitFootprint>(new UnitFootprint(1, 1, {v}));
    Unit* const building = Spawn("building", "hbar", 0, 16, 16, 8);
    building->unitFlags |= kUnitFlagStructure;
    building->movementType = 1;
    PlaceWidgetFootprint(*building, true);
    // Cells are 32 units wide and column 32 starts at x = 0, so the building at (16, 16) covers
    // cell (32, 32).
    ASSERT_EQ(GetPathGrid()->StampCount(32, 32, 1), 1u);

    // Asked for a cell of level 1 from a level 0 cell at the level's edge (column 40 starts at
    // x = 256): the first cell of level 0 in the nearest ring is taken (rings walk rows from the
    // lowest).
    Real x = 272;
    Real y = 16;
    // x = 272 is the middle of column 40, on level 1, while level 0 is asked for, so the starting
    // cell itself is refused and the search has to go outwards.
    PlaceUnitAtPoint(*building, x, y, false, 0);
    EXPECT_EQ(x, 240) << "column 39, the last of level 0";
    // Row 31 spans y from -32 to 0, with its middle at -16. It is the lowest row of the ring
    // around row 32, hence the first one tried.
    EXPECT_EQ(y, -16);
    EXPECT_EQ(GetPathGrid()->StampCount(32, 32, 1), 0u) << "the old cell is free";
    EXPECT_EQ(GetPathGrid()->StampCount(39, 31, 1), 1u) << "the footprint stands where the building does";
    const Vector3 at = building->GetPositionRef()->GetPosition();
    EXPECT_EQ(at.x, 240);
}

TEST_F(LevelPlacementTest, RebindingKeepsWalkersToTheirLevelAndFreesStructures) {
    Unit* const walker = Spawn("walker", "hpea", 0, 16, 16, 8);
    RebindUnitToLevel(*walker);
    const PathBody* const body = walker->GetPositionRef()->ResolveBody();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->HasCellFilter());
    // The filter is called directly with its stored data: the walker was bound on level 0, so
    // column 39 passes and column 40 does not.
    EXPECT_TRUE(body->cellFilter(39, 0, body->cellFilterData));
    EXPECT_FALSE(body->cellFilter(40, 0, body->cellFilterData));

    // Setting the flag turns the same unit into a structure, which shows that binding again clears
    // a filter already in place.
    walker->unitFlags |= kUnitFlagStructure;
    RebindUnitToLevel(*walker);
    EXPECT_FALSE(body->HasCellFilter());
}

TEST_F(LevelPlacementTest, AUnitWithoutAMoveAbilityCannotMove) {
    Unit* const unit = Spawn("building", "hbar", 0, 16, 16, 8);
    // Establishes the precondition, so that the false below comes from the missing ability.
    ASSERT_EQ(UnitMoveAbility(*unit), nullptr);
    EXPECT_FALSE(UnitCanMove(*unit, false, false));
}

}  // namespace
}  // namespace tessera
