/*
 * Draws a unit's carried items as six command buttons and turns clicks and keys on them into item
 * orders. LoadFromDefinition makes the buttons, which the later methods rely on; SetUnit then
 * keeps a handle, and Refresh reads the unit's slots afresh and rebuilds the button entries.
 * ClickSlot sends a button a click, while FindHotKey hands an entry's order to the caller. A
 * remembered item and owner let Refresh end an aiming mode once the item has gone. Tooltip
 * requests pass to another host under the console.
 */
#include "ui/game/selection/inventory_panel.h"

#include "base/option_store.h"
#include "object/handle_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

namespace names = selection_names;
using platform::objects::RefPtr;

constexpr std::uint32_t kLeftMask = 1;
constexpr std::uint32_t kRightMask = 2;
constexpr const char* kDescriptionSeparator = "|n";

std::string ItemDescription(const TypeCode code) {
    char text[InventoryPanel::kDescriptionSize];
    text[0] = '\0';
    if (const ItemDataTable* const items = GetItemDataTable()) items->GetDescription(code, text, sizeof text);
    return text;
}

}  // namespace

bool IsUsableItem(const Item& item) {
    for (std::int32_t n = 0; n < item.abilities.count && n < Item::kMaxAbilities; ++n) {
        const auto* const spell = dynamic_cast<const AbilityAAsp*>(ResolveHandle(item.abilities[n].Handle()));
        if (spell != nullptr && (spell->flags & AbilityAAsp::kFlagItemSpell) != 0) return true;
    }
    return false;
}

// An item spell that cannot be cast at a unit does not stop the search. If the first spell lacks
// the unit bit and the second has it, the result is the unit flag.
std::uint32_t ItemUseFlags(const Item& item) {
    for (std::int32_t n = 0; n < item.abilities.count && n < Item::kMaxAbilities; ++n) {
        const auto* const spell = dynamic_cast<const AbilityAAsm*>(ResolveHandle(item.abilities[n].Handle()));
        if (spell == nullptr || (spell->flags & AbilityAAsp::kFlagItemSpell) == 0) continue;
        if ((spell->GetCastTargetKinds() & kTargetMaskUnit) != 0) return target_flags::kUnit;
    }
    return InventoryPanel::kUseFlags;
}

std::string InventorySlotTitle(const std::string& name, const std::string& format, const bool usable,
                               const char digit) {
    if (!usable || format.empty()) return CutText(name.c_str(), InventoryPanel::kTitleSize);
    // The format is cut before it is filled, so a placeholder past its first 32 bytes is lost. The
    // filled title is cut again because a long name can pass 64.
    const std::string shortFormat = CutText(format.c_str(), InventoryPanel::kTitleFormatSize);
    return CutText(FillFormat(shortFormat, {name, std::string(1, digit)}).c_str(),
                   InventoryPanel::kTitleSize);
}

InventoryPanel* InventoryPanel::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    return NewHeldFrame<InventoryPanel>(parent, creationValue, orderValue);
}

InventoryPanel::InventoryPanel(Frame* const parent, const std::int32_t creationValue,
                               const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {
    // Only the buttons take the mouse.
    AddStyle(kFrameStyleMouseTransparent);
}

bool InventoryPanel::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    for (int i = 0; i < kSlots; ++i) {
        auto button = RefPtr<CommandButton>::Adopt(CommandButton::Create(this, true, this));
        SetFrameWidth(*button, kButtonSize);
        SetFrameHeight(*button, kButtonSize);
        // Slots run row by row. Index 3 is column 1 of row 1, so x is 0.035 and y is -0.035.
        const float x = (kGapX + kButtonSize) * static_cast<float>(i % kColumns);
        const float y = -(kGapY + kButtonSize) * static_cast<float>(i / kColumns);
        SetFramePoint(*button, 0, *this, 0, x, y, true);
        button->Hide();
        slots_[static_cast<std::size_t>(i)].button = button;
    }
    Hide();
    return true;
}

// Call this once the buttons exist: null ones are skipped here, and LoadFromDefinition does not
// attach the root to those it makes.
void InventoryPanel::SetRoot(GameUI* const root) {
    root_ = root;
    for (const Slot& slot : slots_) {
        if (slot.button != nullptr) slot.button->SetClickListener(root);
    }
}

void InventoryPanel::SetUnit(Agent* const object) {
    const Unit* const unit = AsUnit(object);
    const ObjectHandle handle = unit != nullptr ? unit->Handle() : kNoHandle;
    // Dropping the owner is enough, as Refresh acts on the aimed item only while its owner is the
    // unit shown. Setting the same unit again keeps the aim.
    if (handle != unit_) targetedOwner_ = kNoHandle;
    unit_ = handle;
    Refresh();
}

// The buttons stay filled. Setting the same unit afterwards counts as a change of handle, so
// SetUnit then drops the aimed owner.
void InventoryPanel::Clear() {
    unit_ = kNoHandle;
    Hide();
}

void InventoryPanel::SetTargetedItem(const Agent* const item, const Unit* const owner) {
    targetedItem_ = item != nullptr ? item->Handle() : kNoHandle;
    targetedOwner_ = owner != nullptr ? owner->Handle() : kNoHandle;
}

void InventoryPanel::Refresh() {
    Unit* const unit = AsUnit(ResolveHandle(unit_));
    // A unit that is gone or down keeps its slots as they were, hidden.
    if (unit == nullptr || unit->IsDead()) {
        Hide();
        return;
    }
    const bool hasInventory = UnitHasInventory(*unit);
    const bool ownsTargeted = targetedOwner_ != kNoHandle && targetedOwner_ == unit_;
    bool targetedPresent = false;
    std::int32_t option = 1;
    if (OptionStore* const options = GetOptionStore())
        options->GetNumber(CommandCardPanel::kDetailedTooltipOption, option);
    for (int i = 0; i < kSlots; ++i) {
        // Without an inventory the slots are still filled, as empty ones, so no order of an
        // earlier unit stays in an entry.
        auto* const item = hasInventory ? dynamic_cast<Item*>(GetUnitItemInSlot(*unit, i)) : nullptr;
        if (item != nullptr && item->Handle() == targetedItem_) targetedPresent = true;
        FillSlot(i, item, option != 0);
    }
    // The item an order was aiming with has gone (used up, sold, dropped): the aiming ends.
    if (ownsTargeted && !targetedPresent) {
        // Both handles are cleared before the input mode is popped, so a Refresh reached from that
        // call would not end the aiming a second time.
        targetedOwner_ = kNoHandle;
        targetedItem_ = kNoHandle;
        GameUI* const root = root_ != nullptr ? root_ : GetGameUI();
        if (root != nullptr && root->IsTargetingModeCurrent()) root->input().PopInputMode();
    }
    if (hasInventory) {
        Show();
    } else {
        Hide();
    }
}

void InventoryPanel::FillSlot(const int index, Item* const item, const bool detailed) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    CommandButton& button = *slot.button;
    CommandEntry& entry = *button.entry();
    if (item == nullptr) {
        // An empty slot takes both buttons but names no order, so a click does nothing.
        slot.shownType = 0;
        entry.Reset();
        button.RemoveAcceptedButtons(kLeftMask | kRightMask);
        button.AddAcceptedButtons(kLeftMask | kRightMask);
        button.ShowNumber(false);
        // The greyed square marks the slot as empty while no empty-slot picture exists.
        button.SetUsable(false);
        button.SetIcon(nullptr);
        button.RefreshTooltip();
        button.Hide();
        button.Show();
        return;
    }
    const auto type = static_cast<TypeCode>(item->typeRecord);
    const bool usable = IsUsableItem(*item);
    // The entry is cleared and rebuilt whole, since the use order below is set only for usable
    // items and one left from an earlier item would otherwise remain.
    entry.Reset();
    entry.SetHotKey(kSlotKeys[static_cast<std::size_t>(index)]);
    entry.SetSlotAgent(item, 0);
    entry.SetSlotAgent(item, 1);
    // Slot 0 of the entry is the use, slot 1 the drop. The order number carries the position:
    // index 2 gives 0xD0028 + 2 = 0xD002A.
    if (usable) entry.SetSlot(0, kUseOrderBase + static_cast<OrderId>(index), ItemUseFlags(*item));
    entry.SetSlot(1, kDropOrder, kDropFlags);
    const char* const icon = AbilityUI::GetIconPath(type, 0);
    entry.SetIconName(icon);
    // The picture is set again only when the type changes. An empty slot stores type 0, so the
    // same kind of item coming back later still gets its picture.
    if (slot.shownType != type) {
        button.SetIcon(icon);
        slot.shownType = type;
    }

    const std::string name = AbilityUI::GetName(type, 0);
    const std::string description = detailed ? ItemDescription(type) : std::string();
    const std::string title = InventorySlotTitle(name, PanelString(names::kInventoryUseTitle), usable,
                                                 kSlotDigits[static_cast<std::size_t>(index)]);
    std::string text = description;
    if (usable) {
        text = CutText(PanelString(names::kInventoryUseHint).c_str(), kHintSize);
        if (!description.empty()) text += kDescriptionSeparator + description;
    }
    // Hint, separator and description can pass 512 bytes together. A full hint of 128 and the
    // two-byte separator leave 382 for the description, whose end is what the cut removes.
    text = CutText(text.c_str(), kDescriptionSize);
    if (detailed) {
        entry.SetFullTooltipWithDescription(title.c_str(), nullptr, text.c_str(), 0, 0, 0);
    } else {
        entry.SetFullTooltip(title.c_str(), text.c_str(), 0, 0, 0);
    }
    if (item->charges != 0) button.SetNumber(item->charges);
    button.ShowNumber(item->charges != 0);
    // Both bits go first because adding cannot take one away: a slot that held a usable item
    // accepts mask 3 and must fall to 2 for an item that can only be dropped.
    button.RemoveAcceptedButtons(kLeftMask | kRightMask);
    button.AddAcceptedButtons(usable ? kLeftMask | kRightMask : kRightMask);
    button.SetUsable(buttonsEnabled_);
    button.RefreshTooltip();
    button.Show();
}

int InventoryPanel::IndexOfButton(const CommandButton* const button) const {
    for (int i = 0; i < kSlots; ++i) {
        if (button != nullptr && slots_[static_cast<std::size_t>(i)].button.Get() == button) return i;
    }
    return -1;
}

// Asks the unit itself and not the drawn slot, so an item that has left since the last Refresh
// gives no click. The click goes through the button, as one from the mouse would.
void InventoryPanel::ClickSlot(const int slot, const std::uint32_t mouseButton) {
    if (slot < 0 || slot >= kSlots) return;
    const Unit* const unit = AsUnit(ResolveHandle(unit_));
    if (unit == nullptr || unit->IsDead() || !UnitHasInventory(*unit)) return;
    if (GetUnitItemInSlot(*unit, slot) == nullptr) return;
    FrameMouseEvent click(kMouseUpEvent);
    click.buttonMask = mouseButton;
    button(slot)->OnClick(click);
}

bool InventoryPanel::FindHotKey(const std::int32_t key, OrderId& order, std::uint32_t& flags,
                                ObjectHandle& agent) const {
    // The highest-numbered slot wins.
    for (int i = kSlots - 1; i >= 0; --i) {
        const CommandButton& shown = *slots_[static_cast<std::size_t>(i)].button;
        const CommandEntry& entry = *shown.entry();
        if (!shown.IsVisible() || entry.hotKey != key) continue;
        // An unusable item has a hot key but no use order, so the search goes on to lower slots.
        // The outputs are written only on a match.
        if (entry.orders[0] == interface_orders::kEmptySlot || entry.flags[0] == 0) continue;
        order = entry.orders[0];
        flags = entry.flags[0];
        agent = entry.agents[0];
        return true;
    }
    return false;
}

// The state is kept for later as well: FillSlot passes it to SetUsable whenever it draws an item.
// The buttons must already have been made.
void InventoryPanel::SetButtonsEnabled(const bool enabled) {
    if (enabled == buttonsEnabled_) return;
    buttonsEnabled_ = enabled;
    for (const Slot& slot : slots_) slot.button->SetEnabled(enabled);
}

CommandButtonHost* InventoryPanel::CardHost() const {
    const GameUI* const root = root_ != nullptr ? root_ : GetGameUI();
    const LayoutFrame* const console = root != nullptr ? root->consoleFrame() : nullptr;
    if (console == nullptr) return nullptr;
    for (const auto& child : console->children()) {
        auto* const host = dynamic_cast<CommandButtonHost*>(child.Get());
        // The panel is itself a host and has to skip itself: as a child of the console it would
        // otherwise be found here, and SimpleTooltip would call itself without end.
        if (host != nullptr && host != this) return host;
    }
    return nullptr;
}

TooltipFrame* InventoryPanel::SimpleTooltip() {
    CommandButtonHost* const host = CardHost();
    return host != nullptr ? host->SimpleTooltip() : nullptr;
}

TooltipFrame* InventoryPanel::DetailedTooltip() {
    CommandButtonHost* const host = CardHost();
    return host != nullptr ? host->DetailedTooltip() : nullptr;
}

bool InventoryPanel::DetailedTooltips() const {
    const CommandButtonHost* const host = CardHost();
    return host != nullptr && host->DetailedTooltips();
}

bool InventoryPanel::InterfaceShown() const {
    const CommandButtonHost* const host = CardHost();
    return host != nullptr && host->InterfaceShown();
}

}  // namespace tessera
