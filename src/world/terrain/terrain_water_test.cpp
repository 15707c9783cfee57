/*
 * Builds small flat terrains in memory, wets or floods chosen grid points, and checks what the
 * terrain's water part then reports, meshes, animates and edits. Grid points carry the flag and
 * level, SetUpWater turns their presence into loaded types, and only then can BuildChunkWater and
 * AnimateWater produce something. Expected numbers follow from the flat ground: level 2 lies at
 * height 0 and a level is 128 units, so level 5 lies at 384. Tables and constants are written
 * before a terrain is set up, because set-up reads them. The editor's water guard outlives a
 * terrain and has to be put back by the test that sets it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/editor_mode.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"
#include "world/world_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

// Height of one cliff level in world units; the brush test uses it to turn level 5 into 5 * 128 -
// 256 = 384 above the reference point.
constexpr float kLevel = 128.0f;

class WaterTest : public TerrainTest {
  protected:
    // Gives the tests a common water table; a test that needs other values writes its own before
    // it creates a terrain.
    void SetUp() override {
        TerrainTest::SetUp();
        WriteWaterTable("0");
    }
    // A flat map on level 5, dry.
    static void SetUpDry(Terrain& terrain) { SetUpFlat(terrain, 32, 32, 5); }
    // Water one level above the ground at the point.
    static void Wet(Terrain& terrain, const std::int32_t col, const std::int32_t row) {
        // Changes the grid point alone: no water type is loaded and no mesh is built, so callers
        // run SetUpWater and then BuildChunkWater. The level is stored encoded, hence
        // EncodeHeight; on level 5 ground it comes to 384 + 128 = 512.
        EditPoint(terrain, col, row, [&terrain](TerrainCell& c) {
            c.SetFlag(kCellWater, true);
            c.SetRawWater(EncodeHeight(terrain.GetCellHeightParts(c, kHeightFull) + kLevel));
        });
    }
};

TEST_F(WaterTest, DryGroundLoadsNoWaterTypeAndAnswersNoWater) {
    Terrain terrain;
    SetUpDry(terrain);
    EXPECT_EQ(terrain.Water().SetUpWater(true), 0);
    EXPECT_TRUE(terrain.Water().WaterTypes().empty());
    // Any chunk would do, since the whole map is dry; without a water type there is nothing to
    // make a mesh for.
    TerrainChunk& chunk = terrain.Grid().Chunks()[5];
    terrain.Water().BuildChunkWater(chunk);
    EXPECT_TRUE(chunk.waterMeshes.empty());
    float height = 0.0f;
    EXPECT_EQ(terrain.Water().GetWaterSurfaceAt({0.0f, 0.0f, 0.0f}, height), 0);
    EXPECT_EQ(terrain.Water().GetWaterDepthClass(5, 5), 0);
    EXPECT_EQ(terrain.Water().GetWaterHeightMaximum(), 0.0f);
}

TEST_F(WaterTest, TheTypeComesFromTheTableScaledToTextureRepeats) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2, 1);
    ASSERT_EQ(terrain.Water().WaterTypes().size(), 1u);
    const WaterType& type = terrain.Water().WaterTypes()[0];
    EXPECT_EQ(type.code, CodeFromString("Awtr"));
    EXPECT_EQ(type.repeat, 2);
    // Scroll distances are divided by the width of one texture repeat, so -256 / (2 * 128) = -1
    // repeat. The height entry at index 2 is left undivided.
    EXPECT_EQ(type.minimum[0], -1.0f) << "-256 over a repeat of 2 x 128";
    EXPECT_EQ(type.speed[1], 2.0f);
    EXPECT_EQ(type.maximum[2], 4.0f) << "heights stay in world units";
    EXPECT_EQ(type.textures.size(), 2u) << "frames that do not load get a plain texture";
    EXPECT_EQ(type.blendMode, 3);
    EXPECT_EQ(type.textureMode, 8);
}

TEST_F(WaterTest, TheColourRampEndsAtTheMinimumAndMaximumDepth) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2, 1);
    const auto& ramp = terrain.Water().WaterColourRamp();
    EXPECT_EQ(ramp[0], 0xFF000064u);
    EXPECT_EQ(ramp[255], 0xFF0000FAu);
    EXPECT_EQ(terrain.Water().GetWaterColour(0.0f), ramp[0]);
    // Depths outside the ramp's range clamp to its end entries, so the lookup cannot index outside
    // the 256 colours.
    EXPECT_EQ(terrain.Water().GetWaterColour(-5.0f), ramp[0]);
    EXPECT_EQ(terrain.Water().GetWaterColour(256.0f), ramp[255]);
    EXPECT_EQ(terrain.Water().GetWaterColour(1000.0f), ramp[255]);
    // Halfway down the range is 128 / 256 * 255 = 127.5, and the fraction is dropped.
    EXPECT_EQ(terrain.Water().GetWaterColour(128.0f), ramp[127]);
    // The split at the middle depth: 64 of 256 is entry 63, where the second ramp begins.
    EXPECT_EQ(ramp[63], 0xFF0000C8u);
}

TEST_F(WaterTest, EqualRampDepthsAreReplacedByTheDefaultsWithAWarning) {
    std::string constants = kTerrainConstants;
    // The count 21 is the length of the searched text, so the whole setting is replaced. A maximum
    // of 0 equals the minimum and leaves the ramp no range to divide a depth by.
    constants.replace(constants.find("WaterMaximumDepth=256"), 21, "WaterMaximumDepth=0");
    WriteConstants(constants);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2, 1);
    EXPECT_EQ(terrain.Water().GetWaterColour(world_names::kDefaultWaterMaximumDepth),
              terrain.Water().WaterColourRamp()[255]);
    // A depth of 1 must fall short of the last colour, which shows that the range has really been
    // widened and not merely clamped.
    EXPECT_NE(terrain.Water().GetWaterColour(1.0f), terrain.Water().WaterColourRamp()[255]);
    bool warned = false;
    for (const std::string& line : Warnings())
        warned = warned || line.find("water depths") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(WaterTest, AMapTableWithARepeatAndFrameRateOfZeroStillMeshesAndAnimates) {
    WriteWaterTable("0", "0", "0");
    Terrain terrain;
    SetUpDry(terrain);
    Wet(terrain, 5, 5);
    ASSERT_EQ(terrain.Water().SetUpWater(false), 1);
    // Refers into the terrain's type list, so it holds only while no later call reloads the types.
    const WaterType& type = terrain.Water().WaterTypes()[0];
    EXPECT_GT(type.repeat, 0);
    EXPECT_GT(type.frameRate, 0.0f);
    // The mesh divides by the repeat and the animation by the rate.
    TerrainChunk& chunk = *terrain.Grid().GetChunkAtCell(5, 5);
    terrain.Water().BuildChunkWater(chunk);
    ASSERT_EQ(chunk.waterMeshes.size(), 1u);
    for (const TexCoord2& uv : chunk.waterMeshes[0].texCoords)
        EXPECT_TRUE(std::isfinite(uv.u) && std::isfinite(uv.v));
    terrain.Water().AnimateWater(terrain.View(), 2.5f);
    // The frame indexes the type's two textures, so it has to stay at 0 or 1 however much time
    // passes.
    EXPECT_GE(type.frame, 0);
    EXPECT_LT(type.frame, 2);
}

TEST_F(WaterTest, TheScrollWrapsOrBouncesAndTheFramesStep) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2, 1);
    const WaterType& type = terrain.Water().WaterTypes()[0];
    // Speeds are 1 and 2 repeats and 8 height units a second, so this step asks for 0.75, 1.5 and
    // 6. The numbers are exact in binary, which is why plain equality works here.
    terrain.Water().AnimateWater(terrain.View(), 0.75f);
    // u: 0.75 of the way; v: 1.5 passes the maximum of 1, stops there and turns.
    EXPECT_EQ(type.offsetU, 0.75f);
    EXPECT_EQ(type.offsetV, 1.0f);
    EXPECT_EQ(type.directionV, -1);
    EXPECT_EQ(type.offsetHeight, 4.0f) << "6 passes the bob's top of 4";
    EXPECT_EQ(type.frame, 1) << "0.75 s at 4 frames a second over 2 frames";
    // The second step starts from the clamped values, not the overshoot: v goes 1 - 2 * 0.5 = 0
    // and the height 4 - 8 * 0.5 = 0. Time does accumulate: 1.25 s at 4 frames a second is frame
    // 5, which is 1 of 2.
    terrain.Water().AnimateWater(terrain.View(), 0.5f);
    EXPECT_EQ(type.offsetU, 1.25f - 1.0f) << "without bounce it jumps back by one repeat";
    EXPECT_EQ(type.offsetV, 0.0f);
    EXPECT_EQ(type.offsetHeight, 0.0f);
    EXPECT_EQ(type.frame, 1);
}

TEST_F(WaterTest, AQuadWithOneWetCornerIsMeshedWhole) {
    Terrain terrain;
    SetUpDry(terrain);
    Wet(terrain, 5, 5);
    ASSERT_EQ(terrain.Water().SetUpWater(false), 1);
    TerrainChunk& chunk = *terrain.Grid().GetChunkAtCell(5, 5);
    terrain.Water().BuildChunkWater(chunk);
    ASSERT_EQ(chunk.waterMeshes.size(), 1u);
    const WaterMesh& mesh = chunk.waterMeshes[0];
    // The four quads around the wet point, four corners each.
    EXPECT_EQ(mesh.positions.size(), 16u);
    EXPECT_EQ(mesh.indices.size(), 24u);
    const float surface = terrain.Grid().GetCellAt(5, 5)->WaterLevel();
    int atSurface = 0;
    for (const Vector3& p : mesh.positions) atSurface += p.z == surface ? 1 : 0;
    // The other twelve vertices belong to dry corners and must sit at some other height, otherwise
    // this count would rise.
    EXPECT_EQ(atSurface, 4) << "the wet corner in each quad";
    EXPECT_EQ(std::vector<std::uint16_t>(mesh.indices.begin(), mesh.indices.begin() + 6),
              (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3}));
}

TEST_F(WaterTest, TheSurfaceIsFoundOnlyStrictlyInsideTheBounds) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2, 1);
    float height = 0.0f;
    const WorldRect& bounds = terrain.Grid().Bounds();
    EXPECT_EQ(terrain.Water().GetWaterSurfaceAt({bounds.minX, 0.0f, 0.0f}, height), 0);
    EXPECT_EQ(terrain.Water().GetWaterSurfaceAt({0.0f, bounds.maxY, 0.0f}, height), 0);
    // One unit inside the edge is enough; the edge itself counts as outside, as the two checks
    // before show.
    ASSERT_EQ(terrain.Water().GetWaterSurfaceAt({bounds.minX + 1.0f, 0.0f, 0.0f}, height), 1);
    EXPECT_EQ(height, kLevel) << "level 3's height";
    float level = 0.0f;
    // The block around a corner point reaches past the grid, and the search still answers from the
    // points that exist.
    EXPECT_EQ(terrain.Water().FindWaterAround(0, 0, level), 1);
    EXPECT_EQ(terrain.Water().GetCellWaterLevel(-1, 0, level), 0);
}

TEST_F(WaterTest, TheBrushLowersTheLevelByItsKindOnDryGround) {
    const struct {
        int kind;
        int level;
    } cases[] = {{5, 3}, {6, 4}, {7, 5}};
    // Kind 5 lowers the ground by two levels, kind 6 by one and kind 7 not at all, while the water
    // stays at the height of the old ground in all three cases.
    for (const auto& c : cases) {
        Terrain terrain;
        SetUpDry(terrain);
        const TerrainCell& centre = *terrain.Grid().GetCellAt(10, 10);
        CompoundUndoAction undo;
        terrain.Water().PaintWater(c.kind, testing::kAshCliff, 2, false, true,
                                   {centre.WorldX(), centre.WorldY(), 0.0f}, &undo);
        EXPECT_TRUE(centre.Has(kCellWater)) << c.kind;
        EXPECT_EQ(centre.Level(), c.level) << c.kind;
        // Point (0, 0) lies outside the brush and so still gives the untouched ground to compare
        // with.
        EXPECT_EQ(centre.WaterLevel(), terrain.Grid().GetCellAt(0, 0)->Height() + 5 * kLevel - 256.0f)
            << "the old ground";
        // The test never calls SetUpWater itself, so the type was loaded by the brush stroke.
        EXPECT_EQ(terrain.Water().WaterTypes().size(), 1u);
        // Undo has to bring back both the water flag and the ground level, since the stroke
        // changed both.
        undo.Undo();
        EXPECT_FALSE(centre.Has(kCellWater)) << c.kind;
        EXPECT_EQ(centre.Level(), 5) << c.kind;
    }
    Terrain terrain;
    SetUpDry(terrain);
    terrain.Water().PaintWater(4, testing::kAshCliff, 2, false, true, {0.0f, 0.0f, 0.0f}, nullptr);
    EXPECT_FALSE(terrain.Grid().GetCellAt(16, 16)->Has(kCellWater)) << "kinds below 5 do nothing";
}

TEST_F(WaterTest, TheRepairAfterCliffEditsRunsOnlyWhileTheGuardIsOn) {
    for (const int guard : {0, 1}) {
        Terrain terrain;
        SetUpDry(terrain);
        Wet(terrain, 10, 10);
        // A wet point whose ground now stands above its water.
        EditPoint(terrain, 20, 20, [](TerrainCell& c) {
            // Ground at 384 stands far above water at -500, so the repair has to dry this point.
            c.SetFlag(kCellWater, true);
            c.SetRawWater(EncodeHeight(-500.0f));
        });
        SetEditorWaterGuard(guard);
        // The repair works on the chunks it is handed, so both edited places are covered; the quad
        // of cell (9, 9) has the wet point (10, 10) as a corner.
        std::vector<TerrainChunk*> chunks{terrain.Grid().GetChunkAtCell(9, 9),
                                          terrain.Grid().GetChunkAtCell(20, 20)};
        terrain.Water().FixWater(chunks, -1, nullptr);
        // The guard is reset before the checks, so it does not leak into later tests whatever they
        // find.
        SetEditorWaterGuard(0);
        EXPECT_EQ(terrain.Grid().GetCellAt(20, 20)->Has(kCellWater), guard == 0) << guard;
        // The dry neighbour of water takes its level and is raised above it.
        const TerrainCell& next = *terrain.Grid().GetCellAt(11, 10);
        EXPECT_FALSE(next.Has(kCellWater));
        EXPECT_EQ(next.WaterLevel() == terrain.Grid().GetCellAt(10, 10)->WaterLevel(), guard == 1) << guard;
    }
}

TEST_F(WaterTest, FloodingFillsGroundBelowTheSurfaceOnly) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2, 1);
    // A map of 32 cells has 33 grid points a side, hence the inclusive bound. Clearing the flags
    // leaves the water type loaded, and flooding measures the ground against that type's surface.
    for (std::int32_t col = 0; col <= 32; ++col) {
        for (std::int32_t row = 0; row <= 32; ++row) {
            EditPoint(terrain, col, row, [](TerrainCell& c) { c.SetFlag(kCellWater, false); });
        }
    }
    // Puts one point 20 units below the surface at height 0, while its neighbours stay exactly on
    // it and must remain dry.
    EditPoint(terrain, 4, 4, [](TerrainCell& c) { c.SetRawHeight(EncodeHeight(-20.0f)); });
    // Clears the mark after the preparation, so that the final check sees a change made by the
    // flooding itself.
    terrain.SetModified(false);
    terrain.Water().FloodLowGround();
    EXPECT_TRUE(terrain.Grid().GetCellAt(4, 4)->Has(kCellWater));
    EXPECT_EQ(terrain.Grid().GetCellAt(4, 4)->RawWater(), world_names::kResetRawHeight);
    EXPECT_FALSE(terrain.Grid().GetCellAt(5, 5)->Has(kCellWater)) << "level 2 stands exactly at the surface";
    EXPECT_TRUE(terrain.IsModified());
}

}  // namespace
}  // namespace tessera
