#include "sim/abilities/classes/forms/ability_arav_astn_morph_variants.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/auras/pool_rate_share.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityAstn::OnEnterFormB() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    RemoveBuffsMatching(*owner, BuffFilter{.kind = 1, .bySecond = true, .byFirst = true});
    // A second change into the form replaces the first one's ramp.
    ReleasePoolRateShare(owner->life, lifeRamp);
    SetPoolRateShare(owner->life, lifeRamp, LevelValue(kLifeRateSlot));
}

void AbilityAstn::EndLifeRamp() {
    if (!lifeRamp) return;
    if (Unit* const owner = OwnerUnitOfAbility()) {
        ReleasePoolRateShare(owner->life, lifeRamp);
        return;
    }
    ReleaseAndDrop(lifeRamp);
}

void AbilityAstn::OnRemoval() {
    EndLifeRamp();
    AbilityAmor::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityArav, "Arav")
TESSERA_BIND_CLASS(AbilityAstn, "Astn")

}  // namespace tessera
