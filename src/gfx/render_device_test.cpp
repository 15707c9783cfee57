/*
 * Checks the bookkeeping a render device does between its callers and a back end: render states,
 * lights, texture blending, device textures and frame statistics, plus the frame rate meter. Two
 * small subclasses of the null device make the apply step visible, one by logging the entries it
 * is handed, the other by copying current records over the applied ones. A test reads as one
 * sequence, since later expectations build on the state that earlier calls left. Tests share no
 * state, as each creates its own device or meter.
 */
#include "gfx/render_device.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/frame_rate_meter.h"
#include "gfx/null_render_device.h"

namespace tessera {
namespace {

// A back end that notes which render-state entries its apply step pushed.
class ApplyingDevice : public NullRenderDevice {
  public:
    void ApplyRenderState(const int entry) override { applied.push_back(entry); }
    std::vector<int> applied;
};

TEST(RenderStateTest, PopRestoresAnEntryChangedManyTimesAndItIsAppliedAgain) {
    ApplyingDevice device;
    device.SetRenderStateColor(kRenderStateEmissiveColor, 0xFF112233u);
    device.ApplyRenderStates();
    device.applied.clear();

    EXPECT_EQ(device.PushRenderStates(), 1);
    for (const std::uint32_t value : {0xFF000001u, 0xFF000002u, 0xFF000003u}) {
        device.SetRenderStateColor(kRenderStateEmissiveColor, value);
    }
    device.SetRenderStateFloat(kRenderStateDepthBias, 2.5f);
    device.ApplyRenderStates();
    // Three colour writes leave one entry to apply, not three. The expected order puts the depth
    // bias, written last, before the colour.
    EXPECT_EQ(device.applied, (std::vector<int>{kRenderStateDepthBias, kRenderStateEmissiveColor}));

    device.applied.clear();
    device.PopRenderStates();
    EXPECT_EQ(device.GetRenderStateColor(kRenderStateEmissiveColor), 0xFF112233u);
    EXPECT_EQ(device.GetRenderStateFloat(kRenderStateDepthBias), 0.0f);
    EXPECT_EQ(device.GetRenderStateDepth(), 0);
    device.ApplyRenderStates();
    // Both restored values differ from the ones last applied (0xFF000003 and 2.5), so the pop has
    // to leave both entries dirty.
    EXPECT_EQ(device.applied.size(), 2u);

    // A nested level restores only what changed inside it.
    device.PushRenderStates();
    // Normalize goes 0, 1, 0 across the two levels: the inner pop brings back the 1, the outer pop
    // the 0 from before the first push. The material colour changes only in the inner level, so
    // the inner pop returns it to its default.
    device.SetRenderStateValue(kRenderStateNormalize, 1);
    device.PushRenderStates();
    device.SetRenderStateValue(kRenderStateNormalize, 0);
    device.SetRenderStateColor(kRenderStateMaterialColor, 0x80808080u);
    device.PopRenderStates();
    EXPECT_EQ(device.GetRenderStateValue(kRenderStateNormalize), 1u);
    EXPECT_EQ(device.GetRenderStateColor(kRenderStateMaterialColor), 0xFFFFFFFFu);
    device.PopRenderStates();
    EXPECT_EQ(device.GetRenderStateValue(kRenderStateNormalize), 0u);
    // A pop without a push changes nothing.
    device.PopRenderStates();
    EXPECT_EQ(device.GetRenderStateDepth(), 0);
}

TEST(RenderStateTest, AnUnchangedValueIsNeitherDirtiedNorSavedAndInvalidateAppliesAll) {
    ApplyingDevice device;
    device.PushRenderStates();
    device.SetRenderStateColor(kRenderStateMaterialColor, 0xFFFFFFFFu);  // its default
    device.SetRenderStateFloat(kRenderStateDepthBias, 0.0f);
    // The two zeros differ in their sign bit, so a comparison of raw bits would mark the entry
    // dirty here.
    device.SetRenderStateFloat(kRenderStateDepthBias, -0.0f);  // equal as a float
    EXPECT_FALSE(device.IsRenderStateDirty(kRenderStateMaterialColor));
    EXPECT_FALSE(device.IsRenderStateDirty(kRenderStateDepthBias));
    device.PopRenderStates();
    device.ApplyRenderStates();
    EXPECT_TRUE(device.applied.empty());

    // A value set and set back is dirty but matches what was applied: nothing is pushed.
    device.SetRenderStateValue(kRenderStateNormalize, 1);
    device.SetRenderStateValue(kRenderStateNormalize, 0);
    device.ApplyRenderStates();
    EXPECT_TRUE(device.applied.empty());

    device.InvalidateRenderStates();
    device.ApplyRenderStates();
    // After invalidating, all five entries are pushed though no value has changed, from the
    // highest number down to 0.
    EXPECT_EQ(device.applied, (std::vector<int>{4, 3, 2, 1, 0}));
}

// The applied copy as a back end leaves it after applying the current state.
class LightDevice : public NullRenderDevice {
  public:
    // Plays a back end's light step: records are copied and flags cleared together, so a zero flag
    // again means that the record equals the applied one.
    void ApplyLights() { applied_.lights = current_.lights, applied_.lightFlags = {}; }
    int Dirty(const int i) const { return applied_.lightFlags[static_cast<std::size_t>(i)]; }
    int BlendDirty() const { return applied_.blendDirty; }
    void ApplyBlend() { applied_.blend = current_.blend, applied_.blendDirty = 0; }
};

TEST(DeviceLightTest, ALightIsDirtyOnlyAgainstWhatWasApplied) {
    LightDevice device;
    LightRecord light;
    light.enabled = 1;
    light.x = 3.0f;
    device.SetLight(2, light);
    EXPECT_EQ(device.Dirty(2), 1);
    device.ApplyLights();

    // Back to exactly the applied record: clean again.
    LightRecord moved = light;
    moved.x = 4.0f;
    device.SetLight(2, moved);
    EXPECT_EQ(device.Dirty(2), 1);
    // SetLight compares the whole record with the applied one and can therefore clear the flag: x
    // goes 3, 4, 3 and the flag 0, 1, 0.
    device.SetLight(2, light);
    EXPECT_EQ(device.Dirty(2), 0);

    // The switch marks only a change from the applied switch and never clears the flag.
    device.SetLightEnabled(2, true);
    EXPECT_EQ(device.Dirty(2), 0);
    device.SetLightEnabled(2, false);
    EXPECT_EQ(device.Dirty(2), 1);
    // Unlike SetLight above, this call leaves the 1 from before in place although the switch is
    // back at its applied setting.
    device.SetLightEnabled(2, true);
    EXPECT_EQ(device.Dirty(2), 1);
    // Out-of-range lights are ignored.
    device.SetLight(8, light);
    device.SetLightEnabled(-1, true);

    TextureBlendState blend;
    blend.blendMode = 2;
    device.SetTextureBlendState(&blend);
    EXPECT_EQ(device.BlendDirty(), 1);
    device.ApplyBlend();
    device.SetTextureBlendState(&blend);
    EXPECT_EQ(device.BlendDirty(), 0);
    device.SetTextureBlendState(nullptr);
    EXPECT_EQ(device.GetTextureBlendState(), TextureBlendState{});
    EXPECT_EQ(device.BlendDirty(), 1);
}

TEST(DeviceLightTest, NestedDrawingIssuesEveryStateAfreshAndGivesTheKeptOnesBack) {
    LightDevice device;
    LightRecord light;
    light.enabled = 1;
    device.SetLight(0, light);
    device.ApplyLights();
    TextureBlendState blend;
    blend.blendMode = 2;
    device.SetTextureBlendState(&blend);
    device.ApplyBlend();

    // Inside, the very states that were applied count as changed: the other renderer's state
    // stands on the device, not these.
    device.BeginNestedDrawing();
    device.SetTextureBlendState(&blend);
    EXPECT_EQ(device.BlendDirty(), 1);
    device.SetLight(0, light);
    EXPECT_EQ(device.Dirty(0), 1);
    // Applying mode 3 and the lights here overwrites the applied copy, so the checks after the
    // nested part pass only if the earlier copy was kept aside and put back.
    TextureBlendState other;
    other.blendMode = 3;
    device.SetTextureBlendState(&other);
    device.ApplyBlend();
    device.ApplyLights();

    // After it, the kept states describe the device again.
    device.EndNestedDrawing();
    EXPECT_EQ(device.GetTextureBlendState(), blend);
    device.SetTextureBlendState(&blend);
    EXPECT_EQ(device.BlendDirty(), 0);
    device.SetLight(0, light);
    EXPECT_EQ(device.Dirty(0), 0);
}

TEST(DeviceTextureTest, AFreedSlotIsReusedAndRectanglesMerge) {
    NullRenderDevice device;
    DeviceTexture* first = nullptr;
    ASSERT_TRUE(device.CreateDeviceTexture({.width = 64, .height = 32}, &first));
    EXPECT_EQ(first->slot, 0);
    EXPECT_TRUE(first->dirty);
    EXPECT_EQ(first->dirtyX1, 64);
    EXPECT_EQ(first->dirtyY1, 32);
    DeviceTexture* second = nullptr;
    device.CreateDeviceTexture({.width = 8, .height = 8}, &second);
    EXPECT_EQ(second->slot, 1);
    // This frees slot 0 while slot 1 stays taken, and the next texture fills the gap instead of
    // getting slot 2.
    device.DestroyDeviceTexture(first);
    DeviceTexture* third = nullptr;
    device.CreateDeviceTexture({.width = 4, .height = 4}, &third);
    EXPECT_EQ(third->slot, 0);

    // The upload clears the whole-texture mark a new texture starts with, which would swallow both
    // rectangles. Merged, (1, 1)-(2, 3) and (0, 2)-(3, 4) give the smallest corner (0, 1) and the
    // largest (3, 4).
    device.UploadDeviceTexture(third);
    EXPECT_FALSE(third->dirty);
    device.InvalidateTextureRect(third, 1, 1, 2, 3);
    device.InvalidateTextureRect(third, 0, 2, 3, 4);
    EXPECT_TRUE(third->dirty);
    EXPECT_EQ((std::vector<int>{third->dirtyX0, third->dirtyY0, third->dirtyX1, third->dirtyY1}),
              (std::vector<int>{0, 1, 3, 4}));
    // An empty or inverted rectangle marks the whole texture.
    for (const std::vector<int>& rect : {std::vector<int>{2, 2, 2, 3}, std::vector<int>{3, 0, 1, 4}}) {
        // Uploading first removes the mark of the round before. One rectangle has no width (2 to
        // 2), the other runs backwards in x (3 to 1).
        device.UploadDeviceTexture(third);
        device.InvalidateTextureRect(third, rect[0], rect[1], rect[2], rect[3]);
        EXPECT_EQ((std::vector<int>{third->dirtyX0, third->dirtyY0, third->dirtyX1, third->dirtyY1}),
                  (std::vector<int>{0, 0, 4, 4}));
    }
}

TEST(DeviceTextureTest, FiveQueuedDestroysTakeTwoPresentsLatestFirst) {
    NullRenderDevice device;
    std::vector<DeviceTexture*> textures(6);
    for (DeviceTexture*& texture : textures) device.CreateDeviceTexture({.width = 2, .height = 2}, &texture);
    // Slots 0 to 4 are queued in that order and slot 5 stays. One present takes four from the back
    // of the queue (4, 3, 2, 1), which leaves slot 0 for the next.
    for (int i = 0; i < 5; ++i) device.QueueDeviceTextureDestroy(textures[static_cast<std::size_t>(i)]);
    device.PresentFrame(0);
    // Bound by reference, so the checks after the second present see the updated table. A freed
    // slot stays as a null entry and the other slot numbers hold.
    const auto& live = device.GetDeviceTextures();
    EXPECT_EQ(device.GetQueuedDestroyCount(), 1u);
    EXPECT_NE(live[0], nullptr);
    for (int slot = 1; slot < 5; ++slot) EXPECT_EQ(live[static_cast<std::size_t>(slot)], nullptr) << slot;
    device.PresentFrame(0);
    EXPECT_EQ(device.GetQueuedDestroyCount(), 0u);
    EXPECT_EQ(live[0], nullptr);
    EXPECT_NE(live[5], nullptr);
    // The estimate counts the one texture left: 2 x 2 x 4 bytes, under a kilobyte.
    EXPECT_EQ(device.GetRenderStat(kStatTextureKilobytes), 0u);
}

TEST(DeviceStatsTest, APresentHandsTheFrameStatisticsOnAndKeepsTheFrameCount) {
    NullRenderDevice device;
    const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    device.SetVertexArrays({.count = 4});
    // Six indices make 2 triangles as a list and 4 as a strip; four line indices make 2 lines. The
    // 4 vertices shared by the first two draws count once and the user draw adds 3, hence 7.
    device.BeginPrimitives(kPrimitiveTriangleList, 6, indices);
    device.DrawPrimitives();
    device.BeginPrimitives(kPrimitiveTriangleStrip, 6, indices);
    device.DrawPrimitives();
    device.DrawUserPrimitives(3, kPrimitiveLineList, 4, nullptr, nullptr);
    EXPECT_EQ(device.GetRenderStat(kStatDrawCalls), 0u);
    device.PresentFrame(0);
    EXPECT_EQ(device.GetRenderStat(kStatVertices), 7u);
    EXPECT_EQ(device.GetRenderStat(kStatPrimitives), 2u + 4u + 2u);
    EXPECT_EQ(device.GetRenderStat(kStatDrawCalls), 3u);
    EXPECT_EQ(device.GetRenderStat(kStatFramesPresented), 1u);
    device.PresentFrame(0);
    EXPECT_EQ(device.GetRenderStat(kStatDrawCalls), 0u);
    EXPECT_EQ(device.GetRenderStat(kStatFramesPresented), 2u);

    struct Case {
        int type;
        int indices;
        std::uint32_t primitives;
    };
    // Leftover indices are dropped: 5 of type 1 make 2, and 7 of type 3 make 2. Types 2 and 4 give
    // one and two less than the indices, 4 and 3 for 5. A negative count gives 0 instead of
    // wrapping round as unsigned.
    for (const Case c : {Case{0, 5, 5}, Case{1, 5, 2}, Case{2, 5, 4}, Case{3, 7, 2}, Case{4, 5, 3},
                         Case{5, 2, 0}, Case{6, 9, 0}, Case{3, -3, 0}}) {
        EXPECT_EQ(RenderDevice::PrimitiveCount(c.type, c.indices), c.primitives)
            << c.type << " " << c.indices;
    }
}

TEST(FrameRateMeterTest, AWindowOfAtMost1024TicksReportsTheCeilingRate) {
    FrameRateMeter meter(1000.0);
    meter.SetFrameRateWindow(8);
    for (int i = 0; i < 8; ++i) meter.AddFrameTicks(128);  // 1024 in the 8-frame window
    EXPECT_FLOAT_EQ(meter.GetRate(), 99.99f);
    // The window now holds 7 x 128 + 129 = 1025 ticks, just over the limit, so the measured rate
    // shows: 8 frames x 1000 ticks a second / 1025, about 7.8.
    meter.AddFrameTicks(129);  // 1025: the first 128 leaves, one more tick comes
    EXPECT_FLOAT_EQ(meter.GetRate(), 1000.0f * 8 / 1025);

    // Frames of 1000 ticks at 10000 ticks a second are ten frames a second in every window.
    FrameRateMeter steady(10000.0);
    for (int i = 0; i < 128; ++i) steady.AddFrameTicks(1000);
    for (const int window : {0, 1, 2, 3}) EXPECT_FLOAT_EQ(steady.GetWindowRate(window), 10.0f) << window;

    struct Case {
        int frames;
        int window;
    };
    // A frame count is rounded up to a window of 8, 16, 32 or 128 frames; there is no step at 64,
    // so 33 goes to 128.
    for (const Case c :
         {Case{1, 8}, Case{8, 8}, Case{9, 16}, Case{16, 16}, Case{17, 32}, Case{32, 32}, Case{33, 128}}) {
        meter.SetFrameRateWindow(c.frames);
        EXPECT_EQ(meter.GetFrameRateWindow(), c.window) << c.frames;
    }
}

}  // namespace
}  // namespace tessera
