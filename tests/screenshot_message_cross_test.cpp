// After a screenshot the game writes its message with the default font for the next frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "entry/entry_test_support.h"
#include "gfx/device_facade.h"
#include "gfx/golden_image.h"
#include "gfx/screen_layers.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace objects = platform::objects;

int gFrames = 0;
DeviceScreenshot gAfter;

// Frame 2 names the message, frame 3 presses the key, frame 5 captures a frame that draws the
// message and frame 6 keeps it.
int DriveFrames(std::int32_t, objects::Event*) {
    ++gFrames;
    if (gFrames == 2) SetScreenshotMessage("Screenshot saved");
    if (gFrames == 3) {
        app::PostScreenshotKey();
    }
    if (gFrames == 5) RequestScreenshot();
    if (gFrames == 6 && GetScreenshot() != nullptr) gAfter = *GetScreenshot();
    return 1;
}

class ScreenshotMessageTest : public testing::LifeCycleTest {};

TEST_F(ScreenshotMessageTest, TheMessageIsWrittenInYellowAtTheTopLeft) {
    TESSERA_SKIP_WITHOUT_EGL();
    app::SetWindowSystem(std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true}));
    gFrames = 0;
    gAfter = {};
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, DriveFrames);
    ASSERT_EQ(RunGameMain({"-window", "-frames", "7"}), 0);
    ASSERT_GT(gAfter.width, 0);
    // Yellow pixels (red and green high, blue low) in the top-left corner, and none elsewhere.
    int yellowTopLeft = 0;
    int yellowElsewhere = 0;
    for (int y = 0; y < gAfter.height; ++y) {
        for (int x = 0; x < gAfter.width; ++x) {
            const std::uint8_t* const p = gAfter.pixels.data() + (static_cast<std::size_t>(y) * gAfter.width + x) * 4;
            if (!(p[2] > 100 && p[1] > 100 && p[0] < 60)) continue;
            (y < gAfter.height / 8 && x < gAfter.width / 2 ? yellowTopLeft : yellowElsewhere) += 1;
        }
    }
    EXPECT_GT(yellowTopLeft, 20);
    EXPECT_EQ(yellowElsewhere, 0);
    if (const char* const keep = std::getenv("TESSERA_KEEP_MESSAGE_SHOT")) {
        tessera::testing::WriteGoldenImage(keep, gAfter);
    }
}

}  // namespace
}  // namespace tessera
