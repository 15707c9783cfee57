#include "ui/game/command/gathering_commands.h"

#include <string>

#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"

namespace tessera {
namespace {

namespace tf = target_flags;

// Every gathering class shows its buttons where, and with the icons that, this code's interface
// record gives.
constexpr TypeCode kGatherInterfaceCode = CodeFromString("Ahar");

std::string TextOr(const char* const text, const char* const fallback) {
    if (text != nullptr) return text;
    return fallback != nullptr ? fallback : "";
}

}  // namespace

void ReportGatheringCommands(AbilityAhrb& ability, const bool subgroup, CommandCard& card) {
    if (ability.hideCount > 0) return;
    const auto* const returner = dynamic_cast<const AbilityAhrr*>(&ability);
    const bool loaded = returner != nullptr && returner->carried > 0;
    const OrderId order = loaded ? AbilityAhrr::kOrderReturn : AbilityAhrb::kOrderHarvest;
    const TypeCode code = ability.code;
    const int level = ability.level;
    if (card.FindCommand(order) == nullptr) {
        const AbilityUIRecord* const ui = GetAbilityUIRecord(kGatherInterfaceCode);
        const std::int32_t column = ui == nullptr ? 0 : loaded ? ui->altButtonPos[0] : ui->buttonPos[0];
        const std::int32_t row = ui == nullptr ? 0 : loaded ? ui->altButtonPos[1] : ui->buttonPos[1];
        const char* const icon = loaded ? (ui != nullptr ? ui->text3 : nullptr)
                                        : AbilityUI::GetIconPath(kGatherInterfaceCode, level);
        CommandRecord& record = card.AddCommand(order, 0, interface_orders::kEmptySlot, 0, column, row,
                                                icon != nullptr ? icon : "", false);
        record.argument = ability.Handle();
        const AbilityUIRecord* const own = GetAbilityUIRecord(code);
        if (loaded) {
            // Sent at once: the worker finds its nearest depot itself.
            record.targetFlags = tf::kImmediate;
            record.hotkey = own != nullptr ? AbilityUI::Entry<std::int32_t>(own->intList2, level, 0) : 0;
            record.title =
                TextOr(AbilityUI::GetAltTooltipTitle(code, level), AbilityUI::GetName(code, level));
            record.tooltip = TextOr(AbilityUI::GetAltTooltipText(code, level), nullptr);
        } else {
            // A mine or a tree; a bare point names neither.
            record.targetFlags = tf::kUnit;
            record.hotkey = AbilityUI::GetHotkey(code, level);
            record.title = TextOr(AbilityUI::GetTooltipTitle(code, level), AbilityUI::GetName(code, level));
            record.tooltip = TextOr(AbilityUI::GetTooltipText(code, level), nullptr);
        }
    }
    card.CountProvider(order, subgroup);
    card.MergeUsable(order, ability.OrderAvailability(order) != 0);
}

}  // namespace tessera
