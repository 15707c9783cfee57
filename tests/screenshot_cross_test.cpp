// A whole game run without a display draws off-screen and takes a screenshot through the
// screenshot key's path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "entry/entry_test_support.h"
#include "gfx/golden_image.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace objects = platform::objects;

// The test posts one press of the screenshot key from inside a running headless game, then looks
// in the user data folder for the file it leaves and compares its pixels. The handler is a plain
// function, so it shares the frame count with the test through a global, which the test sets to
// zero before registering it.
constexpr int kScreenshotFrame = 3;
int gFrames = 0;

// Presses the screenshot key once, a few frames into the game.
int PressScreenshotKey(std::int32_t, objects::Event*) {
    // Only the third call gets past this line, so six frames make one press and no second file may
    // appear.
    if (++gFrames != kScreenshotFrame) return 1;
    app::PostScreenshotKey();
    return 1;
}

class HeadlessScreenshotTest : public testing::LifeCycleTest {};

TEST_F(HeadlessScreenshotTest, AHeadlessGameSavesAScreenshotOfItsClearedLayers) {
    TESSERA_SKIP_WITHOUT_EGL();
    app::SetWindowSystem(std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true}));
    gFrames = 0;
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, PressScreenshotKey);
    ASSERT_EQ(RunGameMain({"-window", "-frames", "6"}), 0);
    EXPECT_TRUE(messages_.empty());
    // Six calls for six frames show that the handler ran once a frame, with frames left after the
    // press.
    EXPECT_EQ(gFrames, 6);

    const std::filesystem::path shot = userData_ / "tessera/screenshots/screenshot_0001.tga";
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(std::filesystem::exists(userData_ / "tessera/screenshots/screenshot_0002.tga"));
    DeviceScreenshot image;
    ASSERT_TRUE(testing::ReadGoldenImage(shot.string(), &image));
    EXPECT_EQ(image.width, app::kDefaultWindowWidth);
    EXPECT_EQ(image.height, app::kDefaultWindowHeight);
    EXPECT_TRUE(testing::MatchesGoldenImage(image, "cleared_screen_layers", 0));
}

}  // namespace
}  // namespace tessera
