/*
 * Exercises the camera clipboard against a real 32 by 32 map holding two cameras, whose records
 * are copied into the list during set-up. The tests then compare the layer with those copies after
 * removal, restoration and pasting.
 */
#include "editor/document/parts/camera_clipboard.h"

#include <gtest/gtest.h>

#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

class CameraClipboardTest : public testing_support::DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        MapCreationRecord record;
        record.width = 32;
        record.height = 32;
        workspace_.NewMap(record);
        CameraLayer& layer = Layer();
        for (const float x : {-256.0f, 512.0f}) {
            const std::int32_t index = layer.AddCamera(true);
            // The record is copied only after both target values are set, so the clipboard holds
            // the final placement.
            layer.SetValue(index, kCameraTargetX, x, true);
            layer.SetValue(index, kCameraTargetY, 100.0f, true);
            clipboard_.AddRecord(layer.GetRecord(index));
        }
    }
    CameraLayer& Layer() { return workspace_.GetDocument()->Cameras(); }

    EditorWorkspace workspace_;
    CameraClipboard clipboard_;
};

TEST_F(CameraClipboardTest, ACutRemovesEveryCameraAndItsUndoBringsThemBackWithTheirIds) {
    EXPECT_EQ(clipboard_.GetKind(false), kCameraCutUndoKind);
    EXPECT_EQ(clipboard_.GetKind(true), kCameraPasteUndoKind);
    // (-256 + 512) / 2 = 128 across, and both cameras share y = 100.
    EXPECT_EQ(clipboard_.GetCentre().x, 128.0f);
    EXPECT_EQ(clipboard_.GetCentre().y, 100.0f);
    CompoundUndoAction undo;
    ASSERT_TRUE(clipboard_.RemoveFromLayer(workspace_, &undo));
    EXPECT_EQ(Layer().CameraCount(), 0);
    EXPECT_EQ(Layer().Count(), 0);

    // Cloned after the removal, so the clone carries the workspace that Restore and RemoveAgain
    // need.
    const std::unique_ptr<EditorRecordList> kept = clipboard_.Clone();
    ASSERT_TRUE(kept->Restore(false));
    ASSERT_EQ(Layer().CameraCount(), 2);
    for (const MapCameraRecord& record : clipboard_.Records()) {
        const std::int32_t index = Layer().FindById(record.id);
        ASSERT_GE(index, 0);
        EXPECT_EQ(Layer().GetRecord(index), record);
        EXPECT_NE(Layer().FindObject(index), nullptr);
    }
    ASSERT_TRUE(kept->RemoveAgain(false));
    EXPECT_EQ(Layer().CameraCount(), 0);
}

TEST_F(CameraClipboardTest, APasteFloatsTheCopiesAndDropsAnEarlierPaste) {
    ASSERT_TRUE(clipboard_.BeginPaste(workspace_, {}));
    ASSERT_TRUE(clipboard_.BeginPaste(workspace_, {}));
    // Two placed cameras plus the two copies of the second paste; without the drop there would be
    // six.
    ASSERT_EQ(Layer().CameraCount(), 4);
    EXPECT_TRUE(Layer().IsFloating(2));
    EXPECT_TRUE(Layer().IsFloating(3));
    // Record 2 is a floating copy of camera 0 and keeps its name, so a search that skips floating
    // cameras finds 0.
    EXPECT_EQ(Layer().FindByName(Layer().GetRecord(2).name, false), 0);
}

}  // namespace
}  // namespace tessera
