// A headless game draws a small tree of coloured frames and a model frame over the screen in its
// interface layer, and its screenshot matches the golden image. The test's data folder holds no
// models, so the model frame draws nothing here; the game view's golden test shows one over the
// world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/render_statistics.h"
#include "entry/entry_test_support.h"
#include "gfx/golden_image.h"
#include "picture_frames.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/root_frame.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace objects = platform::objects;
using objects::RefPtr;

constexpr int kScreenshotFrame = 3;
int gFrames = 0;

// Builds the tree on the first frame; presses the screenshot key a few frames later.
int StepFrames(std::int32_t, objects::Event*) {
    ++gFrames;
    if (gFrames == 1) {
        LayoutFrame* const root = testing::ActivateInterfaceRoot();
        if (root == nullptr) return 1;
        const auto panel = testing::AddColourFrame(*root, 1, 0, {0.1f, 0.1f, 0.4f, 0.5f});
        panel->SetOwnStyle(kFrameStyleClipsChildren);
        panel->AddStyle(kFrameStyleClipsChildren);
        // Sticks out of its clipping parent at the bottom; the part outside is not drawn.
        testing::AddColourFrame(*panel, 2, 0, {0.05f, 0.2f, 0.15f, 0.3f});
        testing::AddColourFrame(*root, 3, 1, {0.3f, 0.45f, 0.55f, 0.75f});
        // Kept inside the screen: moved flush with the left edge.
        const auto kept = testing::AddColourFrame(*root, 4, 2, {0.45f, -0.05f, 0.55f, 0.05f});
        kept->SetStateBits(kLayoutKeepInsideRoot);
        const auto model = RefPtr<ModelFrame>::Adopt(ModelFrame::Create(root, 0, 3));
        SetFrameAllPoints(*model, *panel, true);
        model->SetModelByName("units\\footman.mdl", kNoModelCamera);
    }
    if (gFrames == kScreenshotFrame) {
        app::PostScreenshotKey();
    }
    return 1;
}

class FrameTreeCrossTest : public testing::LifeCycleTest {};

TEST_F(FrameTreeCrossTest, TheInterfaceLayerDrawsTheFrameTreeOverTheScreen) {
    TESSERA_SKIP_WITHOUT_EGL();
    app::SetWindowSystem(std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true}));
    gFrames = 0;
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepFrames);
    ASSERT_EQ(RunGameMain({"-window", "-frames", "6"}), 0);
    EXPECT_TRUE(messages_.empty());

    const std::filesystem::path shot = userData_ / "tessera/screenshots/screenshot_0001.tga";
    ASSERT_TRUE(std::filesystem::exists(shot));
    DeviceScreenshot image;
    ASSERT_TRUE(testing::ReadGoldenImage(shot.string(), &image));
    EXPECT_TRUE(testing::MatchesGoldenImage(image, "frame_tree_over_screen", 2));
}

}  // namespace
}  // namespace tessera
