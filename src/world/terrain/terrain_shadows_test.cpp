/*
 * The tests run a Terrain's shadow part through its public calls and read the outcome from the
 * bytes of the shadow map. SetUpFlat builds a level terrain with four texels per cell, so a 32 x
 * 32 cell map has 128 x 128 texels. A test then loads flag bytes, applies stamps, bakes or marks
 * cells, and checks bit 0 (baked), bits 1-3 (stamp count), bit 4 (boundary) or bits 5-7 (shade) at
 * chosen texels. The baking tests write their sun setting before the terrain is set up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/editor_support/wait_panels.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

class ShadowTest : public TerrainTest {
  protected:
    void WriteFlagFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }
    // Texels lie row by row from the corner at minX, minY, the same layout TexelCentre uses. There
    // is no range check, so col and row must be inside the map.
    static std::uint8_t Texel(const Terrain& terrain, const std::int32_t col, const std::int32_t row) {
        return terrain.Shadows()
            .ShadowMap()[static_cast<std::size_t>(col + row * terrain.Shadows().ShadowMapColumns())];
    }
    // A one-pixel-high stamp of the mask, anchored at its first pixel.
    static ShadowStamp Stamp(const std::vector<std::uint8_t>& mask) {
        // The anchors keep their default of 0, which puts mask pixel 0 on the texel the stamp is
        // applied at.
        ShadowStamp stamp;
        stamp.width = static_cast<std::int32_t>(mask.size());
        stamp.height = 1;
        stamp.mask = mask;
        return stamp;
    }
    // A texel is 32 units wide, so column 10 has its centre at minX + 336. Aiming at the centre
    // keeps rounding from picking a neighbour.
    static Vector3 TexelCentre(const Terrain& terrain, const std::int32_t col, const std::int32_t row) {
        return {terrain.Grid().Bounds().minX + 32.0f * static_cast<float>(col) + 16.0f,
                terrain.Grid().Bounds().minY + 32.0f * static_cast<float>(row) + 16.0f, 0.0f};
    }
};

TEST_F(ShadowTest, TheShadeFollowsTheStampsAndTheBakedShadow) {
    struct Case {
        int stamps;
        bool baked;
        int shade;
    };
    // Without any shadow the shade is 0, not 2. Four stamps and a baked shadow give 4 + 1 + 2 = 7,
    // and seven stamps with a baked shadow would give 10, which is cut to 7.
    for (const Case& c : {Case{0, false, 0}, Case{0, true, 3}, Case{1, false, 3}, Case{4, false, 6},
                          Case{4, true, 7}, Case{5, false, 7}, Case{7, true, 7}}) {
        // Bit 4 is set as well, to show that shading keeps the boundary mark. Four stamps with a
        // baked shadow make 0x19, which is shaded to 0xF9.
        const auto texel = static_cast<std::uint8_t>((c.stamps << 1) | (c.baked ? 1 : 0) | 0x10);
        const std::uint8_t shaded = TerrainShadows::ShadeTexel(texel);
        EXPECT_EQ(shaded >> 5, c.shade) << c.stamps << " stamps, baked " << c.baked;
        EXPECT_EQ(shaded & 0x1F, texel) << "the low bits stay";
    }
}

TEST_F(ShadowTest, AFlagByteFileMustHoldOneByteForEveryTexel) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    const std::size_t texels = 128u * 128u;
    ASSERT_EQ(terrain.Shadows().ShadowMap().size(), texels);
    // One byte short: refused, no baked shadow anywhere.
    WriteFlagFile("short.shadows", std::vector<std::uint8_t>(texels - 1, 1));
    // The call takes the map's path and finds short.shadows beside it from the base name.
    EXPECT_EQ(terrain.Shadows().LoadFlagBytes((dir_.path() + "/short.tmap").c_str()), 0);
    for (const std::uint8_t texel : terrain.Shadows().ShadowMap()) ASSERT_EQ(texel & 1, 0);
    // Any nonzero byte is a baked shadow, and is written back as 0xFF.
    std::vector<std::uint8_t> bytes(texels, 0);
    bytes[5] = 1;
    // The last texel is set too, so a load or a write that stops early is noticed.
    bytes[texels - 1] = 0x80;
    WriteFlagFile("map.shadows", bytes);
    EXPECT_EQ(terrain.Shadows().LoadFlagBytes((dir_.path() + "/map.tmap").c_str()), 1);
    EXPECT_EQ(Texel(terrain, 5, 0) & 1, 1);
    EXPECT_EQ(Texel(terrain, 5, 0) >> 5, 3) << "a baked shadow alone gives shade 3";
    EXPECT_EQ(Texel(terrain, 6, 0) >> 5, 0);
    std::vector<std::uint8_t> written;
    terrain.Shadows().WriteFlagBytes(written);
    ASSERT_EQ(written.size(), texels);
    EXPECT_EQ(written[5], 0xFF);
    EXPECT_EQ(written[texels - 1], 0xFF);
    EXPECT_EQ(written[6], 0x00);
    // A map without a file has no baked shadows.
    EXPECT_EQ(terrain.Shadows().LoadFlagBytes((dir_.path() + "/none.tmap").c_str()), 0);
    // The failed load also clears the baked bit that the earlier file had set.
    EXPECT_EQ(Texel(terrain, 5, 0) & 1, 0);
}

TEST_F(ShadowTest, SavedFlagBytesReadBackTheSame) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    std::vector<std::uint8_t> bytes(128u * 128u, 0);
    // As 128 is not a multiple of 3, the set columns move by one from row to row, so a row read
    // back at the wrong place would differ.
    for (std::size_t i = 0; i < bytes.size(); i += 3) bytes[i] = 0xFF;
    ASSERT_EQ(terrain.Shadows().ReadFlagBytes(bytes.data(), bytes.size()), 1);
    const std::string path = dir_.path() + "/saved.shadows";
    ASSERT_EQ(terrain.Shadows().SaveFlagBytes(path.c_str()), 1);
    Terrain other;
    SetUpFlat(other, 32, 32);
    ASSERT_EQ(other.Shadows().LoadFlagBytes((dir_.path() + "/saved.tmap").c_str()), 1);
    EXPECT_EQ(other.Shadows().ShadowMap(), terrain.Shadows().ShadowMap());
}

TEST_F(ShadowTest, StampCountsStopAtSevenAndZero) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    const ShadowStamp stamp = Stamp({0xFF, 0x00, 0xFF});
    const Vector3 at = TexelCentre(terrain, 10, 20);
    // Eight adds are one more than three bits can count. The extra one must not carry into the
    // boundary mark in bit 4.
    for (int i = 0; i < 8; ++i) terrain.Shadows().ApplyShadowStampAt(stamp, at, true);
    EXPECT_EQ((Texel(terrain, 10, 20) >> 1) & 7, 7);
    EXPECT_EQ(Texel(terrain, 10, 20) >> 5, 7);
    EXPECT_EQ(Texel(terrain, 11, 20), 0) << "a clear mask pixel casts nothing";
    EXPECT_EQ((Texel(terrain, 12, 20) >> 1) & 7, 7);
    // The count stands at 7, so the seventh removal reaches 0 and the eighth must not wrap it
    // round.
    for (int i = 0; i < 8; ++i) terrain.Shadows().ApplyShadowStampAt(stamp, at, false);
    EXPECT_EQ(Texel(terrain, 10, 20), 0);
}

TEST_F(ShadowTest, AStampHalfOutsideTheMapChangesOnlyWhatIsInside) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    ShadowStamp stamp = Stamp({0xFF, 0xFF, 0xFF, 0xFF});
    // With the anchor at pixel 2 and the stamp at column 0, the four pixels fall on columns -2 to
    // 1, of which 0 and 1 are in the map.
    stamp.anchorColumn = 2;
    terrain.Shadows().ApplyShadowStampAt(stamp, TexelCentre(terrain, 0, 3), true);
    std::size_t stamped = 0;
    for (const std::uint8_t texel : terrain.Shadows().ShadowMap()) stamped += texel != 0 ? 1 : 0;
    EXPECT_EQ(stamped, 2u);
    EXPECT_NE(Texel(terrain, 0, 3), 0);
    EXPECT_NE(Texel(terrain, 1, 3), 0);
    EXPECT_TRUE(terrain.Grid().Chunks()[0].state & kChunkShadowStale);
}

TEST_F(ShadowTest, TheEightByteAddMatchesTheByteWiseAdd) {
    // The fixed seed gives the same bytes on every run.
    std::mt19937 random(7);
    alignas(8) std::uint8_t a[72];
    alignas(8) std::uint8_t b[72];
    alignas(8) std::uint8_t wide[72];
    for (int i = 0; i < 72; ++i) {
        a[i] = static_cast<std::uint8_t>(random());
        b[i] = static_cast<std::uint8_t>(random());
    }
    // The first three pairs are the edges of saturation: 255 + 1 and 128 + 128 are both cut to
    // 255, while 127 + 128 reaches 255 exactly.
    a[0] = 255;
    b[0] = 1;
    a[1] = 128;
    b[1] = 128;
    a[2] = 127;
    b[2] = 128;
    // Start 0 keeps the three pointers 8-byte aligned, as the wide add needs. Start 3 misaligns
    // them and leaves 69 bytes, not a whole number of words.
    for (const std::size_t start : {std::size_t{0}, std::size_t{3}}) {
        TerrainShadows::AddSaturated(a + start, b + start, wide + start, 72 - start);
        for (std::size_t i = start; i < 72; ++i)
            ASSERT_EQ(wide[i], std::min(255, a[i] + b[i])) << "byte " << i << " from " << start;
    }
}

TEST_F(ShadowTest, BakingShadesTheGroundBehindARidgeAwayFromTheSun) {
    std::string constants = kTerrainConstants;
    constants += "SunDirection=1,0,-1\n";
    WriteConstants(constants);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2);
    // The setting points away from the light, so the stored direction is its reverse, with x and z
    // equal in size and opposite in sign. At 45 degrees a shadow is as long as its caster is high.
    EXPECT_EQ(terrain.Shadows().SunDirection().x, -terrain.Shadows().SunDirection().z);
    // A ridge along column 10, two levels high: the light comes from -x, so the shadow falls at +x.
    for (std::int32_t row = 0; row <= 32; ++row)
        EditPoint(terrain, 10, row, [](TerrainCell& c) { c.SetLevel(4); });
    ASSERT_EQ(terrain.Shadows().BakeShadows(), 1);
    const std::int32_t row = 64;
    // The ridge stands at texel 40. The centre of texel 43 is 112 units behind it, that of texel
    // 100 is 1936 units behind it.
    EXPECT_EQ(Texel(terrain, 43, row) & 1, 1) << "just behind the ridge";
    EXPECT_EQ(Texel(terrain, 30, row) & 1, 0) << "on the sunny side";
    EXPECT_EQ(Texel(terrain, 100, row) & 1, 0) << "far behind, the ray has come down";
    EXPECT_EQ(Texel(terrain, 43, row) >> 5, 3);
}

// A pole 500 units high and 128 wide in y, as thin as a plane in x.
struct Pole : ShadowCasterSource {
    Vector3 at;
    static bool Test(const void* object, const Vector3& from, const Vector3& d, float& distance) {
        const Vector3& pole = static_cast<const Pole*>(object)->at;
        if (d.x == 0.0f) return false;
        // The distance at which the ray crosses the pole's plane. From 144 units behind the pole,
        // a 45 degree ray has climbed 144 when it gets there, well under the top.
        const float t = (pole.x - from.x) / d.x;
        if (t <= 0.0f || std::abs(from.y + t * d.y - pole.y) > 64.0f || from.z + t * d.z > 500.0f)
            return false;
        distance = t;
        return true;
    }
    void CollectShadowCasters(std::vector<ShadowCaster>& out) override {
        // Here this is a Pole pointer, so Test may cast the untyped pointer straight back to Pole.
        out.push_back({at, this, &Pole::Test});
    }
};

TEST_F(ShadowTest, BakingShadesTheGroundBehindAShadowCaster) {
    std::string constants = kTerrainConstants;
    constants += "SunDirection=1,0,-1\n";
    WriteConstants(constants);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2);
    Pole pole;
    const TerrainCell& cell = *terrain.Grid().GetCellAt(16, 16);
    pole.at = {cell.WorldX(), cell.WorldY(), 0.0f};
    // The terrain keeps a plain pointer to the source, so the pole must outlive the bake.
    terrain.Shadows().SetShadowCasterSource(&pole);
    ASSERT_GT(terrain.Shadows().ShadowReachX(), 0);
    ASSERT_EQ(terrain.Shadows().BakeShadows(), 1);
    EXPECT_EQ(Texel(terrain, 68, 64) & 1, 1) << "behind the pole, away from the sun";
    EXPECT_EQ(Texel(terrain, 60, 64) & 1, 0) << "on the sunny side";
    // Row 70 has its centre 208 units from the pole in y, beyond the 64 units that Test accepts.
    EXPECT_EQ(Texel(terrain, 68, 70) & 1, 0) << "beside the pole";
    // Baking must close any wait panel it opened.
    EXPECT_EQ(GetWaitPanelDepth(), 0);
}

TEST_F(ShadowTest, BoundaryCellsMarkTheirTexels) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    EditPoint(terrain, 16, 16, [](TerrainCell& c) { c.SetFlag(kCellBoundary, true); });
    terrain.Shadows().MarkBoundaryTexels({16, 16, 16, 16});
    EXPECT_EQ(Texel(terrain, 64, 64) & 0x10, 0x10);
    // Cell 16 begins at texel 64, and its mark spreads one texel further, to 63 but not to 62.
    EXPECT_EQ(Texel(terrain, 63, 64) & 0x10, 0x10) << "one texel into the neighbour";
    EXPECT_EQ(Texel(terrain, 62, 64) & 0x10, 0);
    EditPoint(terrain, 16, 16, [](TerrainCell& c) { c.SetFlag(kCellBoundary, false); });
    // Marking the same cells again takes away marks whose flag is gone.
    terrain.Shadows().MarkBoundaryTexels({16, 16, 16, 16});
    EXPECT_EQ(Texel(terrain, 64, 64) & 0x10, 0);
}

TEST_F(ShadowTest, AResizeKeepsEveryTexelAtItsGroundPosition) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    ShadowStamp stamp = Stamp({0xFF});
    terrain.Shadows().ApplyShadowStampAt(stamp, TexelCentre(terrain, 40, 50), true);
    // The position is taken before the resize, because the new columns at min x move the corner
    // that texels are counted from.
    const Vector3 at = TexelCentre(terrain, 40, 50);
    ASSERT_EQ(terrain.Resize({0, 32, 0, 0}), 1);
    const auto col = static_cast<std::int32_t>((at.x - terrain.Grid().Bounds().minX) / 32.0f);
    const auto row = static_cast<std::int32_t>((at.y - terrain.Grid().Bounds().minY) / 32.0f);
    // The 32 new columns are 128 texels, so the stamp is now at column 168 of a map 256 texels
    // wide.
    EXPECT_EQ(col, 40 + 128);
    EXPECT_EQ((Texel(terrain, col, row) >> 1) & 7, 1);
    EXPECT_EQ(terrain.Shadows().ShadowMap().size(), 256u * 128u);
}

TEST_F(ShadowTest, EveryFlatSquareOfAVisibleChunkDrawsItsShadow) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.BuildAllChunkGeometry();
    const WorldRect& b = terrain.Grid().Bounds();
    terrain.Update(testing::BoxView({b.minX - 10, b.minY - 10, -5000}, {b.maxX + 10, b.maxY + 10, 5000}));
    // The 32 x 32 cells form 8 x 8 chunks of 4 x 4 cells. The view box reaches 10 units past the
    // ground on each side, so no chunk is culled.
    ASSERT_EQ(terrain.Drawing().visibleChunks.size(), 64u);
    const TerrainChunk& chunk = terrain.Grid().Chunks()[0];
    // Sixteen squares with four corners each. The coordinates stay strictly between 0 and 1, off
    // the border of the chunk's texture.
    ASSERT_EQ(chunk.shadowTexCoords.size(), 64u);
    EXPECT_GT(chunk.shadowTexCoords[0].u, 0.0f);
    EXPECT_LT(chunk.shadowTexCoords[63].u, 1.0f);
    terrain.Shadows().DrawShadows(true, false);
    EXPECT_EQ(terrain.Shadows().LastShadowDraws(), 32u * 32u);
    terrain.SetOption(kOptionShadows, false);
    terrain.Shadows().DrawShadows(true, false);
    // The count belongs to the latest call, so drawing with shadows off resets it to 0.
    EXPECT_EQ(terrain.Shadows().LastShadowDraws(), 0u);
}

}  // namespace
}  // namespace tessera
