// The map's cameras in the editor's world view: the demo map open in the main window with the
// program's model loader, a camera made from the view on the camera page, the view drawn as a
// frame draws it. A shown camera is drawn with the camera model and picked where the view shows
// it, selected or not; a hidden one is neither. Clicks on it through the main window's input
// select it, and a second click on the selected camera opens its properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/app/input_dispatcher.h"
#include "editor/app/palettes/camera_palette_panel.h"
#include "editor/app/palettes/tool_palette.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/status_bar.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/dialogs/camera_properties_dialog.h"
#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/document/camera_layer_editor.h"
#include "editor/document/parts/camera_layer.h"
#include "entry/placed_model_loader.h"
#include "gfx/device_facade.h"
#include "gfx/graphics_services.h"
#include "gfx/null_render_device.h"
#include "model/model_cache.h"
#include "platform/toolkit/scripted_input.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

// A device that draws nothing but keeps the view's matrices, from which the scene takes its view.
std::unique_ptr<RenderDevice> MakeNullDevice(int /*kind*/) {
    return std::make_unique<NullRenderDevice>();
}

class EditorCameraObjectsTest : public testing_support::MainWindowDialogTest {
  protected:
    void SetUp() override {
        static const RenderDeviceFactories devices{MakeNullDevice};
        RenderDevicePort::Install(devices);
        ASSERT_NE(CreateRenderDevice(0, nullptr, -1, 0, 1), nullptr);
        GraphicsServicePort::Install(GraphicsServices());
        RegisterPlacedModelLoader();
        MainWindowDialogTest::SetUp();
        CameraPropertiesDialogPort::Install(CameraPropertiesDialogMaker());
        main_->Layout(1024, 768);
        ToolPalette& palette = *main_->Palettes()->GetCurrent();
        palette.Selector().UserSelect(4);
        auto& page = dynamic_cast<CameraPalettePanel&>(*palette.CurrentPanel());
        camera_ = Cameras().CameraCount();
        page.ViewButtonAt(CameraPalettePanel::kNewFromView).UserClick();
        ASSERT_EQ(Cameras().CameraCount(), camera_ + 1);
        ASSERT_NE(Cameras().FindObject(camera_), nullptr);
    }
    void TearDown() override {
        MainWindowDialogTest::TearDown();
        CameraPropertiesDialogPort::TakeBack();
        UnregisterPlacedModelLoader();
        ClearModelCache();
        GraphicsServicePort::TakeBack();
        ResetDeviceFacade();
        RenderDevicePort::TakeBack();
    }
    CameraLayer& Cameras() { return Document().Cameras(); }
    CameraLayerEditing& Editor() { return *main_->GetCurrentWorkspace()->CameraEditor(); }
    const PlacedObject& Object() { return *Cameras().FindObject(camera_); }
    // The middle of the world view in window units (pixels from the top-left), where the view's
    // target is: the camera made from the view stands there.
    void ViewMiddle(float& x, float& y) {
        const EditorWorldView& view = main_->WorldView();
        const ViewRect rect = view.GetScreenRect();
        float left = 0.0f;
        float height = 0.0f;
        view.WindowToFrame(left, height);
        x = 0.5f * (rect.left + rect.right);
        y = height - 0.5f * (rect.bottom + rect.top);
    }
    // The camera object under the pointer, as the camera mode picks it; -1 for none.
    std::int32_t PickAt(const float x, const float y) {
        Vector3 start;
        Vector3 direction;
        if (!main_->WorldView().ScreenToRay(x, y, start, direction)) return -1;
        constexpr float kReach = 100000.0f;
        const Vector3 end{start.x + direction.x * kReach, start.y + direction.y * kReach,
                          start.z + direction.z * kReach};
        std::int32_t index = -1;
        Vector3 point;
        return Cameras().PickCamera(start, end, index, point) ? index : -1;
    }
    bool Drawn() {
        const std::vector<std::int32_t>& visible = Cameras().VisibleList();
        return std::find(visible.begin(), visible.end(), Object().index) != visible.end();
    }
    std::string SelectionPane() {
        main_->Update(0.0f);
        return main_->GetStatusBar().PaneText(2);
    }

    std::int32_t camera_ = -1;
    platform::toolkit::ScriptedInput input_;
};

TEST_F(EditorCameraObjectsTest, AShownCameraIsDrawnAndPickedWhereTheViewShowsItAndAHiddenOneIsNeither) {
    struct Case {
        bool shown;
        bool selected;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", selected " << c.selected);
        Cameras().SetShown(c.shown);
        Editor().DeselectAll(true);
        Editor().SetCameraSelected(camera_, c.selected);
        main_->WorldView().Draw();
        EXPECT_EQ(Drawn(), c.shown);
        if (c.shown) {
            ASSERT_NE(Object().model, nullptr);
            EXPECT_EQ(Object().flags & kPlacedModelFailed, 0u) << "the camera model, not the fallback";
        }
        // Selected or not, it is drawn as the other placed objects are (the editor's ground lays no
        // selection circles).
        EXPECT_EQ(Editor().IsCameraSelected(camera_), c.selected);
        float x = 0.0f;
        float y = 0.0f;
        ViewMiddle(x, y);
        EXPECT_EQ(PickAt(x, y), c.shown ? Object().index : -1);
        // Beside it there is only ground.
        EXPECT_EQ(PickAt(x + 150.0f, y), -1);
    }
}

TEST_F(EditorCameraObjectsTest, AClickSelectsTheCameraAndASecondOneOpensItsProperties) {
    Editor().DeselectAll(true);
    main_->WorldView().Draw();
    ASSERT_EQ(SelectionPane(), "Selected: 0");
    float x = 0.0f;
    float y = 0.0f;
    ViewMiddle(x, y);
    main_->Dispatcher().OnMouseDown(kMouseLeft, x, y);
    main_->Dispatcher().OnMouseUp(kMouseLeft, x, y);
    EXPECT_TRUE(Editor().IsCameraSelected(camera_));
    EXPECT_EQ(SelectionPane(), "Selected: 1");
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
    main_->Dispatcher().OnMouseDown(kMouseLeft, x, y);
    main_->Dispatcher().OnMouseUp(kMouseLeft, x, y);
    ASSERT_NE(dynamic_cast<CameraPropertiesDialog*>(Editor().PropertiesDialog()), nullptr);
    EXPECT_EQ(Editor().PropertiesCameraIds(), std::vector<std::int32_t>{Cameras().GetRecord(camera_).id});
    input_.Click(kCancelButtonId);
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
}

TEST_F(EditorCameraObjectsTest, ACameraMayStandOnlyInsideTheMapsCameraBounds) {
    const Terrain& terrain = Document().GetTerrain();
    const WorldRect map = terrain.Grid().Bounds();
    const WorldRect bounds = terrain.CameraBounds().GetCameraBoundsBox();
    // The map reaches beyond its camera bounds on each side: other objects may stand there.
    ASSERT_LT(map.minX + 64.0f, bounds.minX);
    ASSERT_GT(map.maxX - 64.0f, bounds.maxX);
    const float middleY = 0.5f * (bounds.minY + bounds.maxY);
    const std::int32_t object = Object().index;
    EXPECT_TRUE(Editor().CanPlaceItem(object, {bounds.minX + 32.0f, middleY, 0.0f}, 0));
    EXPECT_FALSE(Editor().CanPlaceItem(object, {0.5f * (map.minX + bounds.minX), middleY, 0.0f}, 0));
    EXPECT_FALSE(Editor().CanPlaceItem(object, {0.5f * (map.maxX + bounds.maxX), middleY, 0.0f}, 0));
}

}  // namespace
}  // namespace tessera
