#pragma once
// For the tests of the editor's terrain tools: a device that keeps every indexed draw with the
// colour of the texture bound for it, solid-colour textures that know their colour, and a flat
// editor terrain.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/editor_mode.h"
#include "base/fake_graphics_hooks.h"
#include "base/graphics_hooks.h"
#include "base/standard_colors.h"
#include "gfx/device_facade.h"
#include "gfx/null_render_device.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera::testing {

struct RecordedDraw {
    int type = 0;
    std::vector<std::uint16_t> indices;
    // The colour of the solid texture bound when drawn; 0 for none.
    std::uint32_t colour = 0;
};

struct DrawRecorder {
    std::vector<RecordedDraw> draws;
    std::uint32_t boundColour = 0;
    Matrix4 projection;
    Matrix4 view;
};

inline DrawRecorder& Recorder() {
    static DrawRecorder recorder;
    return recorder;
}

class RecordingDevice : public NullRenderDevice {
  public:
    void BeginPrimitives(const int type, const int indexCount, const std::uint16_t* const indices) override {
        NullRenderDevice::BeginPrimitives(type, indexCount, indices);
        Recorder().draws.push_back(
            {type, std::vector<std::uint16_t>(indices, indices + indexCount), Recorder().boundColour});
    }
    void SetProjectionMatrix(const Matrix4& matrix) override {
        NullRenderDevice::SetProjectionMatrix(matrix);
        Recorder().projection = matrix;
    }
    void SetViewMatrix(const Matrix4& matrix) override {
        NullRenderDevice::SetViewMatrix(matrix);
        Recorder().view = matrix;
    }
};

// Installs the recording device and colour-aware texture hooks; RemoveRecordingDevice undoes it.
inline void InstallRecordingDevice() {
    Recorder() = DrawRecorder{};
    ReleaseColorTextures();
    InstallFakeGraphics();
    // The fake's textures, and the colour of the texture each blend state binds.
    class ColourBinding final : public FakeGraphicsHooks {
      public:
        void SetTextureBlendState(const TextureBlendState& state) const override {
            Recorder().boundColour = 0;
            for (const auto& [colour, texture] : Fake().solid) {
                if (FakeDeviceTexture(static_cast<const FakeTexture*>(texture.Get())) == state.stage0Texture)
                    Recorder().boundColour = colour;
            }
        }
    };
    static const ColourBinding hooks;
    GraphicsServicePort::Install(hooks);
    static const RenderDeviceFactories devices{
        [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<RecordingDevice>(); }};
    RenderDevicePort::Install(devices);
    ASSERT_NE(CreateRenderDevice(0, nullptr, -1, 0, 1), nullptr);
}

inline void RemoveRecordingDevice() {
    ReleaseColorTextures();
    ResetDeviceFacade();
    RemoveFakeGraphics();
    Recorder() = DrawRecorder{};
}

// A terrain test whose terrain is the editor's (selection and clipboard made with it).
class EditorTerrainTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        SetEditorModeFlag(1);
    }
    void TearDown() override {
        SetEditorModeFlag(0);
        TerrainTest::TearDown();
    }
    static float CornerX(const Terrain& terrain, const std::int32_t col) {
        return terrain.Grid().Bounds().minX + 128.0f * static_cast<float>(col);
    }
    static float CornerY(const Terrain& terrain, const std::int32_t row) {
        return terrain.Grid().Bounds().minY + 128.0f * static_cast<float>(row);
    }
};

}  // namespace tessera::testing
