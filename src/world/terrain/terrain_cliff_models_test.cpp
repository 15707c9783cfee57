/*
 * Tests the smoothing of piece normals, the drawing of normal lines, the fitting of vertices to
 * deformed ground and the merging of cliff pieces. The fixture gives each test a new flat 32 by 32
 * terrain and afterwards resets the console toggles and debug flags, which outlive a single
 * terrain. The first two tests use hand-made pieces from Square, the deformation test moves single
 * vertices, and the merge test builds a real row of cliffs twice, without and with merging, and
 * compares the vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/debug_flags.h"
#include "base/standard_colors.h"
#include "world/editor_tools_test_support.h"
#include "world/editing/terrain_console.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

constexpr TypeCode kLift = CodeFromString("Tlft");

// The offset grows in proportion to the progress: a progress of 0.5 gives 20.
float Lift(const DeformationSample& sample) {
    return 40.0f * sample.progress;
}

class CliffModelsTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        terrain_ = &NewTerrain();
        SetUpFlat(*terrain_, 32, 32);
    }
    void TearDown() override {
        ResetTerrainConsole();
        ResetDebugFlags();
        TerrainTest::TearDown();
    }
    Vector3 Corner(const std::int32_t x, const std::int32_t y) const {
        const TerrainCell& cell = *terrain_->Grid().GetCellAt(x, y);
        return {cell.WorldX(), cell.WorldY(), 0.0f};
    }
    // A one-mesh model over square (x, y): its four corners, every normal the one given.
    TerrainPiece Square(const std::int32_t x, const std::int32_t y, const Vector3& normal) const {
        TerrainPiece piece;
        piece.col0 = piece.col1 = x;
        piece.row0 = piece.row1 = y;
        TerrainModelMesh mesh;
        for (int k = 0; k < 4; ++k) {
            // The two bits of k give the corner: k = 1 is (x + 1, y) and k = 2 is (x, y + 1).
            mesh.positions.push_back(Corner(x + (k & 1), y + (k >> 1)));
            mesh.normals.push_back(normal);
        }
        piece.meshes.push_back(std::move(mesh));
        return piece;
    }
    Terrain& terrain() { return *terrain_; }
    Terrain* terrain_ = nullptr;
};

TEST_F(CliffModelsTest, NeighbouringModelsShareTheNormalsOfTheVerticesTheyHaveInCommon) {
    const float r = 1.0f / std::sqrt(2.0f);
    TerrainChunk& chunk = terrain().Grid().Chunks()[0];
    chunk.pieces.push_back(Square(1, 1, {r, 0.0f, r}));
    chunk.pieces.push_back(Square(2, 1, {-r, 0.0f, r}));
    // Not next to the others: left alone.
    chunk.pieces.push_back(Square(1, 3, {0.0f, r, r}));
    // Called directly, so the toggle that BuildChunkPieces checks does not matter here.
    terrain().SmoothPieceNormals(chunk);

    const std::vector<Vector3>& left = chunk.pieces[0].meshes[0].normals;
    const std::vector<Vector3>& right = chunk.pieces[1].meshes[0].normals;
    // Corners 1 and 3 of the left square are corners 0 and 2 of the right one.
    for (const auto& [l, rr] : {std::pair{1, 0}, std::pair{3, 2}}) {
        // The normals (r, 0, r) and (-r, 0, r) add up to (0, 0, 2r), which has the unit direction
        // (0, 0, 1).
        EXPECT_NEAR(left[l].x, 0.0f, 1e-6f);
        EXPECT_NEAR(left[l].z, 1.0f, 1e-6f);
        // Both sides must be exactly equal, not just close, or the lighting could differ along the
        // shared edge.
        EXPECT_EQ(left[l].x, right[rr].x);
        EXPECT_EQ(left[l].z, right[rr].z);
    }
    EXPECT_EQ(left[0].x, r) << "an outer vertex keeps its own normal";
    EXPECT_EQ(right[1].x, -r);
    EXPECT_EQ(chunk.pieces[2].meshes[0].normals[0].y, r);
}

TEST_F(CliffModelsTest, TheNormalLinesAreDrawnInColourTwelve) {
    testing::InstallRecordingDevice();
    const TerrainPiece piece = Square(1, 1, {0.0f, 0.0f, 1.0f});
    DrawTerrainPieceNormals(piece);
    // The draws are copied because they are read after the recording device has been removed.
    const std::vector<testing::RecordedDraw> draws = testing::Recorder().draws;
    testing::RemoveRecordingDevice();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, kPrimitiveLineList);
    // Four vertices with two line ends each make 8 indices.
    EXPECT_EQ(draws[0].indices.size(), 8u) << "one line per vertex";
    EXPECT_EQ(draws[0].colour, GetStandardColor(12, kOpaqueAlphaLevel));
}

TEST_F(CliffModelsTest, AVertexFollowsTheDeformationUnderIt) {
    TerrainDeformations& deformations = terrain().GetDeformations();
    deformations.RegisterKind(kLift, Lift);
    Vector3 untouched = Corner(16, 16);
    EXPECT_FALSE(terrain().FitVertexToGround(untouched, true)) << "no deformation, no change";

    const Vector3 centre = Corner(16, 16);
    DeformationRequest request;
    request.kind = kLift;
    request.duration = 1000;
    request.cycles = 1;
    // The rectangle lists y before x, minimum before maximum, and reaches 200 units to each side
    // of corner (16, 16).
    deformations.Add({centre.y - 200.0f, centre.x - 200.0f, centre.y + 200.0f, centre.x + 200.0f}, false, request);
    deformations.Update(0.5f);
    const float atCorner = deformations.GetOffset(16, 16);
    // Stops the test if the ground has hardly moved, since the checks below would then prove
    // little.
    ASSERT_GT(atCorner, 1.0f);

    // A vertex just beside a corner takes the corner's offset exactly when it snaps.
    Vector3 snapped{centre.x + 0.5f, centre.y - 0.5f, 5.0f};
    EXPECT_TRUE(terrain().FitVertexToGround(snapped, true));
    // The vertex lies in square (16, 15), just below its upper edge, so corner index 0 + 2 leads
    // back to corner (16, 16).
    EXPECT_EQ(snapped.z, 5.0f + atCorner);
    // Inside a square the offset is interpolated as the ground's is.
    Vector3 inside{centre.x + 40.0f, centre.y + 70.0f, 0.0f};
    const float ground = terrain().GetCellHeight(inside, kHeightDeformation) - terrain().GetCellHeight(inside, 0);
    // Snapping is on here as well, but the point is too far from the square's corners for it to
    // apply.
    EXPECT_TRUE(terrain().FitVertexToGround(inside, true));
    EXPECT_NEAR(inside.z, ground, 1e-3f);
    // Off the grid nothing moves.
    Vector3 outside{terrain().Grid().Bounds().maxX + 500.0f, centre.y, 0.0f};
    EXPECT_FALSE(terrain().FitVertexToGround(outside, true));
    EXPECT_EQ(outside.z, 0.0f);
}

// Outside the editor, with debug flag 5, the one-square cliff models of a chunk are one model; placing
// it again puts every vertex where its own square's model had it.
TEST_F(CliffModelsTest, MergedCliffModelsPlaceTheirVerticesWhereTheSquaresHadThem) {
    // The squares of row 11 are cliff squares.
    TerrainChunk& chunk = MakeRowCliff(terrain());
    terrain().BuildChunkPieces(chunk);
    // Built without the flag first, to record where the separate models put their vertices.
    ASSERT_EQ(chunk.pieces.size(), 4u);
    std::vector<Vector3> separate;
    for (const TerrainPiece& piece : chunk.pieces) {
        for (const Vector3& p : piece.meshes.at(0).positions) separate.push_back(p);
    }

    ToggleDebugFlag(5);
    terrain().BuildChunkPieces(chunk);
    ASSERT_EQ(chunk.pieces.size(), 1u);
    const TerrainPiece& merged = chunk.pieces[0];
    EXPECT_EQ(merged.kind, TerrainPiece::kCliff);
    EXPECT_EQ(merged.doodadIndex, -1);
    // The rectangle runs row, column, row, column with both ends included: row 11, columns 0 to 3.
    EXPECT_EQ(TerrainCellRect({merged.row0, merged.col0, merged.row1, merged.col1}), TerrainCellRect({11, 0, 11, 3}));
    ASSERT_EQ(merged.meshes.size(), 1u) << "one texture, one mesh";
    const TerrainModelMesh& mesh = merged.meshes[0];
    ASSERT_EQ(mesh.batches.size(), 1u);
    // Each square's model has 4 vertices and 6 indices, so four squares give 24 indices. The last
    // square starts at vertex 12, which makes its index 3 the final 15.
    EXPECT_EQ(mesh.batches[0].indices.size(), 4u * 6u);
    EXPECT_EQ(mesh.batches[0].indices.back(), 15) << "indices follow the vertices before them";
    ASSERT_EQ(mesh.positions.size(), separate.size());
    // The merge copies world positions unchanged, so they must match exactly and in the same
    // order.
    for (std::size_t i = 0; i < separate.size(); ++i) EXPECT_EQ(mesh.positions[i].x, separate[i].x) << i;

    // Placing again discards the copied positions and computes new ones from the shifted
    // model-space vertices, so this is what tests the shift. Rounding may differ on this path,
    // hence the tolerant comparisons below.
    terrain().RefreshChunkPieces(chunk);
    const std::vector<Vector3>& placed = chunk.pieces[0].meshes[0].positions;
    for (std::size_t i = 0; i < separate.size(); ++i) {
        EXPECT_FLOAT_EQ(placed[i].x, separate[i].x) << i;
        EXPECT_FLOAT_EQ(placed[i].y, separate[i].y) << i;
        EXPECT_FLOAT_EQ(placed[i].z, separate[i].z) << i;
    }
}

}  // namespace
}  // namespace tessera
