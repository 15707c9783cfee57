/*
 * Exercises blight on a flat 32 x 32 terrain: spreading, the cached answer, area, circle and mask
 * painting, the brush, the ground overlay and the spawned effects. Each test writes its blight
 * constants before setting up the terrain, because set-up is what reads them. Spread chances of 0
 * or 100 take the randomness out, so exact point counts can be expected. Tests that switch the
 * editor flag on put it back at the end, as it outlives the terrain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/c_random.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

class BlightTest : public TerrainTest {
  protected:
    // Every spread percentage at the given chance.
    void SetSpread(const int percent) {
        // Starts from the shared terrain constants and appends a blight section with the same
        // chance for all five rings.
        std::string constants = kTerrainConstants;
        const std::string p = std::to_string(percent);
        constants += "[Blight]\nEffectInterval=100\nEffectChance=10\nSpread=" + p + "," + p + "," + p + "," +
                     p + "," + p + "\n";
        WriteConstants(constants);
    }
    static int Blighted(const Terrain& terrain) {
        int count = 0;
        for (const TerrainCell& cell : terrain.Grid().Cells()) count += cell.Has(kCellBlight) ? 1 : 0;
        return count;
    }
    // Counts spread points as well as blighted ones, so comparing it with Blighted tells the tile
    // from the flag.
    static int OnBlightTile(const Terrain& terrain) {
        int count = 0;
        for (const TerrainCell& cell : terrain.Grid().Cells())
            count += cell.TileIndex() == terrain.Blight().BlightTile() ? 1 : 0;
        return count;
    }
};

TEST_F(BlightTest, SpreadingGivesNeighboursTheTileButNeverTheFlag) {
    SetSpread(100);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.Blight().SetBlightTile(1);
    terrain.Blight().SetBlightAt(10, 10, true);
    EXPECT_EQ(Blighted(terrain), 1);
    // The 5 x 5 square around (10, 10) is 25 points. (12, 12) is its far corner, and (13, 12) lies
    // one step outside.
    EXPECT_EQ(OnBlightTile(terrain), 25);
    EXPECT_EQ(terrain.Grid().GetCellAt(12, 12)->TileIndex(), 1);
    EXPECT_EQ(terrain.Grid().GetCellAt(13, 12)->TileIndex(), 0);
}

TEST_F(BlightTest, WithoutSpreadChancesOnlyThePointChanges) {
    SetSpread(0);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.Blight().SetBlightTile(1);
    terrain.Blight().SetBlightAt(10, 10, true);
    EXPECT_EQ(OnBlightTile(terrain), 1);
}

TEST_F(BlightTest, TheGameDecidesWhereBlightMayLieWhenTheMapIsSetUp) {
    SetSpread(100);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // Mud (index 3) refuses building, so blight; the answer was cached at set-up, before the paint.
    EditPoint(terrain, 20, 20, [](TerrainCell& c) { c.SetTileIndex(3); });
    EXPECT_TRUE(terrain.Blight().CanBlight(20, 20)) << "the cached answer of the map as it was set up";
    // Making the cache again picks up the mud, and the painting below is then refused.
    terrain.Blight().ComputeBlightCache();
    EXPECT_FALSE(terrain.Blight().CanBlight(20, 20));
    terrain.Blight().SetBlightTile(1);
    terrain.Blight().SetBlightAt(20, 20, true);
    EXPECT_EQ(Blighted(terrain), 0);
    // The terrain still holds the game's cached flags, so the answers that follow show that the
    // editor passes them over.
    SetEditorModeFlag(1);
    EXPECT_FALSE(terrain.Blight().CanBlight(20, 20)) << "the editor works it out each time";
    EditPoint(terrain, 20, 20, [](TerrainCell& c) { c.SetTileIndex(0); });
    EXPECT_TRUE(terrain.Blight().CanBlight(20, 20));
    SetEditorModeFlag(0);
}

TEST_F(BlightTest, AreasCirclesAndMasksBlightTheirPoints) {
    SetSpread(0);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.Blight().SetBlightTile(1);
    const TerrainCell& centre = *terrain.Grid().GetCellAt(16, 16);
    terrain.Blight().SetBlightInCircle({centre.WorldX(), centre.WorldY(), 0.0f}, 128.0f, true);
    // The centre and its four straight neighbours, which lie on the limit at the furthest; the
    // diagonal neighbours are outside it.
    EXPECT_EQ(Blighted(terrain), 5);
    // Half a cell along both axes is the middle of a square that has the blighted centre as a
    // corner.
    EXPECT_EQ(terrain.Blight().IsBlightNearPoint({centre.WorldX() + 64.0f, centre.WorldY() + 64.0f, 0.0f}),
              1);
    EXPECT_EQ(terrain.Blight().IsBlightNearPoint({centre.WorldX() + 600.0f, centre.WorldY(), 0.0f}), 0);
    EXPECT_EQ(terrain.Blight().IsBlightNearPoint({terrain.Grid().Bounds().maxX, centre.WorldY(), 0.0f}), 1)
        << "the map's edge";
    // Ends are included, so 0 to 32 covers all 33 points each way.
    terrain.Blight().SetBlightInCellRect({0, 0, 32, 32}, false);
    EXPECT_EQ(Blighted(terrain), 0);

    // A 4 x 4 mask with every entry set: only the inner points (1..2) are blighted.
    const std::uint16_t masks[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    terrain.Blight().SetBlightFromMask(masks, 4, 4, 4, 1);
    EXPECT_EQ(Blighted(terrain), 4);
    EXPECT_TRUE(terrain.Grid().GetCellAt(1, 2)->Has(kCellBlight));
    EXPECT_FALSE(terrain.Grid().GetCellAt(0, 0)->Has(kCellBlight));
    EXPECT_FALSE(terrain.Grid().GetCellAt(3, 3)->Has(kCellBlight));
}

TEST_F(BlightTest, TheBrushNeverClearsBlightWhereItCannotLie) {
    SetSpread(0);
    SetEditorModeFlag(1);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.Blight().SetBlightTile(1);
    const TerrainCell& centre = *terrain.Grid().GetCellAt(8, 8);
    const Vector3 at{centre.WorldX(), centre.WorldY(), 0.0f};
    CompoundUndoAction undo;
    terrain.Blight().PaintBlight(true, 1, true, at, &undo);
    ASSERT_EQ(Blighted(terrain), 1);
    // The point becomes mud (no blight may lie there); the brush leaves it, the repair clears it.
    TerrainCell record = *terrain.Grid().GetCellAt(8, 8);
    record.SetTileIndex(3);
    terrain.SetCell(static_cast<std::int32_t>(record.Number()), record, kChangeTiles);
    // Clearing at the same place does nothing now, because the brush asks CanBlight in both
    // directions and the editor sees the mud at once.
    terrain.Blight().PaintBlight(false, 1, true, at, &undo);
    EXPECT_EQ(Blighted(terrain), 1);
    terrain.Blight().RemoveBlightWhereInvalid();
    EXPECT_EQ(Blighted(terrain), 0);
    SetEditorModeFlag(0);
}

TEST_F(BlightTest, TheOverlayCoversTheSquaresAroundBlight) {
    SetSpread(0);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // No blight tile is set by hand here: the overlay follows the flag, not the tile.
    terrain.Blight().SetBlightAt(10, 10, true);
    TerrainChunk& chunk = *terrain.Grid().GetChunkAtCell(10, 10);
    terrain.BuildChunkGround(chunk);
    EXPECT_EQ(chunk.overlayLayer.key, world_names::kBlightLayerKey);
    // The four squares that have point (10, 10) as a corner.
    EXPECT_EQ(chunk.overlayLayer.squares.size(), 4u);
    TerrainChunk& clean = *terrain.Grid().GetChunkAtCell(25, 25);
    terrain.BuildChunkGround(clean);
    EXPECT_EQ(clean.overlayLayer.key, world_names::kSkippedLayerKey);
    EXPECT_EQ(clean.overlayLayer.slot, -1);
    terrain.Blight().SetBlightAt(10, 10, false);
    terrain.BuildChunkGround(chunk);
    EXPECT_TRUE(chunk.overlayLayer.squares.empty());
}

// The counters are static because the test has no direct hold on the layer, which is made inside
// set-up and owned by the terrain's blight.
struct CountingEffects : BlightEffectLayer {
    static inline int spawned = 0;
    static inline int updates = 0;
    void Spawn(const Vector3&) override { ++spawned; }
    void Update(const ViewVolume&, float) override { ++updates; }
    void UpdateVisibility(const ViewVolume&) override {}
    void Flush() override {}
};
struct CountingEffectsMaker final : BlightEffects {
    std::unique_ptr<BlightEffectLayer> MakeLayer(Terrain&) const override {
        return std::make_unique<CountingEffects>();
    }
};

TEST_F(BlightTest, BlightedPointsOfVisibleChunksSpawnEffectsEachInterval) {
    // Chance 100 % and an interval of 100 ms.
    std::string constants = kTerrainConstants;
    constants += "[Blight]\nEffectInterval=100\nEffectChance=100\nSpread=0,0,0,0,0\n";
    WriteConstants(constants);
    static const CountingEffectsMaker effects;
    BlightEffectPort::Install(effects);
    CountingEffects::spawned = 0;
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // The maker can be taken back at once: the layer was made during set-up and stays with the
    // terrain.
    BlightEffectPort::TakeBack();
    ASSERT_NE(terrain.Blight().GetBlightEffects(), nullptr);
    // (4, 4) lies on the edge of four chunks and is still asked once.
    for (const std::int32_t at : {4, 5, 6}) terrain.Blight().SetBlightAt(at, 4, true);
    const WorldRect& b = terrain.Grid().Bounds();
    const ViewVolume view = testing::BoxView({b.minX, b.minY, -5000}, {b.maxX, b.maxY, 5000});
    // Spawning walks the visible chunks, so the view has to be applied to the terrain first.
    terrain.Update(view);
    // 0.2 s adds 200 ms, over the interval of 100, and the timer starts again from 0. The next
    // 0.05 s brings it to just 50.
    terrain.Blight().SpawnBlightEffects(view, 0.2f);
    EXPECT_EQ(CountingEffects::spawned, 3);
    terrain.Blight().SpawnBlightEffects(view, 0.05f);
    EXPECT_EQ(CountingEffects::spawned, 3) << "within the interval";
    terrain.SetOption(kOptionBlightEffects, false);
    terrain.Blight().SpawnBlightEffects(view, 0.5f);
    EXPECT_EQ(CountingEffects::spawned, 3);
    // The two calls with the option on updated the layer, including the one that spawned nothing;
    // the call with it off returned before the update.
    EXPECT_EQ(CountingEffects::updates, 2);
}

}  // namespace
}  // namespace tessera
