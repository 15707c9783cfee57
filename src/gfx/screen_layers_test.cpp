/*
 * Tests the layer list, the frame clock and the screenshot path against a device that renders
 * nothing. Each layer is added with RecordLayer as its callback and an integer tag as its user
 * data. A frame then calls the callback, which appends what it was given, and what the device held
 * at that moment, to the fixture's list for the test to read. Device, display state and event
 * handlers are process-wide, so the fixture sets them up before a test and resets them after it.
 */
#include "gfx/screen_layers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/tga_reader.h"
#include "gfx/device_facade.h"
#include "gfx/null_render_device.h"
#include "gfx/view_matrices.h"
#include "platform/app/application.h"
#include "platform/app/host_args.h"
#include "platform/app/windows.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/files.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace objects = platform::objects;

struct Drawn {
    int layer;
    LayerRect visible;
    float elapsed;
    DeviceViewport viewport;
    Matrix4 projection;
};
// Points at the running test's list, because a layer callback is a plain function with no access
// to the fixture; null outside a test.
std::vector<Drawn>* gDrawn = nullptr;

// Reads the viewport and projection during the call, since they change from layer to layer and the
// viewport is put back once the layers are done.
void RecordLayer(void* const userData, const LayerRect& /*layer*/, const LayerRect& visible,
                 const float elapsed) {
    const RenderDevice* const device = GetRenderDevice();
    gDrawn->push_back({static_cast<int>(reinterpret_cast<std::intptr_t>(userData)), visible, elapsed,
                       device->GetViewport(), device->GetProjectionMatrix()});
}

// Packs a small number into the user data pointer; RecordLayer undoes it with the same intptr_t
// cast, so the pointer is never dereferenced.
void* Tag(const int n) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(n));
}

// A null device whose captures are a 2 x 1 picture, and which can refuse frames.
class CapturingDevice : public NullRenderDevice {
  public:
    int BeginFrame() override { return refuseFrames ? 0 : 1; }
    void PresentFrame(const int finish) override {
        // Stored before the base class finishes the frame, and only when a picture was asked for;
        // 2 x 1 pixels at four bytes each give the eight bytes.
        if (IsScreenshotRequested()) screenshot_ = DeviceScreenshot{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}};
        NullRenderDevice::PresentFrame(finish);
        ++presents;
    }
    // Static because the device is made inside a factory, so tests steer and count it without
    // holding a pointer to it.
    static inline bool refuseFrames = false;
    static inline int presents = 0;
};

class ScreenLayersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gDrawn = &drawn_;
        ResetDisplayState();
        objects::ResetLibraryEventTable();
        CapturingDevice::refuseFrames = false;
        static const RenderDeviceFactories devices{
            [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<CapturingDevice>(); }};
        RenderDevicePort::Install(devices);
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
        CapturingDevice::presents = 0;
    }
    void TearDown() override {
        // The layers go first, while the device and display state they were added under still
        // exist.
        layers_.clear();
        ResetDeviceFacade();
        ResetDisplayState();
        objects::ResetLibraryEventTable();
        platform::app::ResetApplicationFramework();
        gDrawn = nullptr;
    }

    // Keeps a reference in layers_, so a layer stays on screen until the test pops it or TearDown
    // clears the list, even when the returned reference is dropped. Flags of 0 make an opaque
    // layer.
    ScreenLayerRef Add(const int tag, const LayerRect rect, const float priority,
                       const std::uint32_t flags = 0) {
        layers_.push_back(AddScreenLayer(&rect, flags, priority, Tag(tag), RecordLayer));
        return layers_.back();
    }

    std::vector<int> DrawnOrder() const {
        std::vector<int> order;
        for (const Drawn& d : drawn_) order.push_back(d.layer);
        return order;
    }

    std::vector<Drawn> drawn_;
    std::vector<ScreenLayerRef> layers_;
};

// A higher priority lies further back: 5 is drawn first, then the two layers at 2.
TEST_F(ScreenLayersTest, LayersDrawBackToFrontAndAnOpaqueFrontLayerHidesTheRest) {
    Add(1, {0.0f, 0.0f, 1.0f, 1.0f}, 5.0f);
    Add(2, {0.0f, 0.0f, 0.5f, 1.0f}, 2.0f, kLayerTransparent);
    Add(3, {0.5f, 0.0f, 1.0f, 1.0f}, 2.0f);
    RenderFrame(0, nullptr);
    // Equal priorities: the later layer is first, so it is drawn first (further back).
    EXPECT_EQ(DrawnOrder(), (std::vector<int>{1, 3, 2}));
    // The transparent layer hides nothing; the opaque right half leaves the back layer its left half.
    EXPECT_EQ(drawn_[0].visible, (LayerRect{0.0f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(drawn_[1].visible, (LayerRect{0.5f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(drawn_[2].visible, (LayerRect{0.0f, 0.0f, 0.5f, 1.0f}));
    // The viewport lists low x, high x, low y, high y and the depth range, while a LayerRect is
    // low x, low y, high x, high y; hence 0.5, 0, 1, 1 turns into 0.5, 1, 0, 1.
    EXPECT_EQ(drawn_[1].viewport, (DeviceViewport{0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f}));

    // A whole-window opaque layer in front: nothing behind it is drawn.
    drawn_.clear();
    Add(4, kDefaultLayerRect, 0.5f);
    RenderFrame(0, nullptr);
    EXPECT_EQ(DrawnOrder(), (std::vector<int>{4}));
    // Released, a layer leaves the list.
    layers_.pop_back();
    EXPECT_EQ(GetScreenLayerCount(), 3u);
}

// Three layers share one rectangle. All are transparent, so none hides another, and priorities 3,
// 2 and 1 make drawn_[0] to drawn_[2] follow tags 1 to 3.
TEST_F(ScreenLayersTest, TheFlagsChooseTheViewportAndTheDrawingSpace) {
    const LayerRect right{0.5f, 0.25f, 1.0f, 0.75f};
    Add(1, right, 3.0f, kLayerTransparent | kLayerFullWindowViewport);
    Add(2, right, 2.0f, kLayerTransparent | kLayerOwnProjection);
    Add(3, right, 1.0f, kLayerTransparent);
    RenderFrame(0, nullptr);
    ASSERT_EQ(drawn_.size(), 3u);
    Matrix4 defaultSpace;
    // The default space is 0.8 wide and 0.6 high whatever the layer's rectangle; the own space
    // below runs over the rectangle itself.
    OrthoMatrix(defaultSpace, 0.0f, 0.8f, 0.0f, 0.6f, 0.0f, 500.0f);
    Matrix4 ownSpace;
    OrthoMatrix(ownSpace, 0.5f, 1.0f, 0.25f, 0.75f, 0.0f, 500.0f);
    // The whole window, drawn in the default space.
    EXPECT_EQ(drawn_[0].viewport, DeviceViewport{});
    EXPECT_TRUE(Matrix4::Equals(drawn_[0].projection, defaultSpace));
    // Its own rectangle as the space.
    EXPECT_EQ(drawn_[1].viewport, (DeviceViewport{0.5f, 1.0f, 0.25f, 0.75f, 0.0f, 1.0f}));
    EXPECT_TRUE(Matrix4::Equals(drawn_[1].projection, ownSpace));
    EXPECT_EQ(drawn_[2].viewport, (DeviceViewport{0.5f, 1.0f, 0.25f, 0.75f, 0.0f, 1.0f}));
    EXPECT_TRUE(Matrix4::Equals(drawn_[2].projection, defaultSpace));
    // The frame's viewport is put back after the layers.
    EXPECT_EQ(GetRenderDevice()->GetViewport(), DeviceViewport{});
}

// Elapsed time adds up until a frame is really drawn. 0.25 s is followed by a refused frame, which
// must not use it up; after another 0.5 s the drawn frame gives both layers 0.75 and the total
// returns to 0.
TEST_F(ScreenLayersTest, EveryLayerGetsTheTimeSinceTheLastDrawnFrame) {
    RegisterDisplayHandlers();
    Add(1, {0.0f, 0.0f, 0.5f, 1.0f}, 2.0f);
    Add(2, {0.5f, 0.0f, 1.0f, 1.0f}, 1.0f);
    const auto post = [](const float seconds) {
        auto event = objects::LibraryEvent::WithFloat(objects::kLibraryEventElapsedTime, seconds);
        objects::PostLibraryEvent(event);
    };
    post(0.25f);
    CapturingDevice::refuseFrames = true;
    objects::LibraryEvent draw(objects::kLibraryEventDrawFrame);
    objects::PostLibraryEvent(draw);
    EXPECT_TRUE(drawn_.empty());
    EXPECT_EQ(CapturingDevice::presents, 0);
    post(0.5f);
    CapturingDevice::refuseFrames = false;
    objects::PostLibraryEvent(draw);
    ASSERT_EQ(drawn_.size(), 2u);
    EXPECT_FLOAT_EQ(drawn_[0].elapsed, 0.75f);
    EXPECT_FLOAT_EQ(drawn_[1].elapsed, 0.75f);
    EXPECT_FLOAT_EQ(GetAccumulatedFrameTime(), 0.0f);
    UnregisterDisplayHandlers();
    post(1.0f);
    EXPECT_FLOAT_EQ(GetAccumulatedFrameTime(), 0.0f);
}

std::vector<std::uint32_t> gMessageColors;
struct RecordedMessage final : ScreenshotMessageDrawing {
    void Draw(const char* text, float, float, const float height, const std::uint32_t argb) const override {
        EXPECT_STREQ(text, "saved");
        EXPECT_FLOAT_EQ(height, 0.02f);
        gMessageColors.push_back(argb);
    }
};

// Saved in the user's data folder, not the data folder, which may be shared or read-only.
TEST_F(ScreenLayersTest, AScreenshotIsSavedAndItsMessageFadesOverSixtyFourFrames) {
    platform::support::TestTempDir dataFolder;
    platform::support::TestTempDir user;
    const char* const oldUser = std::getenv("XDG_DATA_HOME");
    // Copied into a string, as setenv may invalidate the pointer getenv returned.
    const std::optional<std::string> savedUser =
        oldUser != nullptr ? std::optional<std::string>(oldUser) : std::nullopt;
    ::setenv("XDG_DATA_HOME", user.path().c_str(), 1);
    const std::string base = user / "tessera";
    std::string folder = dataFolder.path();
    char program[] = "tessera";
    char option[] = "-datadir";
    std::vector<char*> argv = {program, option, folder.data()};
    platform::app::HostArgs args{3, argv.data()};
    platform::app::RegisterApplication(platform::app::MakeAppTag("test"), &args);
    RegisterDisplayHandlers();
    SetScreenshotMessage("saved");
    gMessageColors.clear();
    static const RecordedMessage drawing;
    ScreenshotMessagePort::Install(drawing);

    // Any other system message is no screenshot key.
    auto other = objects::LibraryEvent::WithWord(objects::kLibraryEventSystemMessage, 0x100);
    objects::PostLibraryEvent(other);
    EXPECT_FALSE(IsScreenshotPending());
    auto key = objects::LibraryEvent::WithWord(objects::kLibraryEventSystemMessage,
                                               platform::app::kScreenshotKeyMessage);
    // The key only marks a screenshot as pending; the next frame takes the picture and writes the
    // file.
    objects::PostLibraryEvent(key);
    ASSERT_TRUE(IsScreenshotPending());
    RenderFrame(0, nullptr);
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_EQ(CapturingDevice::presents, 1);
    const std::string path = GetLastScreenshotPath();
    EXPECT_EQ(path, base + "/screenshots/screenshot_0001.tga");
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "screenshots"));
    char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(platform::support::LoadFile(path.c_str(), &data, &size));
    TgaImage tga;
    ASSERT_TRUE(TgaReadHeader(tga, data, size));
    EXPECT_EQ(tga.Width(), 2u);
    EXPECT_EQ(tga.Height(), 1u);
    platform::support::FreeFileData(data);

    // The countdown starts at 64 and the alpha byte is four times its value: 63 gives 0xFC, 62
    // gives 0xF8 and 1 gives 0x04. Running 70 frames goes past the end, so exactly 64 colours
    // prove that drawing stops.
    for (int i = 0; i < 70; ++i) RenderFrame(0, nullptr);
    ASSERT_EQ(gMessageColors.size(), 64u);
    EXPECT_EQ(gMessageColors[0], 0x00FFFF00u);  // 4 x 64 wraps to 0
    EXPECT_EQ(gMessageColors[1], 0xFCFFFF00u);
    EXPECT_EQ(gMessageColors[2], 0xF8FFFF00u);
    EXPECT_EQ(gMessageColors.back(), 0x04FFFF00u);

    // The next one takes the next number; a device without pixels saves nothing.
    objects::PostLibraryEvent(key);
    RenderFrame(0, nullptr);
    EXPECT_TRUE(std::filesystem::exists(base + "/screenshots/screenshot_0002.tga"));
    // Port and environment belong to the whole process, so both are put back for the tests that
    // follow.
    ScreenshotMessagePort::TakeBack();
    if (savedUser) {
        ::setenv("XDG_DATA_HOME", savedUser->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

// The request is used up by the frame even though there is nothing to save, and the countdown
// stays at 0, so no message claims success.
TEST_F(ScreenLayersTest, WithoutPixelsAScreenshotWritesNothingAndShowsNoMessage) {
    ResetDeviceFacade();
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);  // the null device
    RegisterDisplayHandlers();
    auto key = objects::LibraryEvent::WithWord(objects::kLibraryEventSystemMessage,
                                               platform::app::kScreenshotKeyMessage);
    objects::PostLibraryEvent(key);
    RenderFrame(0, nullptr);
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_EQ(GetScreenshotMessageCountdown(), 0);
    EXPECT_STREQ(GetLastScreenshotPath(), "");
}

}  // namespace
}  // namespace tessera
