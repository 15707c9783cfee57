#include "editor/app/views/editor_world_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/document/camera_setup.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "world/view/view_camera.h"

namespace tessera {
namespace {

// Hears every command the view sends.
class RecordingClient final : public DispatcherClient {
  public:
    int HandleCommand(const std::int32_t command, void*, std::unique_ptr<UndoAction>&) override {
        commands.push_back(command);
        return 1;
    }
    std::vector<std::int32_t> commands;
};

class EditorWorldViewTest : public testing_support::DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        dispatcher_.SetEnabled(true);
        recorder_.Attach(&dispatcher_);
        MapCreationRecord record;
        record.width = 32;
        record.height = 32;
        record.cliffLevel = 2;
        workspace_.NewMap(record);
        view_.SetWorkspace(&workspace_);
        // A 1000 by 800 window whose view starts 200 from the left and 40 from the top.
        view_.SetBounds({200, 40, 800, 600}, 1000, 800);
    }
    void TearDown() override {
        recorder_.Attach(nullptr);
        DocumentTest::TearDown();
    }

    InputDispatcher dispatcher_;
    EditorWorldView view_{dispatcher_};
    RecordingClient recorder_;
    EditorWorkspace workspace_;
};

TEST_F(EditorWorldViewTest, KeepAspectCutsTheScreenRectangleSymmetrically) {
    // Window pixels to frame units: y grows upward from the window's bottom edge.
    EXPECT_EQ(view_.GetScreenRect(), (ViewRect{160.0f, 200.0f, 760.0f, 1000.0f}));
    view_.SetKeepAspect(true);
    // 800 by 600 is the view's shape already.
    EXPECT_EQ(view_.GetScreenRect(), (ViewRect{160.0f, 200.0f, 760.0f, 1000.0f}));
    struct Case {
        const char* name;
        PixelRect bounds;
        ViewRect screen;
    };
    for (const Case& c :
         {Case{"wide: full height, less width", {0, 0, 1000, 300}, {500, 300, 800, 700}},
          Case{"tall: full width, less height", {0, 0, 300, 800}, {287.5f, 0, 512.5f, 300}}}) {
        view_.SetBounds(c.bounds, 1000, 800);
        EXPECT_EQ(view_.GetScreenRect(), c.screen) << c.name;
    }
    EXPECT_EQ(view_.GetRelativeRect(), (ViewRect{0.0f, 0.0f, 1.0f, EditorWorldView::kRelativeAspect}));
    // A minimised window, or no map, leaves the rectangle as the layout gave it.
    view_.SetBounds({0, 0, 1000, 300}, 0, 800);
    EXPECT_EQ(view_.GetScreenRect(), (ViewRect{500.0f, 0.0f, 800.0f, 1000.0f}));
    view_.SetBounds({0, 0, 1000, 300}, 1000, 800);
    view_.SetWorkspace(nullptr);
    EXPECT_EQ(view_.GetScreenRect(), (ViewRect{500.0f, 0.0f, 800.0f, 1000.0f}));
}

TEST_F(EditorWorldViewTest, PickingFractionsCountTheEdgesAsInside) {
    struct Case {
        float x, y;
        bool inside;
        float u, v;
    };
    for (const Case& c : {Case{200, 640, true, 0.0f, 0.0f}, Case{1000, 40, true, 1.0f, 1.0f},
                          Case{600, 340, true, 0.5f, 0.5f}, Case{199, 340, false, -1.0f / 800.0f, 0.5f},
                          Case{600, 700, false, 0.5f, -0.1f}}) {
        float u = c.x;
        float v = c.y;
        EXPECT_EQ(view_.ScreenToViewFraction(u, v), c.inside) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(u, c.u) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(v, c.v) << c.x << ", " << c.y;
    }
}

TEST_F(EditorWorldViewTest, TheEdgeBandsScrollButTheEdgesThemselvesDoNot) {
    const float m = EditorWorldView::kEdgeMargin;
    struct Case {
        const char* name;
        float x, y;
        std::vector<std::int32_t> commands;
    };
    const std::vector<Case> cases = {
        {"the middle", 600, 340, {}},
        {"the left edge", 200, 340, {}},
        {"just inside the left edge", 201, 340, {kScrollTowardLeft}},
        {"the left band's inner end", 200 + m, 340, {}},
        {"just inside the right edge", 999, 340, {kScrollTowardRight}},
        {"the top band", 600, 41, {kScrollTowardTop}},
        {"the bottom band", 600, 639, {kScrollTowardBottom}},
        {"the lower left corner", 201, 639, {kScrollTowardLeft, kScrollTowardBottom}},
        {"the upper right corner", 999, 41, {kScrollTowardRight, kScrollTowardTop}},
        {"outside, level with the bottom band", 100, 639, {}},
    };
    for (const Case& c : cases) {
        recorder_.commands.clear();
        view_.CheckEdgeScroll(c.x, c.y);
        EXPECT_EQ(recorder_.commands, c.commands) << c.name;
    }
}

TEST_F(EditorWorldViewTest, TheStepIsTheSmallerOfTheFrameStepAndTheTimeSinceTheLastUpdate) {
    view_.Update(0.05f, 1000);
    EXPECT_FLOAT_EQ(view_.LastStep(), 0.05f);
    view_.Update(0.05f, 1020);
    EXPECT_FLOAT_EQ(view_.LastStep(), 0.02f);
    // After a long pause the first update uses the frame step.
    view_.Update(0.05f, 61020);
    EXPECT_FLOAT_EQ(view_.LastStep(), 0.05f);
}

TEST_F(EditorWorldViewTest, CameraCommandsMoveTheWorkspacesCamera) {
    ViewCamera* const camera = workspace_.GetViewCamera();
    ASSERT_NE(camera, nullptr);
    // The camera starts on preset 0 over the middle of the map.
    EXPECT_EQ(camera->View(), ToCameraView(GetCameraPreset(0)));
    const Vector3 start = camera->Target();
    // The edge scroll's command pans the camera (the recorder hears it too).
    ASSERT_TRUE(dispatcher_.SendCommand(kScrollTowardTop));
    camera->Update();
    EXPECT_NE(camera->Target().y, start.y);
    // A drag's movement reaches the camera as its command data.
    const float distance = camera->View().distance;
    const InputRecord drag = MakeInputRecord(0.0f, 0.0f, 0.0f, 40.0f, kInputDragReport);
    ASSERT_TRUE(dispatcher_.SendCommand('Q', &drag));
    EXPECT_NE(camera->View().distance, distance);
    // Without a map the view handles nothing.
    view_.SetWorkspace(nullptr);
    std::unique_ptr<UndoAction> undo;
    EXPECT_EQ(view_.HandleCommand(kScrollTowardTop, nullptr, undo), 0);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(EditorWorldViewTest, APointerPositionMeetsTheGroundWhereTheViewShowsIt) {
    ViewCamera& camera = *workspace_.GetViewCamera();
    camera.Update();
    const Vector3 target = camera.Target();
    // The view's centre looks at the target; rightward and upward on the screen lie toward +x and
    // +y (the default view looks along +y).
    Vector3 centre;
    ASSERT_TRUE(view_.ScreenToGround(600.0f, 340.0f, centre));
    EXPECT_NEAR(centre.x, target.x, 2.0f);
    EXPECT_NEAR(centre.y, target.y, 2.0f);
    Vector3 right;
    ASSERT_TRUE(view_.ScreenToGround(900.0f, 340.0f, right));
    EXPECT_GT(right.x, centre.x + 100.0f);
    EXPECT_NEAR(right.y, centre.y, 50.0f);
    Vector3 up;
    ASSERT_TRUE(view_.ScreenToGround(600.0f, 150.0f, up));
    EXPECT_GT(up.y, centre.y + 100.0f);
    // Outside the view, or without a workspace, nothing.
    Vector3 none;
    EXPECT_FALSE(view_.ScreenToGround(100.0f, 340.0f, none));
    view_.SetWorkspace(nullptr);
    EXPECT_FALSE(view_.ScreenToGround(600.0f, 340.0f, none));
}

}  // namespace
}  // namespace tessera
