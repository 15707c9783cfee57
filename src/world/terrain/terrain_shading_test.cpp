/*
 * Checks the shading through a real terrain: a flat 32 x 32 grid is made, the view is laid over
 * it, UpdateShading is run with a chosen time, and levels, classes, colours or texels are read
 * back. The editor flag has to be set before the grid is made, because the starting level is
 * chosen when the maps are allocated. Levels move only in chunks around the visible ones, so tests
 * that step them call ViewAll first. Without a visibility source the targets are plain, and tests
 * use this to fade from 255 to 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/editor_mode.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"
#include "world/view/visibility_source.h"

namespace tessera {
namespace {

using testing::BoxView;
using testing::TerrainTest;

class ShadingTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        // Duration 1 and rate 255 make one second cover the whole range of a level, which the
        // expected steps below rely on. Colour4 is the middle and EndB the end of ramp 2.
        WriteConstants(std::string(kTerrainConstants) +
                       "[TerrainShading]\nDuration=1\nRate=255\nColour4=255,128,128,128\nEndB=255,0,0,0\n");
    }
    // The view over the whole map, so that every chunk is visible.
    static void ViewAll(Terrain& terrain) {
        const WorldRect& b = terrain.Grid().Bounds();
        terrain.Update(BoxView({b.minX - 1000, b.minY - 1000, -5000}, {b.maxX + 1000, b.maxY + 1000, 5000}));
    }
    // Reads the stored level directly, so neither the shading option nor the shadow palette
    // affects it as they do GetShadingLevelAt.
    static int LevelOf(const Terrain& terrain, const std::int32_t col, const std::int32_t row) {
        return terrain.Shading().Current()[static_cast<std::size_t>(col + row * terrain.Grid().Width())];
    }
    // The offset makes up for the half cell that GetShadingLevelAt takes off, so the query finds
    // this same cell. The grid point must exist, as the pointer is not checked.
    static Vector3 CellCentre(const Terrain& terrain, const std::int32_t col, const std::int32_t row) {
        const TerrainCell& cell = *terrain.Grid().GetCellAt(col, row);
        return {cell.WorldX() + 64.0f, cell.WorldY() + 64.0f, 0.0f};
    }
};

TEST_F(ShadingTest, TheGameStartsMaskedAndTheEditorPlain) {
    for (const int editor : {0, 1}) {
        SetEditorModeFlag(editor);
        Terrain terrain;
        SetUpFlat(terrain, 32, 32);
        // With the option off the class would read 4 for both starts, whatever level is stored.
        terrain.SetOption(kOptionShading, true);
        EXPECT_EQ(LevelOf(terrain, 5, 5), editor != 0 ? 0 : 255) << editor;
        EXPECT_EQ(terrain.GetShadingClassAt(CellCentre(terrain, 5, 5)), editor != 0 ? 4 : 1) << editor;
    }
}

// The editor's levels are all 0, so a 255 here can only come from the bounds tests. On a 32-wide
// grid, 32 is still a grid point but has no cell, and 33 is not even a point.
TEST_F(ShadingTest, TheLastRowAndColumnAndTheOutsideReadMasked) {
    SetEditorModeFlag(1);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    const TerrainCell& last = *terrain.Grid().GetCellAt(32, 10);
    EXPECT_EQ(terrain.GetShadingLevelAt({last.WorldX() + 64.0f, last.WorldY() + 64.0f, 0.0f}, nullptr), 255);
    const TerrainCell& top = *terrain.Grid().GetCellAt(10, 32);
    EXPECT_EQ(terrain.GetShadingLevelAt({top.WorldX() + 64.0f, top.WorldY() + 64.0f, 0.0f}, nullptr), 255);
    EXPECT_EQ(terrain.GetShadingLevelAt({-99999.0f, 0.0f, 0.0f}, nullptr), 255);
    EXPECT_EQ(terrain.GetShadingLevelAt(CellCentre(terrain, 31, 31), nullptr), 0);
    EXPECT_EQ(terrain.IsGridPointHidden(33, 0), 1);
}

TEST_F(ShadingTest, AFrameWithoutTimeStillMovesEveryLevelOneStep) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    ViewAll(terrain);
    // Without a source every cell wants to be plain.
    terrain.UpdateShading(0.0f);
    // One step from 255, which also shows that the Update call in ViewAll does not move levels
    // itself.
    EXPECT_EQ(LevelOf(terrain, 5, 5), 254);
    terrain.UpdateShading(0.0f);
    EXPECT_EQ(LevelOf(terrain, 5, 5), 253);
    // Half a second at 255 levels a second moves 127.
    terrain.UpdateShading(0.5f);
    EXPECT_EQ(LevelOf(terrain, 5, 5), 253 - 127);
    // 2550 levels are capped at 255, enough to reach plain from anywhere, and the target stops the
    // move at 0. The far corner shows that other chunks move too.
    terrain.UpdateShading(10.0f);
    EXPECT_EQ(LevelOf(terrain, 31, 31), 0);
}

TEST_F(ShadingTest, TheSourcesModeDecidesWhatUnseenGroundBecomes) {
    // Cells (0, 0) seen now, (1, 0) explored earlier, (2, 0) never explored, by player bit 0x0001.
    std::vector<std::uint16_t> visible(64 * 64, 0);
    // The arrays are 64 entries wide to match the row shift of 6, although the source covers only
    // 32 columns.
    std::vector<std::uint16_t> explored(64 * 64, 0);
    visible[0] = 1;
    explored[0] = 1;
    explored[1] = 1;
    const struct {
        int mask, fog;
        // In the order seen, never explored, explored, so the second value belongs to cell (2, 0)
        // and the third to cell (1, 0).
        int levels[3];
    } cases[] = {{0, 0, {0, 0, 0}}, {1, 0, {0, 255, 0}}, {0, 1, {0, 128, 128}}, {1, 1, {0, 255, 128}}};
    for (const auto& c : cases) {
        Terrain terrain;
        SetUpFlat(terrain, 32, 32);
        VisibilitySource source;
        source.maskEnabled = c.mask;
        source.fogEnabled = c.fog;
        source.visible = visible.data();
        source.explored = explored.data();
        source.playerMask = 1;
        source.width = 32;
        source.rowShift = 6;
        source.height = 32;
        terrain.SetOption(kOptionShading, true);
        // Set after the option is on, so the targets it marks stale are asked for with shading
        // enabled.
        terrain.SetVisibilitySource(&source);
        ViewAll(terrain);
        terrain.UpdateShading(10.0f);
        EXPECT_EQ(LevelOf(terrain, 0, 0), c.levels[0]) << c.mask << c.fog;
        EXPECT_EQ(LevelOf(terrain, 2, 0), c.levels[1]) << c.mask << c.fog << " never explored";
        EXPECT_EQ(LevelOf(terrain, 1, 0), c.levels[2]) << c.mask << c.fog << " explored";
        // source is declared after terrain and is destroyed first, so the terrain must let go of
        // the pointer before the scope ends.
        terrain.SetVisibilitySource(nullptr);
    }
}

TEST_F(ShadingTest, WithShadingOffOnlyTheShadowPaletteReadsTheLevels) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // The boundary flag raises the low flag byte above 63, which makes the cell a candidate for
    // the palette; the palette itself is still off.
    EditPoint(terrain, 6, 6, [](TerrainCell& c) { c.SetFlag(kCellBoundary, true); });
    terrain.SetOption(kOptionShading, false);
    EXPECT_EQ(terrain.GetShadingClassAt(CellCentre(terrain, 5, 5)), 4);
    EXPECT_EQ(terrain.GetShadingClassAt(CellCentre(terrain, 6, 6)), 4) << "no palette yet";
    terrain.Shading().SetShadowPalette(true);
    bool palette = false;
    // The stored level was 255 all along; the palette only lets the query reach it.
    EXPECT_EQ(terrain.GetShadingLevelAt(CellCentre(terrain, 6, 6), &palette), 255);
    EXPECT_TRUE(palette);
    EXPECT_EQ(terrain.GetShadingClassAt({-99999.0f, 0.0f, 0.0f}), 1);
    // The cells still hold 255, but the option is tested before any level is looked at.
    EXPECT_EQ(terrain.IsAreaMasked({0, 0, 500, 500}), 0) << "shading off";
}

TEST_F(ShadingTest, ColoursComeFromTheRampsInEitherWidth) {
    SetEditorModeFlag(1);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // Level 0 of ramp 2 is a fixed white, not one of the constants.
    EXPECT_EQ(terrain.GetShadingColorAt(CellCentre(terrain, 5, 5)), 0xFFFFFFFFu);
    EXPECT_EQ(terrain.Shading().RampEntry(2, 128), 0xFF808080u);
    EXPECT_EQ(terrain.Shading().RampEntry(2, 255), 0xFF000000u);
    terrain.Shading().Set16Bit(true);
    // 0x80 + 8 is kept as 8 in four bits, widened back by repeating the nibble.
    EXPECT_EQ(terrain.Shading().RampEntry(2, 128), 0xFF888888u);
    EXPECT_EQ(terrain.GetShadingColorAt(CellCentre(terrain, 5, 5)), 0xFFFFFFFFu);
}

TEST_F(ShadingTest, EachNewTerrainsRampsFollowTheConstantsInForce) {
    // Terrains made one after another, the constants changed between some of them: a terrain
    // made after a change must not keep the ramps of the one before.
    const struct {
        const char* colour;
        std::uint32_t middle;
    } cases[] = {
        {"255,128,128,128", 0xFF808080u},
        {"255,64,32,16", 0xFF402010u},
        {"255,64,32,16", 0xFF402010u},
        {"255,128,128,128", 0xFF808080u},
    };
    // The repeated colour takes the path that copies the last set. The return to the first colour
    // must build again, because only one set is kept. No grid is made: constructing the terrain is
    // enough to have ramps.
    for (const auto& c : cases) {
        WriteConstants(std::string(kTerrainConstants) + "[TerrainShading]\nColour4=" + c.colour +
                       "\nEndB=255,0,0,0\n");
        Terrain terrain;
        EXPECT_EQ(terrain.Shading().RampEntry(2, 128), c.middle) << c.colour;
        EXPECT_EQ(terrain.Shading().RampEntry(2, 255), 0xFF000000u) << c.colour;
    }
}

TEST_F(ShadingTest, AnAreaIsMaskedWhenEveryCellItCoversIs) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.SetOption(kOptionShading, true);
    const WorldRect& b = terrain.Grid().Bounds();
    EXPECT_EQ(terrain.IsAreaMasked({b.minY, b.minX, b.minY + 500, b.minX + 500}), 1);
    ViewAll(terrain);
    terrain.UpdateShading(10.0f);
    // With no source the targets are plain, and ten seconds bring each level there.
    EXPECT_EQ(terrain.IsAreaMasked({b.minY, b.minX, b.minY + 500, b.minX + 500}), 0);
    // The rows start at 2000 and end at 1000, so the loop never runs and the result is 1 although
    // the ground is plain by now.
    EXPECT_EQ(terrain.IsAreaMasked({b.minY + 2000, b.minX, b.minY + 1000, b.minX + 500}), 1) << "no rows";
}

TEST_F(ShadingTest, TexelsBlendTheCellsAroundEachGridPoint) {
    SetEditorModeFlag(1);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // Cell (5, 5) masked, everything else plain (the editor has no source: targets are plain, so
    // the levels are set after the step).
    ViewAll(terrain);
    terrain.UpdateShading(0.0f);
    const_cast<std::vector<std::uint8_t>&>(terrain.Shading().Current())[5 + 5 * 32] = 255;
    // UpdateShading has already built the texels and cleared the flags, so the level changed by
    // hand would go unnoticed. Calling UpdateShadowTextures directly reuses the chunk list of that
    // update and avoids another step, which would lower 255 to 254.
    for (TerrainChunk& chunk : terrain.Grid().Chunks()) chunk.state |= kChunkShadingStale;
    terrain.UpdateShadowTextures();
    const TexelRect& window = terrain.CombinedArea();
    // 32 cells of 4 texels each: the window spans the whole map.
    ASSERT_EQ(window.Width(), 128);
    const auto texel = [&](const std::int32_t col, const std::int32_t row) {
        return static_cast<int>(terrain.ShadingTexels()[static_cast<std::size_t>(
            col - window.col0 + (row - window.row0) * window.Width())]);
    };
    // The grid points of cell (5, 5) each see it as one of four cells: 63; those further away 0.
    EXPECT_EQ(texel(20, 20), 63) << "the cell's first grid point";
    EXPECT_EQ(texel(22, 20), 63) << "halfway between two points of 63";
    EXPECT_EQ(texel(24, 20), 63) << "cell (6, 5) starts at a point of 63";
    EXPECT_EQ(texel(26, 20), 31) << "halfway from 63 down to 0";
    // Texel 19 is the last of cell 4: three steps of 4032 make 12096, which is 47 after dropping
    // the low eight bits.
    EXPECT_EQ(texel(19, 20), 47) << "three quarters from 0 to 63";
    EXPECT_EQ(texel(10, 10), 0);
}

}  // namespace
}  // namespace tessera
