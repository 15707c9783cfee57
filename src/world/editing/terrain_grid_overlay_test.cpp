/*
 * Runs the grid overlay on a flat 32 by 32 terrain with a recording device in place of the real
 * one, so each draw call can be read back as a primitive type, an index list and a colour. The
 * fixture owns the terrain, and DrawFirstChunk draws chunk 0 into a freshly emptied recorder. The
 * tests set a mode, toggle or height selector, draw or build that chunk, and compare the recorded
 * draws or the mesh with counts worked out from a chunk of 4 by 4 cells.
 */
#include "world/editing/terrain_grid_overlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/editor_support/editor_preferences.h"
#include "world/editor_tool_names.h"
#include "world/editor_tools_test_support.h"
#include "world/terrain/terrain.h"
#include "world/editing/terrain_console.h"

namespace tessera {
namespace {

// The terrain sits in a unique_ptr so that SetUp and TearDown decide when it is made and
// destroyed: after the base fixture and the recording device are ready, and before either is taken
// down.
class GridOverlayTest : public testing::TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        testing::InstallRecordingDevice();
        owned = std::make_unique<Terrain>();
        SetUpFlat(terrain(), 32, 32);
        terrain().BuildChunks();
    }
    void TearDown() override {
        owned.reset();
        // The tests flip toggles through a free function that takes no terrain, so destroying the
        // terrain does not put them back.
        ResetTerrainConsole();
        testing::RemoveRecordingDevice();
        TerrainTest::TearDown();
    }
    std::vector<testing::RecordedDraw> DrawFirstChunk() {
        // Emptied first so that the result holds the draws of this one call; it is returned by
        // value and does not change when a later call clears the recorder.
        testing::Recorder().draws.clear();
        terrain().GridOverlay().DrawGridOverlay(terrain().Grid().Chunks()[0]);
        return testing::Recorder().draws;
    }
    static std::uint32_t Colour(const int index) { return GetStandardColor(index, kOpaqueAlphaLevel); }

    Terrain& terrain() { return *owned; }
    std::unique_ptr<Terrain> owned;
};

TEST_F(GridOverlayTest, ModesChooseWhatIsDrawn) {
    // A ramp corner inside the first chunk gets a marker.
    EditPoint(terrain(), 1, 1, [](TerrainCell& cell) { cell.flags |= kCellRamp; });
    TerrainGridOverlay& overlay = terrain().GridOverlay();
    // A new overlay is in mode 0, so even the flagged ramp corner draws nothing.
    EXPECT_TRUE(DrawFirstChunk().empty());

    overlay.SetGridOverlayMode(1);
    std::vector<testing::RecordedDraw> draws = DrawFirstChunk();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, kPrimitiveLineList);
    // The outline of a 4 x 4 chunk: 16 quarter steps per side.
    EXPECT_EQ(draws[0].indices.size(), 4u * 16u * 2u);
    EXPECT_EQ(draws[0].colour, Colour(8));

    overlay.SetGridOverlayMode(3);
    draws = DrawFirstChunk();
    ASSERT_EQ(draws.size(), 4u);
    // Quarter lines, cell lines, outline, then the one marker's four triangles.
    EXPECT_EQ(draws[0].colour, Colour(6));
    EXPECT_EQ(draws[1].colour, Colour(1));
    EXPECT_EQ(draws[2].colour, Colour(8));
    EXPECT_EQ(draws[3].type, kPrimitiveTriangleList);
    EXPECT_EQ(draws[3].indices.size(), 12u);
    EXPECT_EQ(draws[3].colour, GetStandardColor(4, 1));
    // Inner lines: 3 cell edges and 12 quarter lines each way, 16 segments each.
    EXPECT_EQ(draws[1].indices.size(), 2u * 3u * 16u * 2u);
    // A side of 16 quarter steps has 15 inner lines; 3 of them fall on cell edges, which leaves 12
    // for the quarter lines. Two directions x 12 lines x 16 segments x 2 indices gives 768,
    // against 192 for the cell lines.
    EXPECT_EQ(draws[0].indices.size(), 2u * 12u * 16u * 2u);

    // The normals follow toggle 1, in the cell lines' colour.
    ToggleTerrainFlag(kToggleGridNormals);
    draws = DrawFirstChunk();
    ASSERT_EQ(draws.size(), 5u);
    // One line for each of the 5 x 5 corners of a 4 x 4 chunk, two indices per line. Mode 3 is
    // still set, so the four earlier draws come first and the normals last.
    EXPECT_EQ(draws[4].indices.size(), 25u * 2u);
    EXPECT_EQ(draws[4].colour, Colour(1));
}

TEST_F(GridOverlayTest, ModesCycleAndSetTheirBits) {
    TerrainGridOverlay& overlay = terrain().GridOverlay();
    // The cycle starts from mode 0, so the first step gives the outline bit alone. The fourth step
    // wraps to nothing and the fifth shows that the round begins again.
    const std::uint8_t expected[] = {0x01, 0x03, 0x07, 0x00, 0x01};
    for (const std::uint8_t bits : expected) {
        overlay.CycleGridOverlayMode();
        EXPECT_EQ(overlay.Bits(), bits);
        EXPECT_EQ(overlay.IsOn(), bits != 0);
    }
}

TEST_F(GridOverlayTest, MarkersShowWaterCornersWhileToggleNineIsOn) {
    EditPoint(terrain(), 2, 2, [](TerrainCell& cell) { cell.flags |= kCellWater; });
    TerrainGridOverlay& overlay = terrain().GridOverlay();
    // With the toggle off a marker asks for a ramp corner, so the water flag by itself does not
    // count.
    EXPECT_FALSE(overlay.CellHasGridMarker(*terrain().Grid().GetCellAt(2, 2)));
    ToggleTerrainFlag(kToggleWaterMarkers);
    EXPECT_TRUE(overlay.CellHasGridMarker(*terrain().Grid().GetCellAt(2, 2)));
    overlay.SetGridOverlayMode(2);
    overlay.BuildGridOverlay(terrain().Grid().Chunks()[0]);
    // The pointer may be dereferenced without a check because BuildGridOverlay has just made the
    // mesh; with create false the lookup would otherwise give null.
    EXPECT_EQ(overlay.GetGridOverlay(terrain().Grid().Chunks()[0], false)->markers.size(), 12u);
}

TEST_F(GridOverlayTest, HeightSelectorRedrawsOverTheChosenSurface) {
    // A raised point: the ground has it, height layer 0 (an average) barely.
    EditPoint(terrain(), 2, 2, [](TerrainCell& cell) { cell.SetRawHeight(cell.RawHeight() + 400); });
    // The layers are built after the edit, so that layer 0 averages the raised point in and
    // differs from the ground there.
    terrain().BuildHeightLayers(true, 4);
    TerrainGridOverlay& overlay = terrain().GridOverlay();
    overlay.SetGridOverlayMode(1);
    DrawFirstChunk();
    const TerrainChunk& chunk = terrain().Grid().Chunks()[0];
    ASSERT_TRUE(overlay.HasGridOverlay(chunk));
    // The first 17 x 17 positions are the quarter-step lattice, 16 steps and one closing point per
    // side. Each must lie on the chosen surface plus the lift. A failed ASSERT leaves the lambda,
    // not the test.
    const auto sampleHeights = [&](const int selector) {
        const GridOverlayMesh& mesh = *overlay.GetGridOverlay(chunk, false);
        for (int i = 0; i < 17 * 17; ++i) {
            const Vector3& p = mesh.positions[static_cast<std::size_t>(i)];
            ASSERT_FLOAT_EQ(p.z, terrain().GetSurfaceHeight(p, selector) + world_names::kGridOverlayLift)
                << i;
        }
    };
    sampleHeights(-1);
    overlay.SetGridHeightSelector(0);
    EXPECT_EQ(overlay.HeightSelector(), 0);
    // A new selector drops the mesh and marks the chunk's heights as changed; the next draw then
    // builds the mesh again over the new surface.
    EXPECT_FALSE(overlay.HasGridOverlay(chunk));
    EXPECT_NE(chunk.changeMask & kChangeHeights, 0);
    DrawFirstChunk();
    sampleHeights(0);
    // Selectors outside -3..3 are refused.
    overlay.SetGridHeightSelector(4);
    EXPECT_EQ(overlay.HeightSelector(), 0);
}

TEST(GridOverlayColours, PreferenceValuesMapToStandardColours) {
    const struct {
        int value, colour;
    } cases[] = {{0, -1}, {1, 1}, {2, 0}, {7, 8}, {10, 20}, {12, 9}, {22, 19}, {23, -1}, {-4, -1}};
    for (const auto& c : cases) EXPECT_EQ(GridPreferenceColour(c.value), c.colour) << c.value;
}

}  // namespace
}  // namespace tessera
