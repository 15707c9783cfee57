/*
 * Puts a timed armor buff on the cast's target. The target check refuses a unit that already
 * carries the buff; if the effect step still finds one, it renews that buff instead of adding a
 * second. Both steps use the same lookup, so they agree on what counts as carried.
 */
#include "sim/abilities/classes/abilities/ability_abar_armor_buff_spell.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/buffs/buff_bbar_timed_armor.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

constexpr std::int32_t kArmorSlot = 1;
constexpr std::int32_t kDurationSlot = 5;
constexpr std::int32_t kCastRangeSlot = 8;

BuffBbar* CarriedBuff(Unit& unit) {
    return dynamic_cast<BuffBbar*>(FindAbility(unit, BuffBbar::kTypeCode, false, false, true, true));
}

}  // namespace

std::int32_t AbilityAbar::CheckUnitTarget(Agent& target) {
    Unit* const unit = AsUnit(&target);
    // A target that is not a unit also gets 0 here.
    return unit != nullptr && CarriedBuff(*unit) != nullptr ? kStatusAlreadyCarried : 0;
}

Real AbilityAbar::AbarGetReach() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kRealZero;
    const Real r = GetUnitTypeAcquisitionRange(static_cast<TypeCode>(owner->typeRecord));
    const Real c = LevelValue(kCastRangeSlot);
    // With r at 500, a cast range of 700 gives 500, and one of 300 gives 300 only to an owner that
    // cannot move.
    if (c > r) return r;
    return UnitCanMove(*owner, true, false) ? r : c;
}

void AbilityAbar::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) AbarApply(*target);
}

void AbilityAbar::AbarApply(Unit& unit) {
    const Real duration = LevelValue(kDurationSlot) + durationBonus.Value();
    if (BuffBbar* const carried = CarriedBuff(unit)) {
        // Only the duration is passed on, not the current level's armor value.
        carried->BuffSetExpiry(duration, false);
        return;
    }
    auto* const buff = dynamic_cast<BuffBbar*>(CreateAgent(BuffBbar::kTypeCode));
    if (buff == nullptr) return;
    buff->Apply(unit, duration, LevelValue(kArmorSlot));
    AddAbilityAndNotify(unit, *buff);
}

TESSERA_BIND_CLASS(AbilityAbar, "Abar")

}  // namespace tessera
