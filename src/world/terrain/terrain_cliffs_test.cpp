#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/terrain/terrain.h"
#include "world/terrain/terrain_render_cache.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

class CliffTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        terrain_ = std::make_unique<Terrain>();
        SetUpFlat(*terrain_, 32, 32, 0);
    }
    Terrain& terrain() { return *terrain_; }
    Vector3 At(const std::int32_t x, const std::int32_t y) const {
        const TerrainCell& cell = *terrain_->Grid().GetCellAt(x, y);
        return {cell.WorldX(), cell.WorldY(), 0.0f};
    }
    // One stroke of the cliff brush of radius 1 at a corner.
    void Brush(const int kind, const std::int32_t x, const std::int32_t y,
               CompoundUndoAction* group = nullptr) {
        terrain().Cliffs().ApplyBrush(terrain(), kind, testing::kAshCliff, 1, false, true, At(x, y), group);
    }
    // The levels of the corners at distance 0 to 3 from (x, y) along +X.
    std::vector<int> LevelsAlong(const std::int32_t x, const std::int32_t y) {
        std::vector<int> levels;
        for (int d = 0; d <= 3; ++d) levels.push_back(terrain().Grid().GetCellAt(x + d, y)->Level());
        return levels;
    }

    std::unique_ptr<Terrain> terrain_;
};

// A corner's shaping square is the first of its four squares (its own, then toward -X, -Y, both)
// whose first corner a shaping doodad covers.
TEST_F(CliffTest, TheShapingSquareOfACornerIsTheFirstCoveredOne) {
    terrain().Grid().GetCellAt(5, 5)->SetFlag(kCellShaped, true);
    const struct Case {
        std::int32_t x, y;
        bool found;
        std::int32_t squareX, squareY;
    } cases[] = {{5, 5, true, 5, 5}, {6, 5, true, 5, 5}, {5, 6, true, 5, 5}, {6, 6, true, 5, 5},
                 {7, 7, false, -1, -1}, {0, 0, false, -1, -1}};
    for (const Case& c : cases) {
        std::int32_t x = -1;
        std::int32_t y = -1;
        EXPECT_EQ(terrain().FindShapingSquareAtCorner(c.x, c.y, x, y), c.found) << c.x << "," << c.y;
        EXPECT_EQ(x, c.squareX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.squareY) << c.x << "," << c.y;
    }
}

// The palette's rectangle of a tile variation: odd plain variations show the full tile's cell
// (3, 3) of the 4 x 4 atlas, extended ones their cell of the wide texture's right half.
TEST_F(CliffTest, ATileVariationShowsItsCellOfTheAtlas) {
    const struct Case {
        int variation;
        bool extended;
        float v0, u0, v1, u1;
    } cases[] = {{0, false, 0.0f, 0.0f, 0.25f, 0.25f},     {1, false, 0.75f, 0.75f, 1.0f, 1.0f},
                 {17, true, 0.0f, 0.0f, 0.25f, 0.125f},    {16, true, 0.75f, 0.375f, 1.0f, 0.5f},
                 {3, true, 0.0f, 0.875f, 0.25f, 1.0f}};
    for (const Case& c : cases) {
        const std::array<float, 4> rect = terrain().GetTileVariationRect(c.variation, c.extended, -1);
        EXPECT_NEAR(rect[0], c.v0, 0.01f) << c.variation;
        EXPECT_NEAR(rect[1], c.u0, 0.01f) << c.variation;
        EXPECT_NEAR(rect[2], c.v1, 0.01f) << c.variation;
        EXPECT_NEAR(rect[3], c.u1, 0.01f) << c.variation;
    }
}

TEST_F(CliffTest, RaisingACornerRipplesInStepsOfTwoLevels) {
    const struct {
        int strokes;
        std::vector<int> along;
        int diagonal;
    } cases[] = {
        {1, {2, 0, 0, 0}, 0},
        {2, {4, 2, 0, 0}, 2},
        {3, {6, 4, 2, 0}, 4},
    };
    for (const auto& c : cases) {
        SetUpFlat(terrain(), 32, 32, 0);
        for (int i = 0; i < c.strokes; ++i) Brush(4, 10, 10);
        EXPECT_EQ(LevelsAlong(10, 10), c.along) << c.strokes << " strokes";
        EXPECT_EQ(terrain().Grid().GetCellAt(11, 11)->Level(), c.diagonal) << c.strokes << " strokes";
        EXPECT_EQ(terrain().Grid().GetCellAt(10, 10)->CliffIndex(), 0);
    }
    // Every square keeps its corners within two levels.
    for (std::int32_t y = 0; y < 32; ++y) {
        for (std::int32_t x = 0; x < 32; ++x) {
            int lowest = 0;
            int highest = 0;
            terrain().GetSquareLevelRange(x, y, lowest, highest);
            ASSERT_LE(highest - lowest, 2) << x << "," << y;
        }
    }
}

TEST_F(CliffTest, AStrokeKeepsTheLevelOfItsFirstCallAndUndoesAsOne) {
    terrain().Grid().GetCellAt(20, 20)->SetLevel(3);
    CompoundUndoAction group;
    terrain().Cliffs().ApplyBrush(terrain(), 3, testing::kAshCliff, 1, false, true, At(10, 10), &group);
    terrain().Cliffs().ApplyBrush(terrain(), 3, testing::kAshCliff, 1, false, false, At(20, 20), &group);
    EXPECT_EQ(terrain().Grid().GetCellAt(10, 10)->Level(), 1);
    EXPECT_EQ(terrain().Grid().GetCellAt(20, 20)->Level(), 1) << "the stroke's level, not the ground's";
    EXPECT_TRUE(terrain().IsModified());
    group.Undo();
    EXPECT_EQ(terrain().Grid().GetCellAt(10, 10)->Level(), 0);
    EXPECT_EQ(terrain().Grid().GetCellAt(20, 20)->Level(), 3);
    EXPECT_EQ(terrain().Grid().GetCellAt(9, 9)->CliffIndex(), kNoCliff)
        << "the neighbours' types come back too";
    // A code the cliff table lacks changes nothing.
    terrain().Cliffs().ApplyBrush(terrain(), 4, CodeFromString("Cnon"), 3, false, true, At(5, 5), nullptr);
    EXPECT_EQ(terrain().Grid().GetCellAt(5, 5)->Level(), 0);
}

TEST_F(CliffTest, CornerLevelsPickTheCliffModelAndItsVariation) {
    // Corners (x, y + 1) and (x + 1, y + 1) three levels up are drawn two up: pattern 0, 0, 2, 2.
    WriteModel("AshCliff\\AshCliffCCAA0.mdl");
    WriteModel("AshCliff\\AshCliffCCAA1.mdl");
    ASSERT_EQ(terrain().Cliffs().FindOrAdd(testing::kAshCliff, true), 0);
    std::vector<TerrainPiece> pieces;
    const int levels[4] = {0, 0, 3, 3};
    // Variation 2 of a pattern with two models is model 0; variation 3 model 1.
    terrain().CreateCliffPiece(4, 4, levels, 0, 2, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    const int relative[4] = {0, 0, 2, 2};
    EXPECT_EQ(terrain().CountCliffModelVariations(0, relative), 2);
    const TerrainModelMesh& mesh = pieces[0].meshes.at(0);
    const float base = world_names::kLayerBase;
    EXPECT_EQ(mesh.positions[0].z, base);
    EXPECT_EQ(mesh.positions[3].z, base + 2 * world_names::kLayerHeight);
    EXPECT_EQ(mesh.positions[0].x, At(4, 4).x);
    EXPECT_EQ(mesh.layers.at(0).texture, terrain().Cliffs().Texture(0)) << "the cliff type's texture";

    // A pattern without models makes no piece; a flat square none either.
    const int other[4] = {0, 1, 1, 1};
    terrain().CreateCliffPiece(4, 4, other, 0, 0, pieces);
    const int flat[4] = {2, 2, 2, 2};
    terrain().CreateCliffPiece(4, 4, flat, 0, 0, pieces);
    EXPECT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(std::any_of(Warnings().begin(), Warnings().end(), [](const std::string& w) {
        return w.find("AshCliffBBBA0") != std::string::npos;
    }));
}

TEST_F(CliffTest, ChunksDrawCliffSquaresAsPiecesAndTheRestAsGroundLayers) {
    // The squares of row 11 are cliff squares.
    TerrainChunk& chunk = MakeRowCliff(terrain());
    terrain().BuildChunkGeometry(chunk);
    ASSERT_EQ(chunk.pieces.size(), 4u) << "one piece per cliff square of row 11";
    EXPECT_EQ(chunk.pieces[0].row0, 11);
    terrain().BuildChunkGround(chunk);
    ASSERT_EQ(chunk.groundLayers.size(), 1u);
    EXPECT_EQ(chunk.groundLayers[0].squares.size(), 12u) << "the four cliff squares are left out";
    // The cliff type's ground tiles: dirt under the lower corners, rock on the upper ones.
    EXPECT_EQ(terrain().Grid().GetCellAt(1, 11)->tile >> 4, 0);
    EXPECT_EQ(terrain().Grid().GetCellAt(1, 12)->tile >> 4, 1);
    EXPECT_EQ(terrain().Grid().GetCellAt(1, 9)->tile >> 4, 14) << "away from cliffs";
    // A type that shows no ground tile leaves its corners without one.
    ASSERT_TRUE(terrain().ReplaceCliffType(testing::kAshCliff, testing::kBogCliff));
    terrain().SetCliffGroundTiles(chunk);
    EXPECT_EQ(terrain().Grid().GetCellAt(1, 11)->tile >> 4, 15);
}

// The list takes a type only when asked and only when the cliff table knows it, never twice; a
// replacement needs both types known and the old one listed, and a refused one changes nothing.
TEST_F(CliffTest, TheCliffListTakesOnlyKnownTypesOnceAndRefusedReplacementsChangeNothing) {
    constexpr TypeCode kUnknown = CodeFromString("CZzz");
    terrain().Cliffs().Clear();  // the flat fixture lists the ash cliff
    EXPECT_EQ(terrain().Cliffs().FindOrAdd(testing::kAshCliff, false), -1) << "not asked to add";
    EXPECT_TRUE(terrain().Cliffs().Types().empty());
    EXPECT_EQ(terrain().Cliffs().FindOrAdd(testing::kAshCliff, true), 0);
    EXPECT_EQ(terrain().Cliffs().FindOrAdd(kUnknown, true), -1) << "not in the cliff table";
    EXPECT_EQ(terrain().Cliffs().FindOrAdd(testing::kAshCliff, true), 0) << "found, not added again";
    EXPECT_EQ(terrain().Cliffs().FindOrAdd(testing::kAshCliff, false), 0);
    const struct {
        TypeCode from;
        TypeCode to;
    } refused[] = {{testing::kAshCliff, kUnknown}, {kUnknown, testing::kBogCliff},
                   {testing::kBogCliff, testing::kAshCliff}};
    for (const auto& c : refused) {
        EXPECT_FALSE(terrain().ReplaceCliffType(c.from, c.to));
        ASSERT_EQ(terrain().Cliffs().Types().size(), 1u);
        EXPECT_EQ(terrain().Cliffs().Types()[0].code, testing::kAshCliff);
    }
    ASSERT_TRUE(terrain().ReplaceCliffType(testing::kAshCliff, testing::kBogCliff));
    EXPECT_EQ(terrain().Cliffs().FindOrAdd(testing::kBogCliff, false), 0) << "replaced in its place";
}

TEST_F(CliffTest, ASquareDrawsOneLayerPerDistinctTile) {
    const struct {
        std::uint8_t tiles[4];  // corners (0, 0), (1, 0), (0, 1), (1, 1)
        std::vector<std::pair<std::uint8_t, std::uint32_t>> layers;
    } cases[] = {
        {{3, 3, 3, 3}, {{3, 0}}},
        {{2, 2, 5, 5}, {{2, 0}, {5, 0x4 | 0x8}}},
        {{5, 1, 5, 2}, {{1, 0}, {2, 0x8}, {5, 0x1 | 0x4}}},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 4; ++k)
            terrain().Grid().GetCellAt(6 + (k & 1), 6 + (k >> 1))->SetTileIndex(c.tiles[k]);
        std::vector<GroundSquareLayer> layers;
        CollectGroundSquareLayers(terrain().Grid(), 6, 6, layers);
        ASSERT_EQ(layers.size(), c.layers.size());
        for (std::size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i].tile, c.layers[i].first) << i;
            EXPECT_EQ(layers[i].code, c.layers[i].second) << i;
        }
    }
    // An odd variation takes the second full-tile cell of the atlas.
    terrain().Grid().GetCellAt(6, 6)->variation = 1;
    std::vector<GroundSquareLayer> layers;
    CollectGroundSquareLayers(terrain().Grid(), 6, 6, layers);
    EXPECT_EQ(layers[0].code, 15u);
}

}  // namespace
}  // namespace tessera
