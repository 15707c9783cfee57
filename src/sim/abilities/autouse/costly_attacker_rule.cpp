/*
 * Turns an attack on a computer-controlled unit into a proposal to cast its spell on a costly
 * enemy attacker. Each check can drop the attack, and the cast is queued with the computer players
 * rather than ordered on the unit here.
 */
#include "sim/abilities/autouse/costly_attacker_rule.h"

#include "game/computer_players.h"
#include "sim/abilities/autouse/computer_unit_facts.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

bool IsCostlyAttackerType(const std::int32_t goldCost, const std::int32_t lumberCost) {
    // Widened before doubling, since 2 * 0x7fffffff overflows 32 bits. 150 gold and 100 lumber
    // give exactly 350, which counts as costly.
    return static_cast<std::int64_t>(goldCost) + 2 * static_cast<std::int64_t>(lumberCost) >=
           kCostlyAttackerValue;
}

void CostlyAttackerHeardAttacker(AbilityAAsp& spell, Unit& owner, Unit* const attacker) {
    if (!IsComputerControlled(owner) || attacker == nullptr || (spell.flags & kAbilityFlagActive) == 0)
        return;
    if (!IsUnitEnemyOf(owner, *attacker)) return;
    const UnitTypeRecord* const record = FindUnitTypeRecord(attacker->typeRecord);
    if (record == nullptr || !IsCostlyAttackerType(record->goldCost, record->lumberCost)) return;
    GetComputerPlayers().QueueAbilityOrder(owner, spell.GetCastOrderId(), *attacker);
}

}  // namespace tessera
