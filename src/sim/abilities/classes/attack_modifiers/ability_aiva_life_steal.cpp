/*
 * Heals the item's carrier in two steps joined by kFlagMarked: CheckAttack sets the mark before
 * the hit, and StealLife takes it once the damage is known. Both steps put the target through
 * TargetAllowed, because its state may change between them.
 */
#include "sim/abilities/classes/attack_modifiers/ability_aiva_life_steal.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

bool AbilityAIva::TargetAllowed(const Unit& owner, Agent* target) const {
    const auto* const widget = dynamic_cast<Widget*>(target);
    if (widget == nullptr) return false;
    if (const Unit* const unit = AsUnit(target); unit != nullptr && (unit->unitFlags & kFlagLocked) != 0)
        return false;
    return CheckTargetAllowed(*widget, targetFlags, &owner, -1) == 0;
}

bool AbilityAIva::CheckAttack(Agent* target) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || (owner->unitFlags & kFlagLocked) != 0) return false;
    if (disableCount > 0 || !AbilityCostCheck(nullptr) || !TargetAllowed(*owner, target)) return false;
    flags |= kFlagMarked;
    return true;
}

void AbilityAIva::StealLife(Agent* target, const Real damage) {
    if ((flags & kFlagMarked) == 0) return;
    // The mark goes before the other tests, so a hit that fails one of them still uses it up and
    // cannot heal on a later hit.
    flags &= ~kFlagMarked;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !TargetAllowed(*owner, target)) return;
    if (const Unit* const unit = AsUnit(target);
        unit != nullptr && DispatchToAbilities(*unit, kNoOrderId, this) != 0)
        return;
    if (damage <= kRealZero) return;
    // With a bonus amount of 0.25, 40 damage heals 10. An owner locked since the check gets no
    // life, though the effect below is still attached.
    if ((owner->unitFlags & kFlagLocked) == 0) owner->AddLife(damage * bonusAmount.Value());
    GetAbilityServices().AttachSecondEffectToUnit(*this, *owner);
}

TESSERA_BIND_CLASS(AbilityAIva, "AIva")

}  // namespace tessera
