/*
 * Walks the unit's ability list and switches each ability that is not disabled, writing the active
 * flag before the Activate or Deactivate hook runs, so the flag already shows the new state there.
 */
#include "sim/units/abilities/ability_activation.h"

#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"

namespace tessera {

void SetAbilitiesActive(Unit& unit, const bool on) {
    ForEachAbility(unit, [on](UnitOwnedAgent& agent, AbilityOperations& ops) {
        if (ops.AbilityDisableCount() > 0) return true;
        const std::uint32_t flags = agent.Flags();
        agent.SetFlags(on ? flags | kAbilityFlagActive : flags & ~kAbilityFlagActive);
        if (on) {
            ops.Activate();
        } else {
            ops.Deactivate();
        }
        return true;
    });
}

}  // namespace tessera
