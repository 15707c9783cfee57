// The demo map's terrain drawn off-screen on the OpenGL device, its ground textured with the tile
// textures the texture cache loads from the demo data, matches its golden image; a ground decal
// shows its texture inside its own rectangle only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "gfx/device_facade.h"
#include "gfx/golden_image.h"
#include "gfx/textures.h"
#include "gfx/view_matrices.h"
#include "offscreen_gl_fixture.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"
#include "world/world_frame_hooks.h"
#include "world/world_names.h"

namespace tessera {
namespace {

using TerrainGoldenTest = testing::OffscreenGlTest;

// An unlit view from straight above over the world rectangle, on a black background.
Matrix4 LookStraightDown(const float left, const float right, const float bottom, const float top) {
    Matrix4 projection;
    OrthoMatrix(projection, left, right, bottom, top, -4096.0f, 4096.0f);
    SetProjectionMatrix(projection);
    SetViewMatrix(Matrix4::Identity());
    SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    SetRenderFlag(kRenderFlagLighting, false);
    SetRenderFlag(kRenderFlagFog, false);
    SetRenderFlag(kRenderFlagCulling, false);
    SetBackgroundColor(0xFF000000u);
    return projection;
}

TEST_F(TerrainGoldenTest, TheDemoMapsGroundIsDrawnWithItsTileTextures) {
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
    Terrain* const world = GetWorld();
    ASSERT_NE(world, nullptr);

    // Straight down over the whole map.
    const WorldRect bounds = world->Grid().Bounds();
    const Matrix4 projection = LookStraightDown(bounds.minX, bounds.maxX, bounds.minY, bounds.maxY);
    Vector3 corners[8];
    ComputeFrustumPoints(Matrix4::Identity(), projection, corners);
    WorldSetView(corners, 8);
    ASSERT_FALSE(world->Drawing().visibleChunks.empty());

    RequestScreenshot();
    PresentFrame(1);  // clears
    WorldDrawLayer(0);
    RequestScreenshot();
    PresentFrame(1);
    const DeviceScreenshot shot = *GetScreenshot();
    ASSERT_EQ(shot.width, 128);
    ASSERT_GT(world->Drawing().lastLayerDraws, 0u);

    // The ground's textures came through the texture cache, mipmapped and repeating; the cliffs'
    // are "KVG1" files.
    EXPECT_TRUE(IsTextureCached("textures\\tiles\\ash\\dirt.tga", 0x0E));
    const TextureRef cliff = world->Cliffs().Texture(0);
    const auto* const cliffTexture = dynamic_cast<const Texture*>(cliff.Get());
    ASSERT_NE(cliffTexture, nullptr);
    EXPECT_EQ(cliffTexture->kind(), kTextureFromKvg);
    EXPECT_EQ(cliffTexture->width(), 64);
    EXPECT_NE(cliffTexture->deviceTexture(), nullptr);
    // Textured ground: the most common colour is the grass tile's, as lit (green above red above
    // blue), not the white of an untextured ground.
    const std::uint32_t grass = GetImagePixel(LoadTextureByBaseName("textures\\tiles\\ash\\grass").Get());
    std::map<std::uint32_t, int> counts;
    for (std::size_t i = 0; i + 3 < shot.pixels.size(); i += 4)
        ++counts[shot.pixels[i] | shot.pixels[i + 1] << 8 | shot.pixels[i + 2] << 16];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(static_cast<int>((most->first >> (8 * c)) & 0xFF), static_cast<int>((grass >> (8 * c)) & 0xFF), 24)
            << std::hex << most->first << " " << grass;
    }
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "demo_terrain", 8));
}

// The aiming ring, drawn alone from straight above over twice its size: its grid overhangs its
// rectangle by more than a cell to the right and above, where nothing of the ring may show.
TEST_F(TerrainGoldenTest, ADecalShowsNothingOfItsTextureOutsideItsRectangle) {
    ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
    Terrain* const world = GetWorld();
    ASSERT_NE(world, nullptr);
    const WorldRect bounds = world->Grid().Bounds();
    constexpr float kSize = 256.0f;
    constexpr float kCell = world_names::kTerrainCellSize;
    // Half a cell past a cell's corner, so the grid starts half a cell before the rectangle.
    const Vector3 centre{bounds.minX + 16 * kCell + kCell / 2 + kSize / 2,
                         bounds.minY + 16 * kCell + kCell / 2 + kSize / 2, 0.0f};
    const std::int32_t ring =
        world->Decals().AddDecal("textures\\decals\\aim_ring", kSize, kSize, kSize / 2, kSize / 2, centre, 5);
    ASSERT_GE(ring, 0);

    LookStraightDown(centre.x - kSize, centre.x + kSize, centre.y - kSize, centre.y + kSize);
    RequestScreenshot();
    PresentFrame(1);  // clears
    world->Decals().DrawDecal(ring);
    RequestScreenshot();
    PresentFrame(1);
    const DeviceScreenshot shot = *GetScreenshot();
    ASSERT_EQ(shot.width, 128);

    // The rectangle is the middle 64 x 64 pixels; a pixel of it away from its edges is allowed
    // the filter's spill.
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* const p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            if (std::max({p[0], p[1], p[2]}) < 16) continue;
            const bool in = x >= 31 && x < 97 && y >= 31 && y < 97;
            ++(in ? inside : outside);
        }
    }
    EXPECT_GT(inside, 100) << "the ring is drawn";
    EXPECT_EQ(outside, 0) << "slivers of the ring beside it";
}

}  // namespace
}  // namespace tessera
