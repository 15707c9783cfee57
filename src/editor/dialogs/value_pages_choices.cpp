/*
 * Offers the choices that are picked rather than typed: a unit's acquisition range, a waygate's
 * target region and an object's colour, plus a page that only displays an item's text. ShowValues
 * turns the value in record_ into a radio button, check box or list entry, and Store turns the
 * choice back into a value. MarkMixed leaves the choice open so that HasValue is false. Store
 * reads the controls without a null test, so it needs HasValue to hold first. The waygate page
 * maps list entries through regionIds_, the colour page by an offset of one.
 */
#include "editor/dialogs/value_pages_choices.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/object_properties_dialog.h"
#include "editor/dialogs/value_pages.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/unit_data_table.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr std::size_t kDescriptionSize = 1024;
constexpr std::size_t kNameSize = 260;
// Number of colours listed after the owner's entry, and therefore also the highest valid index in
// that list.
constexpr int kPlayerColours = 12;
// The acquisition page's radio group within the dialog's window.
constexpr std::uint32_t kAcquisitionGroup = 8;
// Ranges closer than this count as the same.
constexpr float kRangeTolerance = 0.001f;

std::string WithNumber(const char* const key, const long long value) {
    return PropertiesText(key) + " " + std::to_string(value);
}

}  // namespace

// --- item text -----------------------------------------------------------------------------------

bool ItemTextPage::AppliesTo(const TypeCode code) const {
    // Random placeholders stand for no particular item, so they have no text to show.
    return GetPlacedCodeKind(code) == kPlacedItemKind && !IsRandomPlaceholderCode(code);
}

int ItemTextPage::CreateControls(const PageLayout& layout) {
    text_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    text_->SetPosition(layout.x, layout.y);
    // The static fills the whole page area, and the height returned below is that of the area.
    text_->SetSize(layout.areaRight - layout.areaLeft, layout.areaBottom - layout.areaTop);
    text_->SetVisible(false);
    // One item type among the selection (units beside it have their own pages) shows its text.
    std::vector<TypeCode> itemCodes;
    for (const TypeCode code : layout.codes) {
        if (AppliesTo(code)) itemCodes.push_back(code);
    }
    // This text stays when there are several item types or no item table; a single item type
    // replaces it with its description.
    std::string text = PropertiesText("PROPERTIES_ITEM_TEXT_SEVERAL");
    const ItemDataTable* const items = GetItemDataTable();
    if (itemCodes.size() == 1 && items != nullptr) {
        char description[kDescriptionSize] = {};
        items->GetDescription(itemCodes.front(), description, sizeof description);
        text = description;
    }
    text_->SetText(text);
    return layout.areaBottom - layout.areaTop;
}

// --- acquisition ---------------------------------------------------------------------------------

bool AcquisitionPage::AppliesTo(const TypeCode code) const {
    return GetPlacedCodeKind(code) == kPlacedUnit;
}

int AcquisitionPage::CreateControls(const PageLayout& layout) {
    label_ = MakePageLabel(window_, layout, "AcquisitionLabel", PropertiesText("PROPERTIES_ACQUISITION"));
    own_ = window_.Create<tk::WidgetRadioButton>(IdBase(), kAcquisitionGroup);
    PlacePageControl(*own_, layout, "AcquisitionOwn");
    camp_ = window_.Create<tk::WidgetRadioButton>(IdBase() + 1, kAcquisitionGroup);
    PlacePageControl(*camp_, layout, "AcquisitionCamp");
    // The selected types' own range when they agree on it (a placeholder has none).
    const UnitDataTable* const units = GetUnitDataTable();
    // The first type's range is the reference and same stays true only while the others equal it.
    // Ranges 600 and 600 show the number, 600 and 500 the text for various. The cast drops
    // fractions, so 600.2 and 600.7 count as equal.
    long long range = 0;
    bool same = true;
    for (std::size_t i = 0; i < layout.codes.size(); ++i) {
        const TypeCode code = layout.codes[i];
        const long long own =
            IsRandomPlaceholderCode(code) || units == nullptr
                ? -1
                : static_cast<long long>(units->GetFloatFieldByName(code, "acquireRange", -1));
        if (i == 0) range = own;
        same = same && own == range;
    }
    own_->SetText(same ? WithNumber("PROPERTIES_ACQUISITION_OWN", range)
                       : PropertiesText("PROPERTIES_ACQUISITION_OWN") + " " +
                             PropertiesText("PROPERTIES_VARIOUS"));
    camp_->SetText(WithNumber("PROPERTIES_ACQUISITION_CAMP", GetGameConstInt("Combat", "AcquisitionRange")));
    return PageHeight("Acquisition");
}

void AcquisitionPage::DestroyControls() {
    Destroy(label_);
    Destroy(own_);
    Destroy(camp_);
}

void AcquisitionPage::UpdateVisibility() {
    ShowControl(label_);
    ShowControl(own_);
    ShowControl(camp_);
}

void AcquisitionPage::ShowValues() {
    if (own_ == nullptr) return;
    // Only the camp range selects the camp button; any other stored range shows as the type's own.
    // The buttons are set as a pair so that exactly one is on.
    const bool camp = std::fabs(record_.settings.range - kCampAcquisitionRange) < kRangeTolerance;
    own_->SetValue(camp ? 0 : 1);
    camp_->SetValue(camp ? 1 : 0);
}

bool AcquisitionPage::SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const {
    return std::fabs(a.settings.range - b.settings.range) < kRangeTolerance;
}

void AcquisitionPage::MarkMixed() {
    if (own_ == nullptr) return;
    // With neither button on, HasValue returns false, which tells the mixed state apart from a
    // choice.
    own_->SetValue(0);
    camp_->SetValue(0);
}

bool AcquisitionPage::HasValue() const {
    // Testing own_ is enough, as both buttons are created and destroyed together.
    return own_ != nullptr && (own_->GetValue() != 0 || camp_->GetValue() != 0);
}

void AcquisitionPage::Store(PlacedObjectProperties& record) const {
    // One of two fixed values is written, not the number shown beside the button, so the own
    // choice stays tied to the type.
    record.settings.range = own_->GetValue() != 0 ? kOwnAcquisitionRange : kCampAcquisitionRange;
}

// --- waygate -------------------------------------------------------------------------------------

bool WaygatePage::AppliesTo(const TypeCode code) const {
    return IsCodeNwgt(code);
}

int WaygatePage::CreateControls(const PageLayout& layout) {
    active_ = window_.Create<tk::WidgetCheckBox>(IdBase(), 0u);
    PlacePageControl(*active_, layout, "WaygateActive");
    active_->SetText(PropertiesText("PROPERTIES_WAYGATE_ACTIVE"));
    // The third state stands for a selection whose waygates differ: MarkMixed sets it and HasValue
    // tests for it.
    active_->SetThreeState(true);
    label_ = MakePageLabel(window_, layout, "WaygateLabel", PropertiesText("PROPERTIES_WAYGATE_TARGET"));
    // The list stays empty here; ShowValues fills it from the document's regions each time.
    targets_ = window_.Create<tk::WidgetComboBox>(IdBase() + 1, 0u);
    PlacePageControl(*targets_, layout, "WaygateTarget");
    return PageHeight("Waygate");
}

void WaygatePage::DestroyControls() {
    Destroy(active_);
    Destroy(label_);
    Destroy(targets_);
    // The ids belong to the entries of the combo box, so they go with it.
    regionIds_.clear();
}

void WaygatePage::UpdateVisibility() {
    ShowControl(active_);
    ShowControl(label_);
    ShowControl(targets_);
}

void WaygatePage::EnableTarget() {
    // The target can be chosen only while the box is checked; an undetermined box counts as off.
    // Callers test active_ first, since it is used here without a test.
    const bool on = active_->GetValue() == tk::kChecked;
    label_->SetEnabled(on);
    targets_->SetEnabled(on);
}

void WaygatePage::ShowValues() {
    if (active_ == nullptr) return;
    // The list and regionIds_ are rebuilt together, because entry i of the list has to stand for
    // regionIds_[i].
    targets_->Clear();
    regionIds_.clear();
    MapDocument* const document = dialog_.Workspace().GetDocument();
    if (document != nullptr) {
        const RegionLayer& regions = document->Regions();
        for (std::int32_t i = 0; i < regions.CountRegions(true); ++i) {
            const Region* const region = regions.GetRegion(i);
            // Skipped regions make list positions differ from region indexes. If the regions have
            // ids 3, 7 and 9 and the second is floating, entry 0 is id 3 and entry 1 is id 9.
            if (region == nullptr || region->IsFloating()) continue;
            targets_->AddItem(region->Name());
            regionIds_.push_back(region->Id());
        }
    }
    // Without a region to choose, the list holds only a notice, and the box is off and disabled.
    // regionIds_ is empty, so Store writes -1 whatever entry is selected.
    if (regionIds_.empty()) {
        targets_->AddItem(PropertiesText("PROPERTIES_WAYGATE_NO_REGIONS"));
        active_->SetValue(tk::kUnchecked);
        active_->SetEnabled(false);
        targets_->SetValue(tk::kNoSelection);
        EnableTarget();
        return;
    }
    active_->SetEnabled(true);
    const auto found = std::find(regionIds_.begin(), regionIds_.end(), record_.settings.waygateTarget);
    targets_->SetValue(found != regionIds_.end() ? static_cast<std::int32_t>(found - regionIds_.begin())
                                                 : tk::kNoSelection);
    // The box has no value of its own in the record: it is checked exactly when the stored target
    // is among the listed regions. A target whose region is gone shows as inactive.
    active_->SetValue(found != regionIds_.end() ? tk::kChecked : tk::kUnchecked);
    EnableTarget();
}

void WaygatePage::OnControlEvent(const tk::WidgetEvent& event) {
    if (active_ != nullptr && event.controlId == IdBase() && event.kind == tk::kEventChanged) EnableTarget();
}

void WaygatePage::MarkMixed() {
    if (active_ == nullptr) return;
    // Fills the region list first, so that a target can still be picked for the mixed selection;
    // the lines below then replace the choice taken from record_.
    ShowValues();
    active_->SetValue(tk::kUndetermined);
    targets_->SetValue(tk::kNoSelection);
}

bool WaygatePage::HasValue() const {
    // An unchecked box is a value too, as it stores an inactive waygate. Only the undetermined
    // state has none.
    return active_ != nullptr && active_->IsDetermined();
}

void WaygatePage::Store(PlacedObjectProperties& record) const {
    const std::int32_t index = targets_->GetValue();
    const bool on = active_->GetValue() == tk::kChecked;
    // A target is stored only for a checked box with a listed region. Checked without a selected
    // region gives -1, the same as unchecked.
    record.settings.waygateTarget = on && index >= 0 && static_cast<std::size_t>(index) < regionIds_.size()
                                        ? regionIds_[static_cast<std::size_t>(index)]
                                        : -1;
}

// --- colour --------------------------------------------------------------------------------------

bool ColorPage::AppliesTo(const TypeCode code) const {
    const UnitDataTable* const units = GetUnitDataTable();
    const int kind = GetPlacedCodeKind(code);
    // The table pointer is tested first, since GetBoolField is called through it; without a table
    // no type gets the colour page.
    return units != nullptr && (kind == kPlacedUnit || kind == kPlacedBuilding) &&
           units->GetBoolField(code, UnitDataTable::kCustomTeamColorSlot);
}

int ColorPage::CreateControls(const PageLayout& layout) {
    label_ = MakePageLabel(window_, layout, "ColorLabel", PropertiesText("PROPERTIES_COLOR"));
    colours_ = window_.Create<tk::WidgetComboBox>(IdBase(), 0u);
    PlacePageControl(*colours_, layout, "Color");
    // The owner's colour takes entry 0, so colour n stands at entry n + 1: colours 0 to 11 fill
    // entries 1 to 12.
    colours_->AddItem(PropertiesText("PROPERTIES_COLOR_OWNER"));
    for (int player = 0; player < kPlayerColours; ++player) {
        char name[kNameSize] = {};
        GetPlayerColorName(player, name, sizeof name);
        colours_->AddItem(name);
    }
    return PageHeight("Color");
}

void ColorPage::DestroyControls() {
    Destroy(label_);
    Destroy(colours_);
}

void ColorPage::UpdateVisibility() {
    ShowControl(label_);
    ShowControl(colours_);
}

void ColorPage::ShowValues() {
    if (colours_ == nullptr) return;
    // A stored -1, the owner's colour, becomes entry 0 and colour 4 becomes entry 5. A colour of
    // 12 would give 13, past the list, and selects nothing.
    const std::int32_t index = record_.settings.colour + 1;
    colours_->SetValue(index >= 0 && index <= kPlayerColours ? index : tk::kNoSelection);
}

void ColorPage::MarkMixed() {
    if (colours_ != nullptr) colours_->SetValue(tk::kNoSelection);
}

bool ColorPage::HasValue() const {
    return colours_ != nullptr && colours_->GetValue() != tk::kNoSelection;
}

void ColorPage::Store(PlacedObjectProperties& record) const {
    // Undoes the offset of ShowValues: entry 0 stores -1 and entry 5 stores colour 4. The index is
    // not checked here, so an entry has to be selected.
    record.settings.colour = colours_->GetValue() - 1;
}

}  // namespace tessera
