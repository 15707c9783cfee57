// The unit services. The ability list's operations are the units code's own
// (sim/units/abilities/ability_list.h), and so are the searches (sim/units/search/unit_search.h) and unit creation
// (sim/units/lifecycle/unit_creation.h); the rest are defaults until the units code builds them: nothing is
// hidden; the summoning event is posted, a unit type's
// supply amount comes from the unit type cache, and the type record readers answer 0.

#include "sim/units/core/unit_services.h"

#include "base/real.h"
#include "base/shared_constants.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

// The coordinates, options and arguments go through unchanged, and a null answer reaches the
// caller as null.
Agent* UnitServices::CreateUnit(const std::int32_t player, const TypeCode unitType, Real x, Real y,
                                Real facing, const std::uint32_t options, const std::int32_t argument,
                                const std::int32_t extra) {
    // The namespace qualifier matters: inside the class the plain name finds this virtual member
    // first, so without it the method would call itself without end. The same holds for the other
    // forwards to a function of the same name.
    return tessera::CreateUnit(player, unitType, x, y, facing, options, argument, extra);
}

Agent* UnitServices::FindAbility(Agent& unit, TypeCode code) {
    const Unit* const owner = AsUnit(unit);
    // An agent that is no unit has no list to look through and answers null, just as a code that
    // isn't found does.
    return owner != nullptr ? tessera::FindAbility(*owner, code) : nullptr;
}

void UnitServices::AddAbilityAndNotify(Agent& unit, Agent& ability) {
    Unit* const owner = AsUnit(unit);
    // The type code test has to stand before the static_cast below, which checks nothing at run
    // time. An agent of another class is dropped silently, and the caller gets no sign of it.
    if (owner == nullptr || !IsA(ability.GetTypeCode(), CodeFromString("uref"))) return;
    tessera::AddAbilityAndNotify(*owner, static_cast<UnitOwnedAgent&>(ability));
}

bool UnitServices::UnitHasBlockingAbility(Agent& /*unit*/) {
    return false;
}

Real UnitServices::DamageUnit(Unit& unit, DamageInfo& damage) {
    return ApplyDamageToUnit(unit, damage);
}

void UnitServices::FindUnits(const UnitSearch& search, UnitSearchCallback callback, void* context) {
    // A null owner and an owner that is not a Unit both give a null caster here.
    const auto* const caster = dynamic_cast<const Unit*>(search.owner);
    // The words are read by position: an option's code, then its arguments. The array lives on the
    // stack, so the span must not be kept after the call.
    const SearchWord options[] = {
        kSearchWithinRadiusOfPoint, SearchReal(search.radius), SearchReal(search.x),  SearchReal(search.y),
        kSearchTargetAllowed,       search.abilityWord,        SearchPointer(caster), SearchInt(-1),
        kSearchEndOfOptions,
    };
    // A caster without a target word takes every unit in the circle.
    const std::size_t count = search.abilityWord != 0 ? std::size(options) : 4;
    // With a target word the span covers all 9 words; with 0 it stops after the code, radius, x
    // and y, so the end marker is left out too and the span's length bounds the list.
    tessera::FindUnits(callback, context, std::span<const SearchWord>(options, count));
}

std::int32_t UnitServices::DispatchToAbilities(Unit& unit, std::uint32_t orderId, void* data) {
    return tessera::DispatchToAbilities(unit, orderId, data);
}

void UnitServices::IncUnitHideCounter(Agent& unit, const std::int32_t notify) {
    // Any non-zero notify, 2 as much as 1, becomes true, and an agent that is no Unit leaves every
    // counter alone.
    if (auto* const owner = dynamic_cast<Unit*>(&unit)) tessera::IncUnitHideCounter(*owner, notify != 0);
}

void UnitServices::DecUnitHideCounter(Agent& unit, const std::int32_t notify) {
    if (auto* const owner = dynamic_cast<Unit*>(&unit)) tessera::DecUnitHideCounter(*owner, notify != 0);
}

void UnitServices::PostUsudEvent(Agent& unit, Agent& other) {
    if (auto* const owner = dynamic_cast<Unit*>(&unit)) tessera::PostUsudEvent(*owner, &other);
}

std::int32_t UnitServices::GetUnitTypeStat5Value(const std::uint32_t unitType) {
    return tessera::GetUnitTypeStat5Value(unitType);
}

// The default ignores both arguments and answers zero.
Real UnitServices::ApplyUnitValueFactor(std::int32_t /*player*/, std::uint32_t /*typeRecord*/) {
    return kRealZero;
}

Unit* UnitServices::FindUnitsWithOptions(UnitSearchCallback callback, void* context,
                                         const std::span<const SearchWord> options) {
    return tessera::FindUnits(callback, context, options);
}

Agent* UnitServices::FindDerivedAbility(Agent& unit, TypeCode baseCode) {
    const Unit* const owner = AsUnit(unit);
    // Differs from FindAbility above only in the four switches, whose order must match the free
    // function's parameters.
    return owner != nullptr ? tessera::FindAbility(*owner, baseCode, true, false, true, true) : nullptr;
}

void UnitServices::RemoveAbilitiesMatching(Unit& unit, const std::int32_t a, const std::int32_t b,
                                           const std::int32_t c, const std::int32_t d, const std::int32_t e) {
    // All five switches have the same type, so the compiler would not notice two of them swapped;
    // keep the order.
    RemoveUnitBuffsMatching(unit, a, b, c, d, e);
}

void UnitServices::AdjustUnitMaxLife(Unit& unit, Real delta, std::int32_t mode) {
    tessera::AdjustUnitMaxLife(unit, delta, mode);
}

Real UnitServices::GetUnitBaseMaxLife(Unit& unit) {
    return tessera::GetUnitBaseMaxLife(unit);
}

void UnitServices::UpdateManaRegeneration(Unit& unit) {
    // The unit's mana is kept by the pool code, so the work is passed there.
    UpdateUnitPoolRegeneration(unit);
}

void UnitServices::AdjustUnitTimedValue(Unit& unit, const Real amount, const std::int32_t flag) {
    tessera::AdjustUnitTimedValue(unit, amount, flag);
}

void UnitServices::StartUnitValueRamp(Unit& unit, const Real delta) {
    StartUnitSightRamp(unit, delta);
}

}  // namespace tessera
