#include "ui/game/command/gathering_commands.h"

#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "ui/game/command/ability_order_button.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"

namespace tessera {
namespace {

namespace tf = target_flags;

// Every gathering class shows its buttons where, and with the icons that, this code's interface
// record gives.
constexpr TypeCode kGatherInterfaceCode = CodeFromString("Ahar");

}  // namespace

void ReportGatheringCommands(AbilityAhrb& ability, const bool subgroup, CommandCard& card) {
    if (ability.hideCount > 0) return;
    const auto* const returner = dynamic_cast<const AbilityAhrr*>(&ability);
    const bool loaded = returner != nullptr && returner->carried > 0;
    const OrderId order = loaded ? AbilityAhrr::kOrderReturn : AbilityAhrb::kOrderHarvest;
    const TypeCode code = ability.code;
    const int level = ability.level;
    if (card.FindCommand(order) == nullptr) {
        CommandRecord& record = AddAbilityOrderButton(card, order, kGatherInterfaceCode, code, level, loaded);
        record.argument = ability.Handle();
        // The return is sent at once (the worker finds its nearest depot itself); the gathering aims
        // at a mine or a tree, and a bare point names neither.
        record.targetFlags = loaded ? tf::kImmediate : tf::kUnit;
    }
    card.CountProvider(order, subgroup);
    card.MergeUsable(order, ability.OrderAvailability(order) != 0);
}

}  // namespace tessera
