/*
 * Gathers the orders the local player's units can take into one record per order and lays the
 * eligible records out on the button grid. Refresh drives it: it empties the buttons and zeroes
 * the counts, lets the reporter visit the living units the player controls, then has Layout
 * compare each record's count with the selection and pass those that qualify to Place. Buttons
 * point straight at records, which stay allocated from one refresh to the next, so a record with
 * no counts is simply skipped. Hot key lookup reads the placed buttons, not the records, so it
 * finds only what the last layout showed.
 */
#include "ui/game/input/command_card.h"

#include "base/game_text.h"
#include "game/selection.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/profile_store.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {
namespace {

namespace crf = command_record_flags;
namespace tf = target_flags;

// OpenSubmenu takes this id as a request to close the newest submenu, so it never lands on the
// submenu stack.
constexpr OrderId kCloseSubmenu = 0xD0007;

// The place is only a preference: Place moves on to a later button when this one is taken. The hot
// key is compared as a character code, so 'M' answers to key 77.
struct StandardCommand {
    OrderId order;
    std::uint32_t targetFlags;
    std::int32_t column;
    std::int32_t row;
    char hotkey;
    // The string table's name of the order.
    const char* nameKey;
    // The command profile section that names the button's icon.
    const char* iconSection;
};
// Move, stop, hold, attack and patrol on their usual buttons.
constexpr StandardCommand kStandardCommands[] = {
    {interface_orders::kMove, tf::kUnitOrPoint, 0, 0, 'M', "ORDER_MOVE", "CmdMove"},
    {interface_orders::kStop, tf::kImmediate, 1, 0, 'S', "ORDER_STOP", "CmdStop"},
    {0xD0019, tf::kImmediate, 2, 0, 'H', "ORDER_HOLD", "CmdHoldPos"},
    {interface_orders::kAttack, tf::kUnitOrPoint, 3, 0, 'A', "ORDER_ATTACK", "CmdAttack"},
    {0xD0016, tf::kPoint, 0, 1, 'P', "ORDER_PATROL", "CmdPatrol"},
};
constexpr const char* kCancelIconSection = "CmdCancel";

// The icon the profile names for a standard button; empty (the hot key's letter) when none.
const char* StandardIcon(const char* const section) {
    const char* const icon = GetProfileString(section, object_data_names::kIconKey);
    return icon != nullptr ? icon : "";
}

// Null for a dead unit as well as for a handle that yields no unit, so callers need a single test.
Unit* LiveUnit(const ObjectHandle handle) {
    Unit* const unit = AsUnit(ResolveHandle(handle));
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

}  // namespace

// Each call adds one provider and one usability vote per order for this unit, so it must run once
// per unit and refresh. A unit that cannot take an order adds nothing: with three units selected
// and two able to attack, the count of 2 stays below 3 and Layout leaves attack out.
void StandardCommandReporter::Report(Unit& unit, const bool subgroup, const bool cancelOnly, CommandCard& card) {
    const std::int32_t player = LocalPlayerIndex();
    if (cancelOnly) {
        if (card.FindCommand(interface_orders::kCancel) == nullptr) {
            card.AddCommand(interface_orders::kCancel, 0, interface_orders::kEmptySlot, 0, 3, 2,
                            StandardIcon(kCancelIconSection), false)
                .targetFlags = tf::kImmediate;
        }
        card.CountProvider(interface_orders::kCancel, subgroup);
        card.MergeUsable(interface_orders::kCancel, false);
        return;
    }
    for (const StandardCommand& c : kStandardCommands) {
        const OrderCheckStatus status = CheckOrderWithAbilities(unit, c.order, player);
        // Skipped before counting, so this unit holds the order back from the whole selection
        // instead of greying its button.
        if (status == order_status::kNobody) continue;
        CommandRecord* record = card.FindCommand(c.order);
        if (record == nullptr) {
            // Only the first unit to offer the order gets here; later units and refreshes reuse
            // the record, so its icon and title are not looked up again.
            record = &card.AddCommand(c.order, 0, interface_orders::kEmptySlot, 0, c.column, c.row,
                                      StandardIcon(c.iconSection), false);
            record->targetFlags = c.targetFlags;
            record->hotkey = c.hotkey;
            char name[96];
            StringTable::GetString(c.nameKey, name, sizeof name);
            record->title = name;
        }
        card.CountProvider(c.order, subgroup);
        // Any other refusal still counts the unit as a provider but votes unusable, which shows
        // the button disabled instead of hiding it.
        card.MergeUsable(c.order, status != order_status::kAccepted && status != order_status::kTargetFlagged);
    }
}

CommandCard::CommandCard() = default;

// An order already known has its record reset in place, so pointers held by the map and the
// buttons stay valid. The reset also wipes the counts, so call this before CountProvider for that
// order, not after.
CommandRecord& CommandCard::AddCommand(const OrderId order, const std::uint32_t flags, const OrderId alternateOrder,
                                       const std::uint32_t alternateFlags, const std::int32_t column,
                                       const std::int32_t row, const char* const icon,
                                       const bool shownWhenNotInPlay) {
    CommandRecord* record = FindCommand(order);
    if (record == nullptr) {
        records_.push_back(std::make_unique<CommandRecord>());
        record = records_.back().get();
        byOrder_[order] = record;
    } else {
        *record = CommandRecord{};
    }
    record->order = order;
    record->flags = flags;
    record->alternateOrder = alternateOrder;
    record->alternateFlags = alternateFlags;
    record->column = column;
    record->row = row;
    record->icon = icon != nullptr ? icon : "";
    record->shownWhenNotInPlay = shownWhenNotInPlay;
    return *record;
}

CommandRecord* CommandCard::FindCommand(const OrderId order) {
    const auto found = byOrder_.find(order);
    return found != byOrder_.end() ? found->second : nullptr;
}

void CommandCard::CountProvider(const OrderId order, const bool subgroup) {
    CommandRecord* const record = FindCommand(order);
    if (record == nullptr) return;
    // The subgroup mark switches Layout to measuring this record against the subgroup's size
    // instead of the whole selection.
    if (subgroup) {
        ++record->subgroupCount;
        record->subgroup = true;
    } else {
        ++record->selectedCount;
    }
}

// One able unit is enough: votes of unusable, usable, unusable take the state through 2, 1 and 1.
void CommandCard::MergeUsable(const OrderId order, const bool unusable) {
    CommandRecord* const record = FindCommand(order);
    if (record == nullptr) return;
    if (record->usable == 0) {
        record->usable = unusable ? 2 : 1;
    } else if (record->usable == 2 && !unusable) {
        record->usable = 1;
    }
}

// Works the other way round from MergeUsable: a single report without a colour clears the
// highlight for the rest of the refresh. Between differing colours the first one reported stays.
void CommandCard::MergeHighlight(const OrderId order, const std::uint32_t colour) {
    CommandRecord* const record = FindCommand(order);
    if (record == nullptr) return;
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    if (record->highlightState == 0) {
        record->highlightColour = colour;
        record->highlightState = colour == kNone ? 2 : 1;
    } else if (record->highlightState == 1 && colour == kNone) {
        record->highlightColour = kNone;
        record->highlightState = 2;
    }
}

void CommandCard::Refresh(CommandReporter& reporter, const bool targetingOrPlacing) {
    // Returns before anything is reset, so the card keeps the buttons it had.
    if (NetIsReplayRecordActive()) return;
    ResetButtons();
    // Records outlive the refresh, so last time's counts must go or departed units would still be
    // counted. The old highlight colour may stay, since state 0 makes the next report overwrite
    // it.
    for (const auto& record : records_) {
        record->selectedCount = 0;
        record->subgroupCount = 0;
        record->usable = 0;
        record->alternateUsable = false;
        record->highlightState = 0;
        record->cooldownAbility = kNoHandle;
        if (!targetingOrPlacing) record->subgroup = false;
    }
    const Selection* const selection = LocalSelection();
    if (selection == nullptr) return;
    const std::int32_t player = LocalPlayerIndex();
    const bool submenu = HasSubmenu();
    std::uint32_t subgroupSize = 0;
    selection->ForEachUnit(!submenu, [&](const ObjectHandle handle) {
        if (Unit* const unit = LiveUnit(handle); unit != nullptr && IsUnitControlledByPlayer(*unit, player))
            reporter.Report(*unit, false, targetingOrPlacing, *this);
        return true;
    });
    selection->ForEachUnit(false, [&](const ObjectHandle) {
        ++subgroupSize;
        return true;
    });
    const Unit* const active = SelectionActiveUnit(*selection);
    // The last argument is false, so records flagged kNeedsSelectionFlag are not placed by a
    // refresh.
    Layout(selection->Count(), subgroupSize, active != nullptr && IsUnitInPlay(*active, true), false);
}

// Adds to the grid without clearing it, so ResetButtons has to come first. Records are taken in
// the order they were created, and the earlier one wins a contested button.
void CommandCard::Layout(const std::uint32_t selected, const std::uint32_t subgroupSize, const bool subgroupInPlay,
                         const bool selectionFlag) {
    if (selected == 0) return;
    for (const auto& owned : records_) {
        const CommandRecord& record = *owned;
        if (record.selectedCount == 0 && record.subgroupCount == 0) continue;
        std::uint32_t n = record.selectedCount;
        std::uint32_t total = selected;
        if (record.subgroup) {
            n = record.subgroupCount;
            // With kOneOfSubgroup a single provider is enough, however large the subgroup is.
            total = (record.flags & crf::kOneOfSubgroup) != 0 ? 1 : subgroupSize;
        }
        const bool restricted = ((record.flags & crf::kSingleSelection) != 0 && selected >= 2) ||
                                ((record.flags & crf::kNeedsSelectionFlag) != 0 && !selectionFlag);
        if (restricted) continue;
        // The partner is the record of the next order id, and the two counts are added. With five
        // units selected, three reporting this order and two the next, the sum of 5 places this
        // record; two and two would not. Without a partner record it is not placed at all.
        if ((record.flags & crf::kPaired) != 0) {
            const auto pair = byOrder_.find(record.order + 1);
            if (pair == byOrder_.end()) continue;
            const CommandRecord& other = *pair->second;
            const std::uint32_t sum = record.subgroup ? record.subgroupCount + other.subgroupCount
                                                      : record.selectedCount + other.selectedCount;
            if (sum < (record.subgroup ? subgroupSize : selected)) continue;
            Place(record);
            continue;
        }
        // When the active unit is not in play, a record marked for that case needs just one
        // report, not the full count.
        const bool eligible = (record.shownWhenNotInPlay && !subgroupInPlay) || n >= total;
        if (eligible) Place(record);
    }
}

// Searches rightwards from the preferred button, then through the lower rows from their left edge;
// it never goes back to earlier buttons. If column 3 of row 0 is taken, column 0 of row 1 is tried
// next. When nothing is free from there on, the record is not shown.
void CommandCard::Place(const CommandRecord& record) {
    int column = record.column < 0 || record.column >= kColumns ? 0 : record.column;
    int row = record.row < 0 ? 0 : record.row;
    for (; row < kRows; ++row, column = 0) {
        for (; column < kColumns; ++column) {
            Button& button = ButtonAt(column, row);
            if (button.command != nullptr) continue;
            ++generation_;
            button.command = &record;
            // A record that got no usability vote is still at 0 and comes out disabled, just like
            // one voted unusable.
            button.enabled = enabled_ && record.usable == 1;
            button.alternateEnabled = enabled_ && (record.usable == 1 || record.alternateUsable);
            button.shown = true;
            return;
        }
    }
}

const CommandCard::Button* CommandCard::FindButton(const OrderId order) const {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Button& button = buttons_[static_cast<std::size_t>(row * kColumns + column)];
            if (button.shown && button.command != nullptr && button.command->order == order) return &button;
        }
    }
    return nullptr;
}

const CommandRecord* CommandCard::FindButtonCommand(const OrderId order) const {
    const Button* const button = FindButton(order);
    return button != nullptr ? button->command : nullptr;
}

// Only the button is emptied; the record stays, so a later refresh can place it again.
void CommandCard::HideCommand(const OrderId order) {
    for (Button& button : buttons_) {
        if (button.shown && button.command != nullptr && button.command->order == order) {
            ++generation_;
            button.command = nullptr;
            button.shown = false;
            return;
        }
    }
}

void CommandCard::ResetButtons() {
    ++generation_;
    for (Button& button : buttons_) button = Button{};
}

// True means the key matched an enabled button, not that an order was written: an empty slot
// without an alternate order leaves all three outputs untouched, so the caller must set them
// beforehand. The search goes down each column in turn, so for a shared key the bottom button of
// column 0 beats the top one of column 1.
bool CommandCard::FindHotkeyOrder(const std::uint32_t key, OrderId& order, std::uint32_t& flags,
                                  ObjectHandle& value) const {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Button& button = buttons_[static_cast<std::size_t>(row * kColumns + column)];
            if (!button.shown || !button.enabled || button.command == nullptr) continue;
            const CommandRecord& c = *button.command;
            if (c.hotkey == 0 || static_cast<std::uint32_t>(c.hotkey) != key) continue;
            if (c.order == interface_orders::kEmptySlot) {
                if (c.alternateOrder != interface_orders::kEmptySlot) {
                    order = c.alternateOrder;
                    flags = c.alternateFlags;
                    value = c.argument;
                }
                return true;
            }
            order = c.order;
            flags = c.targetFlags;
            value = c.argument;
            return true;
        }
    }
    return false;
}

// Disabling greys the placed buttons at once, which also stops their hot keys. Enabling restores
// nothing by itself: Place works the states out again from the votes at the next layout.
void CommandCard::SetEnabled(const bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    ++generation_;
    if (!enabled) {
        for (Button& button : buttons_) button.enabled = button.alternateEnabled = false;
    }
}

// Does nothing, even for a close request, unless exactly one object is selected. Only the stack
// changes here, not the buttons. kEmptySlot stands for the newest open submenu and so leaves the
// stack as it is.
void CommandCard::OpenSubmenu(const OrderId order) {
    const Selection* const selection = LocalSelection();
    if (selection == nullptr || selection->Count() != 1) return;
    if (order == kCloseSubmenu) {
        CloseSubmenu();
        return;
    }
    OrderId wanted = order;
    if (order == interface_orders::kEmptySlot) {
        if (submenus_.empty()) return;
        wanted = submenus_.front();
    }
    // Asking again for the submenu already on top adds no second entry, so one close is enough to
    // leave it.
    if (submenus_.empty() || submenus_.front() != wanted) submenus_.insert(submenus_.begin(), wanted);
}

// Closes one level only; the submenu opened before it becomes the current one.
int CommandCard::CloseSubmenu() {
    if (submenus_.empty()) return 0;
    submenus_.erase(submenus_.begin());
    return 1;
}

}  // namespace tessera
