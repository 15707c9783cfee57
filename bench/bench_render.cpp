// Drawing many small textured meshes through the device facade, headless: each mesh moves the
// world matrix, hands its vertex arrays over and draws one indexed batch. On the OpenGL device and
// the Direct3D-8-shaped device (off-screen through EGL on the software rasterizer) and on the null
// device, which measures the facade and the state model alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/d3d8/d3d8_device_factory.h"
#include "gfx/view_matrices.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/headless_window_system.h"

namespace tessera {
namespace {

namespace app = platform::app;

constexpr int kMeshes = 10000;
constexpr int kGrid = 100;

// A quad of four vertices: position, ARGB colour, texture coordinates.
struct MeshVertex {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};
constexpr MeshVertex kQuad[4] = {{0, 0, 0, 0xFFFFFFFFu, 0, 0},
                                 {1, 0, 0, 0xFFFF8080u, 1, 0},
                                 {1, 1, 0, 0xFF80FF80u, 1, 1},
                                 {0, 1, 0, 0xFF8080FFu, 0, 1}};
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

std::uint32_t gTexels[16 * 16];

void FillTexture(const int phase, const int width, int, int, void*, int* const pitch,
                 const void** const pixels) {
    if (phase != kFillLevel) return;
    *pitch = width * 4;
    *pixels = gTexels;
}

// Sets up a 256 x 256 off-screen window, a textured blend state and a space of 100 x 100 cells.
bool StartDevice(const bool openGl, const int kind) {
    app::SetWindowSystem(std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = openGl}));
    ResetDeviceFacade();
    static const RenderDeviceFactories devices{d3d8::CreatePlatformRenderDevice};
    if (openGl) RenderDevicePort::Install(devices);
    if (EnumerateDisplayModes(kind) == nullptr || CreateRenderDevice(kind, nullptr, -1, 0, 0) == nullptr) return false;
    app::GetWindowSystem().SetWindowBounds(GetDeviceWindow(), 0, 0, 256, 256);
    for (std::uint32_t i = 0; i < 256; ++i) gTexels[i] = (i + i / 16) % 2 == 0 ? 0xFFFFFFFFu : 0xFF404040u;
    DeviceTexture* texture = nullptr;
    if (!CreateDeviceTexture(16, 16, 0, 1, nullptr, FillTexture, &texture)) return false;
    TextureBlendState blend;
    blend.stage0Operation = 1;
    blend.stage0Texture = texture;
    SetTextureBlendState(&blend);
    SetRenderFlag(kRenderFlagLighting, false);
    SetRenderFlag(kRenderFlagFog, false);
    SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    Matrix4 projection;
    OrthoMatrix(projection, 0, kGrid, 0, kGrid, -1, 1);
    SetProjectionMatrix(projection);
    SetVertexLayout(3);
    return true;
}

void StopDevice() {
    ResetDeviceFacade();
    app::ResetWindowSystem();
}

void DrawMeshes(benchmark::State& state, const bool openGl, const int kind = kDeviceOpenGl) {
    if (openGl && !app::EglAvailable()) {
        state.SkipWithError("no EGL device");
        return;
    }
    if (!StartDevice(openGl, kind)) {
        state.SkipWithError("no device");
        return;
    }
    Matrix4 world = Matrix4::Identity();
    for (auto _ : state) {
        for (int i = 0; i < kMeshes; ++i) {
            world.m[12] = static_cast<float>(i % kGrid);
            world.m[13] = static_cast<float>(i / kGrid);
            SetWorldMatrix(world);
            SetVertexArrays(4, &kQuad[0].x, sizeof(MeshVertex), nullptr, 0, &kQuad[0].color,
                            sizeof(MeshVertex), nullptr, 0, &kQuad[0].u, sizeof(MeshVertex), nullptr, 0);
            DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
            ReleaseVertexArrays();
        }
        PresentFrame(0);
    }
    state.SetItemsProcessed(state.iterations() * kMeshes);
    state.counters["draw_calls_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kMeshes), benchmark::Counter::kIsRate);
    StopDevice();
}

void BM_DrawTexturedMeshesOpenGl(benchmark::State& state) {
    DrawMeshes(state, true);
}
BENCHMARK(BM_DrawTexturedMeshesOpenGl)->Unit(benchmark::kMillisecond);

void BM_DrawTexturedMeshesDirect3D8(benchmark::State& state) {
    DrawMeshes(state, true, kDeviceDirect3D8);
}
BENCHMARK(BM_DrawTexturedMeshesDirect3D8)->Unit(benchmark::kMillisecond);

void BM_DrawTexturedMeshesNullDevice(benchmark::State& state) {
    DrawMeshes(state, false);
}
BENCHMARK(BM_DrawTexturedMeshesNullDevice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
