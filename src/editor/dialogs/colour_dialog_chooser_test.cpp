// The region properties dialog reaches the editor's colour dialog through the chooser the editor
// session installs: the region layer's dialog opens it from its colour button, and the colour
// chosen there is the regions' colour after OK.
#include "editor/dialogs/colour_dialog_chooser.h"

#include <gtest/gtest.h>

#include "editor/app/region_properties_dialog.h"
#include "editor/dialogs/colour_dialog.h"
#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/region_layer_editor.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

using ColourDialogChooserTest = testing_support::MainWindowDialogTest;

// Drives both dialogs as a user would and reads the result from the region layer, which the chosen
// colour reaches only after two OKs.
TEST_F(ColourDialogChooserTest, TheRegionDialogsColourButtonChoosesInTheColourDialog) {
    ColourChooserPort::Install(ColourDialogChooser());
    RegionPropertiesOpenerPort::Install(RegionPropertiesDialogOpener());
    RegionLayer& layer = Document().Regions();
    // Counted before the region is created, so it is the new region's index.
    const std::int32_t index = layer.CountRegions(true);
    Region& region = layer.CreateRegion(true);
    region.SetRect({2, 2, 6, 6});
    // Equals none of the presets, so the colour dialog must open on entry 0.
    region.SetColour(0xff112233u);
    EditorWorkspace& workspace = *main_->GetCurrentWorkspace();
    workspace.SetEditMode(kEditModeRegions, true);
    workspace.RegionEditor()->SetItemSelected(index, true);
    workspace.RegionEditor()->OpenPropertiesForSelection();
    // The dialogs are reached as the toolkit's active window, so each must be active right after
    // it opens.
    tk::WidgetWindow* const properties = tk::GetToolkit().ActiveWindow();
    ASSERT_NE(properties, &main_->Window());
    ASSERT_NE(properties->FindControl(kRegionColourButtonId), nullptr);
    properties->FindControl(kRegionColourButtonId)->UserClick();

    tk::WidgetWindow* const chooser = tk::GetToolkit().ActiveWindow();
    ASSERT_NE(chooser, properties);
    auto* const presets =
        dynamic_cast<tk::WidgetComboBox*>(chooser->FindControl(ColourDialog::kPresetListId));
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->GetValue(), 0) << "the region's own colour is a custom one";
    presets->UserSelect(3);
    // The order matters: the first OK hands the colour to the region dialog, the second writes it
    // to the layer.
    chooser->FindControl(kOkButtonId)->UserClick();
    properties->FindControl(kOkButtonId)->UserClick();

    const std::uint32_t chosen = layer.ReadProperties({index})[0].colour;
    // The top byte stays opaque, and the colour must differ from the starting one to show that the
    // choice arrived.
    EXPECT_EQ(chosen >> 24, 0xffu);
    EXPECT_NE(chosen, 0xff112233u);
    // The ports are emptied in the reverse order of their installation.
    RegionPropertiesOpenerPort::TakeBack();
    ColourChooserPort::TakeBack();
}

}  // namespace
}  // namespace tessera
