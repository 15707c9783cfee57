#pragma once
// The grid of twelve command buttons (four columns, three rows) that shows the orders the local
// player's selection can be given. It keeps one record per order id, which the selected units
// report on each refresh; a record is shown when enough of the selection provides it, on its
// preferred button or the next free one. The buttons are plain records here: the panel that
// draws them and takes their clicks (CommandCardPanel) fills its buttons from them.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Unit;
class CommandCard;

struct CommandRecord {
    OrderId order = 0;
    std::uint32_t flags = 0;
    OrderId alternateOrder = 0;
    std::uint32_t alternateFlags = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::string icon;
    bool shownWhenNotInPlay = false;
    // What a slot sends: its target flags and the ability or item offering it.
    std::uint32_t targetFlags = 0;
    ObjectHandle argument;
    bool wholeSelection = false;
    std::int32_t hotkey = 0;
    // The tooltip: a title, a second line and the cost in the owner's energy (0 none).
    std::string title;
    std::string tooltip;
    std::int32_t cost = 0;
    // Per refresh.
    std::uint32_t selectedCount = 0;
    std::uint32_t subgroupCount = 0;
    bool subgroup = false;
    // 0 unknown, 1 usable, 2 not usable.
    std::int32_t usable = 0;
    // The right button's order answers for itself: an autocast switch works while the cast it
    // belongs to cannot be used (short of mana, cooling down).
    bool alternateUsable = false;
    std::uint32_t highlightColour = 0;
    // 0 unset, 1 a colour, 2 none.
    std::int32_t highlightState = 0;
    // Of the reporting units' abilities, the one ready first (its cooldown is shown).
    ObjectHandle cooldownAbility;
};

// Record flags of the layout.
namespace command_record_flags {
inline constexpr std::uint32_t kPaired = 0x400000;
inline constexpr std::uint32_t kOneOfSubgroup = 0x4000000;
inline constexpr std::uint32_t kSingleSelection = 0x8000000;
inline constexpr std::uint32_t kNeedsSelectionFlag = 0x10000000;
}  // namespace command_record_flags

// How the units tell the card their commands on a refresh.
class CommandReporter {
  public:
    virtual ~CommandReporter() = default;
    // The unit's commands; subgroup: those of the active subgroup only.
    virtual void Report(Unit& unit, bool subgroup, bool cancelOnly, CommandCard& card) = 0;
};

// Each unit offers the standard orders it takes.
class StandardCommandReporter final : public CommandReporter {
  public:
    void Report(Unit& unit, bool subgroup, bool cancelOnly, CommandCard& card) override;
};

class CommandCard {
  public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;

    struct Button {
        const CommandRecord* command = nullptr;
        bool shown = false;
        bool enabled = true;
        bool alternateEnabled = true;
    };

    CommandCard();

    CommandRecord& AddCommand(OrderId order, std::uint32_t flags, OrderId alternateOrder,
                              std::uint32_t alternateFlags, std::int32_t column, std::int32_t row,
                              const char* icon, bool shownWhenNotInPlay);
    CommandRecord* FindCommand(OrderId order);
    // The commands reported since the last reset, at the places they ask for.
    const std::vector<std::unique_ptr<CommandRecord>>& Records() const { return records_; }
    // A unit provides the order this refresh (counted for the selection or its subgroup).
    void CountProvider(OrderId order, bool subgroup);
    void MergeUsable(OrderId order, bool unusable);
    void MergeHighlight(OrderId order, std::uint32_t colour);

    // The selection's units report, then the layout places what is shown. targetingOrPlacing: the
    // units report only cancel.
    void Refresh(CommandReporter& reporter, bool targetingOrPlacing);
    void Layout(std::uint32_t selected, std::uint32_t subgroupSize, bool subgroupInPlay, bool selectionFlag);

    const Button* FindButton(OrderId order) const;
    const CommandRecord* FindButtonCommand(OrderId order) const;
    void HideCommand(OrderId order);
    void ResetButtons();
    bool FindHotkeyOrder(std::uint32_t key, OrderId& order, std::uint32_t& flags, ObjectHandle& value) const;
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    void OpenSubmenu(OrderId order);
    // 1 when a submenu was open.
    int CloseSubmenu();
    void ResetSubmenus() { submenus_.clear(); }
    bool HasSubmenu() const { return !submenus_.empty(); }
    // The newest open submenu's order; kEmptySlot when none is open.
    OrderId OpenSubmenuOrder() const { return submenus_.empty() ? 0xD0142 : submenus_.front(); }

    const std::array<Button, kColumns * kRows>& buttons() const { return buttons_; }
    // Grows whenever the buttons change, so that the panel drawing them knows to fill them again.
    std::uint32_t generation() const { return generation_; }
    Button& ButtonAt(int column, int row) {
        return buttons_[static_cast<std::size_t>(row * kColumns + column)];
    }

  private:
    void Place(const CommandRecord& record);

    std::vector<std::unique_ptr<CommandRecord>> records_;
    std::map<OrderId, CommandRecord*> byOrder_;
    bool enabled_ = true;
    // Newest first.
    std::vector<OrderId> submenus_;
    std::array<Button, kColumns * kRows> buttons_{};
    std::uint32_t generation_ = 0;
};

}  // namespace tessera
