// The same scenes drawn off-screen through the OpenGL device and the Direct3D-8-shaped device on
// its OpenGL runtime give the same pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/d3d8/d3d8_device_factory.h"
#include "gfx/d3d8/d3d8_render_device.h"
#include "gfx/d3d8/gl_runtime.h"
#include "gfx/device_facade.h"
#include "gfx/golden_image.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"

namespace tessera::d3d8 {
namespace {

namespace app = platform::app;

constexpr int kTolerance = 3;

struct SceneVertex {
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t color;
    float u, v;
};

// A 4 x 4 checker of white and mid grey.
struct Checker {
    std::vector<std::uint32_t> pixels;
    Checker() {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) pixels.push_back((x + y) % 2 == 0 ? 0xFFFFFFFFu : 0xFF808080u);
        }
    }
    static void Fill(const int phase, int, int, int, void* const userData, int* const pitch, const void** const pixels) {
        if (phase != kFillLevel) return;
        *pitch = 16;
        *pixels = static_cast<Checker*>(userData)->pixels.data();
    }
};

class DeviceSceneTest : public ::testing::TestWithParam<int> {
  protected:
    static const RenderDeviceMaker& Devices() {
        static const RenderDeviceFactories devices{CreatePlatformRenderDevice, LoadOpenGlRuntime};
        return devices;
    }
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        auto system = std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true});
        system_ = system.get();
        app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        RenderDevicePort::Install(Devices());
    }
    void TearDown() override {
        ResetDeviceFacade();
        app::ResetWindowSystem();
    }

    RenderDevice* Start(const int kind) {
        ResetDeviceFacade();
        RenderDevicePort::Install(Devices());
        EXPECT_NE(EnumerateDisplayModes(kind), nullptr);
        RenderDevice* const device = CreateRenderDevice(kind, nullptr, -1, 1, 0);
        if (device == nullptr) return nullptr;
        system_->SetWindowBounds(device->GetWindow(), 0, 0, 64, 48);
        BeginFrame();
        PresentFrame(0);
        return device;
    }

    static DeviceScreenshot Capture() {
        RequestScreenshot();
        PresentFrame(1);
        BeginFrame();
        return *GetScreenshot();
    }

    static void Draw(const std::vector<SceneVertex>& vertices, const std::vector<std::uint16_t>& indices,
                     const int layout) {
        SetVertexLayout(layout);
        const SceneVertex& v = vertices[0];
        SetVertexArrays(static_cast<int>(vertices.size()), &v.x, sizeof(SceneVertex), &v.nx, sizeof(SceneVertex),
                        &v.color, sizeof(SceneVertex), nullptr, 0, &v.u, sizeof(SceneVertex), nullptr, 0);
        DrawIndexedPrimitives(kPrimitiveTriangleList, static_cast<int>(indices.size()), indices.data());
        ReleaseVertexArrays();
    }

    // The textured quad of the OpenGL device's own golden image.
    static DeviceScreenshot DrawTexturedQuad() {
        SetTextureDepthOption(1);
        SetBackgroundColor(0xFF202040u);
        Checker checker;
        DeviceTexture* texture = nullptr;
        EXPECT_TRUE(CreateDeviceTexture(4, 4, 0, 0, &checker, Checker::Fill, &texture));
        Capture();
        SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        Matrix4 projection = Matrix4::Identity();
        projection.m[0] = projection.m[5] = 2.0f;
        projection.m[12] = projection.m[13] = -1.0f;
        SetProjectionMatrix(projection);
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        SetRenderFlag(kRenderFlagCulling, false);
        TextureBlendState blend;
        blend.stage0Operation = 1;
        blend.stage0Texture = texture;
        SetTextureBlendState(&blend);
        Draw({{0.125f, 0.125f, 0.5f, 0, 0, 1, 0xFFFF0000u, 0, 0},
              {0.875f, 0.125f, 0.5f, 0, 0, 1, 0xFF00FF00u, 1, 0},
              {0.875f, 0.875f, 0.5f, 0, 0, 1, 0xFF0000FFu, 1, 1},
              {0.125f, 0.875f, 0.5f, 0, 0, 1, 0xFFFFFFFFu, 0, 1}},
             {0, 1, 2, 0, 2, 3}, 3);
        const DeviceScreenshot shot = Capture();
        SetTextureBlendState(nullptr);
        DestroyDeviceTexture(texture);
        return shot;
    }

    // Perspective, a directional light, linear fog, depth, culling and an alpha-blended quad.
    static DeviceScreenshot DrawLitScene() {
        SetBackgroundColor(0xFF102030u);
        Capture();
        SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        // Near 1, far 10, +z forward, depth in [-1, 1].
        Matrix4 projection;
        projection.Set(1.5f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 11.0f / 9.0f, 1, 0, 0, -20.0f / 9.0f, 0);
        SetProjectionMatrix(projection);
        SetViewMatrix(Matrix4::Identity());
        Matrix4 world = Matrix4::Identity();
        world.m[14] = 4.0f;
        SetWorldMatrix(world);
        LightRecord light;
        light.enabled = 1;
        light.x = 0.3f;
        light.y = -0.4f;
        light.z = 1.0f;
        light.ambientColor = 0xFF202020u;
        light.diffuseColor = 0xFFE0C0A0u;
        SetLight(0, light);
        SetFog(0, 3.0f, 9.0f, 0.0f, 0xFF606060u);
        SetRenderStateColor(kRenderStateMaterialColor, 0xFF80FF80u);
        // A lit green floor of material colour going into the fog, a coloured triangle in front, a
        // back-facing triangle that is culled, and a half-transparent quad over it all.
        Draw({{-3, -1, -2, 0, 1, 0, 0, 0, 0}, {3, -1, -2, 0, 1, 0, 0, 0, 0}, {3, -1, 6, 0, 1, 0, 0, 0, 0},
              {-3, -1, 6, 0, 1, 0, 0, 0, 0}},
             {0, 2, 3, 0, 1, 2}, 0);
        Draw({{-1, -0.5f, 0, 0, 0, -1, 0xFFFF0000u, 0, 0}, {0, 1, 0, 0, 0, -1, 0xFF00FF00u, 0, 0},
              {1, -0.5f, 0, 0, 0, -1, 0xFF0000FFu, 0, 0}},
             {0, 2, 1}, 1);
        Draw({{-1, 0.5f, -1, 0, 0, -1, 0xFFFFFFFFu, 0, 0}, {1, 0.5f, -1, 0, 0, -1, 0xFFFFFFFFu, 0, 0},
              {0, 1.5f, -1, 0, 0, -1, 0xFFFFFFFFu, 0, 0}},
             {0, 2, 1}, 1);
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        TextureBlendState blend;
        blend.blendMode = 2;
        SetTextureBlendState(&blend);
        Draw({{-0.5f, -0.8f, -1.5f, 0, 0, -1, 0x80FFFF00u, 0, 0}, {-0.5f, 0.2f, -1.5f, 0, 0, -1, 0x80FFFF00u, 0, 0},
              {0.5f, 0.2f, -1.5f, 0, 0, -1, 0x80FFFF00u, 0, 0}, {0.5f, -0.8f, -1.5f, 0, 0, -1, 0x80FFFF00u, 0, 0}},
             {0, 2, 1, 0, 3, 2}, 1);
        SetTextureBlendState(nullptr);
        return Capture();
    }

    // Quads of three textures in two rows, each placed by the world matrix alone, as the meshes of
    // a batch are. The first row: the first texture goes and a new one takes its place, and a
    // texture whose pixels changed is drawn again. The second: textures already sent alternate, so
    // that only the texture bound changes from draw to draw.
    static DeviceScreenshot DrawQuadsOfChangingTextures() {
        SetBackgroundColor(0xFF000000u);
        Capture();
        SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        Matrix4 projection = Matrix4::Identity();
        projection.m[0] = 0.5f;
        projection.m[12] = projection.m[13] = -1.0f;
        SetProjectionMatrix(projection);
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        SetRenderFlag(kRenderFlagCulling, false);
        // Greys that a texture of four bits a channel keeps as they are.
        Checker plain;
        for (std::uint32_t& pixel : plain.pixels) pixel = pixel == 0xFFFFFFFFu ? pixel : 0xFF888888u;
        Checker red;
        red.pixels = plain.pixels;
        for (std::uint32_t& pixel : red.pixels) pixel &= 0xFFFF0000u;
        Checker blue;
        blue.pixels = plain.pixels;
        for (std::uint32_t& pixel : blue.pixels) pixel &= 0xFF0000FFu;
        DeviceTexture* first = nullptr;
        DeviceTexture* second = nullptr;
        EXPECT_TRUE(CreateDeviceTexture(4, 4, 0, 0, &plain, Checker::Fill, &first));
        EXPECT_TRUE(CreateDeviceTexture(4, 4, 0, 0, &red, Checker::Fill, &second));
        const auto quad = [](DeviceTexture* const texture, const float left, const float bottom) {
            TextureBlendState blend;
            blend.stage0Operation = 1;
            blend.stage0Texture = texture;
            SetTextureBlendState(&blend);
            Matrix4 world = Matrix4::Identity();
            world.m[12] = left;
            world.m[13] = bottom;
            SetWorldMatrix(world);
            // Texel edges fall between pixel centres, so that both devices sample the same texels.
            Draw({{0.125f, 0.125f, 0.5f, 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                  {0.875f, 0.125f, 0.5f, 0, 0, 1, 0xFFFFFFFFu, 1, 0},
                  {0.875f, 0.875f, 0.5f, 0, 0, 1, 0xFFFFFFFFu, 1, 1},
                  {0.125f, 0.875f, 0.5f, 0, 0, 1, 0xFFFFFFFFu, 0, 1}},
                 {0, 1, 2, 0, 2, 3}, 3);
        };
        quad(first, 0.0f, 0.0f);
        quad(second, 1.0f, 0.0f);
        SetTextureBlendState(nullptr);
        DestroyDeviceTexture(first);
        DeviceTexture* third = nullptr;
        EXPECT_TRUE(CreateDeviceTexture(4, 4, 0, 0, &blue, Checker::Fill, &third));
        quad(third, 2.0f, 0.0f);
        // The red one's pixels change and it is drawn once more.
        for (std::uint32_t& pixel : red.pixels) pixel |= 0x0000FF00u;
        InvalidateTextureRect(second, 0, 0, 4, 4);
        quad(second, 3.0f, 0.0f);
        quad(third, 0.0f, 1.0f);
        quad(second, 1.0f, 1.0f);
        quad(third, 2.0f, 1.0f);
        quad(second, 3.0f, 1.0f);
        SetTextureBlendState(nullptr);
        const DeviceScreenshot shot = Capture();
        DestroyDeviceTexture(second);
        DestroyDeviceTexture(third);
        return shot;
    }

    app::HeadlessWindowSystem* system_ = nullptr;
};

::testing::AssertionResult SamePicture(const DeviceScreenshot& a, const DeviceScreenshot& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (std::abs(int{a.pixels[i]} - int{b.pixels[i]}) > kTolerance) {
            const std::size_t pixel = i / 4;
            return ::testing::AssertionFailure()
                   << "pixel (" << pixel % static_cast<std::size_t>(a.width) << ", "
                   << pixel / static_cast<std::size_t>(a.width) << ") channel " << i % 4 << ": "
                   << int{a.pixels[i]} << " and " << int{b.pixels[i]};
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(DeviceSceneTest, TheDirect3DShapedDeviceDrawsTheOpenGlDevicesTexturedQuad) {
    RenderDevice* const device = Start(kDeviceDirect3D8);
    ASSERT_NE(dynamic_cast<D3d8RenderDevice*>(device), nullptr);
    const DeviceScreenshot shot = DrawTexturedQuad();
    ASSERT_EQ(shot.width, 64);
    ASSERT_EQ(shot.height, 48);
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "gl_textured_quad", kTolerance));
}

TEST_F(DeviceSceneTest, ALitFoggedBlendedSceneIsTheSameThroughBothDevices) {
    ASSERT_NE(Start(kDeviceOpenGl), nullptr);
    const DeviceScreenshot throughOpenGl = DrawLitScene();
    EXPECT_TRUE(testing::MatchesGoldenImage(throughOpenGl, "device_lit_scene", kTolerance));
    ASSERT_NE(dynamic_cast<D3d8RenderDevice*>(Start(kDeviceDirect3D8)), nullptr);
    const DeviceScreenshot throughDirect3D = DrawLitScene();
    EXPECT_TRUE(SamePicture(throughOpenGl, throughDirect3D));
}

// The Direct3D-8-shaped device sends a stage, a matrix or a texture only when it changed: what it
// keeps from draw to draw must still be what each draw asks for.
TEST_F(DeviceSceneTest, QuadsOfChangingTexturesAreTheSameThroughBothDevices) {
    ASSERT_NE(Start(kDeviceOpenGl), nullptr);
    const DeviceScreenshot throughOpenGl = DrawQuadsOfChangingTextures();
    ASSERT_NE(dynamic_cast<D3d8RenderDevice*>(Start(kDeviceDirect3D8)), nullptr);
    const DeviceScreenshot throughDirect3D = DrawQuadsOfChangingTextures();
    EXPECT_TRUE(SamePicture(throughOpenGl, throughDirect3D));
    // Every quad shows its own texture. The first row: white and grey, red, blue, then red and
    // green; the second: blue, red and green, blue, red and green. The bytes are blue, green, red,
    // alpha; the rows of the picture go from the top.
    const auto at = [&](const int quad, const int row) {
        const std::size_t x = static_cast<std::size_t>(quad) * 16 + 6;
        const std::size_t y = row == 0 ? 36 : 12;
        return &throughDirect3D.pixels[(y * static_cast<std::size_t>(throughDirect3D.width) + x) * 4];
    };
    EXPECT_GT(at(0, 0)[0], 100) << "the first has blue";
    EXPECT_LT(at(1, 0)[1], 20) << "the second is red: no green";
    EXPECT_LT(at(2, 0)[2], 20) << "the third is blue: no red";
    EXPECT_GT(at(3, 0)[1], 100) << "the changed one has green";
    for (const int quad : {0, 2}) EXPECT_LT(at(quad, 1)[2], 20) << quad << " is blue: no red";
    for (const int quad : {1, 3}) EXPECT_GT(at(quad, 1)[1], 100) << quad << " is red and green";
}

TEST_F(DeviceSceneTest, TheAdapterListsTheDisplaysModesByFormat) {
    const std::vector<DisplayMode>* const modes = EnumerateDisplayModes(kDeviceDirect3D8);
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->size(), 3u);
    EXPECT_EQ((*modes)[1], (DisplayMode{0, 1, 1024, 768, 32, 60}));
    std::uint16_t vendor = 0;
    std::uint16_t adapterDevice = 0;
    // The OpenGL runtime names no adapter.
    EXPECT_EQ(GetGraphicsAdapterIds(kDeviceDirect3D8, &vendor, &adapterDevice), 0);
    EXPECT_EQ(vendor, 0xFFFF);
}

TEST_F(DeviceSceneTest, AFullScreenDeviceSwitchesTheDisplayAndGivesTheDesktopBackAtItsEnd) {
    ASSERT_NE(EnumerateDisplayModes(kDeviceDirect3D8), nullptr);
    RenderDevice* const device = CreateRenderDevice(kDeviceDirect3D8, nullptr, 1, 1, 0);
    ASSERT_NE(dynamic_cast<D3d8RenderDevice*>(device), nullptr);
    EXPECT_EQ(system_->GetCurrentModeNumber(), 1);
    app::WindowRect client;
    ASSERT_TRUE(system_->GetClientRect(device->GetWindow(), &client));
    EXPECT_EQ(client.right - client.left, 1024);
    // Back to a window: the desktop's own mode.
    ASSERT_TRUE(SetDisplayMode(-1));
    EXPECT_EQ(system_->GetCurrentModeNumber(), -1);
    ASSERT_TRUE(SetDisplayMode(2));
    EXPECT_EQ(system_->GetCurrentModeNumber(), 2);
    DestroyRenderDevice();
    EXPECT_EQ(system_->GetCurrentModeNumber(), -1);
}

}  // namespace
}  // namespace tessera::d3d8
