// The toolkit's ImGui drawing between two draws of the engine's OpenGL device: what the device
// draws after it must look as it does without it, since the device only sends the state it thinks
// changed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/gl/gl_render_device.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/imgui_host.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace tk = platform::toolkit;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Interleaved vertex of 24 bytes: position at 0, colour at 12, texture coordinates at 16.
// DrawScene passes sizeof(QuadVertex) as the stride of each array, so a new field needs no change
// there.
struct QuadVertex {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};
// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// A 2 x 2 checker of white and dark red.
void FillChecker(const int phase, int, int, int, void*, int* const pitch, const void** const pixels) {
    // Static because its address is handed out through pixels and is read after this function
    // returns. Two 4-byte texels to a row give the pitch of 8.
    static const std::uint32_t kChecker[4] = {0xFFFFFFFFu, 0xFF800000u, 0xFF800000u, 0xFFFFFFFFu};
    // In the other phases the outputs are left untouched.
    if (phase != kFillLevel) return;
    *pitch = 8;
    *pixels = kChecker;
}

class ToolkitOverDeviceTest : public ::testing::Test {
  protected:
    // Brings up a window system without a screen, then the OpenGL device, then the texture. A
    // fatal assertion here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        auto system = std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true});
        // The raw pointer is taken before ownership moves to SetWindowSystem; it stays good until
        // TearDown resets the window system.
        system_ = system.get();
        app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        static const RenderDeviceFactories devices{gl::CreatePlatformRenderDevice};
        RenderDevicePort::Install(devices);
        EnumerateDisplayModes(kDeviceOpenGl);
        // The cast gives null both when no device was made and when it is of another type, so the
        // next assertion covers both.
        device_ = dynamic_cast<gl::GlRenderDevice*>(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0));
        ASSERT_NE(device_, nullptr);
        ASSERT_TRUE(device_->HasContext());
        system_->SetWindowBounds(device_->GetWindow(), 0, 0, kWidth, kHeight);
        PresentFrame(0);
        ASSERT_TRUE(CreateDeviceTexture(2, 2, 0, 0, nullptr, &FillChecker, &texture_));
    }
    void TearDown() override {
        // The host and the window go while the toolkit and device still exist. The window system
        // goes last, since it holds the device's window. After a SetUp that stopped early both
        // pointers are null and reset does nothing.
        imgui_.reset();
        window_.reset();
        tk::ResetToolkit();
        ResetDeviceFacade();
        app::ResetWindowSystem();
    }

    // A textured, blended, depth-tested quad over the left half, through the facade.
    void DrawScene() {
        SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        // Maps 0..1 to clip space -1..1 by 2v - 1, so the quad can be given in fractions of the
        // target. Its x from 0.05 to 0.45 becomes pixels 8 to 72 of 160, all left of the middle
        // column 80.
        Matrix4 projection;
        projection.SetIdentity();
        projection.m[0] = 2.0f;
        projection.m[5] = 2.0f;
        projection.m[12] = -1.0f;
        projection.m[13] = -1.0f;
        SetProjectionMatrix(projection);
        // With lighting and fog off, the pixels depend on the texture and the vertex colours
        // alone; with culling off, the winding of the quad does not matter.
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        SetRenderFlag(kRenderFlagCulling, false);
        TextureBlendState blend;
        blend.stage0Operation = 1;
        blend.stage0Texture = texture_;
        blend.blendMode = 2;
        SetTextureBlendState(&blend);
        const QuadVertex quad[4] = {{0.05f, 0.1f, 0.5f, 0xFF80FF80u, 0, 0},
                                    {0.45f, 0.1f, 0.5f, 0xFF80FF80u, 1, 0},
                                    {0.45f, 0.9f, 0.5f, 0xFFFFFFFFu, 1, 1},
                                    {0.05f, 0.9f, 0.5f, 0xFFFFFFFFu, 0, 1}};
        SetVertexLayout(3);
        // The arrays point into the local quad, so the draw and the release must both come before
        // this function returns.
        SetVertexArrays(4, &quad[0].x, sizeof(QuadVertex), nullptr, 0, &quad[0].color, sizeof(QuadVertex),
                        nullptr, 0, &quad[0].u, sizeof(QuadVertex), nullptr, 0);
        DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
        ReleaseVertexArrays();
    }

    // One frame: the scene, optionally the toolkit's window before it, read back.
    DeviceScreenshot Frame(const bool toolkitFirst) {
        // Passing true needs imgui_ to be started first, as the toolkit branch uses it unchecked.
        SetBackgroundColor(0xFF102030u);
        ClearTarget(true, true);
        if (toolkitFirst) {
            imgui_->BuildFrame(tk::GetToolkit());
            imgui_->RenderFrame();
            // ImGui makes its own OpenGL calls, so the device's record of the current state no
            // longer holds. This has to come before DrawScene, or the scene could skip state that
            // ImGui changed.
            device_->InvalidateRenderStates();
        }
        DrawScene();
        // The shot is requested before the present and fetched after it. It is returned by value,
        // so an earlier shot can be compared after later frames are drawn.
        RequestScreenshot();
        PresentFrame(1);
        return *GetScreenshot();
    }

    app::HeadlessWindowSystem* system_ = nullptr;
    gl::GlRenderDevice* device_ = nullptr;
    DeviceTexture* texture_ = nullptr;
    std::unique_ptr<tk::ImGuiHost> imgui_;
    std::unique_ptr<tk::WidgetWindow> window_;
};

// BGRA bytes of the pixel, top row first.
std::vector<int> PixelAt(const DeviceScreenshot& shot, const int x, const int y) {
    // For x 40, y 60 in a shot 160 wide, the offset is (60 * 160 + 40) * 4 = 38560.
    const std::uint8_t* const p = shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(ToolkitOverDeviceTest, TheDeviceDrawsTheSameAfterTheToolkitsFrame) {
    // The first frame of each kind is thrown away, so the shot that is kept comes from a device
    // that has already drawn the same frame once.
    Frame(false);
    const DeviceScreenshot alone = Frame(false);
    imgui_ = std::make_unique<tk::ImGuiHost>();
    ASSERT_TRUE(imgui_->Start(nullptr, kWidth, kHeight));
    window_ = std::make_unique<tk::WidgetWindow>(nullptr, tk::kWindowStyleDialog);
    window_->SetTitle("Dialog");
    // The window starts at x 84, while the comparison below stops at column 79, so the toolkit's
    // own pixels stay out of it.
    window_->SetPosition(kWidth / 2 + 4, 10);
    window_->Resize(kWidth / 2 - 12, kHeight - 40, 1);
    auto* button = window_->Create<tk::WidgetButton>(10, 0u);
    button->SetText("OK");
    button->SetPosition(8, 8);
    button->SetSize(50, 20);
    window_->Show(true);
    Frame(true);
    const DeviceScreenshot after = Frame(true);
    ASSERT_EQ(after.width, alone.width);
    // The scene's half is the same, pixel for pixel.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
            if (PixelAt(after, x, y) != PixelAt(alone, x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    // The quad shows its texture, and the toolkit's window is drawn on the other half.
    EXPECT_NE(PixelAt(alone, kWidth / 4, kHeight / 2), PixelAt(alone, 2, 2));
    // Pixel (120, 60) lies inside the window's area. Without this check the test would also pass
    // if the toolkit drew nothing.
    EXPECT_NE(PixelAt(after, kWidth * 3 / 4, kHeight / 2), PixelAt(alone, kWidth * 3 / 4, kHeight / 2));
}

}  // namespace
}  // namespace tessera
