/*
 * Checks that remembering letters and models during a build changes nothing in its result. One
 * test builds all chunks in a single pass, spoils the ground data, builds each chunk alone and
 * compares complete snapshots. The other asks for every corner's letter with and without a memo.
 * Both run on a terrain with two cliff edges and three ramps, so that letters and models repeat.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;
namespace names = world_names;

// Everything a chunk build leaves: each point's ground tiles and normal, each chunk's box and
// pieces with their placed meshes.
struct BuiltGround {
    std::vector<std::uint8_t> tiles;
    std::vector<Vector3> normals;
    std::vector<float> boxes;
    std::vector<std::int32_t> pieceRects;
    std::vector<Vector3> positions;
    std::vector<Vector3> pieceNormals;
    std::vector<float> texCoords;
    std::vector<std::uint16_t> indices;
    // Textures and buffers are kept as addresses, so equality means the very same texture object
    // and not just an equal one.
    std::vector<const void*> textures;
    std::vector<const void*> buffers;
    // The vectors are compared element by element and floats exactly, so the order of pieces and
    // meshes counts as well.
    bool operator==(const BuiltGround&) const = default;
};

BuiltGround Built(const Terrain& terrain) {
    BuiltGround out;
    // Cells, chunks and pieces are walked in their stored order, so two snapshots of one terrain
    // line up entry by entry.
    for (const TerrainCell& cell : terrain.Grid().Cells()) {
        out.tiles.push_back(cell.tile);
        out.normals.push_back(cell.normal);
    }
    for (const TerrainChunk& chunk : terrain.Grid().Chunks()) {
        out.boxes.insert(out.boxes.end(), {chunk.lowest, chunk.highest, chunk.radius});
        for (const TerrainPiece& piece : chunk.pieces) {
            // Five numbers go in for each piece, which the size check in the first test relies on.
            out.pieceRects.insert(out.pieceRects.end(),
                                  {piece.kind, piece.col0, piece.row0, piece.col1, piece.row1});
            for (const TerrainModelMesh& mesh : piece.meshes) {
                out.positions.insert(out.positions.end(), mesh.positions.begin(), mesh.positions.end());
                out.pieceNormals.insert(out.pieceNormals.end(), mesh.normals.begin(), mesh.normals.end());
                out.texCoords.insert(out.texCoords.end(), mesh.texCoords.begin(), mesh.texCoords.end());
                for (const TerrainModelLayer& layer : mesh.layers)
                    out.textures.push_back(layer.texture.Get());
                for (const TerrainModelBatch& batch : mesh.batches) {
                    out.indices.insert(out.indices.end(), batch.indices.begin(), batch.indices.end());
                    out.buffers.push_back(batch.buffer);
                }
            }
        }
    }
    return out;
}

std::size_t RampPieces(const Terrain& terrain) {
    std::size_t ramps = 0;
    for (const TerrainChunk& chunk : terrain.Grid().Chunks()) {
        for (const TerrainPiece& piece : chunk.pieces) ramps += piece.kind == TerrainPiece::kRamp ? 1 : 0;
    }
    return ramps;
}

// Two cliff edges (columns 11 and up one level higher, rows 24 and up one more) with ramps up
// both, every cliff model of a one- and two-level pattern present but one.
class SettledGridTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        const std::string letters = "ABC";
        for (const char a : letters) {
            for (const char b : letters) {
                for (const char c : letters) {
                    for (const char d : letters) {
                        const std::string pattern{a, b, c, d};
                        // Three letters in four places give 81 patterns, of which 80 are written.
                        // The absent one lets the build meet a model that does not load.
                        if (pattern == "AABB") continue;
                        WriteModel("AshCliff\\AshCliff" + pattern + "0.mdl");
                    }
                }
            }
        }
        WriteModel("AshRamp\\AshRampLLAA0.mdl");
        WriteModel("AshRamp\\AshRampALLA0.mdl");
        terrain_ = std::make_unique<Terrain>();
        SetUpFlat(*terrain_, 32, 32, 2);
        for (std::int32_t y = 0; y <= 32; ++y) {
            for (std::int32_t x = 11; x <= 32; ++x)
                terrain_->Grid().GetCellAt(x, y)->SetLevel(y >= 24 ? 4 : 3);
        }
        ASSERT_EQ(terrain_->Cliffs().FindOrAdd(testing::kAshCliff, true), 0);
        // The first two points lie on the column edge and the third on the row edge. Each stroke
        // must succeed, which accounts for the three ramp pieces counted later.
        for (const Vector3& at : {Square(10, 5), Square(10, 14), Square(20, 23)}) {
            CompoundUndoAction group;
            ASSERT_EQ(TerrainCliffs::ApplyRampTool(*terrain_, true, at, &group, names::kNoPaint, 0), 1);
        }
    }
    Vector3 Square(const std::int32_t x, const std::int32_t y) const {
        const TerrainCell& cell = *terrain_->Grid().GetCellAt(x, y);
        // An offset of 32 units, a quarter of a square, keeps the point nearest to corner (x, y).
        return {cell.WorldX() + 32.0f, cell.WorldY() + 32.0f, 0.0f};
    }

    std::unique_ptr<Terrain> terrain_;
};

// A build of every chunk remembers corner letters and piece models through the pass: it must
// leave what building each chunk on its own leaves, piece for piece.
TEST_F(SettledGridTest, BuildingEveryChunkAtOnceLeavesWhatEachChunkBuiltAloneLeaves) {
    Terrain& terrain = *terrain_;
    terrain.BuildAllChunkGeometry();
    const BuiltGround atOnce = Built(terrain);
    EXPECT_EQ(RampPieces(terrain), 3u) << "the pass builds ramp pieces too";
    // At five numbers a piece, more than 200 numbers mean more than 40 pieces.
    EXPECT_GT(atOnce.pieceRects.size(), 5 * 40u) << "cliff pieces along both edges";
    for (const void* const buffer : atOnce.buffers)
        EXPECT_EQ(buffer, nullptr) << "a copied mesh shares no buffer";

    for (TerrainCell& cell : terrain.Grid().Cells()) {
        // Keeps the low four bits and overwrites the high four, so 0x32 becomes 0xE2. With the
        // normals zeroed too, the second build cannot pass on values left by the first.
        cell.tile = static_cast<std::uint8_t>((cell.tile & 0x0F) | 0xE0);
        cell.normal = {};
    }
    for (TerrainChunk& chunk : terrain.Grid().Chunks()) terrain.BuildChunkGeometry(chunk);
    const BuiltGround alone = Built(terrain);
    // Tiles and rectangles are compared on their own first, so a failure says more than that the
    // snapshots differ.
    EXPECT_EQ(alone.tiles, atOnce.tiles);
    EXPECT_EQ(alone.pieceRects, atOnce.pieceRects);
    EXPECT_TRUE(alone == atOnce);

    // Nothing is remembered past the pass: a corner changed after it has its new letter.
    terrain.BuildAllChunkGeometry();
    // The letter is read after the pass and again after the flag is cleared. A letter kept from
    // the pass would still read R the second time.
    ASSERT_EQ(terrain.Ramps().GetCornerLetter(10, 5), 'R');
    terrain.Grid().GetCellAt(10, 5)->SetFlag(kCellRamp, false);
    EXPECT_EQ(terrain.Ramps().GetCornerLetter(10, 5), 'A');
}

// Letters through a memo are each corner's own, however often and in whatever order they are asked.
TEST_F(SettledGridTest, RememberedCornerLettersAreEachCornersOwn) {
    const TerrainGrid& grid = terrain_->Grid();
    // One entry for each grid point, with 0 standing for a letter not asked for yet. The memo must
    // outlive the object that holds its address.
    RampLetterMemo memo(grid.CellCount(), 0);
    const TerrainRamps remembering(grid, &memo);
    const TerrainRamps plain(grid);
    std::string seen;
    // The first round fills the memo and the second is answered from it. Both loops start or end
    // one point outside the grid, where '!' is expected and the memo has no entry.
    for (int round = 0; round < 2; ++round) {
        for (std::int32_t x = -1; x <= grid.Width() + 1; ++x) {
            for (std::int32_t y = grid.Height() + 1; y >= -1; --y) {
                ASSERT_EQ(remembering.GetCornerLetter(x, y), plain.GetCornerLetter(x, y)) << x << "," << y;
                seen += plain.GetCornerLetter(x, y);
            }
        }
    }
    // Makes sure the comparison really met these letters; on a grid without ramps it would pass
    // while showing little.
    for (const char letter : {'L', 'R', 'H', 'A', 'B', '!'})
        EXPECT_NE(seen.find(letter), std::string::npos) << letter;
}

}  // namespace
}  // namespace tessera
