/*
 * Drives the device facade against a headless window system and a null device, so no display or
 * graphics runtime is needed. The fixture puts the facade, null device, support library and window
 * system back to their defaults around each test, then installs a desktop of five modes. Tests
 * that look at the cursor or at reinitialization install a device maker through the device port
 * before creating a device, and check the calls that the window system recorded or the device's
 * static counters. The remaining tests read the facade's own answers.
 */
#include "gfx/device_facade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error_reporter.h"
#include "gfx/null_render_device.h"
#include "platform/app/headless_window_system.h"
#include "platform/support/errors.h"

namespace tessera {
namespace {

namespace app = platform::app;

// A null device with a headless window, so the facade has a window to confine the cursor to.
class WindowedDevice : public NullRenderDevice {
  public:
    // The base runs first, so a failed start is neither counted nor given a window.
    bool Initialize(const app::WindowProcedure procedure, const DisplayMode* const mode, const int keptWord,
                    const bool hidden) override {
        if (!NullRenderDevice::Initialize(procedure, mode, keptWord, hidden)) return false;
        ++initializations;
        // Shutdown leaves the window in place, so a reinitialization finds it here and does not
        // make a second one.
        if (window_ == nullptr) {
            window_ = app::GetWindowSystem().CreateWindow({.popup = mode != nullptr,
                                                           .width = mode != nullptr ? mode->width : 0,
                                                           .height = mode != nullptr ? mode->height : 0});
        }
        return true;
    }
    void Shutdown() override {
        NullRenderDevice::Shutdown();
        ++shutdowns;
    }
    ~WindowedDevice() override {
        // Goes through whichever window system is installed at that moment, so the device has to
        // be gone before that system is replaced.
        if (window_ != nullptr) app::GetWindowSystem().DestroyWindow(window_);
    }
    app::WindowHandle GetWindow() const override { return window_; }
    bool SetDisplayMode(const DisplayMode* const mode) override {
        // Refuses before the base sees the mode, which leaves the mode the base holds unchanged.
        if (refuseModes) return false;
        return NullRenderDevice::SetDisplayMode(mode);
    }

    // Static because the facade owns the device and hands out only the base type; the counts can
    // also be read after the device is deleted.
    static inline int initializations = 0;
    static inline int shutdowns = 0;
    static inline bool refuseModes = false;

  private:
    app::WindowHandle window_ = nullptr;
};

std::unique_ptr<RenderDevice> MakeWindowedDevice(int /*kind*/) {
    return std::make_unique<WindowedDevice>();
}

// Counts the display enumeration.
class CountingWindowSystem : public app::HeadlessWindowSystem {
  public:
    using HeadlessWindowSystem::HeadlessWindowSystem;
    bool GetDisplaySettings(const int display, const int modeNumber,
                            app::DisplaySettings* const settings) override {
        // Counted before forwarding, so a query that finds no mode counts too.
        ++queries;
        return HeadlessWindowSystem::GetDisplaySettings(display, modeNumber, settings);
    }
    int queries = 0;
};

class DeviceFacadeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        // A mode's position here is its enumeration number, which differs from its index in the
        // facade's list: the 32-bit 1024x768 mode is number 3 here but index 1 there, as two modes
        // before it are dropped.
        UseModes({{640, 480, 32, 60},
                  {1024, 768, 24, 60},
                  {600, 400, 32, 60},
                  {1024, 768, 32, 60},
                  {800, 600, 16, 75}});
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        // The facade goes first: deleting its device can destroy a window, which needs the window
        // system that made it. The counters are cleared last, after anything that deletion may add
        // to them.
        ResetDeviceFacade();
        ResetNullDevice();
        platform::support::ResetSupportLibrary();
        app::ResetWindowSystem();
        WindowedDevice::initializations = 0;
        WindowedDevice::shutdowns = 0;
        WindowedDevice::refuseModes = false;
    }

    // Installs a fresh system with no recorded calls and a query count of zero. The returned
    // reference and system_ hold only while that system stays installed.
    CountingWindowSystem& UseModes(std::vector<app::DisplaySettings> modes, const bool clipFails = false) {
        auto owned = std::make_unique<CountingWindowSystem>(
            app::HeadlessOptions{.modes = std::move(modes), .clipCursorFails = clipFails});
        // Taken before the move, which leaves the owner empty.
        system_ = owned.get();
        app::SetWindowSystem(std::move(owned));
        return *system_;
    }

    std::vector<std::string> ClipCalls() const {
        std::vector<std::string> calls;
        for (const std::string& call : system_->Calls()) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (call.rfind("ClipCursor", 0) == 0 || call.rfind("SetCursorPosition", 0) == 0)
                calls.push_back(call);
        }
        return calls;
    }

    CountingWindowSystem* system_ = nullptr;
};

TEST_F(DeviceFacadeTest, DesktopModesKeepTheirEnumerationNumbersAndAreListedOncePerKind) {
    const std::vector<DisplayMode>* const modes = EnumerateDisplayModes(kDeviceOpenGl);
    ASSERT_NE(modes, nullptr);
    // The 24-bit mode (number 1) and the 600-wide one (number 2) are left out.
    ASSERT_EQ(modes->size(), 3u);
    EXPECT_EQ((*modes)[0], (DisplayMode{0, 0, 640, 480, 32, 60}));
    // The second field is the enumeration number, so it jumps from 0 to 3 across the two dropped
    // modes.
    EXPECT_EQ((*modes)[1], (DisplayMode{0, 3, 1024, 768, 32, 60}));
    EXPECT_EQ((*modes)[2], (DisplayMode{0, 4, 800, 600, 16, 75}));
    const int queries = system_->queries;
    // The same pointer and an unchanged query count show that the kept list was returned.
    EXPECT_EQ(EnumerateDisplayModes(kDeviceOpenGl), modes);
    EXPECT_EQ(system_->queries, queries);

    // Another kind enumerates again and forgets the current mode.
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, 1, 0, 0), nullptr);
    EXPECT_EQ(GetDisplayModeIndex(), 1);
    // No maker is installed, so there is no adapter runtime and this kind also lists the desktop's
    // modes.
    EXPECT_NE(EnumerateDisplayModes(kDeviceDirect3D8), nullptr);
    EXPECT_GT(system_->queries, queries);
    EXPECT_EQ(GetDisplayModeIndex(), -1);
    EXPECT_EQ(EnumerateDisplayModes(7), nullptr);
    // A refused kind also drops the kind of the list before it, so the next request has to
    // enumerate again.
    EXPECT_EQ(GetDeviceKind(), kDeviceNone);

    // The single mode is 24-bit, so filtering leaves an empty list, which is answered as null.
    UseModes({{1024, 768, 24, 60}});
    EXPECT_EQ(EnumerateDisplayModes(kDeviceOpenGl), nullptr);
    EXPECT_EQ(GetDeviceKind(), kDeviceNone);
}

TEST_F(DeviceFacadeTest, AFailedInitializationLeavesNoDevice) {
    SetNullDeviceCreateFails(true);
    EXPECT_EQ(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    EXPECT_EQ(GetRenderDevice(), nullptr);
    EXPECT_EQ(BeginFrame(), 0);
    // Nor does a kind that is none of the two or a mode the list does not have.
    SetNullDeviceCreateFails(false);
    EXPECT_EQ(CreateRenderDevice(5, nullptr, -1, 0, 0), nullptr);
    // This desktop yields three entries, 0 to 2, so 3 is the first index past the end.
    EXPECT_EQ(CreateRenderDevice(kDeviceOpenGl, nullptr, 3, 0, 0), nullptr);
    EXPECT_EQ(GetRenderDevice(), nullptr);

    RenderDevice* const device = CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(GetRenderDevice(), device);
    EXPECT_EQ(device->GetBackgroundColor(), 0xFF000000u);
    // Both presents come from the creation itself, as the test presents no frame.
    EXPECT_EQ(device->GetCurrentStats()[kStatFramesPresented], 2u);
    DestroyRenderDevice(0);  // a zero flag keeps everything
    EXPECT_EQ(GetRenderDevice(), device);
    DestroyRenderDevice(1);
    EXPECT_EQ(GetRenderDevice(), nullptr);
    EXPECT_EQ(GetDeviceKind(), kDeviceNone);
}

TEST_F(DeviceFacadeTest, OnlyTheTwoFatalCodesDeleteTheDevice) {
    static const RenderDeviceFactories devices{MakeWindowedDevice};
    RenderDevicePort::Install(devices);
    EnumerateDisplayModes(kDeviceOpenGl);
    // Mode 0 is a full-screen start, so the cursor is confined and there is a clip to release
    // later.
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, 0, 0, 0), nullptr);
    for (const std::uint32_t code : {0u, 0x85100001u, 0x12345678u}) {
        EXPECT_EQ(platform::support::ReportLibraryError(code), 1);
        EXPECT_NE(GetRenderDevice(), nullptr) << code;
    }
    // A report from another thread leaves the device to its own thread.
    std::thread([] { platform::support::ReportLibraryError(kFatalErrorCodeA); }).join();
    EXPECT_NE(GetRenderDevice(), nullptr);
    // Drops the clip recorded at creation, so that just the release is left to compare.
    system_->ClearCalls();
    EXPECT_EQ(platform::support::ReportLibraryError(kFatalErrorCodeB), 1);
    EXPECT_EQ(GetRenderDevice(), nullptr);
    // The cursor was let go before the device went.
    EXPECT_EQ(ClipCalls(), (std::vector<std::string>{"ClipCursor(none)"}));
    // With the device already gone, the callback still answers 1.
    EXPECT_EQ(DeviceShutdownCallback(kFatalErrorCodeA, 0, 0, 0, 0), 1);
}

TEST_F(DeviceFacadeTest, AFullScreenDeviceKeepsTheCursorTwoPixelsInside) {
    UseModes({{1024, 768, 32, 60}});
    static const RenderDeviceFactories devices{MakeWindowedDevice};
    RenderDevicePort::Install(devices);
    EnumerateDisplayModes(kDeviceOpenGl);
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, 0, 0, 0), nullptr);
    // The 1024x768 client area starts at (0, 0); 2 pixels off every side give 2, 2, 1024 - 2 =
    // 1022 and 768 - 2 = 766.
    EXPECT_EQ(ClipCalls(), (std::vector<std::string>{"ClipCursor(2, 2, 1022, 766)"}));
    EXPECT_EQ(BeginFrame(), 1);
    ConfineCursorToWindow(false);
    EXPECT_EQ(ClipCalls().back(), "ClipCursor(none)");
    // Deleted before the next UseModes, so the window is destroyed by the system that created it.
    DestroyRenderDevice();

    // A clip that fails nudges the cursor where it is.
    UseModes({{1024, 768, 32, 60}}, true);
    // This also takes the device port back, so the maker has to be installed again.
    ResetDeviceFacade();
    RenderDevicePort::Install(devices);
    EnumerateDisplayModes(kDeviceOpenGl);
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(ClipCalls(),
              (std::vector<std::string>{"ClipCursor(2, 2, 1022, 766)", "SetCursorPosition(0, 0)"}));
}

TEST_F(DeviceFacadeTest, AWindowedStartNeverClips) {
    static const RenderDeviceFactories devices{MakeWindowedDevice};
    RenderDevicePort::Install(devices);
    EnumerateDisplayModes(kDeviceOpenGl);
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    // Decided at the first call: switching to full screen later does not change it.
    EXPECT_TRUE(SetDisplayMode(0));
    EXPECT_EQ(GetDisplayModeIndex(), 0);
    ConfineCursorToWindow(true);
    // The record reaches back to SetUp, so neither the creation, the switch nor the explicit
    // request touched the cursor.
    EXPECT_TRUE(ClipCalls().empty());
}

TEST_F(DeviceFacadeTest, ModeSwitchesAndReinitializationKeepTheirArguments) {
    static const RenderDeviceFactories devices{MakeWindowedDevice};
    RenderDevicePort::Install(devices);
    EnumerateDisplayModes(kDeviceOpenGl);
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, 1, 0, 0), nullptr);
    EXPECT_TRUE(SetDisplayMode(-1));
    EXPECT_EQ(GetDisplayModeIndex(), -1);
    EXPECT_TRUE(GetRenderDevice()->IsWindowed());
    EXPECT_FALSE(SetDisplayMode(3));  // not in the list
    WindowedDevice::refuseModes = true;
    EXPECT_FALSE(SetDisplayMode(2));
    // A refused switch keeps the previous index, here the desktop window.
    EXPECT_EQ(GetDisplayModeIndex(), -1);
    WindowedDevice::refuseModes = false;
    EXPECT_TRUE(SetDisplayMode(2));

    ShutdownRenderDevice();
    EXPECT_EQ(WindowedDevice::shutdowns, 1);
    // This retries until the device starts, so a device that kept failing would hang the test
    // here.
    ReinitializeDevice();
    // One from the creation and one from the reinitialization.
    EXPECT_EQ(WindowedDevice::initializations, 2);
    // The device returns in the mode last switched to, index 2 (800x600), and not in index 1,
    // which it was created with.
    EXPECT_EQ(GetRenderDevice()->GetDisplayMode(), (*EnumerateDisplayModes(kDeviceOpenGl))[2]);
}

TEST_F(DeviceFacadeTest, ForwardersNullMissingStridesAndCountTheirNesting) {
    // Without a device the forwarders answer neutral values.
    SetVertexArrays(3, nullptr, 12, nullptr, 12, nullptr, 4, nullptr, 1, nullptr, 8, nullptr, 8);
    EXPECT_EQ(GetViewport(), DeviceViewport{});
    EXPECT_EQ(GetTexelOffsetKind(), 2);
    // A non-null junk value, never dereferenced, shows that the facade itself writes the null.
    DeviceTexture* texture = reinterpret_cast<DeviceTexture*>(1);
    EXPECT_FALSE(CreateDeviceTexture(4, 4, 0, 0, nullptr, nullptr, &texture));
    EXPECT_EQ(texture, nullptr);
    // Starts the nesting counts afresh, whatever the call without a device did to them.
    ResetDeviceFacade();

    // A device that keeps what the facade handed it.
    class ArrayDevice : public NullRenderDevice {
      public:
        int SetVertexArrays(const VertexArrays& arrays) override {
            // Copies the strides and pointers but not the vertex data behind them.
            kept = arrays;
            return NullRenderDevice::SetVertexArrays(arrays);
        }
        VertexArrays kept;
    };
    // The factory is a plain function pointer, so its lambda cannot capture; a static is how it
    // passes the device out. The facade keeps ownership.
    static ArrayDevice* made = nullptr;
    static const RenderDeviceFactories devices{[](int) -> std::unique_ptr<RenderDevice> {
        auto device = std::make_unique<ArrayDevice>();
        made = device.get();
        return device;
    }};
    RenderDevicePort::Install(devices);
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    const float positions[9] = {};
    // The normals pass stride 12 with a null pointer and must arrive as 0. The first texture
    // coordinates borrow the positions merely to be non-null, so their stride of 8 survives.
    SetVertexArrays(3, positions, 12, nullptr, 12, nullptr, 4, nullptr, 1, positions, 8, nullptr, 8);
    EXPECT_EQ(made->kept.positionStride, 12);
    EXPECT_EQ(made->kept.normalStride, 0);
    EXPECT_EQ(made->kept.colorStride, 0);
    EXPECT_EQ(made->kept.boneIndexStride, 0);
    EXPECT_EQ(made->kept.texCoord0Stride, 8);
    EXPECT_EQ(made->kept.texCoord1Stride, 0);
    BeginPrimitives(kPrimitiveTriangleList, 0, nullptr);
    EXPECT_EQ(GetBatchNesting(), 1);
    EndPrimitives();
    ReleaseVertexArrays();
    EXPECT_EQ(GetVertexArrayNesting(), 0);
    EXPECT_EQ(GetBatchNesting(), 0);

    // View x projection: the view's translation, then the projection's scale.
    Matrix4 view = Matrix4::Identity();
    view.m[12] = 1.0f;
    Matrix4 projection = Matrix4::Identity();
    projection.m[0] = 2.0f;
    SetViewMatrix(view);
    SetProjectionMatrix(projection);
    // Element 12 is the x translation: 1 from the view times the projection's x scale of 2 gives
    // 2. Multiplied the other way round it would stay 1.
    EXPECT_FLOAT_EQ(GetViewProjectionMatrix().m[12], 2.0f);
    EXPECT_EQ(GetVertexSize(3), 36);
    // Layouts run from 0 to 5, so 6 is the first one without a size.
    EXPECT_EQ(GetVertexSize(6), 0);
}

}  // namespace
}  // namespace tessera
