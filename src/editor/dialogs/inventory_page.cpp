/*
 * Shows a hero's items as six fixed rows and turns the rows back into a list of slot and item
 * pairs. slots_ is the working copy between the two: ShowValues fills it from record_, a choice in
 * the chooser changes one row, and Store writes the occupied rows out. loaded_ tells a known
 * inventory, even an empty one, from the mixed state, and RefreshSlots draws either, so it has to
 * follow a change to the rows or the flag.
 */
#include "editor/dialogs/inventory_page.h"

#include <algorithm>
#include <string>

#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/object_properties_dialog.h"
#include "editor/dialogs/placed_type_facts.h"
#include "editor/dialogs/value_pages.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr std::size_t kTextSize = 1024;

}  // namespace

bool InventoryPage::AppliesTo(const TypeCode code) const {
    // The hero test is reached only for unit codes, as && stops at the first false.
    return GetPlacedCodeKind(code) == kPlacedUnit && placed_type_facts::IsHero(code);
}

int InventoryPage::CreateControls(const PageLayout& layout) {
    title_ = MakePageLabel(window_, layout, "InventoryTitle", PropertiesText("PROPERTIES_INVENTORY"));
    const int step = StringTable::GetInt(kPropertiesLayout, "InventoryRowHeight");
    const int top = GetLayoutY(kPropertiesLayout, "InventorySlots");
    // The rows share the same layout keys and differ only in y: with a top of 20 and a step of 30,
    // row 2 starts 80 below layout.y.
    for (int k = 0; k < kSlotCount; ++k) {
        const PageLayout row{layout.x,
                             layout.y + top + k * step,
                             layout.areaTop,
                             layout.areaLeft,
                             layout.areaBottom,
                             layout.areaRight,
                             {}};
        Slot& slot = slots_[static_cast<std::size_t>(k)];
        slot.button = window_.Create<tk::WidgetButton>(IdBase() + k, 0u);
        PlacePageControl(*slot.button, row, "InventoryButton");
        slot.button->SetText(PropertiesText("PROPERTIES_SLOT") + " " + std::to_string(k + 1));
        // No id: the sixth icon's would be the item drop page's first button.
        slot.icon = window_.Create<tk::WidgetBitmapButton>(tk::kNoControlId, 0u);
        PlacePageControl(*slot.icon, row, "InventoryIcon");
        slot.name = MakePageLabel(window_, row, "InventoryName", "");
        slot.item = 0;
    }
    // Until ShowValues or a choice sets this, HasValue returns false, so freshly made rows do not
    // pass for an empty inventory.
    loaded_ = false;
    return layout.areaBottom - layout.areaTop;
}

void InventoryPage::DestroyControls() {
    Destroy(title_);
    for (Slot& slot : slots_) {
        Destroy(slot.button);
        Destroy(slot.icon);
        Destroy(slot.name);
        slot.item = 0;
    }
}

void InventoryPage::UpdateVisibility() {
    ShowControl(title_);
    for (Slot& slot : slots_) {
        ShowControl(slot.button);
        ShowControl(slot.icon);
        ShowControl(slot.name);
    }
}

void InventoryPage::ShowValues() {
    loaded_ = true;
    // Emptied first because the record names only the slots it fills; of two entries for one slot
    // the later one wins.
    for (Slot& slot : slots_) slot.item = 0;
    for (const InventoryItem& entry : record_.settings.inventory) {
        // A slot the hero does not have is left out.
        if (entry.slot >= 0 && entry.slot < kSlotCount)
            slots_[static_cast<std::size_t>(entry.slot)].item = entry.item;
    }
    RefreshSlots();
}

void InventoryPage::MarkMixed() {
    for (Slot& slot : slots_) slot.item = 0;
    loaded_ = false;
    RefreshSlots();
}

void InventoryPage::RefreshSlots() {
    const ItemDataTable* const items = GetItemDataTable();
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        Slot& slot = slots_[k];
        if (slot.name == nullptr) continue;
        if (!loaded_) {
            // The first row carries the mixed text for the whole page and the others go blank.
            slot.name->SetText(k == 0 ? PropertiesText("PROPERTIES_VARIOUS") : "");
            slot.name->SetTooltip("");
            continue;
        }
        if (slot.item == 0) {
            slot.name->SetText(PropertiesText("PROPERTIES_EMPTY_SLOT"));
            slot.name->SetTooltip("");
            slot.icon->SetTooltip("");
            continue;
        }
        char name[kTextSize] = {};
        char tooltip[kTextSize] = {};
        // Both buffers start zeroed, so without an item table the row shows an empty text.
        if (items != nullptr) {
            items->GetName(slot.item, name, sizeof name);
            items->GetTooltipText(slot.item, tooltip, sizeof tooltip);
        }
        slot.name->SetText(name);
        slot.name->SetTooltip(tooltip);
        slot.icon->SetTooltip(tooltip);
    }
}

void InventoryPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.kind != tk::kEventClick) return;
    // Button ids run from IdBase() in row order, so the difference is the row; anything outside 0
    // to 5 is not a slot button.
    const int k = event.controlId - IdBase();
    if (k < 0 || k >= kSlotCount || !dialog_.Chooser() || dialog_.ChooserOpen()) return;
    const ItemChoice preset{slots_[static_cast<std::size_t>(k)].item, 0};
    // The slot it was opened for takes the choice.
    dialog_.Chooser()(false, preset, [this, k](const ItemChoice& choice) {
        // A choice made in the mixed state turns the inventory into a known one: the other rows
        // are already 0, so Store then writes this one item. The callback holds this, so the page
        // has to outlive the open chooser.
        loaded_ = true;
        slots_[static_cast<std::size_t>(k)].item = choice.item;
        RefreshSlots();
    });
}

bool InventoryPage::SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const {
    const auto& first = a.settings.inventory;
    const auto& second = b.settings.inventory;
    if (first.size() != second.size()) return false;
    // The order of entries does not count, since each carries its slot number: slot 0 then slot 3
    // equals slot 3 then slot 0 with the same items.
    return std::all_of(first.begin(), first.end(), [&](const InventoryItem& entry) {
        return std::any_of(second.begin(), second.end(), [&](const InventoryItem& other) {
            return other.slot == entry.slot && other.item == entry.item;
        });
    });
}

void InventoryPage::Store(PlacedObjectProperties& record) const {
    record.settings.inventory.clear();
    // Empty rows leave no entry, so items in rows 0 and 3 give two entries with slots 0 and 3. In
    // the mixed state all rows are 0 and the list comes out empty.
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        if (slots_[k].item != 0)
            record.settings.inventory.push_back({static_cast<std::int32_t>(k), slots_[k].item});
    }
}

}  // namespace tessera
