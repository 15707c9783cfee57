/*
 * Gives "Astn" its effects on top of the shared "Amor" morph: entering the form strips buffs and
 * starts a life ramp, and leaving it or losing the ability ends that ramp. The ramp is held in
 * lifeRamp as a share in the owner's life pool. "Arav" is only bound here.
 */
#include "sim/abilities/classes/forms/ability_arav_astn_morph_variants.h"

#include <algorithm>
#include <array>

#include "object/classes/class_binding.h"
#include "object/type_registry.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/auras/pool_rate_share.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

// The classes the form refuses beside the spells.
constexpr std::array<TypeCode, 3> kRefusedClasses = {CodeFromString("AOcr"), CodeFromString("AIDB"),
                                                     CodeFromString("Afrb")};
// The path flag that both the place and the block flags of a flying type have.
constexpr std::int32_t kAirMoveBit = 0x4;

// The bit must be in both sets: flags 0x6 and 0x4 make a flying type, 0x6 and 0x2 do not.
bool IsFlyingType(const TypeCode type) {
    return (GetUnitTypeMovePlaceFlags(type) & GetUnitTypeMoveBlockFlags(type) & kAirMoveBit) != 0;
}

}  // namespace

std::int32_t AbilityAstn::CheckOtherAbility(const std::uint32_t /*orderId*/, const Ability* const other) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (other == nullptr || owner == nullptr || owner->RefusesOrders() != 0) return 0;
    // Any type other than formA is taken as formB.
    const TypeCode form = formA == owner->typeRecord ? formA : formB;
    if (IsFlyingType(form) || disableCount > 0 || !AbilityCostCheck(nullptr)) return 0;
    const TypeCode type = other->GetTypeCode();
    // IsA also catches classes derived from the three.
    const bool refused = std::any_of(kRefusedClasses.begin(), kRefusedClasses.end(),
                                     [type](const TypeCode code) { return IsA(type, code); });
    return refused || SpellBlockRefuses(*other) ? kStatusRefusesOther : 0;
}

void AbilityAstn::OnEnterFormB() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    RemoveBuffsMatching(*owner, BuffFilter{.kind = 1, .bySecond = true, .byFirst = true});
    // A second change into the form replaces the first one's ramp.
    ReleasePoolRateShare(owner->life, lifeRamp);
    SetPoolRateShare(owner->life, lifeRamp, LevelValue(kLifeRateSlot));
}

// Returns at once when no ramp is held, as on removal from a unit that never entered the form.
// Without an owner there is no life pool to reach, so only the reference is dropped.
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
