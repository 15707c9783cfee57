/*
 * Checks stamping, overlap queries, placement searches and moves against a live path grid. The
 * fixture gives the type "hbar" a 2 x 2 footprint before each test, Building spawns structures of
 * it, and StampsAroundOrigin reads the stamp counts back. The tests rely on one layout: cells are
 * 32 world units wide and the world origin is the corner shared by columns and rows 31 and 32, so
 * a building there covers -32 to 32 on both axes.
 */
#include "sim/units/widgets/widget_footprint.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game_random.h"
#include "object/map_rect.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/widgets/footprint_blocker.h"
#include "sim/units/widgets/widget_placement.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr std::uint8_t kUnwalkable = 0x02;
constexpr std::uint8_t kUnbuildable = 0x08;

// Buildings of "hbar" with a 2 x 2 footprint marking its cells unwalkable and unbuildable.
class WidgetFootprintTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        // Each cell gets 0x02 | 0x08 = 0x0A. As the cells are alike, the blocker is expected to
        // hold one layer entry, not the three default ones.
        const std::uint8_t v = kUnwalkable | kUnbuildable;
        GetTypeUIRecord(CodeFromString("hbar"))->pathingFootprint =
            RefPtr<UnitFootprint>(new UnitFootprint(2, 2, {v, v, v, v}));
    }

    Unit* Building(const Real x, const Real y) {
        Unit* const unit = Spawn("building", "hbar", 0, x, y, 16);
        // Set by hand, because GetWidgetFootprint returns null for a unit without this flag and
        // nothing would be stamped.
        if (unit != nullptr) unit->unitFlags |= kUnitFlagStructure;
        return unit;
    }

    // The stamps of a flag's layer in the four cells around (0, 0): columns and rows 31 and 32.
    static std::uint32_t StampsAroundOrigin(const std::uint8_t flag) {
        // A layer's number is the bit number of its flag: 0x02 is bit 1, 0x08 is bit 3. Any flag
        // other than kUnwalkable reads layer 3.
        const int layer = flag == kUnwalkable ? 1 : 3;
        std::uint32_t total = 0;
        for (const int col : {31, 32}) {
            for (const int row : {31, 32}) total += GetPathGrid()->StampCount(col, row, layer);
        }
        return total;
    }
};

// Walks through the whole life of a footprint: place, place again, clear, stamp, clear, lift.
TEST_F(WidgetFootprintTest, AStandingBuildingStampsItsCellsOnceAndClearsThem) {
    Unit* const building = Building(5, -3);  // snaps onto the cell corner at (0, 0)
    ASSERT_NE(building, nullptr);
    PlaceWidgetFootprint(*building, true);
    ASSERT_NE(building->footprintBlocker, nullptr);
    EXPECT_EQ(building->footprintBlocker->LayerFlags(),
              (std::vector<std::uint8_t>{kUnwalkable | kUnbuildable}));
    EXPECT_EQ(building->footprintBlocker->Point().x, 0);
    EXPECT_EQ(building->footprintBlocker->Point().y, 0);
    // Four cells with one stamp each make 4 in a layer; stamping twice would show as 8.
    EXPECT_EQ(StampsAroundOrigin(kUnwalkable), 4u);
    EXPECT_EQ(StampsAroundOrigin(kUnbuildable), 4u);
    // Column 30 lies directly left of the footprint, whose columns are 31 and 32.
    EXPECT_EQ(GetPathGrid()->CellFlags(30, 32) & kUnwalkable, 0) << "the cell beside it is free";

    PlaceWidgetFootprint(*building, true);
    EXPECT_EQ(StampsAroundOrigin(kUnwalkable), 4u) << "a building with a blocker is not stamped again";

    ClearWidgetFootprintCells(*building);
    EXPECT_EQ(StampsAroundOrigin(kUnwalkable), 0u);
    // Works only because the clear above left the blocker in place.
    StampWidgetFootprintCells(*building);
    EXPECT_EQ(StampsAroundOrigin(kUnbuildable), 4u);
    // Has to come before the lift: once the blocker is gone, a clear returns without touching the
    // cells.
    ClearWidgetFootprintCells(*building);
    LiftWidgetFootprint(*building, true);
    EXPECT_EQ(building->footprintBlocker, nullptr);
    EXPECT_EQ(StampsAroundOrigin(kUnwalkable) + StampsAroundOrigin(kUnbuildable), 0u);
}

TEST_F(WidgetFootprintTest, OnlyStructuresWithAFootprintOfTheirStateAreStamped) {
    // A unit that is no structure has no footprint, whatever its type carries.
    GetTypeUIRecord(CodeFromString("hpea"))->pathingFootprint =
        GetTypeUIRecord(CodeFromString("hbar"))->pathingFootprint;
    // The walker's type now shares the footprint of "hbar", so only the missing structure flag can
    // keep it from being stamped.
    Unit* const walker = Spawn("walker", "hpea", 0, 0, 0, 16);
    ASSERT_FALSE(IsUnitStructure(*walker));
    PlaceWidgetFootprint(*walker, true);
    EXPECT_EQ(walker->footprintBlocker, nullptr);

    Unit* const dead = Building(0, 0);
    // PlaceWidgetFootprint goes by its alive argument, so false is passed below;
    // GetWidgetFootprintRect reads this flag itself.
    dead->unitFlags |= Unit::kFlagDead;
    PlaceWidgetFootprint(*dead, false);  // the type has no dead footprint
    EXPECT_EQ(dead->footprintBlocker, nullptr);
    EXPECT_EQ(StampsAroundOrigin(kUnwalkable), 0u);
    const GridRect rect = GetWidgetFootprintRect(*dead);
    EXPECT_EQ(rect.x0, rect.x1) << "a dead building measures as its point";
}

TEST_F(WidgetFootprintTest, StampingOrdersTheUnitsOnTheCellsOutDrawingTwoJittersEach) {
    Unit* const building = Building(0, 0);
    PlaceWidgetFootprint(*building, true);
    // The point (10, 10) is within the footprint's -32 to 32, while (300, 300) is far outside.
    Spawn("inside", "hpea", 0, 10, 10, 8);
    Spawn("outside", "hpea", 0, 300, 300, 8);
    // A copy of the stream, taken after the spawns so that numbers they may draw do not count. It
    // is moved on by two, and the next numbers agree if the stamping drew exactly two: one unit's
    // pair, none for the building.
    RandomStream expected = GetGameRandom()->Stream(kPlacementStream);
    StampWidgetFootprintCells(*building);
    for (int i = 0; i < 2; ++i) expected.Next();
    EXPECT_EQ(GetGameRandom()->Stream(kPlacementStream).Next(), expected.Next())
        << "only the unit inside drew, the building itself not";
}

TEST_F(WidgetFootprintTest, UnitsOnTheFootprintBlockItButNotTheBuildingItself) {
    Unit* const building = Building(0, 0);
    EXPECT_FALSE(IsWidgetFootprintBlocked(*building));
    // The footprint ends at x = 32, so 200 is clear of it, while 30 below is on it.
    Spawn("far", "hpea", 0, 200, 0, 8);
    EXPECT_FALSE(IsWidgetFootprintBlocked(*building));
    Unit* const near = Spawn("near", "hpea", 0, 30, 0, 8);
    EXPECT_TRUE(IsWidgetFootprintBlocked(*building));
    const auto on = CollectUnitsOnWidgetFootprint(*building);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].Get(), near);

    Unit* const plain = Spawn("plain", "hpea", 0, 0, 0, 8);
    // The structure flag alone gives a unit no ground; its type must carry a living footprint too.
    plain->unitFlags |= kUnitFlagStructure;
    EXPECT_TRUE(CollectUnitsOnWidgetFootprint(*plain).empty()) << "a type without a footprint";
}

TEST_F(WidgetFootprintTest, OnlyGroundUnitsAndStructuresTakeUpTheFootprint) {
    Unit* const building = Building(0, 0);
    Spawn("flyer", "ulst", 0, 20, 0, 8);
    EXPECT_FALSE(IsWidgetFootprintBlocked(*building)) << "a flyer passes over";
    Unit* const other = Spawn("other building", "hbar", 0, -20, 0, 8);
    Unit* const walker = Spawn("walker", "hpea", 0, 0, 20, 8);
    // The flyer is missing from the list, and the other two follow in handle order, here the order
    // they were spawned in.
    const auto on = CollectUnitsOnWidgetFootprint(*building);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].Get(), other);
    EXPECT_EQ(on[1].Get(), walker);
}

TEST_F(WidgetFootprintTest, AnItemIsPutDownOnTheNearestCellAWalkerCouldStandOn) {
    Widget* const item = Place("item", kItemCode, 10, 10);
    ASSERT_NE(item, nullptr);
    // The item and the point asked for both lie inside this blocked square, so the search has to
    // leave it.
    SetCellFlagsInRect({-64, -64, 64, 64}, kUnwalkable, true);
    Real x = 10;
    Real y = 10;
    PlaceWidgetAtPoint(*item, x, y, false);
    // Being outside on one axis is enough, since the free cell may lie on any side.
    EXPECT_TRUE(x <= -64 || x >= 64 || y <= -64 || y >= 64) << x << "," << y;
    // The point written back has to be exactly where the item now stands.
    const Vector3 at = item->PositionPoint()->GetPosition();
    EXPECT_EQ(at.x, x);
    EXPECT_EQ(at.y, y);

    // Flying ground (only path flag 0x4 set) does not keep an item off.
    Real fx = 300;
    Real fy = 300;
    // The flagged square reaches 40 units from the point on each side. A search driven out of it
    // would end at least 40 away, beyond the tolerance of 32 below.
    SetCellFlagsInRect({260, 260, 340, 340}, 0x04, true);
    PlaceWidgetAtPoint(*item, fx, fy, false);
    EXPECT_NEAR(fx, 300, 32) << "the cell under the point is taken";
    EXPECT_NEAR(fy, 300, 32);
}

TEST_F(WidgetFootprintTest, AWidgetWithoutAPositionIsNotPlaced) {
    auto* const widget = dynamic_cast<Widget*>(CreateAgent(kWidgetCode));
    ASSERT_NE(widget, nullptr);
    made.push_back(widget);
    Real x = 10;
    Real y = 20;
    EXPECT_FALSE(FindWidgetPlacement(*widget, x, y, false));
    // MoveWidgetTo returns at the missing position before it clamps or writes, so x and y keep
    // their values.
    PlaceWidgetAtPoint(*widget, x, y, false);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(WidgetFootprintTest, PlacementFindsTheNearestFreeSnappedPointAndMovesThere) {
    Unit* const building = Building(0, 0);
    building->movementType = 1;  // it may only stand on walkable ground
    // Unwalkable ground from x = -64 to 64 around the point asked for.
    SetCellFlagsInRect({-64, -64, 64, 64}, kUnwalkable, true);
    // Starts inside the blocked square, so the point itself cannot be the answer.
    Real x = 10;
    Real y = 10;
    ASSERT_TRUE(FindWidgetPlacement(*building, x, y, false));
    EXPECT_TRUE(x <= -64 || x >= 64 || y <= -64 || y >= 64) << x << "," << y;
    // Holds for negative results too: -96 % 32 is 0 as well.
    EXPECT_EQ(static_cast<std::int32_t>(x) % 32, 0) << "snapped onto a cell line";
    EXPECT_EQ(static_cast<std::int32_t>(y) % 32, 0);
    const Vector3 before = building->GetPositionRef()->GetPosition();
    EXPECT_EQ(before.x, 0) << "the search does not move the unit";

    // A test that accepts nothing finds nothing and leaves the point.
    Real nx = 10;
    Real ny = 10;
    // The test given here replaces the default level test, so every cell is refused and the -1 has
    // no effect.
    EXPECT_FALSE(FindWidgetPlacement(
        *building, nx, ny, false, -1, [](std::int32_t, std::int32_t, void*) { return false; }, nullptr));
    EXPECT_EQ(nx, 10);

    Real mx = 10;
    Real my = 10;
    // Starts from the same point as the first search, with the unit still unmoved, so it must
    // arrive at the same x and y. moveOption 0 moves at once, which lets the position be read
    // straight away.
    MoveWidgetTo(*building, mx, my, true, false, -1, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(mx, x);
    EXPECT_EQ(my, y);
    const Vector3 after = building->GetPositionRef()->GetPosition();
    EXPECT_EQ(after.x, x);
    EXPECT_EQ(after.y, y);
}

TEST_F(WidgetFootprintTest, OccupancyIsLiftedOnlyWhileTheBuildingLives) {
    Unit* const building = Building(0, 0);
    PlaceWidgetFootprint(*building, true);
    SetWidgetOccupancyLifted(*building, true);
    // Lifting counts up and putting back counts down, so each lift needs its counterpart.
    EXPECT_EQ(building->footprintBlocker->LiftCount(), 1);
    SetWidgetOccupancyLifted(*building, false);
    EXPECT_EQ(building->footprintBlocker->LiftCount(), 0);
    // Only the flag changes, so the blocker is still there to be read. The call below returns
    // before reaching it, and the count stays 0 instead of rising to 1.
    building->unitFlags |= Unit::kFlagDead;
    SetWidgetOccupancyLifted(*building, true);
    EXPECT_EQ(building->footprintBlocker->LiftCount(), 0);
}

}  // namespace
}  // namespace tessera
