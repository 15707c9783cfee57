/*
 * Checks cell arithmetic, then drives a PathGrid through the WorldEngine that owns it. GridTest
 * gives each test a fresh 16 x 16 grid, on which walls, occupants, stamps and shapes are placed
 * and then read back through queries such as TestCell, TraceLine and FindOpenPoint. Cells are
 * addressed as column, then row, but a CellRect is written row first: first row, first column, end
 * row, end column, with the ends excluded. Occupants are linked both ways with the grid, by its
 * chains and by their own cells list, so local ones are unlisted, or the grid resized, before they
 * go out of scope.
 */
#include "pathing/path_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <limits>
#include <vector>

#include "pathing/cell_index.h"
#include "pathing/handle_slots.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// Bit 25, which is also the bit under which TestCell reports a stamp in layer 1: layer n shows as
// bit 24 + n.
constexpr std::uint32_t kWall = 0x02000000u;  // a path flag in the top byte

// Casting a float that does not fit an int32, or a NaN, is undefined in C++, so the conversions
// have to settle those inputs themselves: too large gives the maximum, too small the minimum, and
// NaN the minimum. The two roundings differ only for negative fractions, as -2.5 gives -2 toward
// zero and -3 as a floor.
TEST(CellIndex, ConversionsSaturateAndNoNumberLiesOutside) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    const struct {
        Real in;
        std::int32_t towardZero;
        std::int32_t floor;
    } cases[] = {
        {2.5f, 2, 2},
        {-2.5f, -2, -3},
        {-3.0f, -3, -3},
        {0.0f, 0, 0},
        {1e12f, kMax, kMax},
        {-1e12f, kMin, kMin},
        {std::numeric_limits<Real>::max(), kMax, kMax},
        {std::numeric_limits<Real>::infinity(), kMax, kMax},
        {nan, kMin, kMin},
        {2147483520.0f, 2147483520, 2147483520},  // the largest float below 2^31
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellTowardZero(c.in), c.towardZero) << c.in;
        EXPECT_EQ(CellFloor(c.in), c.floor) << c.in;
    }
    // A span is half open: 1.5 lies in cell 1 and 3.5 in cell 3, so the end is 4.
    EXPECT_EQ(CellRange(1.5f, 3.5f), (CellSpan{1, 4}));
    // The end is one past the last cell, which at the maximum would overflow; it stays at the
    // maximum instead.
    EXPECT_EQ(CellRange(-1e12f, 1e12f), (CellSpan{kMin, kMax})) << "no overflow at the top";
    EXPECT_EQ(CellRange(nan, 3), CellSpan{}) << "empty";
    EXPECT_EQ(CellRange(1, nan), CellSpan{});
    EXPECT_EQ(CellAfter(kMax), kMax);
    EXPECT_EQ(CellMiddle(kMax, kMax), kMax) << "no overflow of the sum";
    // The sum is -1, and half of it rounds toward zero to 0.
    EXPECT_EQ(CellMiddle(kMin, kMax), 0);
    EXPECT_EQ(CellMiddle(-3, 0), -1) << "toward zero";
}

// Members are destroyed in reverse order, so the engine, which was given the address of slots,
// goes before slots does.
struct GridTest : ::testing::Test {
    void SetUp() override {
        engine.SetHandleSlots(&slots);
        grid().Resize(16, 16, 0x11223344u);
    }
    PathGrid& grid() { return engine.Grid(); }
    // The cell must lie inside the grid, because CellWord returns null outside it and the result
    // is dereferenced unchecked. The OR keeps the cell's other bits.
    void Wall(std::int32_t col, std::int32_t row) { *grid().CellWord(col, row) |= kWall; }

    HandleSlots slots;
    WorldEngine engine;
};

// One mask asks two questions: its top byte is matched against the cell's path flags, its low bits
// against the layers of the occupants listed there. The answer is the matching bits and not a
// plain yes or no, so occupant mask 0x04 tested with 0x03 gives 0.
TEST_F(GridTest, CellTestSeparatesPathFlagsFromOccupantLayers) {
    Wall(3, 4);
    GridOccupant occupant;
    occupant.mask = 0x04;
    grid().ListCell(occupant, 5, 5);
    struct Case {
        std::int32_t col, row;
        std::uint32_t mask, blocked;
    } const cases[] = {
        {3, 4, kWall, kWall},    // flag in the mask's top byte
        {3, 4, 0x01000000u, 0},  // another flag
        {3, 4, 0x02, 0},         // layers do not test path flags
        {5, 5, 0x04, 0x04},      // occupant's layer
        {5, 5, 0x03, 0},         // other layers
        {5, 5, kWall, 0},        // path flags do not see occupants
        {-1, 0, 0x01, 0x01},     // outside: blocked for any mask
        {16, 0, kWall, kWall},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid().TestCell(c.col, c.row, c.mask), c.blocked)
            << c.col << "," << c.row << " mask " << c.mask;
    }
    // Lifting hides the occupant from the test but keeps its place in the cell, so lowering it
    // makes it block again without a new listing.
    grid().Lift(occupant, true);
    EXPECT_EQ(grid().TestCell(5, 5, 0x04), 0u) << "a lifted occupant blocks nothing";
    grid().Lift(occupant, false);
    EXPECT_EQ(grid().TestCell(5, 5, 0x04), 0x04u);
    // The grid's entries point at this local occupant, and the grid outlives it, so it has to be
    // taken out here.
    grid().UnlistAll(occupant);
}

TEST_F(GridTest, CellValueKeepsFlagsAndOutsideCellsAreIgnored) {
    Wall(1, 1);
    // Only the low 24 bits are taken: the 0xFF on top is dropped, the wall flag stays, and the
    // word becomes 0x02ABCDEF.
    grid().SetCellValue(1, 1, 0xFFABCDEFu);
    EXPECT_EQ(grid().CellWordAt(1, 1), kWall | 0xABCDEFu);
    grid().SetCellValue(99, 1, 5);
    EXPECT_EQ(grid().CellWord(99, 1), nullptr);
    // Reading by value gives 0 outside the grid, the same as for an empty cell; only the null from
    // CellWord tells the two apart.
    EXPECT_EQ(grid().CellWordAt(-1, -1), 0u);
}

TEST_F(GridTest, ChainsListEachOccupantOncePerCellAndResizeUnlistsThem) {
    GridOccupant a, b;
    // Rows 0 and 1 by columns 0 and 1, four cells in all. The repeated ListCell below must not add
    // a fifth to a.cells.
    grid().ListRect(a, {0, 0, 2, 2});
    grid().ListCell(a, 1, 1);  // already there
    grid().ListCell(b, 1, 1);
    std::vector<const GridOccupant*> seen;
    // A chain is walked by entry number, from the cell's head through next until kNoEntry.
    for (std::uint32_t e = grid().ChainHead(1, 1); e != PathGrid::kNoEntry; e = grid().EntryAt(e).next) {
        seen.push_back(grid().EntryAt(e).occupant);
    }
    EXPECT_EQ(seen, (std::vector<const GridOccupant*>{&a, &b}));
    EXPECT_EQ(a.cells.size(), 4u);
    grid().UnlistCell(a, 1, 1);
    EXPECT_EQ(grid().EntryAt(grid().ChainHead(1, 1)).occupant, &b);
    // Resizing clears both sides of the link, the chains and the occupants' own cells, so a and b
    // need no UnlistAll before they go.
    grid().Resize(8, 8, 1);
    EXPECT_TRUE(a.cells.empty());
    EXPECT_TRUE(b.cells.empty());
    EXPECT_EQ(grid().ChainHead(0, 0), PathGrid::kNoEntry);
}

// The order is by index, then by serial, so (2, 9) comes before (2, 10). Occupants without a
// holder come last and keep the order in which they were listed.
TEST_F(GridTest, ACellListsItsOccupantsInTheHandleOrderOfTheirHolders) {
    HandleObject first(CodeFromString("thng")), second(CodeFromString("thng")), third(CodeFromString("thng"));
    first.index = 2;
    first.serial = 9;
    second.index = 2;
    second.serial = 10;
    // As a signed number this index is negative, so a plain signed comparison would wrongly put
    // third at the front.
    third.index = static_cast<std::int32_t>(0x80000001u);  // the second array comes after the first
    third.serial = 1;
    GridOccupant a, b, c, loose1, loose2;
    a.holder = &first;
    b.holder = &second;
    c.holder = &third;
    // Listed in an order unlike the handles': the list is the same as for any other order.
    for (GridOccupant* o : {&loose1, &c, &b, &loose2, &a}) grid().ListCell(*o, 3, 3);
    std::vector<const GridOccupant*> seen;
    for (std::uint32_t e = grid().ChainHead(3, 3); e != PathGrid::kNoEntry; e = grid().EntryAt(e).next) {
        seen.push_back(grid().EntryAt(e).occupant);
    }
    EXPECT_EQ(seen, (std::vector<const GridOccupant*>{&a, &b, &c, &loose1, &loose2}));
    for (GridOccupant* o : {&a, &b, &c, &loose1, &loose2}) grid().UnlistAll(*o);
}

// Bodies in motion are listed again every step, from rectangle to rectangle: each cell's list must
// still be what listing them all afresh gives, and each body's cells in the order a fresh listing
// has them (a saved game keeps that order).
TEST_F(GridTest, AnOccupantListedInMovingRectanglesLeavesEveryCellAsAFreshListingWould) {
    // A deque builds each holder in place and does not move the earlier ones as it grows.
    std::deque<HandleObject> holders;
    for (std::int32_t i = 0; i < 4; ++i) {
        HandleObject& holder = holders.emplace_back(CodeFromString("thng"));
        // The indices run 7, 5, 3, 1, so handle order is the reverse of the order in which the
        // moving occupants are listed. In step 0 all of the first three cover cell (1, 1), and its
        // chain must read 3, 5, 7.
        holder.index = 7 - 2 * i;
        holder.serial = 1;
    }
    std::vector<GridOccupant> moving(holders.size());
    for (std::size_t i = 0; i < holders.size(); ++i) moving[i].holder = &holders[i];
    // Compares holders and not occupants: the two grids list different occupant objects, but those
    // with the same number share a holder.
    const auto chain = [](const PathGrid& grid, const std::int32_t col, const std::int32_t row) {
        std::vector<const HandleObject*> holdersSeen;
        for (std::uint32_t e = grid.ChainHead(col, row); e != PathGrid::kNoEntry; e = grid.EntryAt(e).next) {
            holdersSeen.push_back(grid.EntryAt(e).occupant->holder);
        }
        return holdersSeen;
    };
    // Steps of the four occupants: they overlap, stay, move by a cell, shrink and grow, leave the
    // grid's edge and the grid altogether.
    const std::vector<std::vector<CellRect>> steps = {
        {{0, 0, 2, 2}, {1, 1, 3, 3}, {0, 1, 2, 3}, {2, 0, 4, 2}},
        {{0, 0, 2, 2}, {1, 2, 3, 4}, {0, 1, 1, 3}, {2, 0, 4, 2}},
        {{0, 1, 2, 3}, {1, 2, 3, 4}, {1, 1, 3, 2}, {-1, -1, 1, 1}},
        {{1, 1, 2, 2}, {0, 0, 3, 3}, {1, 1, 3, 2}, {15, 15, 18, 18}},
        {{20, 20, 22, 22}, {0, 0, 3, 3}, {0, 0, 4, 4}, {15, 14, 16, 16}},
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        // Nothing is unlisted between steps, so ListRect itself has to drop the cells that the new
        // rectangle no longer covers.
        for (std::size_t i = 0; i < moving.size(); ++i) grid().ListRect(moving[i], steps[step][i]);
        HandleSlots freshSlots;
        WorldEngine freshEngine;
        freshEngine.SetHandleSlots(&freshSlots);
        PathGrid& fresh = freshEngine.Grid();
        fresh.Resize(16, 16, 0x11223344u);
        std::vector<GridOccupant> listed(holders.size());
        // Listed afresh in the other order: the lists do not depend on it.
        for (std::size_t i = listed.size(); i-- > 0;) {
            listed[i].holder = &holders[i];
            fresh.ListRect(listed[i], steps[step][i]);
        }
        for (std::int32_t row = 0; row < 16; ++row) {
            for (std::int32_t col = 0; col < 16; ++col) {
                ASSERT_EQ(chain(grid(), col, row), chain(fresh, col, row))
                    << step << ": " << col << ", " << row;
            }
        }
        // Equal chains are not enough; each occupant's own list must also hold the same cells in
        // the same order.
        for (std::size_t i = 0; i < moving.size(); ++i)
            EXPECT_EQ(moving[i].cells, listed[i].cells) << step << ", " << i;
        // These occupants are destroyed before freshEngine, which is declared earlier, so they
        // leave its grid first.
        for (GridOccupant& o : listed) fresh.UnlistAll(o);
    }
    for (GridOccupant& o : moving) grid().UnlistAll(o);
}

// A blocked walk returns -1 and leaves the last open cell in stop, while a walk that ends freely
// returns its number of steps. A limit of 0 means no limit. When the start itself is blocked there
// is no open cell, and stop is the start.
TEST_F(GridTest, TraceLineReportsBlockedWithLastOpenCell) {
    Wall(6, 2);
    CellPoint stop;
    EXPECT_EQ(grid().TraceLine({2.5f, 2.5f}, {10.5f, 2.5f}, 0, kWall, stop), -1);
    EXPECT_EQ(stop, (CellPoint{5, 2}));
    // A clear line: the steps walked and the end cell.
    EXPECT_EQ(grid().TraceLine({2.5f, 4.5f}, {10.5f, 4.5f}, 0, kWall, stop), 8);
    EXPECT_EQ(stop, (CellPoint{10, 4}));
    // The limit ends the walk first.
    EXPECT_EQ(grid().TraceLine({2.5f, 4.5f}, {10.5f, 4.5f}, 3, kWall, stop), 3);
    EXPECT_EQ(stop, (CellPoint{5, 4}));
    // Diagonal past the wall's corner: a cell-by-cell walk does not jump over it.
    EXPECT_EQ(grid().TraceLine({5.2f, 1.2f}, {7.8f, 3.8f}, 0, kWall, stop), -1);
    // A blocked start stops at once.
    EXPECT_EQ(grid().TraceLine({6.5f, 2.5f}, {6.5f, 9.5f}, 0, kWall, stop), -1);
    EXPECT_EQ(stop, (CellPoint{6, 2}));
    // Leaving the grid is blocked.
    EXPECT_EQ(grid().TraceLine({14.5f, 8.5f}, {20.5f, 8.5f}, 0, kWall, stop), -1);
    EXPECT_EQ(stop, (CellPoint{15, 8}));
}

// TraceLine's -1 hides how far a blocked walk came, so the distance is read here: from column 2 to
// column 5 is 3 steps. The walk cut by its limit also gives 3, so the length alone does not tell
// whether the way was blocked.
TEST_F(GridTest, TheTraceLengthIsHowFarTheLastTraceWent) {
    Wall(6, 2);
    CellPoint stop;
    const struct {
        Vector2 from;
        Vector2 to;
        int limit;
        std::uint32_t length;
    } cases[] = {
        {{2.5f, 2.5f}, {10.5f, 2.5f}, 0, 3},  // blocked: the steps before the wall
        {{2.5f, 4.5f}, {10.5f, 4.5f}, 0, 8},  // clear
        {{2.5f, 4.5f}, {10.5f, 4.5f}, 3, 3},  // cut by the limit
        {{6.5f, 2.5f}, {6.5f, 9.5f}, 0, 0},   // blocked where it starts
    };
    for (const auto& c : cases) {
        grid().TraceLine(c.from, c.to, c.limit, kWall, stop);
        EXPECT_EQ(grid().TraceLength(), c.length) << c.from.x << "," << c.from.y;
    }
}

// Each cell counts its stamps by layer, and a layer's flag shows while its count is above zero.
// Stamps may therefore overlap, and lifting one does not open a cell that another still blocks.
TEST_F(GridTest, FootprintStampsBlockAsFlagsAndClearStampByStamp) {
    const std::uint32_t serial = grid().ChangeSerial();
    grid().StampFootprintCell(4, 4, 0x0A, true);  // layers 1 and 3
    grid().StampCell(4, 4, 1, PathGrid::kStampSet);
    EXPECT_GT(grid().ChangeSerial(), serial);
    // Layer 1 was stamped twice, once through the footprint mask 0x0A and once directly; layer 3
    // only through the mask.
    EXPECT_EQ(grid().StampCount(4, 4, 1), 2u);
    EXPECT_EQ(grid().StampCount(4, 4, 3), 1u);
    EXPECT_EQ(grid().CellFlags(4, 4), 0x0A);
    EXPECT_EQ(grid().TestCell(4, 4, 0x02000000u), 0x02000000u);
    EXPECT_EQ(grid().TestCell(4, 4, 0x04000000u), 0u) << "no stamp in the flying layer";
    EXPECT_EQ(grid().CellWordAt(4, 4), 0u) << "the cell's own word is untouched";

    // Takes one stamp from each layer in the mask: layer 1 goes from 2 to 1 and keeps its flag,
    // layer 3 goes from 1 to 0 and loses it.
    grid().StampFootprintCell(4, 4, 0x0A, false);
    EXPECT_EQ(grid().CellFlags(4, 4), 0x02) << "the second stamp of layer 1 still holds";
    grid().StampCell(4, 4, 1, 0);
    EXPECT_EQ(grid().CellFlags(4, 4), 0);
    const std::uint32_t cleared = grid().ChangeSerial();
    // Three calls that must do nothing: clearing a count already at zero, stamping outside the
    // grid, and stamping layer 8, for which the flag byte with its bits 0 to 7 has no room.
    grid().StampCell(4, 4, 1, 0);
    grid().StampCell(-1, 4, 1, PathGrid::kStampSet);
    grid().StampCell(4, 4, 8, PathGrid::kStampSet);
    EXPECT_EQ(grid().StampCount(4, 4, 1), 0u) << "no count below zero";
    EXPECT_EQ(grid().ChangeSerial(), cleared) << "nothing changed";
    EXPECT_EQ(grid().CellFlags(4, 4), 0);
}

TEST_F(GridTest, OpenPointSearchAsksItsTest) {
    // The filter captures nothing and gets its bound through the data pointer, so changing lowest
    // changes the next search.
    const CellFilterFunction refuseLowRows = [](std::int32_t, std::int32_t row, void* data) {
        return row >= *static_cast<std::int32_t*>(data);
    };
    std::int32_t lowest = 10;
    Vector2 point{8.5f, 8.5f};
    // Rings 0 and 1 around (8, 8) reach only row 9 and are refused. Ring 2 spans rows and columns
    // 6 to 10, and its first cell in row 10 is column 6; the point becomes that cell's centre.
    ASSERT_TRUE(grid().FindOpenPoint(point, {0, 0, 16, 16}, 1, kWall, 20, refuseLowRows, &lowest));
    EXPECT_EQ(point, (Vector2{6.5f, 10.5f})) << "the first accepted cell of ring 2";
    // No row of the grid reaches 99, so the search fails and must leave the point alone.
    lowest = 99;
    point = {8.5f, 8.5f};
    EXPECT_FALSE(grid().FindOpenPoint(point, {0, 0, 16, 16}, 1, kWall, 20, refuseLowRows, &lowest));
    EXPECT_EQ(point, (Vector2{8.5f, 8.5f}));
}

TEST_F(GridTest, OpenPointSearchFindsNearestFreeSquareInsideTheBox) {
    // A 3x3 block around (8, 8).
    for (int r = 7; r <= 9; ++r) {
        for (int c = 7; c <= 9; ++c) Wall(c, r);
    }
    Vector2 point{8.5f, 8.5f};
    ASSERT_TRUE(grid().FindOpenPoint(point, {0, 0, 16, 16}, 1, kWall, 20));
    // First free cell of ring 2 in row-major order.
    EXPECT_EQ(point, (Vector2{6.5f, 6.5f}));
    // A 3-cell square needs its neighbours free too.
    point = {8.5f, 8.5f};
    // In ring 2 the square around (6, 6) covers cells 5 to 7 and touches the wall at (7, 7). In
    // ring 3 the square around (5, 5) covers 4 to 6 and is free.
    ASSERT_TRUE(grid().FindOpenPoint(point, {0, 0, 16, 16}, 3, kWall, 20));
    EXPECT_EQ(point, (Vector2{5.5f, 5.5f}));
    // The box confines the search (corners in any order).
    point = {8.5f, 8.5f};
    // Sorted, the box is rows 0 to 15 and columns 10 to 15. The start in column 8 lies outside it,
    // which the search has to accept.
    ASSERT_TRUE(grid().FindOpenPoint(point, {16, 10, 0, 16}, 1, kWall, 20));
    EXPECT_GE(point.x, 10.0f);
}

TEST_F(GridTest, OpenPointSearchGivesUpAfterItsRings) {
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) Wall(c, r);
    }
    *grid().CellWord(15, 15) &= ~kWall;  // free, but 7 rings away from (8, 8)
    Vector2 point{8.5f, 8.5f};
    // A ring's number is the larger of the column and row distances, here 15 - 8 = 7. A limit of 6
    // misses the free cell and 7 finds it, so the limit itself is still searched.
    EXPECT_FALSE(grid().FindOpenPoint(point, {0, 0, 16, 16}, 1, kWall, 6));
    EXPECT_EQ(point, (Vector2{8.5f, 8.5f})) << "a failed search leaves the point";
    EXPECT_TRUE(grid().FindOpenPoint(point, {0, 0, 16, 16}, 1, kWall, 7));
    EXPECT_EQ(point, (Vector2{15.5f, 15.5f}));
}

TEST_F(GridTest, RegionsJoinCellsOfEqualFlags) {
    for (int r = 0; r < 16; ++r) Wall(8, r);  // a wall splits the grid
    // A null rectangle rebuilds the whole grid; the second argument is only expected back from
    // LastRebuildCode.
    grid().RebuildRegions(nullptr, 7);
    EXPECT_EQ(grid().LastRebuildCode(), 7u);
    EXPECT_EQ(grid().RegionAt(0, 0), grid().RegionAt(7, 15));
    EXPECT_NE(grid().RegionAt(0, 0), grid().RegionAt(9, 0));
    EXPECT_NE(grid().RegionAt(8, 0), grid().RegionAt(0, 0));
    *grid().CellWord(8, 3) &= ~kWall;  // a gap
    // Row 3, column 8: just the opened cell. The rebuild must still join the regions on both
    // sides, though the cells compared below lie outside this rectangle.
    const CellRect around{3, 8, 4, 9};
    grid().RebuildRegions(&around, 7);
    EXPECT_EQ(grid().RegionAt(0, 0), grid().RegionAt(9, 0));
    EXPECT_EQ(grid().RegionAt(99, 0), 0u);
}

TEST_F(GridTest, LayersAndMarkersIgnoreBadNumbers) {
    EXPECT_EQ(grid().Layer(0), nullptr);
    EXPECT_EQ(grid().Layer(5), nullptr);
    grid().ResizeLayer(2, 4, 4, 0.25f);
    ASSERT_NE(grid().Layer(2), nullptr);
    // The layer is 4 x 4, so (3, 3) is its last cell and column 4 is already outside and gives
    // null.
    EXPECT_NE(grid().Layer(2)->At(3, 3), nullptr);
    EXPECT_EQ(grid().Layer(2)->At(4, 0), nullptr);
    PathMarkers& markers = grid().Markers();
    // Numbers outside the markers must be dropped on writing, and read back as inactive or as a
    // zero point.
    markers.SetActive(256, true);
    markers.SetActive(-1, true);
    EXPECT_FALSE(markers.IsActive(256));
    markers.SetPoint(300, {1, 2});
    EXPECT_EQ(markers.Point(300), (Vector2{}));
}

TEST_F(GridTest, ShapesAreEngineObjectsListedInTheirCells) {
    Shape* const shape = grid().NewShape(nullptr);
    // An assertion that ends the test, since the shape is dereferenced from here on.
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->category, kCategoryShape);
    EXPECT_EQ(shape->classCode, kShapeClassCode);
    EXPECT_GE(shape->index, 0);
    EXPECT_EQ(shape->FlagWord(), Shape::kCreatedBit);
    shape->ReplaceLayerMask(0xFFFFFFFFu);
    EXPECT_EQ(shape->FlagWord(), Shape::kCreatedBit | Shape::kLayerMask)
        << "bit 31 cleared, bits 24..30 kept";
    // Rows 2 and 3, columns 3 to 5, so the cell at column 4, row 3 used below is inside.
    grid().SetShapeRect(*shape, {2, 3, 4, 6});
    EXPECT_EQ(shape->Bounds(), (CellRect{2, 3, 4, 6}));
    std::vector<Shape*> here;
    grid().ShapesAt(4, 3, here);
    EXPECT_EQ(here, std::vector<Shape*>{shape});
    EXPECT_NE(grid().TestCell(4, 3, 0x01), 0u);
    grid().SetShapeCell(4, 3, *shape, false);
    // The vector still holds the shape from the earlier call, so ShapesAt must replace its
    // contents and not append.
    grid().ShapesAt(4, 3, here);
    EXPECT_TRUE(here.empty());
    // The bounds grow to the smallest rectangle around the old one and the new cell, so both ends
    // become 11.
    grid().SetShapeCell(10, 10, *shape, true);
    EXPECT_EQ(shape->Bounds(), (CellRect{2, 3, 11, 11}));
    // Counted just before the release, so the check does not depend on what else the engine holds.
    // The shape pointer is not used after it.
    const std::int32_t live = engine.LiveObjectCount();
    grid().ReleaseShape(shape);
    EXPECT_EQ(engine.LiveObjectCount(), live - 1);
    grid().ShapesAt(10, 10, here);
    EXPECT_TRUE(here.empty()) << "a released shape leaves the grid";
}

TEST_F(GridTest, SaveAndLoadKeepCellsAndLayersAndRefuseBadSizes) {
    Wall(2, 3);
    grid().SetCellValue(5, 5, 77);
    grid().ResizeLayer(1, 2, 2, 0.5f);
    grid().Layer(1)->cells[3].level = -9;
    // Mask 0x12 is layers 1 and 4. The cell stamped twice below shows that counts are saved, not
    // just flags.
    grid().StampFootprintCell(9, 9, 0x12, true);
    grid().StampFootprintCell(3, 9, 0x02, true);
    grid().StampFootprintCell(3, 9, 0x02, true);
    CellPoint stop;
    // Walks 4 steps, so the saved trace length is not zero and its return can be seen.
    grid().TraceLine({0.5f, 0.5f}, {4.5f, 0.5f}, 0, kWall, stop);
    MemoryStream saved;
    grid().Save(saved);

    WorldEngine other;
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_TRUE(other.Grid().Load(in));
    EXPECT_EQ(other.Grid().Width(), 16);
    EXPECT_EQ(other.Grid().CellWordAt(2, 3), kWall);
    EXPECT_EQ(other.Grid().CellValue(5, 5), 77u);
    EXPECT_EQ(other.Grid().Layer(1)->cells[3].level, -9);
    EXPECT_EQ(other.Grid().CellFlags(9, 9), 0x12);
    EXPECT_EQ(other.Grid().StampCount(3, 9, 1), 2u);
    EXPECT_EQ(other.Grid().TraceLength(), 4u);
    // Saving the loaded grid must give the same bytes, which also covers state that is not
    // compared one by one above.
    MemoryStream again;
    other.Grid().Save(again);
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()),
              std::vector<std::uint8_t>(saved.Data(), saved.Data() + saved.Length()));

    // Cut anywhere or with a size that the bytes cannot hold: refused, the grid unchanged.
    for (std::uint32_t cut : {0u, 7u, 100u, saved.Length() - 1}) {
        MemoryStream part(saved.Data(), cut);
        EXPECT_FALSE(other.Grid().Load(part)) << cut;
        EXPECT_TRUE(part.Failed());
        EXPECT_EQ(other.Grid().CellWordAt(2, 3), kWall);
    }
    std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + saved.Length());
    // The width comes first in the stream, low byte first. With 16 rows it would now claim 1048560
    // cells, far more than the bytes that follow.
    bytes[0] = 0xFF;
    bytes[1] = 0xFF;  // width 65535
    MemoryStream big(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_FALSE(other.Grid().Load(big));

    // Stamp records: the last two records are the cells 3 + 9 x 16 and 9 + 9 x 16, in order. A
    // cell outside the grid, or one out of order, is refused.
    constexpr std::size_t kRecord = 4 + 2 * PathGrid::kStampLayerCount;
    const std::size_t lastCell = saved.Length() - kRecord;
    // Cells are numbered 0 to 255, so 256 is the first one outside. 147 repeats the record before
    // it and 0 goes backwards, so the numbers must strictly rise.
    for (const std::uint32_t cell : {16u * 16u, 3u + 9u * 16u, 0u}) {
        std::vector<std::uint8_t> damaged(saved.Data(), saved.Data() + saved.Length());
        std::memcpy(&damaged[lastCell], &cell, 4);
        MemoryStream bad(damaged.data(), static_cast<std::uint32_t>(damaged.size()));
        EXPECT_FALSE(other.Grid().Load(bad)) << cell;
        // The bad record is the last one in the stream, so a loader that wrote as it read would
        // have changed the grid by then.
        EXPECT_EQ(other.Grid().CellFlags(9, 9), 0x12) << "the grid as it was";
    }
}

}  // namespace
}  // namespace tessera
