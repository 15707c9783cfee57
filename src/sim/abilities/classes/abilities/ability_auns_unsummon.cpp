/*
 * Decides whether a building may be unsummoned and puts on it the buff that carries the
 * unsummoning out. CheckUnsummonTarget holds the whole rule: CheckUnitTarget asks it about a
 * proposed target, and SpellEffect asks again, since the building may have changed by then.
 */
#include "sim/abilities/classes/abilities/ability_auns_unsummon.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/buffs/buff_buns_unsummon.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

// The level values the unsummon reads.
constexpr std::int32_t kRefundValue = 1;
constexpr std::int32_t kRateValue = 2;

}  // namespace

// The first failing test names the refusal. A building under construction passes the first test if
// it is also upgrading.
std::int32_t AbilityAuns::CheckUnsummonTarget(const Unit& unit) {
    if ((unit.unitFlags & kUnitFlagUnderConstruction) != 0 && (unit.unitFlags & kUnitFlagUpgrading) == 0)
        return kStatusUnfinished;
    if (FindAbility(unit, BuffBuns::kTypeCode, false, false, true, true) != nullptr)
        return kStatusAlreadyUnsummoned;
    if (GetUnitTypeRace(static_cast<TypeCode>(unit.typeRecord)) != kUnsummonedRace) return kStatusWrongRace;
    return 0;
}

std::int32_t AbilityAuns::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    return unit != nullptr ? CheckUnsummonTarget(*unit) : kStatusRefused;
}

void AbilityAuns::SpellEffect() {
    Unit* const building = AsUnit(CastTarget());
    if (building == nullptr || CheckUnsummonTarget(*building) != 0) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *building);
    auto* const buff = dynamic_cast<BuffBuns*>(CreateAgent(BuffBuns::kTypeCode));
    if (buff == nullptr) return;
    // The buff takes its refund and rate from the current level before it is added to the
    // building.
    buff->UnsummonAttach(*building, OwnerUnitOfAbility(), LevelValue(kRefundValue), LevelValue(kRateValue));
    AddAbilityAndNotify(*building, *buff);
}

TESSERA_BIND_CLASS(AbilityAuns, "Auns")

}  // namespace tessera
