/*
 * Adds a button for one of an ability's two orders and fills in its key and words. It does not
 * look for an existing record, so a caller that reports the same order repeatedly has to try
 * FindCommand first.
 */
#include "ui/game/command/ability_order_button.h"

#include <cstdint>
#include <string>

#include "objectdata/type_ui_records.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"

namespace tessera {
namespace {

// Only null brings in the fallback; a text that is present but empty is kept.
std::string TextOr(const char* const text, const char* const fallback) {
    if (text != nullptr) return text;
    return fallback != nullptr ? fallback : "";
}

}  // namespace

CommandRecord& AddAbilityOrderButton(CommandCard& card, const OrderId order, const TypeCode look,
                                     const TypeCode code, const int level, const bool second) {
    const AbilityUIRecord* const ui = GetAbilityUIRecord(look);
    // A missing record leaves the place null, which becomes column 0, row 0 below.
    const std::int32_t* const place = ui == nullptr ? nullptr : second ? ui->offButtonPos : ui->buttonPos;
    // The second order's icon is one per record, while the first order's depends on the level.
    const char* const icon =
        second ? (ui != nullptr ? ui->offIcon : nullptr) : AbilityUI::GetIconPath(look, level);
    CommandRecord& record =
        card.AddCommand(order, 0, interface_orders::kEmptySlot, 0, place != nullptr ? place[0] : 0,
                        place != nullptr ? place[1] : 0, icon != nullptr ? icon : "", false);
    if (second) {
        const AbilityUIRecord* const own = GetAbilityUIRecord(code);
        // The second hot key is looked up by level in the ability's own record; without that
        // record it is 0.
        record.hotkey = own != nullptr ? AbilityUI::Entry<std::int32_t>(own->offHotkeys, level, 0) : 0;
        record.title = TextOr(AbilityUI::GetAltTooltipTitle(code, level), AbilityUI::GetName(code, level));
        record.tooltip = TextOr(AbilityUI::GetAltTooltipText(code, level), nullptr);
    } else {
        record.hotkey = AbilityUI::GetHotkey(code, level);
        record.title = TextOr(AbilityUI::GetTooltipTitle(code, level), AbilityUI::GetName(code, level));
        record.tooltip = TextOr(AbilityUI::GetTooltipText(code, level), nullptr);
    }
    return record;
}

}  // namespace tessera
