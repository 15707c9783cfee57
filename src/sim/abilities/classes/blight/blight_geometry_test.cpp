/*
 * Checks with exact numbers how points and radii round to multiples of 128 and which cells a disc
 * covers, the two results BlightDisc builds its painting on. Small discs are compared with literal
 * rows or widths, larger ones by their shape.
 */
#include "sim/abilities/classes/blight/blight_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

TEST(BlightGeometryTest, PointsAndRadiiSnapToTheLattice) {
    struct Case {
        Real (*snap)(Real);
        Real value;
        Real snapped;
    };
    // The negative inputs show how the functions differ. SnapBlightSpot takes -10 to 54, whose
    // remainder is 54, giving 0. SnapBlightCoordinate takes -70 to -134, whose remainder is -6,
    // giving -128.
    const Case cases[] = {
        {SnapBlightSpot, 10, 0},           {SnapBlightSpot, -10, 0},        {SnapBlightSpot, 64, 128},
        {SnapBlightCoordinate, -70, -128}, {SnapBlightCoordinate, 70, 128}, {SnapBlightCoordinate, -63, 0},
        {SnapBlightCoordinate, 63, 0},     {SnapBlightRadius, 190, 128},    {SnapBlightRadius, 192, 256},
        {SnapBlightRadius, 0, 0},          {SnapBlightRadius, 512, 512},
    };
    for (const Case& c : cases) EXPECT_EQ(c.snap(c.value), c.snapped) << c.value;
}

// Widths alone say nothing about where a row lies, so the tests check row numbers and centring
// separately.
std::vector<std::int32_t> RowWidths(const std::vector<BlightRowSpan>& rows) {
    std::vector<std::int32_t> widths;
    for (const BlightRowSpan& row : rows) widths.push_back(row.Cells());
    return widths;
}

TEST(BlightGeometryTest, ADiscCoversTheFourCellsAtTheCentreThenTheTwoCellPatternThenACircle) {
    // Radius 128 (one cell, as 190 snaps to): the four cells touching the centre.
    const std::vector<BlightRowSpan> one = BlightDiscRows(1);
    EXPECT_EQ(one, (std::vector<BlightRowSpan>{{-1, -1, 0}, {0, -1, 0}}));
    EXPECT_EQ(BlightDiscRows(0), one) << "a radius under a cell paints the centre's cells too";
    // Radius 256 (as 192 snaps to): 2, 4, 6, 6, 4 and 2 cells from row -3 up, centred on it.
    const std::vector<BlightRowSpan> two = BlightDiscRows(2);
    EXPECT_EQ(RowWidths(two), (std::vector<std::int32_t>{2, 4, 6, 6, 4, 2}));
    EXPECT_EQ(two.front().row, -3);
    EXPECT_EQ(two.back().row, 2);
    // A cell is named by its lower corner, so columns -3 to 2 reach from -3 to 3 around the
    // centre; a centred row's first and last columns therefore add up to -1.
    for (const BlightRowSpan& row : two) EXPECT_EQ(row.firstColumn + row.lastColumn, -1) << row.row;
    // From three cells on: every row once, symmetric about the centre, widest in the middle.
    for (const std::int32_t cells : {3, 4, 8}) {
        const std::vector<BlightRowSpan> rows = BlightDiscRows(cells);
        // Each of the 2 * cells + 1 circle steps touches two rows and shares one with the next
        // step: 3 cells give 7 steps and rows -4 to 3, which is 8. A wrong size ends the test
        // here, before the indexing below relies on it.
        ASSERT_EQ(static_cast<std::int32_t>(rows.size()), 2 * cells + 2) << cells;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].row, -cells - 1 + static_cast<std::int32_t>(i));
            EXPECT_EQ(rows[i].firstColumn + rows[i].lastColumn, -1);
            EXPECT_EQ(rows[i].Cells(), rows[rows.size() - 1 - i].Cells());
        }
        // This index is row -1, just under the centre line; for 3 cells it runs from column -4 to
        // 3, 8 cells.
        EXPECT_EQ(rows[static_cast<std::size_t>(cells)].Cells(), 2 * cells + 2);
        EXPECT_LT(rows.front().Cells(), rows[static_cast<std::size_t>(cells)].Cells());
    }
}

}  // namespace
}  // namespace tessera
