/*
 * Drives the ramp tool, the corner letters, the normals and the shaping doodads on a small flat
 * terrain of 32 x 32 squares with one cliff edge. The ramp tests send a world point through the
 * tool and read the outcome back as letters, cell flags, heights and built pieces, then undo it
 * through the stroke's action group. The shaping tests build on the same edge but install a doodad
 * type reader first and write the images it names, since placing a doodad reads its shape from
 * them. Refused edits are checked as closely as accepted ones: they must leave no flag and no undo
 * entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/tga_writer.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"
#include "world/world_type_data.h"

namespace tessera {
namespace {

using testing::TerrainTest;
namespace names = world_names;

// A cliff edge: columns 11 and up one level above the rest (level 2), so the squares of column 10
// are cliff squares.
class RampTest : public TerrainTest {
  protected:
    // A grid of 32 squares has 33 points a side, so the loops run up to and including 32. The
    // levels are set straight on the cells, outside any undo group.
    void SetUp() override {
        TerrainTest::SetUp();
        terrain_ = std::make_unique<Terrain>();
        SetUpFlat(*terrain_, 32, 32, 2);
        for (std::int32_t y = 0; y <= 32; ++y) {
            for (std::int32_t x = 11; x <= 32; ++x) terrain_->Grid().GetCellAt(x, y)->SetLevel(3);
        }
    }
    Terrain& terrain() { return *terrain_; }
    // A point in the quarter of square (x, y) nearest its corner (x + qx, y + qy).
    Vector3 InSquare(const std::int32_t x, const std::int32_t y, const float fx, const float fy) const {
        // The fractions are shares of a square 128 units wide: 0.25 lands 32 units from corner (x,
        // y), while 0.75 lands nearest (x + 1, y + 1). The ramp tests pick their corner this way.
        const TerrainCell& cell = *terrain_->Grid().GetCellAt(x, y);
        return {cell.WorldX() + fx * 128.0f, cell.WorldY() + fy * 128.0f, 0.0f};
    }
    std::string Letters(const std::int32_t x, const std::int32_t y) const {
        char letters[4];
        // The four letters come without a terminating zero, so the string is built with an
        // explicit length.
        terrain_->Ramps().GetSquareLetters(x, y, letters);
        return std::string(letters, 4);
    }

    std::unique_ptr<Terrain> terrain_;
};

TEST_F(RampTest, AStraightRampAcrossTheEdgeMakesOneRampPiece) {
    WriteModel("AshRamp\\AshRampLLAA0.mdl");
    ASSERT_EQ(terrain().Cliffs().FindOrAdd(testing::kAshCliff, true), 0);
    CompoundUndoAction group;
    ASSERT_EQ(TerrainCliffs::ApplyRampTool(terrain(), true, InSquare(10, 5, 0.25f, 0.25f), &group,
                                           names::kNoPaint, 0),
              1);
    // The whole stroke is one entry in the group, which lets the single Undo below take back every
    // corner it flagged.
    EXPECT_EQ(group.Count(), 1u);
    EXPECT_EQ(terrain().Ramps().GetCornerLetter(9, 5), 'L');
    EXPECT_EQ(terrain().Ramps().GetCornerLetter(10, 5), 'R');
    EXPECT_EQ(terrain().Ramps().GetCornerLetter(11, 5), 'H');
    EXPECT_EQ(terrain().Ramps().GetCornerLetter(11, 6), 'B');
    // The order is (9, 5), (10, 5), (10, 4), (9, 4): foot and slope of the ramp first, then the
    // two plain corners below them.
    EXPECT_EQ(Letters(9, 4), "LRAA");
    int pattern = -1;
    EXPECT_TRUE(terrain().Ramps().MatchRampPattern(9, 4, pattern));
    // Only (9, 4) begins the pattern, but the piece covers the whole 2 x 2 block, so all four
    // squares must count as valid and be drawn as a piece.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{9, 4}, {10, 4}, {9, 5}, {10, 5}}) {
        EXPECT_TRUE(terrain().Ramps().IsRampSquareValid(x, y)) << x << "," << y;
        EXPECT_TRUE(terrain().IsDrawnAsPiece(x, y)) << x << "," << y;
    }
    // The slope corner is lifted half a level; the ground there is walkable.
    const TerrainCell& slope = *terrain().Grid().GetCellAt(10, 5);
    // The corner stays on level 2, whose height reads 0 here, so the 64 in the full height is the
    // ramp's lift alone: half of a 128 unit level.
    EXPECT_EQ(terrain().GetCellHeightParts(slope, kHeightFull), 64.0f);
    EXPECT_EQ(terrain().GetCellHeightParts(slope, kHeightLevel), 0.0f);

    TerrainChunk& chunk = *terrain().Grid().GetChunkAtCell(9, 4);
    terrain().BuildChunkGeometry(chunk);
    std::size_t ramps = 0;
    for (const TerrainPiece& piece : chunk.pieces) {
        if (piece.kind != TerrainPiece::kRamp) continue;
        ++ramps;
        // The piece's rectangle names its first and last squares, both included: (9, 4) to (10, 5)
        // is the 2 x 2 block.
        EXPECT_EQ(piece.col0, 9);
        EXPECT_EQ(piece.row0, 4);
        EXPECT_EQ(piece.col1, 10);
        EXPECT_EQ(piece.row1, 5);
    }
    EXPECT_EQ(ramps, 1u);

    group.Undo();
    EXPECT_FALSE(terrain().Grid().GetCellAt(10, 5)->Has(kCellRamp));
    // Corner (11, 5) still stands on level 3 after the undo but reads A, not B: without a ramp the
    // level alone does not make a corner a top.
    EXPECT_EQ(terrain().Ramps().GetCornerLetter(11, 5), 'A');
}

// A range's normals read each ramp point's height once for all the normals that need it: they
// must be the normals each point works out alone, at the grid's edges and inside a part of it.
TEST_F(RampTest, ARangeOfNormalsIsEachPointsOwnNormal) {
    // A fixed seed makes the same rough ground on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition.
    std::uint32_t seed = 7;
    for (std::int32_t y = 0; y <= 32; ++y) {
        for (std::int32_t x = 0; x <= 32; ++x) {
            seed = seed * 1664525u + 1013904223u;
            TerrainCell& cell = *terrain().Grid().GetCellAt(x, y);
            // The top three bits give 0 to 7, and 0, 1 and 2 set the flag, so about three corners
            // in eight are ramp corners. Raw heights rise by 0 to 1023, which keeps neighbouring
            // normals from agreeing by chance.
            cell.SetFlag(kCellRamp, (seed >> 29) < 3);
            cell.SetRawHeight(cell.RawHeight() + ((seed >> 8) & 0x3FF));
        }
    }
    // Copies the normals out in cell order, so the result of one pass survives the reset before
    // the next.
    const auto normals = [this] {
        std::vector<Vector3> out;
        for (const TerrainCell& cell : terrain().Grid().Cells()) out.push_back(cell.normal);
        return out;
    };
    struct Range {
        std::int32_t col0, row0, col1, row1;
    };
    // The first range uses -1 for the far edge and so takes the whole grid, the second lies inside
    // it, the third runs past the right edge and the last starts left of column 0.
    for (const Range range :
         {Range{0, 0, -1, -1}, Range{5, 9, 14, 20}, Range{31, 0, 40, 3}, Range{-3, 30, 2, 32}}) {
        SCOPED_TRACE(::testing::Message()
                     << range.col0 << "," << range.row0 << " to " << range.col1 << "," << range.row1);
        // Zeroing the normals before both passes means cells outside the range must stay zero in
        // both, so a range that writes too far shows up as well as one that stops short.
        for (TerrainCell& cell : terrain().Grid().Cells()) cell.normal = {};
        terrain().UpdateNormals(range.col0, range.row0, range.col1, range.row1);
        const std::vector<Vector3> ranged = normals();
        for (TerrainCell& cell : terrain().Grid().Cells()) cell.normal = {};
        // The -1 is tested before clipping, because min(-1, 32) would stay -1 and leave the loop
        // below with nothing to do. A col1 of 40 becomes 32.
        const std::int32_t col1 = range.col1 == -1 ? 32 : std::min(range.col1, 32);
        const std::int32_t row1 = range.row1 == -1 ? 32 : std::min(range.row1, 32);
        for (std::int32_t row = std::max(range.row0, 0); row <= row1; ++row) {
            for (std::int32_t col = std::max(range.col0, 0); col <= col1; ++col)
                terrain().ComputeCellNormal(col, row);
        }
        const std::vector<Vector3> alone = normals();
        ASSERT_EQ(ranged.size(), alone.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            // The components are compared exactly, with no tolerance: reading heights ahead must
            // not change the arithmetic at all.
            ASSERT_EQ(ranged[i].x, alone[i].x) << i;
            ASSERT_EQ(ranged[i].y, alone[i].y) << i;
            ASSERT_EQ(ranged[i].z, alone[i].z) << i;
        }
    }
}

TEST_F(RampTest, AStrokeThatLeavesABadRampChangesNothingAndKeepsNoUndo) {
    // The convex corner of a plateau: the stroke is diagonal, and its squares fit no ramp pattern.
    for (std::int32_t y = 0; y <= 32; ++y) {
        // This overwrites the edge from SetUp. Square (10, 24) now has a single high corner, (11,
        // 25), and the point at 0.75, 0.75 is nearest to it.
        for (std::int32_t x = 0; x <= 32; ++x)
            terrain().Grid().GetCellAt(x, y)->SetLevel(x >= 11 && y >= 25 ? 3 : 2);
    }
    // Cleared just before the stroke, so the check after it reports only what the stroke did.
    terrain().SetModified(false);
    CompoundUndoAction group;
    EXPECT_EQ(TerrainCliffs::ApplyRampTool(terrain(), true, InSquare(10, 24, 0.75f, 0.75f), &group,
                                           names::kPaintBoundary, 0),
              0);
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_FALSE(terrain().IsModified());
    // The stroke asked for boundary paint as well, so the corners around it are checked for both
    // flags: neither the ramp nor the paint may remain from a refused stroke.
    for (std::int32_t y = 21; y <= 28; ++y) {
        for (std::int32_t x = 7; x <= 14; ++x) {
            ASSERT_FALSE(terrain().Grid().GetCellAt(x, y)->Has(kCellRamp)) << x << "," << y;
            ASSERT_FALSE(terrain().Grid().GetCellAt(x, y)->Has(kCellBoundary)) << x << "," << y;
        }
    }
    // Corners that span two levels take no ramp either, nor does flat ground.
    for (std::int32_t x = 0; x <= 32; ++x) terrain().Grid().GetCellAt(x, 10)->SetLevel(x >= 11 ? 4 : 2);
    EXPECT_EQ(TerrainCliffs::ApplyRampTool(terrain(), true, InSquare(10, 9, 0.75f, 0.75f), &group,
                                           names::kNoPaint, 0),
              0);
    EXPECT_EQ(
        TerrainCliffs::ApplyRampTool(terrain(), true, InSquare(3, 3, 0.5f, 0.5f), &group, names::kNoPaint, 0),
        0);
    // The same group went through all three refused strokes, so one left-over entry from any of
    // them would show here.
    EXPECT_TRUE(group.IsEmpty());
}

TEST_F(RampTest, PaintCodesSetAndClearTheBoundary) {
    CompoundUndoAction group;
    // The three strokes hit the same spot. The later two find the ramp already there and must
    // still return 1 and apply their paint.
    ASSERT_EQ(TerrainCliffs::ApplyRampTool(terrain(), true, InSquare(10, 5, 0.25f, 0.25f), &group,
                                           names::kPaintBoundary, 0),
              1);
    EXPECT_TRUE(terrain().Grid().GetCellAt(9, 5)->Has(kCellBoundary));
    ASSERT_EQ(TerrainCliffs::ApplyRampTool(terrain(), true, InSquare(10, 5, 0.25f, 0.25f), &group,
                                           names::kClearBoundary, 0),
              1);
    EXPECT_FALSE(terrain().Grid().GetCellAt(9, 5)->Has(kCellBoundary));
    // A tile code in place of a boundary code lays that tile: ice reads back as tile index 2, and
    // the last argument comes back as variation 7.
    ASSERT_EQ(TerrainCliffs::ApplyRampTool(terrain(), true, InSquare(10, 5, 0.25f, 0.25f), &group,
                                           testing::kIce, 7),
              1);
    EXPECT_EQ(terrain().Grid().GetCellAt(10, 5)->TileIndex(), 2);
    EXPECT_EQ(terrain().Grid().GetCellAt(10, 5)->TileVariation(), 7);
}

TEST_F(RampTest, CornerLettersOfRampCornersWithoutASlope) {
    // A ramp corner whose neighbours are all ramp corners on one level fits no ramp.
    for (std::int32_t y = 19; y <= 21; ++y) {
        for (std::int32_t x = 3; x <= 5; ++x) terrain().Grid().GetCellAt(x, y)->SetFlag(kCellRamp, true);
    }
    // So '!' has a second meaning besides a point outside the grid: a ramp corner that is neither
    // foot, slope, bend nor top. Corner (4, 20) has only ramp corners on level 2 around it.
    EXPECT_EQ(terrain().Ramps().GetCornerLetter(4, 20), '!');
    EXPECT_EQ(terrain().Ramps().GetCornerLetter(3, 20), 'L') << "an edge of the block";
    // A corner that fits no ramp gets no lift, so its flag alone does not move the ground.
    EXPECT_EQ(terrain().Ramps().GetRampHeightOffset(4, 20, false), 0.0f);
}

// Shaping doodads: a 2 x 2 cell image whose middle corner stands one level up and whose corner
// (2, 1) is left out of the shape, and a reader of
// doodad types that knows "Dhil" (the image) and "Dbig" (a 4 x 4 cell image, all two levels up).
class ShapingTypes : public DoodadTypeReader {
  public:
    // The name is given without an extension, while the images are written as .tga. An unknown
    // code returns false and leaves the buffer untouched, which is how "Dnon" comes to have no
    // image.
    bool ShapeImageName(const TypeCode code, char* buffer, const std::size_t size) const override {
        const char* const name = code == CodeFromString("Dhil")   ? "shapes\\hill"
                                 : code == CodeFromString("Dbig") ? "shapes\\big"
                                                                  : nullptr;
        if (name == nullptr) return false;
        std::snprintf(buffer, size, "%s", name);
        return true;
    }
    bool VariationModelPath(TypeCode, std::int32_t, char* buffer, const std::size_t size) const override {
        std::snprintf(buffer, size, "%s", "doodads\\hill.mdl");
        return true;
    }
};

class ShapingTest : public RampTest {
  protected:
    void SetUp() override {
        RampTest::SetUp();
        // The reader must be in place before any doodad is added. TearDown takes it back while
        // types_ is still alive, since members are destroyed only after TearDown has run.
        DoodadTypeReaderPort::Install(types_);
        // 8 x 8 pixels: alpha 0 everywhere but the pixel of the middle corner (level 1), and red
        // (no walking) on the bottom-left quarter.
        WriteImage("shapes/hill.tga", 8, 8, [](int x, int y) {
            // Four pixels span a cell, and image rows run down while grid rows run up: corner (1,
            // 1) is pixel (3, 4) and corner (2, 1) is pixel (7, 4). Alpha 0x80 there means one
            // level up, while 0x40 is no shape value and leaves its corner out.
            const std::uint8_t alpha = x == 3 && y == 4 ? 0x80 : x == 7 && y == 4 ? 0x40 : 0x00;
            // The bytes go in the order blue, green, red, alpha, so the third one is the red that
            // forbids walking.
            return std::array<std::uint8_t, 4>{0, 0, static_cast<std::uint8_t>(x < 4 && y >= 4 ? 255 : 0),
                                               alpha};
        });
        // At four pixels a cell, 16 x 16 pixels make the 4 x 4 cell shape.
        WriteImage("shapes/big.tga", 16, 16, [](int, int) {
            return std::array<std::uint8_t, 4>{0, 0, 0, 0xFF};
        });
        WriteModel("doodads\\hill.mdl");
    }
    void TearDown() override {
        DoodadTypeReaderPort::TakeBack();
        RampTest::TearDown();
    }
    template <typename Pixel>
    void WriteImage(const std::string& name, const int w, const int h, Pixel pixel) {
        // Pixels are gathered row by row from row 0, four bytes each, in the order the encoder is
        // handed them.
        std::vector<std::uint8_t> bgra;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const auto p = pixel(x, y);
                bgra.insert(bgra.end(), p.begin(), p.end());
            }
        }
        const std::vector<std::uint8_t> file = EncodeTga32(w, h, bgra.data());
        // Built from a range, not from a C string, so the zero bytes of the image are kept.
        WriteFile(name, std::string(file.begin(), file.end()));
    }

    ShapingTypes types_;
};

TEST_F(ShapingTest, PlacingShapesTheGroundAndAnOverlapReplacesTheOldOne) {
    Terrain& t = terrain();
    CompoundUndoAction first;
    ASSERT_EQ(t.Shaping().Add(t, CodeFromString("Dhil"), 3, 3, true, &first, false), 1);
    ASSERT_EQ(t.Shaping().List().size(), 1u);
    EXPECT_EQ(t.Grid().GetCellAt(4, 4)->Level(), 3) << "the middle corner one level up";
    EXPECT_EQ(t.Grid().GetCellAt(3, 3)->Level(), 2);
    EXPECT_TRUE(t.Grid().GetCellAt(3, 3)->Has(kCellShaped));
    EXPECT_TRUE(t.Grid().GetCellAt(4, 4)->Has(kCellShaped));
    // The doodad covers squares (3, 3) to (4, 4). Cell (5, 5) is its far corner, but the square
    // that starts there lies outside.
    EXPECT_FALSE(t.Grid().GetCellAt(5, 5)->Has(kCellShaped)) << "only covered squares are marked";
    EXPECT_TRUE(t.IsDrawnAsPiece(3, 3));
    // The image's colours decide the pathing under it.
    EXPECT_FALSE(t.Pathing().IsPathingKindAllowed(12, 12, 0));
    EXPECT_TRUE(t.Pathing().IsPathingKindAllowed(12, 12, 1));
    EXPECT_TRUE(t.Pathing().IsPathingKindAllowed(18, 18, 0));

    CompoundUndoAction second;
    // The new doodad covers squares 4 and 5 both ways and shares square (4, 4) with the old one.
    // Removing the old and placing the new go into one group.
    ASSERT_EQ(t.Shaping().Add(t, CodeFromString("Dhil"), 4, 4, true, &second, false), 1);
    ASSERT_EQ(t.Shaping().List().size(), 1u);
    EXPECT_EQ(t.Shaping().List()[0].originX, 4) << "the overlapped one went";
    second.Undo();
    ASSERT_EQ(t.Shaping().List().size(), 1u);
    EXPECT_EQ(t.Shaping().List()[0].originX, 3) << "one undo brings it back";
    // Corner (4, 4) is the old doodad's raised middle and (5, 5) was the new one's, so the levels
    // must come back along with the list.
    EXPECT_EQ(t.Grid().GetCellAt(4, 4)->Level(), 3);
    EXPECT_EQ(t.Grid().GetCellAt(5, 5)->Level(), 2);
}

TEST_F(ShapingTest, DoodadsTouchingAlongAnEdgeConflictOnlyWhenTheirLevelsDiffer) {
    Terrain& t = terrain();
    ShapingDoodad a;
    a.code = CodeFromString("Dhil");
    a.width = a.height = 8;
    a.pixels.assign(64, 0);
    a.originX = 3;
    a.originY = 3;
    ShapingDoodad b = a;
    // Doodad a covers the squares of columns 3 and 4, so b starts where a ends: they share corners
    // but no square, and equal levels there are no conflict.
    b.originX = 5;  // shares the corners of column 5
    EXPECT_FALSE(TerrainShaping::Conflict(t, a, b));
    // Pixel 0 is the top left of the image, so it belongs to the highest corner row, 3 + 2 = 5.
    // There a asks for no rise and b for two levels.
    b.pixels[0] = 0xFF000000u;  // b's corner (5, 5) two levels up
    EXPECT_TRUE(TerrainShaping::Conflict(t, a, b));
    b.originX = 4;
    // With the levels equal again, the conflict can only come from the shared squares of column 4.
    b.pixels[0] = 0;
    EXPECT_TRUE(TerrainShaping::Conflict(t, a, b)) << "overlapping squares";
}

TEST_F(ShapingTest, ACliffEditUnderADoodadRemovesItButUnshapedCornersDoNot) {
    Terrain& t = terrain();
    ASSERT_EQ(t.Shaping().Add(t, CodeFromString("Dhil"), 3, 3, true, nullptr, false), 1);
    // Raises one corner by a cliff brush stroke with a group of its own, the same path an edit by
    // hand takes.
    const auto raise = [&t](const std::int32_t x, const std::int32_t y) {
        CompoundUndoAction group;
        t.Cliffs().ApplyBrush(t, 3, testing::kAshCliff, 1, false, true,
                              {t.Grid().GetCellAt(x, y)->WorldX(), t.Grid().GetCellAt(x, y)->WorldY(), 0},
                              &group);
    };
    // Corner (5, 4) is outside the shape (its pixel's alpha is none of the shape values).
    raise(5, 4);
    EXPECT_EQ(t.Grid().GetCellAt(5, 4)->Level(), 3);
    ASSERT_EQ(t.Shaping().List().size(), 1u) << "a corner the shape does not reach may change";
    // Corner (4, 3) has alpha 0, so the shape holds it at the base level 2, and raising it to 3
    // breaks the match.
    raise(4, 3);
    EXPECT_TRUE(t.Shaping().List().empty()) << "corner (4, 3) no longer matches the shape";
    EXPECT_FALSE(t.Grid().GetCellAt(3, 3)->Has(kCellShaped));
}

TEST_F(ShapingTest, TheListIsReadAndWrittenAndEntriesThatNoLongerFitAreDropped) {
    Terrain& t = terrain();
    ASSERT_EQ(t.Shaping().Add(t, CodeFromString("Dhil"), 3, 3, false, nullptr, false), 1);
    platform::objects::MemoryStream out;
    ASSERT_EQ(WriteShapingDoodadList(out, t.Shaping().Entries()), 1);
    // The list is written directly, without the checks of Add. "Dbig" at 30 would need corners up
    // to 34 on a grid that ends at 32, while at 20 it ends at 24 and fits.
    std::vector<ShapingDoodadEntry> list = {{CodeFromString("Dhil"), 0, 3, 3},
                                            {CodeFromString("Dnon"), 0, 8, 8},    // no image
                                            {CodeFromString("Dbig"), 0, 30, 30},  // beyond the grid
                                            {CodeFromString("Dbig"), 0, 20, 20}};
    platform::objects::MemoryStream in;
    WriteShapingDoodadList(in, list);
    // A second stream over the written bytes starts reading at their beginning.
    platform::objects::MemoryStream read(in.Data(), in.Length());
    ASSERT_EQ(t.Shaping().Read(t, read), 1);
    // The first entry repeats the doodad already placed at (3, 3), yet the list holds two and not
    // three.
    ASSERT_EQ(t.Shaping().List().size(), 2u);
    EXPECT_EQ(t.Shaping().List()[1].originX, 20);
    // Column 20 has been on level 3 since SetUp. Applying the shape again would have lifted it by
    // two.
    EXPECT_EQ(t.Grid().GetCellAt(20, 20)->Level(), 3) << "reading keeps the levels as they are";
    // One entry was written: 8 bytes of header and four fields of 4 bytes.
    EXPECT_EQ(out.Length(), 8u + 16u);
}

}  // namespace
}  // namespace tessera
