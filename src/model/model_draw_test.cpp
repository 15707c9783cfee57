// Posing, queuing and flushing models on a device that records what reaches it.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/model_cache.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_recorder_test_support.h"
#include "model/model_draw_state.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"

namespace tessera {
namespace {

// Adds a builder to the recording fixture, so each test starts from a loader in memory and sees
// its result as queue entries or recorded draws.
class ModelDrawing : public testing::RecordingDeviceTest {
  protected:
    static ModelRef Build(const ModelLoader& loader, std::uint32_t flags = 0) {
        ModelLoadLog log;
        ModelLoadOptions options{flags};
        ModelRef model = BuildModelFromLoader(loader, &options, log);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a ModelRef.
        EXPECT_TRUE(model) << "the loader builds";
        return model;
    }
};

// One quad whose single material has two layers that differ only in their blend mode, so the mode
// alone explains which queue they reach.
ModelLoader TwoLayerLoader(std::int32_t firstMode, std::int32_t secondMode) {
    ModelLoader l = testing::QuadLoader();
    LayerRecord first, second;
    first.mode = firstMode;
    second.mode = secondMode;
    l.materials[0].layers = {first, second};
    return l;
}

TEST_F(ModelDrawing, AnOpaqueQuadIsPosedQueuedAndDrawnOnceWithItsWorldMatrix) {
    ModelRef model = Build(testing::QuadLoader());
    Matrix4 world = Matrix4::Identity();
    // Element 12 is the x translation; the same 100 has to come out in the recorded draw.
    world.m[12] = 100;
    // Draw poses the model and gives its geosets their ring blocks, Update turns the visible
    // layers into queue entries, and the flush reaches the device. The checks between the calls
    // follow these three stages in order.
    model->Draw(world, 1.0f, {}, {});
    EXPECT_EQ(model->flags & kModelScaled, 0u) << "a scale of exactly 1 clears the scaled flag";
    ASSERT_GE(model->geosets[0].matrixBlock, 0);
    model->Update();
    ASSERT_EQ(GetLayerQueue().size(), 1u);
    EXPECT_TRUE(GetSortedQueue().empty());
    FlushModelDrawQueues();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].world.m[12], 100.0f);
    EXPECT_EQ(Draws()[0].normalize, 0u) << "normal renormalisation off at scale 1";
    EXPECT_EQ(Draws()[0].materialColour, 0xFFFFFFFFu);
    EXPECT_TRUE(GetLayerQueue().empty());
}

TEST_F(ModelDrawing, AGeosetWhoseAlphaByteIsZeroGetsNoRingBlockAndQueuesNothing) {
    ModelRef model = Build(testing::QuadLoader());
    model->SetGeosetAlpha(0, 0.0f);
    // The scale of 2 keeps kModelScaled set, the counterpart of the scale of 1 in the test above,
    // even though the only geoset is invisible.
    model->Draw(Matrix4::Identity(), 2.0f, {}, {});
    EXPECT_NE(model->flags & kModelScaled, 0u);
    EXPECT_EQ(model->geosets[0].matrixBlock, -1);
    model->Update();
    EXPECT_TRUE(GetLayerQueue().empty());
    EXPECT_TRUE(GetSortedQueue().empty());
}

// Covers the choice made per geoset: opaque geosets go to the layer queue with one entry per
// visible layer, blended ones to the sorted queue with one entry for the whole geoset.
TEST_F(ModelDrawing, TheFirstVisibleLayerDecidesBetweenTheQueues) {
    struct Case {
        const char* what;
        std::int32_t first, second;
        std::uint8_t firstAlpha;
        std::size_t layers, sorted;
    };
    // Modes 0 and 1 count as opaque here and mode 2 as blended. Modes 2 then 0 give one sorted
    // entry although the second layer is opaque; with the first layer's alpha at 0 the second
    // layer decides, and one layer entry results.
    for (const Case& c : std::vector<Case>{{"two opaque layers", 0, 1, 255, 2, 0},
                                           {"blended first, opaque later", 2, 0, 255, 0, 1},
                                           {"hidden blended first: the opaque one", 2, 0, 0, 1, 0}}) {
        ModelRef model = Build(TwoLayerLoader(c.first, c.second));
        model->layerAlpha[0] = c.firstAlpha;
        model->Draw(Matrix4::Identity(), 1.0f, {}, {});
        model->Update();
        EXPECT_EQ(GetLayerQueue().size(), c.layers) << c.what;
        EXPECT_EQ(GetSortedQueue().size(), c.sorted) << c.what;
        // Only the first case queues two entries, so only there may index 1 be read. Its ordinal
        // of 1 tells which layer the entry draws.
        if (c.layers == 2) {
            EXPECT_EQ(GetLayerQueue()[0].flags & kLayerMultiple, kLayerMultiple) << c.what;
            EXPECT_EQ(GetLayerQueue()[1].ordinal, 1) << c.what;
        }
        // Nothing is flushed in this loop, so entries left behind would add to the counts of the
        // next case.
        ClearModelDrawQueues();
    }
    ModelRef none = Build(testing::QuadLoader());
    none->layerAlpha[0] = 0;
    none->Draw(Matrix4::Identity(), 1.0f, {}, {});
    none->Update();
    EXPECT_TRUE(GetLayerQueue().empty()) << "a material with no visible layer queues nothing";
    EXPECT_TRUE(GetSortedQueue().empty());
}

TEST_F(ModelDrawing, TheLayerColourTakesTheTintAndAnUnshadedLayerGoesToTheEmissiveEntry) {
    ModelLoader l = testing::QuadLoader();
    l.materials[0].layers[0].flags = 1;  // unshaded
    ModelRef model = Build(l);
    model->colours[0].colour = 0xFF804020u;
    // Only red is really tinted. For green the same sum is (0x40 * 0xFF + 255) >> 8 = 0x40;
    // without the 255 it would drop to 0x3F, so a tint of 0xFF leaves a channel as it was.
    model->colours[0].tint = 0xFF80FFFFu;
    model->layerAlpha[0] = 128;
    model->Draw(Matrix4::Identity(), 1.0f, {}, {});
    model->Update();
    FlushModelDrawQueues();
    ASSERT_EQ(Draws().size(), 1u);
    // Red (0x80 * 0x80 + 255) >> 8 = 0x40; green and blue keep theirs; alpha 128 * 255 / 255.
    EXPECT_EQ(Draws()[0].emissiveColour, 0x80404020u);
    // The material entry is left black and keeps just the layer's alpha of 0x80, so the colour is
    // not applied twice.
    EXPECT_EQ(Draws()[0].materialColour, 0x80000000u);
}

TEST_F(ModelDrawing, SortedEntriesGoByPriorityThenFarToNearAndEqualsKeepTheirOrder) {
    SetDrawCameraPosition({0, 0, 0});
    std::vector<int> order;
    // The lambda captures nothing, so the vector travels through the user pointer and the last
    // argument is the number that gets noted.
    auto record = [](void* user, std::uintptr_t value) {
        static_cast<std::vector<int>*>(user)->push_back(static_cast<int>(value));
    };
    // With the camera at the origin, z is the distance. Priority 0 comes first: 3 at 50, then 2
    // and 4, which tie at 10 and keep their queuing order. Priority 1 follows with 5 at 900 before
    // 1 at 10, so distance counts only within one priority.
    QueueCustomDraw({0, 0, 10}, 1, record, &order, 1);
    QueueCustomDraw({0, 0, 10}, 0, record, &order, 2);
    QueueCustomDraw({0, 0, 50}, 0, record, &order, 3);
    QueueCustomDraw({0, 0, 10}, 0, record, &order, 4);
    QueueCustomDraw({0, 0, 900}, 1, record, &order, 5);
    FlushModelDrawQueues();
    EXPECT_EQ(order, (std::vector<int>{3, 2, 4, 5, 1}));
    EXPECT_TRUE(GetSortedQueue().empty());
}

TEST_F(ModelDrawing, LayerEntriesSortSkinnedMultiLayerFirstThenByTextureAndBlend) {
    TextureBlendState low, high;
    // Made-up addresses that only have to compare in a known order; no texture stands behind them.
    low.stage0Texture = reinterpret_cast<DeviceTexture*>(0x1000);
    high.stage0Texture = reinterpret_cast<DeviceTexture*>(0x2000);
    TextureBlendState lowOtherBlend = low;
    // The same texture with another flag mask, so only the later comparison of the blend record
    // can separate it from low.
    lowOtherBlend.flagMask = 8;
    const LayerQueueEntry single{nullptr, 0, 0, 0, &high};
    const LayerQueueEntry singleLow{nullptr, 0, 0, 0, &low};
    const LayerQueueEntry singleLowOther{nullptr, 0, 0, 0, &lowOtherBlend};
    const LayerQueueEntry multi{nullptr, kLayerMultiple, 0, 1, &low};
    const LayerQueueEntry skinnedMulti{nullptr, kLayerSkinned | kLayerMultiple, 0, 0, &high};
    const LayerQueueEntry skinnedSingle{nullptr, kLayerSkinned, 0, 0, &low};
    // The skinned entry has the higher texture and still goes first, so the flags outrank the
    // texture.
    EXPECT_TRUE(LayerEntryBefore(skinnedMulti, multi));
    EXPECT_TRUE(LayerEntryBefore(multi, singleLow));
    EXPECT_TRUE(LayerEntryBefore(singleLow, single)) << "lower device texture first";
    EXPECT_TRUE(LayerEntryBefore(skinnedSingle, single)) << "skinned single layers sort as single layers";
    EXPECT_TRUE(LayerEntryBefore(singleLow, singleLowOther)) << "then the blend record's bytes";
    // Standard sorting needs a strict order; a comparison that answers true for equal entries
    // breaks its precondition.
    for (const LayerQueueEntry* e : {&single, &multi, &skinnedMulti, &singleLow})
        EXPECT_FALSE(LayerEntryBefore(*e, *e)) << "strict: an entry never goes before itself";
}

TEST_F(ModelDrawing, AFlushDrawsTheFirstTenThousandLayersAndEmptiesBothQueues) {
    ModelRef model = Build(testing::QuadLoader());
    model->Draw(Matrix4::Identity(), 1.0f, {}, {});
    model->Update();
    ASSERT_EQ(GetLayerQueue().size(), 1u);
    const LayerQueueEntry entry = GetLayerQueue()[0];
    // With the entry that Update queued this makes 10,001, one more than a flush draws. The
    // surplus entry is dropped and not kept for the next flush.
    for (int i = 0; i < 10000; ++i) AppendLayerEntry(entry);
    // The callback draws nothing, so the count of device draws stays that of the layers while the
    // sorted queue still has an entry to empty.
    QueueCustomDraw({0, 0, 0}, 0, [](void*, std::uintptr_t) {}, nullptr, 0);
    FlushModelDrawQueues();
    EXPECT_EQ(Draws().size(), 10000u);
    EXPECT_TRUE(GetLayerQueue().empty());
    EXPECT_TRUE(GetSortedQueue().empty());
}

// The ring needs no device, so this is a plain TEST and resets the process-wide state itself at
// both ends.
TEST(MatrixRing, BlocksWrapToTheStartAndOversizedRequestsAreRefused) {
    ResetModelDrawState();
    EXPECT_EQ(AllocMatrixBlock(0), -1);
    SetMatrixRingCursor(29995);
    // Five slots remain behind 29,995, too few for ten, so the block starts at 0 and the cursor
    // ends at 10.
    EXPECT_EQ(AllocMatrixBlock(10), 0);
    EXPECT_EQ(GetMatrixRingCursor(), 10);
    EXPECT_EQ(AllocMatrixBlock(kMatrixRingSize + 1), -1) << "more than the ring holds";
    // A refused request leaves the cursor where it was.
    EXPECT_EQ(GetMatrixRingCursor(), 10);
    // The whole ring is a valid block, but from cursor 10 it fits only by starting over at 0.
    EXPECT_EQ(AllocMatrixBlock(kMatrixRingSize), 0);
    EXPECT_EQ(GetRingMatrix(-1), nullptr);
    EXPECT_EQ(GetRingMatrix(kMatrixRingSize), nullptr);
    ResetModelDrawState();
}

TEST_F(ModelDrawing, ACustomDrawEntryIsDrawnWithItsOwnersWorldMatrixAndCopiesHaveNone) {
    ModelRef model = Build(testing::QuadLoader(), kLoadComposite);
    // Static because the callback captures nothing. They are set again below, since statics keep
    // their values when the test is repeated in one process.
    static int calls = 0;
    static float x = 0;
    calls = 0;
    std::int32_t index = -1;
    auto callback = [](Model*, const Matrix4& world, std::uint32_t data) {
        calls += static_cast<int>(data);
        x = world.m[12];
    };
    // The data values 1, 10 and 100 add up to a sum that shows which entries ran: 110 means the
    // second and third once each and the removed first one not at all.
    ASSERT_NE(model->AddCustomDrawEntry({0, 0, 0}, callback, 1, &index), nullptr);
    model->AddCustomDrawEntry({0, 0, 0}, callback, 10, nullptr);
    model->AddCustomDrawEntry({0, 0, 0}, callback, 100, nullptr);
    EXPECT_EQ(index, 0);
    // Removal closes the gap and keeps the order, so the entry with 10 moves to index 0; an index
    // noted earlier for a later entry no longer matches it.
    model->RemoveCustomDrawEntry(0);
    ASSERT_EQ(model->customDraws.size(), 2u);
    EXPECT_EQ(model->customDraws[0].data, 10u);
    EXPECT_EQ(model->customDraws[1].data, 100u);
    EXPECT_TRUE(Model::Copy(model.Get())->customDraws.empty());
    Matrix4 world = Matrix4::Identity();
    world.m[12] = 7;
    model->Draw(world, 1.0f, {}, {});
    model->Update();
    FlushModelDrawQueues();
    EXPECT_EQ(calls, 110);
    EXPECT_EQ(x, 7.0f);
    // Built without kLoadComposite, a model refuses custom draws and answers null.
    ModelRef simple = Build(testing::QuadLoader());
    EXPECT_EQ(simple->AddCustomDrawEntry({0, 0, 0}, callback, 1, &index), nullptr);
}

TEST_F(ModelDrawing, AnImmediateDrawDrawsEveryVisibleLayer) {
    ModelRef model = Build(TwoLayerLoader(0, 2));
    model->Draw(Matrix4::Identity(), 1.0f, {}, {});
    // Bypasses both queues: the opaque and the blended layer reach the device at once, in layer
    // order and without a flush.
    model->DrawImmediate();
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].blendMode, 0);
    EXPECT_EQ(Draws()[1].blendMode, 2);
    EXPECT_TRUE(GetLayerQueue().empty()) << "nothing queued";
}

}  // namespace
}  // namespace tessera
