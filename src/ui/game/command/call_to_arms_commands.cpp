/*
 * Reports the call and the release as two separate buttons, each with its own order, record and
 * usability. Both run through the same function, with a flag that picks the first or second order.
 */
#include "ui/game/command/call_to_arms_commands.h"

#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "ui/game/command/ability_order_button.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {
namespace {

namespace tf = target_flags;

// One of the two buttons: the call (first) or the release (second).
void ReportButton(Unit& unit, AbilityAmic& ability, const bool second, const bool subgroup,
                  CommandCard& card) {
    const OrderId order = second ? ability.GetSecondOrderId() : ability.GetOrderId();
    const TypeCode code = ability.code;
    const int level = ability.level;
    // The button is built only once per order; its argument stays the handle of the first ability
    // to report it.
    if (card.FindCommand(order) == nullptr) {
        CommandRecord& record = AddAbilityOrderButton(card, order, code, code, level, second);
        record.argument = ability.Handle();
        record.targetFlags = tf::kImmediate;
    }
    card.CountProvider(order, subgroup);
    // Both orders are immediate, so there is no target to wait for and any answer but kAccepted
    // greys the button.
    card.MergeUsable(order,
                     CheckOrderWithAbilities(unit, order, LocalPlayerIndex()) != order_status::kAccepted);
}

}  // namespace

void ReportCallToArmsCommands(Unit& unit, AbilityAmic& ability, const bool subgroup, CommandCard& card) {
    // A hidden ability withdraws both buttons, not only the call.
    if (ability.hideCount > 0) return;
    ReportButton(unit, ability, false, subgroup, card);
    ReportButton(unit, ability, true, subgroup, card);
}

}  // namespace tessera
