// One frame of a single-player game on the demo map, drawn off-screen at 320 x 240 through the
// interface's frame pass (the world view with its ground, placed objects and 40 footmen in view,
// and the in-game panels), on the OpenGL device and on the Direct3D-8-shaped device, which
// executes on the same OpenGL display. The game is started as the program starts one; between
// frames the session runs its 20 ms of game time untimed, so that only the drawing is measured.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "demo_game.h"
#include "gfx/d3d8/d3d8_device_factory.h"
#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/graphics_services.h"
#include "gfx/textures.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/headless_window_system.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "ui/frames/frame_update.h"
#include "ui/game/game_ui.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace app = platform::app;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFootmen = 40;
constexpr float kFrameSeconds = 0.02f;

// The device over an off-screen OpenGL display, then the game on it; the game goes before the
// device.
class GameFrame {
  public:
    explicit GameFrame(const int deviceKind) {
        GraphicsServicePort::Install(GraphicsServices());
        game_ =
            std::make_unique<bench::DemoSinglePlayerGame>([deviceKind] { return OpenDevice(deviceKind); });
        if (!game_->ok() || GetGameUI() == nullptr) return;
        // The camera over the middle of the map, with footmen of the player's in a block there.
        const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
        const Real x = 0.5f * (box.minX + box.maxX);
        const Real y = 0.5f * (box.minY + box.maxY);
        GetGameUI()->view().camera().JumpTo(x, y);
        for (int i = 0; i < kFootmen; ++i) {
            Real ux = x + static_cast<Real>(i % 8 - 4) * 60.0f;
            Real uy = y + static_cast<Real>(i / 8 - 2) * 60.0f;
            Real facing = 0;
            if (CreateUnit(0, CodeFromString("kfot"), ux, uy, facing, 0, 0, 0) == nullptr) return;
        }
        // The fog opens around them and the view settles.
        for (int frame = 0; frame < 30; ++frame) {
            bench::DemoSinglePlayerGame::StepSession();
            Draw();
        }
        ok_ = true;
    }
    ~GameFrame() {
        game_.reset();
        StopImages();
        GraphicsServicePort::TakeBack();
        ResetDeviceFacade();
        app::ResetWindowSystem();
    }
    bool ok() const { return ok_; }

    // One frame drawn as the interface's screen layer draws it.
    static void Draw() {
        SetBackgroundColor(0xFF000000u);
        BeginFrame();
        UpdateFrames(kFrameSeconds);
        PresentFrame(1);
    }

  private:
    static bool OpenDevice(const int kind) {
        app::SetWindowSystem(
            std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true}));
        ResetDeviceFacade();
        static const RenderDeviceFactories d3d8Devices{d3d8::CreatePlatformRenderDevice};
        static const RenderDeviceFactories glDevices{gl::CreatePlatformRenderDevice};
        RenderDevicePort::Install(kind == kDeviceDirect3D8 ? d3d8Devices : glDevices);
        if (EnumerateDisplayModes(kind) == nullptr || CreateRenderDevice(kind, nullptr, -1, 0, 0) == nullptr)
            return false;
        app::GetWindowSystem().SetWindowBounds(GetRenderDevice()->GetWindow(), 0, 0, kWidth, kHeight);
        PresentFrame(0);
        return true;
    }

    std::unique_ptr<bench::DemoSinglePlayerGame> game_;
    bool ok_ = false;
};

void DrawGameFrames(benchmark::State& state, const int kind) {
    if (!app::EglAvailable()) return state.SkipWithError("no EGL device");
    const auto frame = std::make_unique<GameFrame>(kind);
    if (!frame->ok()) return state.SkipWithError("the demo game could not be started on the device");
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        bench::DemoSinglePlayerGame::StepSession();
        const auto start = Clock::now();
        GameFrame::Draw();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_DrawGameFrameOpenGl(benchmark::State& state) {
    DrawGameFrames(state, kDeviceOpenGl);
}
BENCHMARK(BM_DrawGameFrameOpenGl)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DrawGameFrameDirect3D8(benchmark::State& state) {
    DrawGameFrames(state, kDeviceDirect3D8);
}
BENCHMARK(BM_DrawGameFrameDirect3D8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
