/*
 * Edits a TerrainOperationOptions record through two check boxes and two sliders, and runs the
 * operation in a separate function. SetOptions and events from the main box both end in
 * UpdateDependents, which derives the visibility of the other controls from that box alone. OnOk
 * stores the user's answer in confirmed_. ApplyTerrainOperation takes only the options and knows
 * nothing of that answer, so a caller must check Confirmed first.
 */
#include "editor/contents/terrain_operation_dialog.h"

#include "editor/app/layout_profile.h"
#include "editor/contents/contents_tables.h"
#include "editor/document/map_document.h"
#include "platform/app/message_box.h"
#include "platform/app/windows.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_tile_list.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWidth = 214;
constexpr int kHeight = 175;
constexpr int kSliderWidth = 200;
constexpr int kSliderHeight = 20;

}  // namespace

TerrainOperationDialog::TerrainOperationDialog() : DialogBase(Owner::kMainWindow) {
    Window().Resize(kWidth, kHeight, 1);
    Window().SetTitle(ContentsText("TERRAIN_OPERATION_TITLE"));
    CreateButtons(true);
    main_ = Window().Create<tk::WidgetCheckBox>(kMainBoxId, 0u);
    main_->SetPosition(10, 10);
    main_->SetSize(kSliderWidth, 16);
    main_->SetText(ContentsText("TERRAIN_OPERATION_MAIN"));
    second_ = Window().Create<tk::WidgetCheckBox>(kSecondBoxId, 0u);
    second_->SetPosition(30, 30);
    // The box is indented by 20 and narrowed by 20, so its right edge stays at 30 + 180 = 210, in
    // line with the main box.
    second_->SetSize(kSliderWidth - 20, 16);
    second_->SetText(ContentsText("TERRAIN_OPERATION_SECOND"));
    firstLabel_ = CreateLabel(Window(), 10, 60, kSliderWidth, ContentsText("TERRAIN_OPERATION_FIRST").c_str(),
                              kLabelSingleLine);
    first_ = Window().Create<tk::WidgetSlider>(kFirstSliderId, 0u);
    first_->SetPosition(10, 75);
    first_->SetSize(kSliderWidth, kSliderHeight);
    first_->SetRange(0, kTerrainOperationFirstRange);
    secondLabel_ = CreateLabel(Window(), 10, 100, kSliderWidth,
                               ContentsText("TERRAIN_OPERATION_SECOND_SLIDER").c_str(), kLabelSingleLine);
    secondSlider_ = Window().Create<tk::WidgetSlider>(kSecondSliderId, 0u);
    secondSlider_->SetPosition(10, 115);
    secondSlider_->SetSize(kSliderWidth, kSliderHeight);
    secondSlider_->SetRange(0, kTerrainOperationSecondRange);
    // Must come last: it writes to the controls created above, and the sliders need their ranges
    // first. The defaults 50 and 4 sit in the middle of 0 to 100 and 0 to 8.
    SetOptions(TerrainOperationOptions{});
}

void TerrainOperationDialog::SetOptions(const TerrainOperationOptions& options) {
    // A nonzero switch becomes 1, so a record set with 7 is read back by GetOptions as 1.
    main_->SetValue(options.mainSwitch != 0 ? 1 : 0);
    second_->SetValue(options.secondSwitch != 0 ? 1 : 0);
    first_->SetValue(options.firstSlider);
    secondSlider_->SetValue(options.secondSlider);
    UpdateDependents();
}

// Hidden controls are read too, so secondSwitch can be 1 while mainSwitch is 0; whoever uses the
// record must test the main switch first.
TerrainOperationOptions TerrainOperationDialog::GetOptions() const {
    return {main_->GetValue() != 0 ? 1 : 0, second_->GetValue() != 0 ? 1 : 0, first_->GetValue(),
            secondSlider_->GetValue()};
}

bool TerrainOperationDialog::DependentsShown() const {
    // One control can answer for the whole group because UpdateDependents switches them together.
    return second_->IsVisible();
}

void TerrainOperationDialog::UpdateDependents() {
    const bool shown = main_->GetValue() != 0;
    second_->SetVisible(shown);
    first_->SetVisible(shown);
    firstLabel_->SetVisible(shown);
    secondSlider_->SetVisible(shown);
    secondLabel_->SetVisible(shown);
}

int TerrainOperationDialog::OnControlEvent(const tk::WidgetEvent& event) {
    // Runs on whatever event the main box sends; repeating it is harmless, as it only reads the
    // box and sets visibility again.
    if (event.controlId == kMainBoxId) UpdateDependents();
    return DialogBase::OnControlEvent(event);
}

int TerrainOperationDialog::OnOk() {
    // Buttons yes and no: the first answers yes.
    confirmed_ = platform::app::ShowMessageBox(platform::app::GetAppWindow(platform::app::kMessageBoxOwner),
                                               1, ContentsText("TERRAIN_OPERATION_QUESTION").c_str(),
                                               Window().Title().c_str()) == 0;
    // Returns 1 after either answer, so a no is visible to the caller through confirmed_ alone.
    return 1;
}

void ApplyTerrainOperation(MapDocument& document, const TerrainOperationOptions& options) {
    // With the main switch off, neither the terrain nor the document is marked as modified.
    if (options.mainSwitch == 0) return;
    Terrain& terrain = document.GetTerrain();
    terrain.TileList().RerollTileVariations();
    // The terrain and the document carry separate modified flags, and both are set because the
    // tiles have changed.
    terrain.SetModified(true);
    document.SetModified(true);
}

}  // namespace tessera
