#include "ui/game/input/order_voices.h"

#include "game/selection.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_sounds.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {

bool IsAttackOrder(const OrderId order) {
    return order == interface_orders::kAttack || order == interface_orders::kAttack + 1;
}

void PlayOrderVoice(const Widget* const target, const bool attack) {
    const Selection* const selection = LocalSelection();
    Unit* const active = selection != nullptr ? SelectionActiveUnit(*selection) : nullptr;
    if (active == nullptr) return;
    // The attack voice answers 1 when it did not play; the acknowledgement stands in then.
    if (attack && AsUnit(static_cast<const Agent*>(target)) != nullptr && PlayUnitSoundKind3(*active) == 0) return;
    PlayUnitSoundKind2(*active);
}

}  // namespace tessera
