#pragma once
// Test support: the text engine started over a recording device that keeps every vertex-array
// call, with the capability word that chooses the OpenGL (1) or the half-texel (0) path, on a
// 640 x 480 screen, and the demo font.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/null_render_device.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_types.h"

namespace tessera::text::testing {

inline std::string DemoFontPath(const char* name = "DejaVuSans.ttf") {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/data/fonts/" + name;
}

// One SetVertexArrays call: the positions and the first colour it was given.
struct RecordedDraw {
    std::vector<float> positions;
    std::uint32_t firstColor = 0;
    int colorStride = 0;
};

inline std::uint32_t& TestCapWord1() {
    static std::uint32_t word = 1;
    return word;
}
// The client rectangle the recording device reports: top, left, bottom, right.
inline std::array<float, 4>& TestClientRect() {
    static std::array<float, 4> rect{0.0f, 0.0f, 480.0f, 640.0f};
    return rect;
}
inline std::vector<RecordedDraw>& RecordedDraws() {
    static std::vector<RecordedDraw> draws;
    return draws;
}

class RecordingDevice : public NullRenderDevice {
  public:
    bool Initialize(platform::app::WindowProcedure procedure, const DisplayMode* mode, int keptWord,
                    bool hidden) override {
        if (!NullRenderDevice::Initialize(procedure, mode, keptWord, hidden)) return false;
        caps_[1] = TestCapWord1();
        return true;
    }
    void GetClientScreenRect(float rect[4]) const override {
        std::copy(TestClientRect().begin(), TestClientRect().end(), rect);
    }
    int SetVertexArrays(const VertexArrays& arrays) override {
        RecordedDraw draw;
        const auto* const p = static_cast<const float*>(arrays.positions);
        if (p != nullptr) draw.positions.assign(p, p + static_cast<std::ptrdiff_t>(arrays.count) * 3);
        if (arrays.colors != nullptr) draw.firstColor = *static_cast<const std::uint32_t*>(arrays.colors);
        draw.colorStride = arrays.colorStride;
        RecordedDraws().push_back(std::move(draw));
        return RenderDevice::SetVertexArrays(arrays);
    }
};

inline std::unique_ptr<RenderDevice> MakeRecordingDevice(int /*kind*/) {
    return std::make_unique<RecordingDevice>();
}

class TextEngineTest : public ::testing::Test {
  protected:
    void SetUp() override { StartWith(1); }
    void TearDown() override {
        StopTextEngine();
        ResetDeviceFacade();
        RecordedDraws().clear();
    }
    // Restarts everything over a device whose capability word 1 is `capWord`.
    void StartWith(const std::uint32_t capWord) {
        StopTextEngine();
        ResetDeviceFacade();
        TestCapWord1() = capWord;
        TestClientRect() = {0.0f, 0.0f, 480.0f, 640.0f};
        static const RenderDeviceFactories devices{MakeRecordingDevice};
        RenderDevicePort::Install(devices);
        ASSERT_NE(CreateRenderDevice(0, nullptr, -1, 0, 1), nullptr);
        StartTextEngine();
        ASSERT_EQ(GetScreenPixelHeight(), 480);
    }
    TextFont* MakeFont(const float height, const std::uint32_t flags = 0) {
        TextFont* font = nullptr;
        EXPECT_NE(CreateTextFont(DemoFontPath().c_str(), &font, height, flags), 0);
        return font;
    }
};

}  // namespace tessera::text::testing
