/*
 * Casts a periodic area damage buff onto a unit. CheckUnitTarget turns flyers away, and
 * SpellEffect then either renews the buff the target carries or creates, attaches and adds a new
 * one.
 */
#include "sim/abilities/classes/auras/ability_alsh_area_damage_spell.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/auras/buff_blsh_area_damage.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

constexpr Real kTickInterval = 2.0f;

}  // namespace

std::int32_t AbilityAlsh::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    if (unit == nullptr) return 0;
    const UnitTypeRecord* const type = FindUnitTypeRecord(static_cast<TypeCode>(unit->typeRecord));
    // A unit whose type record isn't found passes this test, as does a type with just one of the
    // two flags.
    if (type != nullptr && (type->moveBlockFlags & kFlyingPathFlag) != 0 &&
        (type->movePlaceFlags & kFlyingPathFlag) != 0)
        return kStatusFlying;
    return 0;
}

void AbilityAlsh::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (owner == nullptr || target == nullptr) return;
    const Real lifetime = LevelValue(5) + durationBonus.Value();
    if (auto* const carried =
            dynamic_cast<BuffBlsh*>(FindAbility(*target, BuffBlsh::kTypeCode, false, false, true, true))) {
        // Returning here keeps a second buff off the unit; the tick damage stays that of the
        // earlier cast.
        carried->BlshRenew(lifetime);
        return;
    }
    auto* const buff = dynamic_cast<BuffBlsh*>(CreateAgent(BuffBlsh::kTypeCode));
    if (buff == nullptr) return;
    // A first value of 20 gives 10 damage per tick.
    buff->BlshAttach(*target, lifetime, kTickInterval, LevelValue(7), LevelValue(1) / 2, kHitFlags,
                     owner->OwnerPlayerIndex(), GetCurrentOrderId(), this);
    AddAbilityAndNotify(*target, *buff);
}

TESSERA_BIND_CLASS(AbilityAlsh, "Alsh")

}  // namespace tessera
