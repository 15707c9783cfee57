/*
 * Exercises the new map dialog first alone and then through the main window's command. The first
 * fixture sets the smallest side to 32 before it makes the dialog, so a test can turn a size s
 * into its list position, s / 32 - 1. SetValue prepares a starting state, while UserSelect and
 * UserClick act as the user does. The second fixture installs the dialogs, sends the command and
 * follows OK and Cancel to the documents they leave.
 */
#include "editor/dialogs/new_map_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/settings_dialogs.h"
#include "editor/app/window_placement.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "platform/app/window_geometry.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

class NewMapDialogTest : public testing_support::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        // These limits must be set before the dialog is made, as its size lists are filled from
        // them: 32 to 256 gives eight entries.
        Strings("[MapDefaults]\nNEW_MAP_SIZE=96,96\nMIN_MAP_SIDE=32\nMAX_MAP_SIDE=256\n");
        dialog_ = new NewMapDialog();
        dialog_->Window().Show(true);
    }
    void TearDown() override {
        dialog_->EndDialog();
        EditorTest::TearDown();
    }
    // The size the combo box shows.
    static std::int32_t Shown(const tk::WidgetComboBox& box) {
        return std::stoi(box.ItemText(box.GetValue()));
    }
    NewMapDialog* dialog_ = nullptr;
};

TEST_F(NewMapDialogTest, SizesRunInStepsOf32AndTheDefaultIsShown) {
    EXPECT_EQ(dialog_->Sizes(), (std::vector<std::int32_t>{32, 64, 96, 128, 160, 192, 224, 256}));
    EXPECT_EQ(Shown(dialog_->WidthBox()), 96);
    EXPECT_EQ(Shown(dialog_->HeightBox()), 96);
}

TEST_F(NewMapDialogTest, AGrownSideLowersTheOtherUntilTheAreaFits) {
    struct Case {
        int changed;  // 0 width, 1 height
        std::int32_t other;
        std::int32_t chosen;
        std::int32_t otherAfter;
    };
    // The third case selects 192 against 224: 192 x 224 = 43008 is too large, and one step down
    // gives 192 x 192. In the fourth 64 x 256 = 16384 fits, so the other side stays.
    const Case cases[] = {
        {0, 256, 256, 128},  // 256 x 256 is too large; 256 x 128 = 32768 fits, 256 x 160 does not
        {1, 192, 192, 192},  // 192 x 192 = 36864 exactly fits
        {0, 224, 192, 192},
        {1, 64, 256, 64},
    };
    for (const Case& c : cases) {
        tk::WidgetComboBox& changed = c.changed == 0 ? dialog_->WidthBox() : dialog_->HeightBox();
        tk::WidgetComboBox& other = c.changed == 0 ? dialog_->HeightBox() : dialog_->WidthBox();
        // Starting at 32 keeps every starting pair within the area, at most 32 x 256 = 8192, so
        // only the selection below can make it too large.
        changed.SetValue(0);
        other.SetValue(c.other / 32 - 1);
        changed.UserSelect(c.chosen / 32 - 1);
        EXPECT_EQ(Shown(other), c.otherAfter) << c.chosen << " against " << c.other;
        EXPECT_LE(Shown(changed) * Shown(other), kMaxMapArea);
    }
}

TEST_F(NewMapDialogTest, TheTopHeightLevelClearsAndDisablesTheOption) {
    tk::WidgetComboBox& level = dialog_->LevelBox();
    // With four levels or more the last one differs from both the preset 2 and the 1 chosen later.
    ASSERT_GT(level.Count(), 3);
    EXPECT_EQ(level.GetValue(), 2);
    dialog_->OptionBox().SetValue(tk::kChecked);
    level.UserSelect(level.Count() - 1);
    EXPECT_EQ(dialog_->OptionBox().GetValue(), tk::kUnchecked);
    EXPECT_FALSE(dialog_->OptionBox().IsEnabled());
    level.UserSelect(1);
    EXPECT_TRUE(dialog_->OptionBox().IsEnabled());
    EXPECT_EQ(dialog_->OptionBox().GetValue(), tk::kUnchecked);
}

TEST_F(NewMapDialogTest, WaterButtonsPressOneChoiceAndTheRecordCarriesIt) {
    // The three water buttons have consecutive ids, so the one for choice 2 is 16 + 2 = 18.
    auto& deep =
        static_cast<tk::WidgetImageButton&>(*dialog_->Window().FindControl(NewMapDialog::kFirstWaterId + 2));
    deep.UserClick();
    EXPECT_EQ(dialog_->WaterChoice(), 2);
    EXPECT_EQ(deep.GetValue(), 1);
    EXPECT_EQ(static_cast<tk::WidgetImageButton&>(*dialog_->Window().FindControl(NewMapDialog::kFirstWaterId))
                  .GetValue(),
              0);
    NewMapChoice choice;
    ASSERT_TRUE(dialog_->GetRecord(choice));
    EXPECT_EQ(choice.waterChoice, 2);
    const MapCreationRecord record = ToCreationRecord(choice);
    EXPECT_EQ(record.waterLevel, 2);
    EXPECT_EQ(record.cliffLevel, 2);
    EXPECT_EQ(record.width, 96);
}

TEST_F(NewMapDialogTest, NoSelectedSizeStillGivesTheFirstListedSize) {
    dialog_->WidthBox().SetValue(tk::kNoSelection);
    dialog_->HeightBox().SetValue(tk::kNoSelection);
    NewMapChoice choice;
    ASSERT_TRUE(dialog_->GetRecord(choice));
    EXPECT_EQ(choice.width, 32);
    EXPECT_EQ(choice.height, 32);
}

TEST_F(NewMapDialogTest, PlayableSizeAndClassFollowTheChosenSize) {
    // The thresholds are set after the dialog is made, so the class names have to be looked up
    // when they are needed.
    Strings(
        "[MapSizeClasses]\nCount=2\nClass1=4096\nClass2=9216\n[Strings]\nMAP_SIZE_CLASS_1=Tiny\n"
        "MAP_SIZE_CLASS_2=Small\nMAP_SIZE_CLASS_LARGEST=Epic\n");
    // A threshold belongs to its class: 64 x 64 = 4096 is still Tiny, 65 x 64 = 4160 is Small, and
    // 96 x 97 = 9312 passes the last one, 9216.
    EXPECT_EQ(MapSizeClassName(64, 64), "Tiny");
    EXPECT_EQ(MapSizeClassName(65, 64), "Small");
    EXPECT_EQ(MapSizeClassName(96, 97), "Epic");
    dialog_->WidthBox().UserSelect(1);
    EXPECT_EQ(dialog_->SizeClassLabel().Text(), MapSizeClassName(64, 96));
}

// Command 26 in the editor's main window, with the dialogs installed as the program installs them.
class NewMapCommandTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        SetLoadAllStringFiles(1);
        DemoDocumentTest::SetUp();
        // Static because its address is handed on and stays set after SetUp returns, until
        // TearDown passes null.
        static const platform::app::WindowRect screen{0, 0, 1024, 768};
        SetPlacementWorkAreaForTests(&screen);
        SettingsDialogPort::Install(SettingsDialogMakers());
        main_ = std::make_unique<EditorMainWindow>();
        main_->Window().Show(true);
    }
    // The window goes before the dialog makers, placement data and toolkit it was used with, and
    // the global settings from SetUp are undone so that they do not reach the next test.
    void TearDown() override {
        main_.reset();
        SettingsDialogPort::TakeBack();
        SetPlacementWorkAreaForTests(nullptr);
        ResetPlacementSlots();
        tk::ResetToolkit();
        DemoDocumentTest::TearDown();
        SetLoadAllStringFiles(0);
    }
    // Uses EXPECT because gtest's fatal ASSERT macros work only in functions that return void.
    NewMapDialog& Open() {
        EXPECT_TRUE(main_->Dispatcher().SendCommand(command_ids::kCommandNewMap));
        auto* const dialog = dynamic_cast<NewMapDialog*>(main_->ModelessDialog());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    std::unique_ptr<EditorMainWindow> main_;
};

TEST_F(NewMapCommandTest, OkMakesAMapOfTheChosenSizeAndCancelMakesNone) {
    const int before = main_->WorkspaceCount();
    NewMapDialog& cancelled = Open();
    cancelled.WidthBox().UserSelect(0);
    cancelled.CancelButton()->UserClick();
    EXPECT_EQ(main_->WorkspaceCount(), before);
    EXPECT_EQ(main_->ModelessDialog(), nullptr);

    NewMapDialog& dialog = Open();
    dialog.WidthBox().UserSelect(1);   // 64
    dialog.HeightBox().UserSelect(3);  // 128
    dialog.OkButton()->UserClick();
    ASSERT_EQ(main_->WorkspaceCount(), before + 1);
    EditorWorkspace* const workspace = main_->GetCurrentWorkspace();
    ASSERT_NE(workspace, nullptr);
    ASSERT_NE(workspace->GetDocument(), nullptr);
    // Unequal sides would show a swap of width and height; 64 x 128 = 8192 fits, so neither was
    // lowered.
    EXPECT_EQ(workspace->GetDocument()->GetTerrain().Grid().Width(), 64);
    EXPECT_EQ(workspace->GetDocument()->GetTerrain().Grid().Height(), 128);
}

}  // namespace
}  // namespace tessera
