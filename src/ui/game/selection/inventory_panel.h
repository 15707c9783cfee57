#pragma once
// The six item slots of the unit the selection area shows, as command buttons in two columns and
// three rows. A left click uses a usable item, a right click aims the item's move-or-drop order;
// each slot has a fixed hot key, and a usable item's title names it by the digit printed on the
// numeric keypad key. The panel shows only for a live unit that has an inventory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/type_code.h"
#include "object/object_handle.h"
#include "platform/objects/ref_object.h"
#include "sim/units/orders/order_id.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/command/command_button.h"

namespace tessera {

class Agent;
class GameUI;
class Item;
class Unit;

class InventoryPanel final : public LayoutFrame, public CommandButtonHost {
  public:
    static constexpr int kSlots = 6;
    static constexpr int kColumns = 2;
    static constexpr float kButtonSize = 0.032f;
    static constexpr float kGapX = 0.003f;
    static constexpr float kGapY = 0.003f;
    // A usable item's slot uses it; the right button aims the move-or-drop order at a target.
    static constexpr OrderId kUseOrderBase = 0xD0028;
    static constexpr OrderId kDropOrder = 0xD0021;
    static constexpr std::uint32_t kDropFlags = 0x2400;
    // The instant order of a use.
    static constexpr std::uint32_t kUseFlags = 0x1;
    // The slots' keys (the keypad's 7, 8, 4, 5, 1 and 2 in the interface's key numbering) and the
    // digits the titles name.
    static constexpr std::array<std::int32_t, kSlots> kSlotKeys = {0x337, 0x338, 0x334, 0x335, 0x331, 0x332};
    static constexpr std::array<char, kSlots> kSlotDigits = {'7', '8', '4', '5', '1', '2'};
    static constexpr std::size_t kTitleFormatSize = 32;
    static constexpr std::size_t kTitleSize = 64;
    static constexpr std::size_t kHintSize = 128;
    static constexpr std::size_t kDescriptionSize = 512;

    static InventoryPanel* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    InventoryPanel(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Makes the six buttons, all hidden with the panel.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // The root hears the buttons' clicks.
    void SetRoot(GameUI* root);

    // Only units are kept (null for anything else); a new unit forgets the aimed item. Refreshes.
    void SetUnit(Agent* object);
    const ObjectHandle& unit() const { return unit_; }
    // The slots from the unit's items; hidden without a live, shown unit that has an inventory.
    void Refresh();
    void Clear();
    // The slot of the button, or -1.
    int IndexOfButton(const CommandButton* button) const;
    // A click (or its hot key) on the slot, for a live unit with an inventory and an item there.
    void ClickSlot(int slot, std::uint32_t mouseButton);
    // The first-slot order of the last shown slot whose hot key is the key; false when none.
    bool FindHotKey(std::int32_t key, OrderId& order, std::uint32_t& flags, ObjectHandle& agent) const;
    // Passed on to every button when it changes.
    void SetButtonsEnabled(bool enabled);
    // Set while an item's order waits for its target: when the item leaves the owner's slots, the
    // next refresh ends the aiming.
    void SetTargetedItem(const Agent* item, const Unit* owner);

    CommandButton* button(int slot) const { return slots_[static_cast<std::size_t>(slot)].button.Get(); }
    TypeCode shownType(int slot) const { return slots_[static_cast<std::size_t>(slot)].shownType; }

    // --- CommandButtonHost: the tooltips are the command card's. ---
    TooltipFrame* SimpleTooltip() override;
    TooltipFrame* DetailedTooltip() override;
    bool DetailedTooltips() const override;
    bool InterfaceShown() const override;

  private:
    struct Slot {
        TypeCode shownType = 0;
        platform::objects::RefPtr<CommandButton> button;
    };

    ~InventoryPanel() override = default;
    // Fills the slot from the item; false for an empty slot.
    void FillSlot(int index, Item* item, bool detailed);
    // The console's command card, which owns the tooltip frames every command button shares.
    CommandButtonHost* CardHost() const;

    GameUI* root_ = nullptr;
    ObjectHandle unit_;
    ObjectHandle targetedItem_;
    ObjectHandle targetedOwner_;
    std::array<Slot, kSlots> slots_;
    bool buttonsEnabled_ = true;
};

// An item the carrier can use from its slot: one of its abilities is a spell of the item.
bool IsUsableItem(const Item& item);
// The use's target flags: an item whose spell is cast at a unit is aimed at one, any other is
// used at once (InventoryPanel::kUseFlags).
std::uint32_t ItemUseFlags(const Item& item);
// The title of an item's slot: the name, or for a usable item the format filled with the name and
// the slot's digit; cut to the title size.
std::string InventorySlotTitle(const std::string& name, const std::string& format, bool usable, char digit);

}  // namespace tessera
