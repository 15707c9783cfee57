/*
 * Checks the view tests, the life of chunk geometry, the sorted ground drawing, the picks and the
 * render cache on a small flat map. The terrain tests share a fixture that aims a narrow view at
 * one chunk, calls Update to build and list it, and then reads the chunk state or the drawing
 * counters. Frame numbers matter: a fresh terrain counts its first Update as frame 0, and the
 * release test relies on that.
 */
#include <gtest/gtest.h>

#include "world/terrain/terrain.h"
#include "world/terrain/terrain_render_cache.h"
#include "world/terrain/terrain_test_support.h"
#include "world/view/view_volume.h"

namespace tessera {
namespace {

using testing::BoxView;
using testing::TerrainTest;

// Pins the strict comparison in x and y: a box whose edge lies exactly on the view's edge is not
// near, so its geometry is not built.
TEST(ViewVolumeTests, BoxesThatOnlyTouchDoNotOverlap) {
    const ViewVolume view = BoxView({0, 0, -100}, {100, 100, 100});
    EXPECT_TRUE(ViewBoxOverlapsVolume({-10, -10, 0}, {1, 1, 0}, view));
    EXPECT_FALSE(ViewBoxOverlapsVolume({-10, -10, 0}, {0, 50, 0}, view)) << "maximum x on the minimum x";
    EXPECT_FALSE(ViewBoxOverlapsVolume({100, 10, 0}, {110, 20, 0}, view));
    EXPECT_TRUE(ViewBoxOverlapsVolume({10, 10, 500}, {20, 20, 600}, view)) << "z is not tested";
}

TEST(ViewVolumeTests, APlaneValueOfZeroIsOutside) {
    const ViewVolume view = BoxView({0, 0, 0}, {100, 100, 100});
    EXPECT_EQ(ViewVolumeContainsBox({10, 10, 10}, {20, 20, 20}, view), 1);
    // One corner at 0.5 inside the planes is enough, though most of the box lies outside.
    EXPECT_EQ(ViewVolumeContainsBox({-50, -50, -50}, {0.5f, 0.5f, 0.5f}, view), 1) << "a corner inside";
    EXPECT_EQ(ViewVolumeContainsBox({-20, 10, 10}, {0, 20, 20}, view), 0) << "lies on the plane x = 0";
    EXPECT_EQ(ViewVolumeContainsBox({10, 10, 101}, {20, 20, 120}, view), 0);
}

class TerrainViewTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        terrain_ = std::make_unique<Terrain>();
        SetUpFlat(*terrain_, 32, 32, 2);
    }
    // The view over chunk (column, row) alone (chunk boxes reach 128 beyond their squares).
    ViewVolume ChunkView(const int column, const int row) const {
        // A chunk is 512 wide. The view covers 200 to 300 of it, while the next chunk's box starts
        // at 512 - 128 = 384 and the previous one's ends at 128, so neither is touched.
        const float x = terrain_->Grid().Bounds().minX + 512.0f * static_cast<float>(column);
        const float y = terrain_->Grid().Bounds().minY + 512.0f * static_cast<float>(row);
        return BoxView({x + 200, y + 200, -1000}, {x + 300, y + 300, 1000});
    }
    TerrainChunk& Chunk(const int column, const int row) {
        // The chunks are stored row by row, eight to a row on this map: chunk (1, 2) is entry 17.
        return terrain_->Grid().Chunks()[static_cast<std::size_t>(column + row * 8)];
    }

    std::unique_ptr<Terrain> terrain_;
};

TEST_F(TerrainViewTest, GeometryGoesOnThe201stUnseenFrame) {
    terrain_->Update(ChunkView(0, 0));
    ASSERT_EQ(terrain_->Drawing().visibleChunks.size(), 1u);
    EXPECT_EQ(terrain_->Drawing().visibleChunks[0], &Chunk(0, 0));
    EXPECT_NE(Chunk(0, 0).state & kChunkBuilt, 0);
    EXPECT_EQ(Chunk(1, 0).state & kChunkBuilt, 0);
    // Seen on frame 0; frames 1 to 200 look elsewhere.
    for (int frame = 1; frame <= 200; ++frame) terrain_->Update(ChunkView(7, 7));
    EXPECT_NE(Chunk(0, 0).state & kChunkBuilt, 0) << "200 unseen frames keep it";
    EXPECT_EQ(Chunk(0, 0).state & kChunkVisible, 0);
    terrain_->Update(ChunkView(7, 7));
    EXPECT_EQ(Chunk(0, 0).state & kChunkBuilt, 0) << "the 201st releases it";
    EXPECT_EQ(Chunk(0, 0).slot, -1);

    // Without the switch nothing is released by visibility.
    terrain_->SetFreeUnseenGeometry(false);
    // Builds chunk (0, 0) again, since the first half of the test released it.
    terrain_->Update(ChunkView(0, 0));
    for (int frame = 0; frame < 300; ++frame) terrain_->Update(ChunkView(7, 7));
    EXPECT_NE(Chunk(0, 0).state & kChunkBuilt, 0);
}

TEST_F(TerrainViewTest, AChunkNearTheViewButOutsideItsPlanesIsKeptAndNotDrawn) {
    // The view's box reaches chunk (1, 0), but its planes stop short of it.
    ViewVolume view = ChunkView(0, 0);
    // Only the box grows, to 700, past the 384 where the box of chunk (1, 0) starts. The planes
    // still end at 300.
    view.maximum.x += 400.0f;
    terrain_->Update(view);
    EXPECT_EQ(terrain_->Drawing().visibleChunks.size(), 1u);
    EXPECT_NE(Chunk(1, 0).state & kChunkBuilt, 0);
    EXPECT_EQ(Chunk(1, 0).state & kChunkVisible, 0);
    EXPECT_EQ(Chunk(1, 0).lastSeen, 0u);
}

TEST_F(TerrainViewTest, SortedDrawingBindsEachKeyOnceAndSkipsKey240) {
    // Over chunks (0, 0) and (1, 0) only.
    const float x = terrain_->Grid().Bounds().minX;
    const float y = terrain_->Grid().Bounds().minY;
    const ViewVolume view = BoxView({x + 200, y + 200, -1000}, {x + 700, y + 300, 1000});
    terrain_->Update(view);
    ASSERT_EQ(terrain_->Drawing().visibleChunks.size(), 2u);
    // Equal keys in two chunks have to share one bind, which only drawing sorted across chunks can
    // give.
    Chunk(1, 0).groundLayers[0].key = 3;
    Chunk(0, 0).groundLayers[0].key = 3;
    Chunk(0, 0).groundLayers.push_back(GroundLayer{});  // key 240: never drawn
    // Gives the extra layer real geometry, so only its key can keep it out of the count.
    Chunk(0, 0).groundLayers.back().slot = Chunk(0, 0).slot;
    terrain_->DrawChunks();
    EXPECT_EQ(terrain_->Drawing().lastLayerDraws, 2u);
    EXPECT_EQ(terrain_->Drawing().lastTextureBinds, 1u);

    // Keys 1 and 3 now differ, so the second layer popped needs a bind of its own.
    Chunk(1, 0).groundLayers[0].key = 1;
    terrain_->DrawChunks();
    EXPECT_EQ(terrain_->Drawing().lastTextureBinds, 2u);
    Chunk(0, 0).groundLayers.pop_back();

    terrain_->SetOption(kOptionGroundDrawn, false);
    terrain_->DrawChunks();
    // Zero, not the 2 of the previous call: the counters are cleared even when nothing is drawn.
    EXPECT_EQ(terrain_->Drawing().lastLayerDraws, 0u);
}

TEST_F(TerrainViewTest, PicksHitTheVisibleGroundOnly) {
    TerrainCell& raised = *terrain_->Grid().GetCellAt(2, 2);
    // Raised before the first Update, so the chunk is built with the new height and needs no
    // rebuild.
    raised.SetRawHeight(EncodeHeight(64.0f));
    terrain_->Update(ChunkView(0, 0));
    const Vector3 start{raised.WorldX(), raised.WorldY(), 1000.0f};
    Vector3 hit;
    float distance = 0.0f;
    ASSERT_TRUE(terrain_->Pick(start, {start.x, start.y, 0.0f}, &hit, &distance));
    EXPECT_NEAR(hit.z, 64.0f, 1e-3f);
    // From 1000 down to the raised point at 64 is 936.
    EXPECT_NEAR(distance, 936.0f, 1e-3f);
    // The ground behind the start does not count.
    EXPECT_FALSE(terrain_->Pick({start.x, start.y, -500.0f}, {start.x, start.y, -1000.0f}, nullptr, nullptr));
    // Chunk (3, 3) has geometry only once seen.
    const float far = terrain_->Grid().Bounds().minX + 3 * 512 + 256;
    // The ray passes through the middle of the chunk, so it misses only because the chunk is not
    // on the visible list.
    EXPECT_FALSE(terrain_->Pick({far, far, 1000}, {far, far, 0}, nullptr, nullptr));
    terrain_->Update(ChunkView(3, 3));
    EXPECT_TRUE(terrain_->Pick({far, far, 1000}, {far, far, 0}, nullptr, nullptr));
}

TEST_F(TerrainViewTest, AHeightEditRebuildsTheBuiltChunksOnTheNextFrame) {
    terrain_->Update(ChunkView(0, 0));
    EditPoint(*terrain_, 2, 2, [](TerrainCell& cell) { cell.SetRawHeight(EncodeHeight(300.0f)); });
    // Animate alone has to rebuild; the chunk is still listed from the Update above.
    terrain_->Animate(0.0f);
    EXPECT_EQ(Chunk(0, 0).changeMask, 0);
    EXPECT_EQ(Chunk(0, 0).highest, 300.0f);
    const RenderCacheSlot* const ground = terrain_->Drawing().renderCache->Get(Chunk(0, 0).slot);
    ASSERT_NE(ground, nullptr);
    float top = 0.0f;
    for (const Vector3& p : ground->positions) top = std::max(top, p.z);
    EXPECT_EQ(top, 300.0f);
}

TEST(TerrainRenderCacheTests, ReleasedSlotsAreReusedWithTheirMemory) {
    TerrainRenderCache cache;
    const std::int32_t first = cache.Acquire(3);
    cache.Get(first)->positions.resize(100);
    cache.Get(first)->indices.resize(60);
    const std::int32_t second = cache.Acquire(3);
    EXPECT_NE(first, second);
    const std::uint64_t capacity = cache.GetCapacityBytes();
    // Two slots at 76 bytes, 100 positions at 12 and 60 indices at 2: 152 + 1200 + 120 = 1472.
    EXPECT_EQ(cache.GetUsedBytes(), 2 * 76u + 12u * 100 + 2u * 60);
    cache.Release(first);
    EXPECT_EQ(cache.GetCapacityBytes(), capacity) << "a released slot keeps its memory";
    EXPECT_EQ(cache.GetUsedBytes(), 76u);
    // The freed index comes back although the argument differs from the first call. The vectors
    // are empty but keep their capacity.
    EXPECT_EQ(cache.Acquire(5), first);
    EXPECT_TRUE(cache.Get(first)->positions.empty());
    EXPECT_GE(cache.Get(first)->positions.capacity(), 100u);
    cache.Compact();
    // Compact gives back the spare memory even of a slot that is in use.
    EXPECT_EQ(cache.Get(first)->positions.capacity(), 0u);
    EXPECT_EQ(cache.Get(-1), nullptr);
    EXPECT_EQ(cache.Draw(first), 0) << "no device buffers while disabled";
}

}  // namespace
}  // namespace tessera
