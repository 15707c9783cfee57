/*
 * Narrows the cargo loader to what a devourer may swallow. The order check turns away the default
 * order, CheckUnitTarget judges the unit by abilities, race and level, and SpellEffect adds a
 * visual before the base does the loading.
 */
#include "sim/abilities/classes/abilities/ability_adev_devour.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

void AbilityAdev::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAloa::AbilityLoadData(unit, row);
    // Set after the base load, so that no unit type taken from the row stays in force.
    allowedUnitType = 0;
}

std::int32_t AbilityAdev::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (orderId == kDefaultTargetOrder) return kStatusRefused;
    return AbilityAloa::CheckTargetOrderForm(orderId, target);
}

std::int32_t AbilityAdev::CheckUnitTarget(Agent& target) {
    const auto* const unit = dynamic_cast<const Unit*>(&target);
    if (unit == nullptr) return 0;
    if (FindAbility(*unit, kTypeCode, true, false, true, false) != nullptr) return kStatusRefusedTarget;
    const auto type = static_cast<TypeCode>(unit->typeRecord);
    const std::int32_t race = GetUnitTypeRace(type);
    // The slot value is cut to a whole number: at 5.0, a level 5 unit of this race passes and a
    // level 6 one is refused.
    if (race == kLevelLimitedRace &&
        GetUnitTypeLevel(type) > static_cast<std::int32_t>(LevelValue(kHighestLevelSlot)))
        return kStatusLevelTooHigh;
    if (race == kRefusedRace) return kStatusRefusedTarget;
    return 0;
}

void AbilityAdev::SpellEffect() {
    if (auto* const unit = dynamic_cast<Unit*>(CastTarget())) {
        // Read before the load, while the unit still has its place on the ground.
        const Vector3 at = unit->position.GetPosition();
        GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
    }
    AbilityAloa::SpellEffect();
}

TESSERA_BIND_CLASS(AbilityAdev, "Adev")

}  // namespace tessera
