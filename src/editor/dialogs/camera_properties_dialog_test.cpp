/*
 * Runs the camera properties dialog against the demo map in the main window, with scripted clicks
 * and typing, and checks what reaches the cameras, the view and the undo list. The first fixture
 * adds two cameras with known values and opens the dialog through the layer's action command; its
 * tests cover field limits, shared values, the preview and renaming. The second fixture starts
 * from the palette's camera page and follows one selection through the list, the map, the status
 * bar and Return. Both install the dialog maker after the base setup and take it back after the
 * base teardown.
 */
#include "editor/dialogs/camera_properties_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/app/input_dispatcher.h"
#include "editor/app/palettes/camera_palette_panel.h"
#include "editor/app/palettes/tool_palette.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/status_bar.h"
#include "editor/app/value_field.h"
#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/document/camera_layer_editor.h"
#include "editor/document/camera_setup.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/layer_selection.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/undo_list.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/text_controls.h"
#include "world/terrain/terrain.h"
#include "world/view/view_camera.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using Dialog = CameraPropertiesDialog;

int EditId(const int channel) {
    // Edit ids advance by two per channel, so channel 3 has its edit at kFirstFieldId + 6 and the
    // number between two edits is skipped.
    return Dialog::kFirstFieldId + 2 * channel;
}

// The demo map open in the main window with two cameras, the camera mode on and the camera dialog
// installed as the program installs it.
class CameraPropertiesTest : public testing_support::MainWindowDialogTest {
  protected:
    // The base setup comes first because it provides main_ and the document that the remaining
    // steps use.
    void SetUp() override {
        MainWindowDialogTest::SetUp();
        CameraPropertiesDialogPort::Install(CameraPropertiesDialogMaker());
        workspace_ = main_->GetCurrentWorkspace();
        CameraLayer& cameras = Document().Cameras();
        first_ = cameras.AddCamera(true);
        second_ = cameras.AddCamera(true);
        // The distances differ on purpose, and only the first camera gets a target X. Rotation and
        // roll stay at the values both cameras were created with, so a dialog for the pair has
        // shared and differing channels to show.
        cameras.SetValue(first_, kCameraDistance, 1500.0f, true);
        cameras.SetValue(second_, kCameraDistance, 2200.0f, true);
        cameras.SetValue(first_, kCameraTargetX, 100.0f, true);
        workspace_->SetEditMode(kEditModeCameras, false);
        // Recorded after the mode switch and before a dialog opens, so a later difference comes
        // from the dialog and not from the setup.
        viewBefore_ = Camera().View();
        targetBefore_ = Camera().Target();
    }
    void TearDown() override {
        // The workspace belongs to the main window, so the pointer is dropped before the base
        // teardown.
        workspace_ = nullptr;
        MainWindowDialogTest::TearDown();
        // Taken back last, the reverse of SetUp, so the port keeps its maker while the base
        // teardown runs.
        CameraPropertiesDialogPort::TakeBack();
    }
    CameraLayerEditing& Editor() { return *workspace_->CameraEditor(); }
    ViewCamera& Camera() { return *workspace_->GetViewCamera(); }
    // The selected cameras' dialog through the layer's action command (Return in the view).
    Dialog& OpenFor(const std::initializer_list<std::int32_t> cameras) {
        // Clearing the whole selection first lets a test call this twice and still get a dialog
        // for exactly the cameras it names.
        for (std::int32_t i = 0; i < Document().Cameras().CameraCount(); ++i)
            Editor().SetCameraSelected(i, false);
        for (const std::int32_t camera : cameras) Editor().SetCameraSelected(camera, true);
        std::unique_ptr<UndoAction> undo;
        EXPECT_EQ(Editor().HandleCommand(kCommandLayerAction, nullptr, undo), 1);
        // The editor's PropertiesDialog() turns null once the dialog closes, so tests check
        // closing through the editor and not through the returned reference.
        auto* const dialog = dynamic_cast<Dialog*>(Editor().PropertiesDialog());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    void ExpectViewAsBefore() {
        EXPECT_EQ(Camera().View(), viewBefore_);
        EXPECT_EQ(Camera().Target(), targetBefore_);
    }
    float Value(const std::int32_t camera, const int channel) {
        return Document().Cameras().GetValue(camera, channel);
    }
    // Counts the steps in the world view's undo list, where the dialog's accepted changes arrive
    // as a single step.
    std::size_t UndoSteps() { return workspace_->GetUndoList(kWorldViewSlot)->Count(); }

    EditorWorkspace* workspace_ = nullptr;
    std::int32_t first_ = -1;
    std::int32_t second_ = -1;
    CameraView viewBefore_;
    Vector3 targetBefore_;
    tk::ScriptedInput input_;
};

// Covers a single selected camera: an editable, focused name, nine filled fields, their limits,
// and Cancel dropping a typed value.
TEST_F(CameraPropertiesTest, OneCameraShowsItsNameSelectedAndAllNineValues) {
    Dialog& dialog = OpenFor({first_});
    EXPECT_TRUE(dialog.NameEdit().IsVisible());
    EXPECT_FALSE(dialog.MixedNames().IsVisible());
    EXPECT_EQ(dialog.NameEdit().Text(), Document().Cameras().GetRecord(first_).name);
    EXPECT_TRUE(dialog.NameEdit().HasFocus());
    for (int channel = 0; channel < Dialog::kFieldCount; ++channel) {
        // An empty field counts as not valid, so this must hold before the number is read and
        // compared.
        ASSERT_TRUE(dialog.Field(channel).IsValid(false)) << channel;
        EXPECT_NEAR(dialog.Field(channel).GetRealValue(), Value(first_, channel), 0.01f) << channel;
    }
    // The target may stand only inside the playable area; the angles keep the game's range.
    const Terrain& terrain = Document().GetTerrain();
    const WorldRect bounds = terrain.Grid().Bounds();
    const auto& outer = terrain.CameraBounds().OuterMargins();
    // The outer margins narrow the map's bounds: entry 1 raises the lowest X, entry 3 lowers the
    // highest X and entry 0 raises the lowest Y. With an X range of 0 to 6400 and margins of 500
    // on both sides, the target could stand between 500 and 5900.
    EXPECT_FLOAT_EQ(dialog.GetChannelLimits(kChannelTargetX).minimum, bounds.minX + outer[1]);
    EXPECT_FLOAT_EQ(dialog.GetChannelLimits(kChannelTargetX).maximum, bounds.maxX - outer[3]);
    EXPECT_FLOAT_EQ(dialog.GetChannelLimits(kChannelTargetY).minimum, bounds.minY + outer[0]);
    EXPECT_FLOAT_EQ(dialog.GetChannelLimits(kChannelRotation).maximum,
                    CameraChannelLimit(kChannelRotation, true).maximum);
    // The number lies far beyond the map. The field corrects it when it loses the focus, so the
    // focus has to move before the value is compared with the maximum.
    input_.Retype(EditId(kChannelTargetX), "99999");
    input_.LeaveFocus();
    EXPECT_FLOAT_EQ(dialog.Field(kChannelTargetX).GetRealValue(), bounds.maxX - outer[3]);
    input_.Click(kCancelButtonId);
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
    // Even after the field was changed and corrected, Cancel leaves the stored target X at the 100
    // given in SetUp.
    EXPECT_FLOAT_EQ(Value(first_, kCameraTargetX), 100.0f);
}

// Covers two cameras at once: channels that differ show as empty fields, and an empty field on OK
// means that each camera keeps its own value.
TEST_F(CameraPropertiesTest, TwoCamerasShowOnlyTheValuesTheyShareAndKeepTheirOwnOnOk) {
    const std::string firstName = Document().Cameras().GetRecord(first_).name;
    const std::string secondName = Document().Cameras().GetRecord(second_).name;
    Dialog& dialog = OpenFor({first_, second_});
    EXPECT_FALSE(dialog.NameEdit().IsVisible());
    EXPECT_TRUE(dialog.MixedNames().IsVisible());
    // Rotation was left alone on both cameras and so is shared. Distance is 1500 against 2200, and
    // target X was set on the first camera only, so those two fields stay empty.
    EXPECT_TRUE(dialog.Field(kChannelRotation).IsValid(false));
    EXPECT_FALSE(dialog.Field(kChannelDistance).IsValid(false));
    EXPECT_FALSE(dialog.Field(kChannelTargetX).IsValid(false));
    input_.Click(kOkButtonId);
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
    EXPECT_FLOAT_EQ(Value(first_, kCameraDistance), 1500.0f);
    EXPECT_FLOAT_EQ(Value(second_, kCameraDistance), 2200.0f);
    EXPECT_EQ(Document().Cameras().GetRecord(first_).name, firstName);
    EXPECT_EQ(Document().Cameras().GetRecord(second_).name, secondName);
    EXPECT_EQ(UndoSteps(), 0u);  // nothing changed, nothing to undo

    // A value typed for both reaches both as one undo step; the one left empty stays each one's.
    Dialog& again = OpenFor({first_, second_});
    // Roll starts at 0 on both cameras, which makes 12 a change for both of them, while the
    // distance field is still empty.
    input_.Retype(EditId(kChannelRoll), "12");
    input_.LeaveFocus();
    input_.Click(kOkButtonId);
    (void)again;
    EXPECT_FLOAT_EQ(Value(first_, kCameraRoll), 12.0f);
    EXPECT_FLOAT_EQ(Value(second_, kCameraRoll), 12.0f);
    EXPECT_FLOAT_EQ(Value(second_, kCameraDistance), 2200.0f);
    // Must be exactly one step, as the single Undo below is expected to bring both cameras back to
    // roll 0.
    ASSERT_EQ(UndoSteps(), 1u);
    workspace_->GetUndoList(kWorldViewSlot)->Undo();
    EXPECT_FLOAT_EQ(Value(first_, kCameraRoll), 0.0f);
    EXPECT_FLOAT_EQ(Value(second_, kCameraRoll), 0.0f);
}

// Follows the preview from the box being ticked, through an edit, to Cancel. Only the view moves
// meanwhile; the camera record and the undo list stay untouched.
TEST_F(CameraPropertiesTest, ThePreviewMovesTheViewAndCancelPutsItBack) {
    Dialog& dialog = OpenFor({first_});
    input_.Click(Dialog::kPreviewBoxId);
    // Ticking the box applies the dialog's present values at once, without an edit: target X 100
    // and distance 1500 from SetUp.
    EXPECT_FLOAT_EQ(Camera().Target().x, 100.0f);
    EXPECT_FLOAT_EQ(Camera().View().distance, 1500.0f);
    input_.Retype(EditId(kChannelDistance), "1800");
    input_.LeaveFocus();
    // With the preview on, a field that has taken its new value moves the view straight away, here
    // from 1500 to 1800.
    EXPECT_FLOAT_EQ(Camera().View().distance, 1800.0f);
    (void)dialog;
    input_.Click(kCancelButtonId);
    ExpectViewAsBefore();
    EXPECT_FLOAT_EQ(Value(first_, kCameraDistance), 1500.0f);
    EXPECT_EQ(UndoSteps(), 0u);
}

// Separates the preview from the accepted result: the box alone restores the view, and OK stores
// the rotation in the camera while the view returns to where it was.
TEST_F(CameraPropertiesTest, SwitchingThePreviewOffPutsTheViewBackAtOnceAndOkKeepsTheView) {
    Dialog& dialog = OpenFor({first_});
    input_.Click(Dialog::kPreviewBoxId);
    input_.Retype(EditId(kChannelRotation), "45");
    input_.LeaveFocus();
    // Proves that the preview really moved the view; without it the two checks for an unchanged
    // view could pass for nothing.
    EXPECT_NE(Camera().View(), viewBefore_);
    input_.Click(Dialog::kPreviewBoxId);
    ExpectViewAsBefore();
    // The preview is switched on again so that OK is pressed with a moved view and has something
    // to put back.
    input_.Click(Dialog::kPreviewBoxId);
    (void)dialog;
    input_.Click(kOkButtonId);
    // The accepted values go to the camera, not into the user's view.
    ExpectViewAsBefore();
    EXPECT_FLOAT_EQ(Value(first_, kCameraRotation), 45.0f);
}

// A refused name costs one message and leaves the same dialog open, so a user can correct it; the
// third name is accepted and closes it.
TEST_F(CameraPropertiesTest, ABlankOrTakenNameKeepsTheDialogOpenAndAGoodOneRenamesTheVariable) {
    const std::string secondName = Document().Cameras().GetRecord(second_).name;
    Dialog& dialog = OpenFor({first_});
    // The counter is compared relative to this value, so messages shown earlier in the setup do
    // not matter.
    const int asked = desktop_.asked;
    input_.Retype(Dialog::kNameEditId, "   ");
    input_.Click(kOkButtonId);
    EXPECT_EQ(Editor().PropertiesDialog(), &dialog);
    EXPECT_EQ(desktop_.asked, asked + 1);
    // This name already belongs to the other camera, so it is refused like the blank one and
    // raises the count to asked + 2.
    input_.Retype(Dialog::kNameEditId, secondName);
    input_.Click(kOkButtonId);
    EXPECT_EQ(Editor().PropertiesDialog(), &dialog);
    EXPECT_EQ(desktop_.asked, asked + 2);
    input_.Retype(Dialog::kNameEditId, "Harbour");
    input_.Click(kOkButtonId);
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
    EXPECT_EQ(Document().Cameras().GetRecord(first_).name, "Harbour");
    // The camera can be found under the variable name built from its new name, so the rename
    // reached the lookup as well as the record.
    EXPECT_EQ(Document().Cameras().FindByVariableName(FormatCameraVariableName("Harbour")), first_);
    // The two refused attempts left no undo step behind; only the accepted rename counts.
    EXPECT_EQ(UndoSteps(), 1u);
}

// Covers the two ends without a button: the command with an empty selection, and a dialog that the
// editor itself closes.
TEST_F(CameraPropertiesTest, WithoutASelectionNothingOpensAndAnEndedDialogLeavesTheViewAsItWas) {
    for (std::int32_t i = 0; i < Document().Cameras().CameraCount(); ++i)
        Editor().SetCameraSelected(i, false);
    std::unique_ptr<UndoAction> undo;
    Editor().HandleCommand(kCommandLayerAction, nullptr, undo);
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
    OpenFor({second_});
    // Ends the dialog from the editor's side, with neither OK nor Cancel pressed, and the view
    // must still be the recorded one.
    Editor().EndPropertiesDialog();
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
    ExpectViewAsBefore();
}

// The user's way to the dialog in the main window: a camera made on the palettes' camera page, its
// list row, the map's selection, the status bar's count and Return.
class CameraPageToDialogTest : public testing_support::MainWindowDialogTest {
  protected:
    static constexpr std::int32_t kReturnKey = 13;

    void SetUp() override {
        MainWindowDialogTest::SetUp();
        CameraPropertiesDialogPort::Install(CameraPropertiesDialogMaker());
        main_->Layout(1024, 768);
        ToolPalette& palette = *main_->Palettes()->GetCurrent();
        // Selecting this entry brings up the camera page. The cast to a reference below throws if
        // another panel is current, which stops the test at once.
        palette.Selector().UserSelect(4);
        page_ = &dynamic_cast<CameraPalettePanel&>(*palette.CurrentPanel());
    }
    void TearDown() override {
        page_ = nullptr;
        MainWindowDialogTest::TearDown();
        CameraPropertiesDialogPort::TakeBack();
    }
    CameraLayerEditing& Editor() { return *main_->GetCurrentWorkspace()->CameraEditor(); }
    // The status bar's selection pane after a frame.
    std::string SelectionPane() {
        // The pane is read after a frame, so a selection changed just before is already counted.
        // No time passes in that frame.
        main_->Update(0.0f);
        return main_->GetStatusBar().PaneText(2);
    }
    // Return as the program's input hands it over while the palette's list has the keys.
    void PressReturn() {
        // Key down and key up are sent as a pair, so no key stays held for the next press.
        main_->Dispatcher().OnKeyDown(kReturnKey, false);
        main_->Dispatcher().OnKeyUp(kReturnKey);
    }
    std::vector<std::int32_t> OpenedIds() { return Editor().PropertiesCameraIds(); }

    CameraPalettePanel* page_ = nullptr;
    tk::ScriptedInput input_;
};

// Walks one new camera through the places that show the selection, then checks that Return opens
// the properties for that camera.
TEST_F(CameraPageToDialogTest, TheListsSelectionIsTheMapsAndCountedAndReturnOpensItsProperties) {
    ASSERT_EQ(main_->GetCurrentWorkspace()->GetEditMode(), kEditModeCameras);
    CameraLayer& cameras = Document().Cameras();
    // The count before the click is the index the new camera gets: with 2 cameras present, the new
    // one is number 2.
    const std::int32_t made = cameras.CameraCount();
    page_->ViewButtonAt(CameraPalettePanel::kNewFromView).UserClick();
    ASSERT_EQ(cameras.CameraCount(), made + 1);
    // List rows and camera indices are separate numbers, so the row is looked up; a negative one
    // means the camera is not listed.
    const std::int32_t row = page_->RowOfCamera(made);
    ASSERT_GE(row, 0);
    // The opened dialog reports camera ids and not indices, so the id is kept for the comparison
    // further down.
    const std::int32_t id = cameras.GetRecord(made).id;
    EXPECT_TRUE(page_->List().IsRowSelected(row));
    EXPECT_TRUE(Editor().IsCameraSelected(made));
    EXPECT_EQ(SelectionPane(), "Selected: 1");

    // Nothing selected: Return opens nothing. The row clicked in the list selects the camera.
    Editor().DeselectAll(true);
    EXPECT_EQ(SelectionPane(), "Selected: 0");
    PressReturn();
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
    // Selects through the list this time, where the first selection came from creating the camera;
    // both ways must reach the map and the count.
    page_->List().UserSelect(row);
    EXPECT_TRUE(Editor().IsCameraSelected(made));
    EXPECT_EQ(SelectionPane(), "Selected: 1");
    PressReturn();
    ASSERT_NE(dynamic_cast<CameraPropertiesDialog*>(Editor().PropertiesDialog()), nullptr);
    EXPECT_EQ(OpenedIds(), std::vector<std::int32_t>{id});
    input_.Click(kCancelButtonId);
    EXPECT_EQ(Editor().PropertiesDialog(), nullptr);
}

}  // namespace
}  // namespace tessera
