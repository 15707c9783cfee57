// A headless game draws a small tree of coloured frames and a model frame over the screen in its
// interface layer, and its screenshot matches the golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/render_statistics.h"
#include "base/standard_colors.h"
#include "base/vector3.h"
#include "entry/entry_test_support.h"
#include "gfx/device_facade.h"
#include "gfx/golden_image.h"
#include "gfx/render_device.h"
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

// A frame that fills its rectangle with one standard colour.
class ColourFrame final : public LayoutFrame {
  public:
    ColourFrame(Frame* parent, const int colour, const std::int32_t order)
        : LayoutFrame(parent, 0, order), colour_(colour) {}
    void Draw() override {
        UIRect rect;
        if (!GetRect(rect) || !ApplyDefaultProjection()) return;
        const Vector3 corners[4] = {{rect.left, rect.bottom, 0.0f},
                                    {rect.right, rect.bottom, 0.0f},
                                    {rect.right, rect.top, 0.0f},
                                    {rect.left, rect.top, 0.0f}};
        static constexpr std::uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        SetRenderFlag(kRenderFlagCulling, false);
        BindTextureForDrawing(GetCachedOpaqueColorTexture(colour_), 0, 0);
        SetVertexArrays(4, corners, sizeof(Vector3), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
        DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kIndices);
        ReleaseVertexArrays();
    }

  private:
    int colour_;
};

constexpr int kScreenshotFrame = 3;
int gFrames = 0;

RefPtr<ColourFrame> Colour(Frame& parent, const int colour, const std::int32_t order, const UIRect& rect) {
    auto frame = RefPtr<ColourFrame>::Adopt(new ColourFrame(&parent, colour, order));
    frame->AddRef();
    auto& layout = static_cast<FrameLayout&>(*frame);
    SetFrameAbsolutePoint(layout, 0, rect.left, rect.top, false);
    SetFrameAbsolutePoint(layout, 8, rect.right, rect.bottom, true);
    return frame;
}

// Builds the tree on the first frame; presses the screenshot key a few frames later.
int StepFrames(std::int32_t, objects::Event*) {
    ++gFrames;
    if (gFrames == 1) {
        LayoutFrame* const root = testing::ActivateInterfaceRoot();
        if (root == nullptr) return 1;
        const auto panel = Colour(*root, 1, 0, {0.1f, 0.1f, 0.4f, 0.5f});
        panel->SetOwnStyle(kFrameStyleClipsChildren);
        panel->AddStyle(kFrameStyleClipsChildren);
        // Sticks out of its clipping parent at the bottom; the part outside is not drawn.
        Colour(*panel, 2, 0, {0.05f, 0.2f, 0.15f, 0.3f});
        Colour(*root, 3, 1, {0.3f, 0.45f, 0.55f, 0.75f});
        // Kept inside the screen: moved flush with the left edge.
        const auto kept = Colour(*root, 4, 2, {0.45f, -0.05f, 0.55f, 0.05f});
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

    const std::filesystem::path shot = data_ / "screenshots/screenshot_0001.tga";
    ASSERT_TRUE(std::filesystem::exists(shot));
    DeviceScreenshot image;
    ASSERT_TRUE(testing::ReadGoldenImage(shot.string(), &image));
    EXPECT_TRUE(testing::MatchesGoldenImage(image, "frame_tree_over_screen", 2));
}

}  // namespace
}  // namespace tessera
