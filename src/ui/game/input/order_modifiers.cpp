/*
 * Turns held keys, the selection and a command's target flags into the flags of an order command.
 * GroupMoveModifiers supplies the selection's share of the modifier bits, and ToCommandFlags
 * translates the collected bits, dropping those the order's form does not take.
 */
#include "ui/game/input/order_modifiers.h"

#include "game/selection.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frames/frame_input.h"
#include "ui/game/input/input_mode_support.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {

namespace om = order_modifiers;
namespace cf = command_flags;

bool ShiftHeld() {
    return IsModifierHeld(kKeyModifier0);
}

bool CtrlHeld() {
    return IsModifierHeld(kKeyModifier1);
}

bool AltHeld() {
    return IsModifierHeld(kKeyModifier2);
}

std::uint32_t GroupMoveModifiers(const Selection& selection) {
    const Unit* const active = SelectionActiveUnit(selection);
    if (selection.Count() <= 1 || active == nullptr || IsUnitInPlay(*active, true)) return 0;
    // Formation is only ever added to a group move, never set alone.
    return om::kGroupMove | (IsOptionInverted() ? 0 : om::kFormation);
}

CommandFlags ToCommandFlags(const std::uint32_t modifiers, const std::uint32_t targetFlags, const OrderForm form) {
    CommandFlags flags = 0;
    if ((modifiers & om::kQueue) != 0) flags |= cf::kQueue;
    // A targeted order loses the instant bit silently; the other two forms keep it.
    if ((modifiers & om::kInstant) != 0 && form != OrderForm::kTargeted) flags |= cf::kOutsideQueue;
    if ((modifiers & om::kWholeSelection) != 0) flags |= cf::kWholeSelection;
    // Group bits mean nothing to an immediate order; with both set, the targeted form yields 0x18.
    if (form != OrderForm::kImmediate) {
        if ((modifiers & om::kGroupMove) != 0) flags |= cf::kGroupMove;
        if ((modifiers & om::kFormation) != 0) flags |= cf::kGroupFlag;
    }
    if ((targetFlags & target_flags::kOneUnit) != 0) flags |= cf::kOneUnit;
    if ((targetFlags & target_flags::kInterrupt) != 0) flags |= cf::kInterrupt;
    return flags;
}

}  // namespace tessera
