/*
 * Gives the owner a timed speed buff at the start of an attack, with a chance that grows after
 * each miss. OnAttackStart rolls and attaches the buff, and a flag then blocks further rolls until
 * OnAbilityRemoved sees that buff go.
 */
#include "sim/abilities/classes/attack_modifiers/ability_absk_frenzy_on_attack.h"

#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/attack_modifiers/attack_chance.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

void AbilityAbsk::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    // Converted in place after the base has loaded the row, so a second pass over the same values
    // would convert them twice.
    for (std::int32_t i = 0; i < 3; ++i) dataB[i].SetValue(ChanceToIncrement(dataB[i].Value()));
}

void AbilityAbsk::OnAttackStart(Agent* target) {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const widget = dynamic_cast<Widget*>(target);
    if (owner == nullptr || widget == nullptr || disableCount > 0 || (flags & kFlagBuffRunning) != 0) return;
    if (!AbilityCostCheck(nullptr) || CheckTargetAllowed(*widget, targetFlags, owner, -1) != 0) return;
    const bool inLevel = level >= 0 && level < 3;
    // With an increment of 0.1, a count of 3 gives 0.3; a level outside 0 to 2 gives 0.
    const Real p = static_cast<Real>(attemptCount) * (inLevel ? dataB[level].Value() : kRealZero);
    if (RandomFloatInRange(kRollStream) > p) {
        ++attemptCount;
        return;
    }
    auto* const buff = dynamic_cast<BuffBbsk*>(CreateAgent(BuffBbsk::kTypeCode));
    if (buff == nullptr) return;
    flags |= kFlagBuffRunning;
    AddUnitAnimTag(*owner, kFrenzyAnimTag);
    const Real time = (inLevel ? duration[level].Value() : kRealZero) + durationBonus.Value();
    buff->SpeedBuffAttach(*owner, time, kRealZero, inLevel ? dataA[level].Value() : kRealZero);
    AddAbilityAndNotify(*owner, *buff);
    // Reset only once the buff is on; if its creation fails, the count stays.
    attemptCount = 1;
}

// Undoes the animation tag and the flag together, however the buff came to be removed.
void AbilityAbsk::OnAbilityRemoved(const Agent& ability) {
    if (ability.GetTypeCode() != BuffBbsk::kTypeCode) return;
    if (Unit* const owner = OwnerUnitOfAbility()) RemoveUnitAnimTag(*owner, kFrenzyAnimTag);
    flags &= ~kFlagBuffRunning;
}

TESSERA_BIND_CLASS(BuffBbsk, "Bbsk")
TESSERA_BIND_CLASS(AbilityAbsk, "Absk")

}  // namespace tessera
