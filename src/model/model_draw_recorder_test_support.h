/*
 * Each DrawPrimitives call on the fixture's device appends a copy of the current blend,
 * render-state and world-matrix values to one process-wide list, which tests read through Draws().
 * SetUp empties that list and the shared drawing state first and only then installs the factory
 * and creates the device. TearDown empties them again, so nothing recorded by one test reaches the
 * next.
 */
#pragma once
// Test support: a device that records the state each draw reaches it with, and a fixture that
// installs it with the model draw state and queues emptied around each test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/matrix4.h"
#include "gfx/device_facade.h"
#include "gfx/null_render_device.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"

namespace tessera::testing {

struct RecordedDraw {
    std::int32_t blendMode = 0;
    std::uint32_t materialColour = 0;
    std::uint32_t emissiveColour = 0;
    std::uint32_t normalize = 0;
    DeviceTexture* texture = nullptr;
    Matrix4 world;
};

inline std::vector<RecordedDraw>& RecordedDraws() {
    static std::vector<RecordedDraw> draws;
    return draws;
}

class RecordingDevice final : public NullRenderDevice {
  public:
    void DrawPrimitives() override {
        NullRenderDevice::DrawPrimitives();
        // The values follow the declaration order of RecordedDraw, so a field added there needs
        // its value at the same place here.
        RecordedDraws().push_back(
            {GetTextureBlendState().blendMode, GetRenderStateValue(kRenderStateMaterialColor),
             GetRenderStateValue(kRenderStateEmissiveColor), GetRenderStateValue(kRenderStateNormalize),
             GetTextureBlendState().stage0Texture, world_});
    }
    void SetWorldMatrix(const Matrix4& m) override {
        NullRenderDevice::SetWorldMatrix(m);
        // Kept here so that DrawPrimitives can copy the matrix in force at the time of the draw.
        world_ = m;
    }

  private:
    Matrix4 world_;
};

class RecordingDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RecordedDraws().clear();
        ResetModelDrawState();
        ClearModelDrawQueues();
        ResetDeviceFacade();
        static const RenderDeviceFactories devices{
            [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<RecordingDevice>(); }};
        RenderDevicePort::Install(devices);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // a device.
        ASSERT_NE(CreateRenderDevice(0, nullptr, -1, 0, 1), nullptr);
    }
    void TearDown() override {
        ClearModelDrawQueues();
        ResetDeviceFacade();
        ResetModelDrawState();
        RecordedDraws().clear();
    }
    static std::vector<RecordedDraw>& Draws() { return RecordedDraws(); }
};

}  // namespace tessera::testing
