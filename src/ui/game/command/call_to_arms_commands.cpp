#include "ui/game/command/call_to_arms_commands.h"

#include <string>

#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {
namespace {

namespace tf = target_flags;

std::string TextOr(const char* const text, const char* const fallback) {
    if (text != nullptr) return text;
    return fallback != nullptr ? fallback : "";
}

// One of the two buttons: the call (first) or the release (second).
void ReportButton(Unit& unit, AbilityAmic& ability, const bool second, const bool subgroup,
                  CommandCard& card) {
    const OrderId order = second ? ability.GetSecondOrderId() : ability.GetOrderId();
    const TypeCode code = ability.code;
    const int level = ability.level;
    if (card.FindCommand(order) == nullptr) {
        const AbilityUIRecord* const ui = GetAbilityUIRecord(code);
        const std::int32_t* const place = ui == nullptr ? nullptr : second ? ui->altButtonPos : ui->buttonPos;
        const char* const icon =
            second ? (ui != nullptr ? ui->text3 : nullptr) : AbilityUI::GetIconPath(code, level);
        CommandRecord& record =
            card.AddCommand(order, 0, interface_orders::kEmptySlot, 0, place != nullptr ? place[0] : 0,
                            place != nullptr ? place[1] : 0, icon != nullptr ? icon : "", false);
        record.argument = ability.Handle();
        record.targetFlags = tf::kImmediate;
        if (second) {
            record.hotkey = ui != nullptr ? AbilityUI::Entry<std::int32_t>(ui->intList2, level, 0) : 0;
            record.title =
                TextOr(AbilityUI::GetAltTooltipTitle(code, level), AbilityUI::GetName(code, level));
            record.tooltip = TextOr(AbilityUI::GetAltTooltipText(code, level), nullptr);
        } else {
            record.hotkey = AbilityUI::GetHotkey(code, level);
            record.title = TextOr(AbilityUI::GetTooltipTitle(code, level), AbilityUI::GetName(code, level));
            record.tooltip = TextOr(AbilityUI::GetTooltipText(code, level), nullptr);
        }
    }
    card.CountProvider(order, subgroup);
    card.MergeUsable(order,
                     CheckOrderWithAbilities(unit, order, LocalPlayerIndex()) != order_status::kAccepted);
}

}  // namespace

void ReportCallToArmsCommands(Unit& unit, AbilityAmic& ability, const bool subgroup, CommandCard& card) {
    if (ability.hideCount > 0) return;
    ReportButton(unit, ability, false, subgroup, card);
    ReportButton(unit, ability, true, subgroup, card);
}

}  // namespace tessera
