/*
 * Turns a unit's death into an area blast in two separate steps. While attached, the ability
 * listens for its owner leaving play, and if the cost check passes at that moment it sets the
 * lethal mark on the owner. RunPhase makes its own checks and then hands a two-band hit, centred
 * on the owner's position, to the area damage code.
 */
#include "sim/abilities/classes/alerts/ability_adda_death_burst.h"

#include "base/vector3.h"
#include "object/classes/class_binding.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {

void AbilityAdda::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    ListenForUnitLeavesPlay(unit, this, true);
}

void AbilityAdda::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*owner, this, false);
    Ability::OnRemoval();
}

void AbilityAdda::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventUnitLeavesPlay) return;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr && AbilityCostCheck(nullptr)) owner->unitFlags |= kUnitFlagLethalMark;
}

void AbilityAdda::RunPhase() {
    Unit* const owner = OwnerUnitOfAbility();
    // The mark set in DeliverEvent is not consulted here: the cost is checked afresh, so the blast
    // needs it to be payable now too.
    if (owner == nullptr || (owner->unitFlags & kUnitFlagNoHero) != 0 || !AbilityCostCheck(nullptr)) return;
    const DamageBand bands[2] = {{LevelValue(kInnerRadiusSlot), LevelValue(kInnerAmountSlot)},
                                 {LevelValue(kOuterRadiusSlot), LevelValue(kOuterAmountSlot)}};
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    DamageAreaLater(LevelValue(kDelaySlot), at.x, at.y, bands, 2, kBlastKind, 0, kBlastAttackType,
                    targetFlags, owner, -1);
}

TESSERA_BIND_CLASS(AbilityAdda, "Adda")

}  // namespace tessera
