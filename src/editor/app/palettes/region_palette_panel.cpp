/*
 * Creates the page's three controls as children of the parent window and turns their events into
 * one of two effects. The check box reports a changed palette choice, while the two buttons act
 * directly on the map document's region selection and leave the choice alone. The box's value is
 * the only state behind the choice: GetChoice and IsNoChoice read it, ApplyChoice and ResetChoice
 * write it.
 */
#include "editor/app/palettes/region_palette_panel.h"

#include <algorithm>

#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region_layer.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kDrawBoxId = 0xD10;
constexpr int kPreviousButtonId = 0xD11;
constexpr int kNextButtonId = 0xD12;
constexpr int kRowHeight = 18;
constexpr int kRowGap = 6;

}  // namespace

RegionPalettePanel::RegionPalettePanel(tk::WidgetWindow& parent, const int originX, const int originY)
    : PalettePanel(parent, originX, originY) {
    draw_ = Parent().Create<tk::WidgetCheckBox>(kDrawBoxId, 0u);
    draw_->SetText(PaletteText("PALETTE_REGION_DRAW"));
    draw_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        // Both a click and a value change count as a new choice; other events return 0, unhandled.
        if (event.kind != tk::kEventClick && event.kind != tk::kEventChanged) return 0;
        NotifyChoiceChanged(true);
        return 1;
    });
    previous_ = Parent().Create<tk::WidgetButton>(kPreviousButtonId, 0u);
    previous_->SetText(PaletteText("PALETTE_REGION_PREVIOUS"));
    previous_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventClick) return 0;
        SelectNext(true);
        return 1;
    });
    next_ = Parent().Create<tk::WidgetButton>(kNextButtonId, 0u);
    next_->SetText(PaletteText("PALETTE_REGION_NEXT"));
    next_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventClick) return 0;
        SelectNext(false);
        return 1;
    });
    // The page starts hidden. This comes last because SetActive uses all three controls.
    SetActive(false);
}

// The controls' handlers capture this panel, so the controls must not outlive it.
RegionPalettePanel::~RegionPalettePanel() {
    Parent().DestroyChild(next_);
    Parent().DestroyChild(previous_);
    Parent().DestroyChild(draw_);
}

void RegionPalettePanel::SelectNext(const bool previous) const {
    EditorWorkspace* const workspace = Workspace();
    // Without a workspace or an open map the step does nothing.
    MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
    if (document != nullptr) document->Regions().SelectNext(previous);
}

void RegionPalettePanel::GetChoice(ChoiceRecord& record) const {
    // The record is reset first, so a clear box leaves no values from an earlier choice in it.
    record = ChoiceRecord{};
    if (draw_->GetValue() != tk::kChecked) return;
    record.kind = kChoiceRegion;
    record.values[0] = kRegionDrawingChoice;
}

void RegionPalettePanel::ApplyChoice(const ChoiceRecord& record, const std::int32_t /*flag*/) {
    if (record.kind != kChoiceRegion) return;
    ChangeUpdateLock(false);
    // A region record with any other first value clears the box; records of other kinds have
    // already returned and leave it as it was.
    draw_->SetValue(record.values[0] == kRegionDrawingChoice ? tk::kChecked : tk::kUnchecked);
    ChangeUpdateLock(true);
}

void RegionPalettePanel::ResetChoice() {
    ChangeUpdateLock(false);
    draw_->SetValue(tk::kUnchecked);
    ChangeUpdateLock(true);
}

void RegionPalettePanel::ClearChoice(const bool /*notify*/) {
    ResetChoice();
}

std::int32_t RegionPalettePanel::IsNoChoice() const {
    return draw_->GetValue() == tk::kChecked ? 0 : 1;
}

void RegionPalettePanel::Resize(const int width, const int /*height*/) {
    // At width 200 the box is 160 wide, each button (160 - 6) / 2 = 77, and the second starts at
    // 83 and ends level with the box. At width 24 the half would be -1, so it is held at 0.
    const int full = std::clamp(width - 20, 0, 160);
    draw_->SetPosition(OriginX(), OriginY());
    draw_->SetSize(full, kRowHeight);
    const int half = std::max(0, (full - kRowGap) / 2);
    previous_->SetPosition(OriginX(), OriginY() + kRowHeight + kRowGap);
    previous_->SetSize(half, kRowHeight + 4);
    next_->SetPosition(OriginX() + half + kRowGap, OriginY() + kRowHeight + kRowGap);
    next_->SetSize(half, kRowHeight + 4);
}

void RegionPalettePanel::SetActive(const bool active) {
    draw_->SetVisible(active);
    previous_->SetVisible(active);
    next_->SetVisible(active);
}

}  // namespace tessera
