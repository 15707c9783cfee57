#pragma once
// The unit operations that abilities, buffs and the unit code itself call. The ability list's
// (finding, adding, offering) are the units code's own (sim/units/abilities/ability_list.h); the others the
// units code has not built yet: the lookup by base class and the removal by the ability queries, damage,
// hiding, the unit type record readers and the changes of a unit's life, mana, regeneration and sight. The
// units code replaces the defaults in place; until then a test or a later layer may register an
// implementation (UnitServicesPort). The defaults do the least: they find and make nothing, change nothing and
// read 0.

#include <cstdint>
#include <span>

#include "base/port.h"
#include "base/real.h"
#include "base/type_code.h"
#include "sim/units/search/search_options.h"

namespace tessera {

class Agent;
class Unit;
struct DamageInfo;

// The filter of a unit search around a point: the radius, the centre, the caster's target word
// and the caster's unit.
struct UnitSearch {
    Real radius = 0.0f;
    Real x = 0.0f;
    Real y = 0.0f;
    std::uint32_t abilityWord = 0;
    Agent* owner = nullptr;
};

// Called for each unit a search finds; answering 1 lets the search go on.
using UnitSearchCallback = std::int32_t (*)(Unit& unit, void* context);

class UnitServices {
  public:
    virtual ~UnitServices() = default;

    // A new unit of the type for the player at (x, y) with the facing (radians) and creation
    // arguments; null when none could be made. The default is CreateUnit (unit_creation.h).
    virtual Agent* CreateUnit(std::int32_t player, TypeCode unitType, Real x, Real y, Real facing,
                              std::uint32_t options, std::int32_t argument, std::int32_t extra);
    // The unit's ability of that code (dedicated slots first), or null.
    virtual Agent* FindAbility(Agent& unit, TypeCode code);
    // Links the ability or buff into the unit's list and tells the interface about the unit.
    virtual void AddAbilityAndNotify(Agent& unit, Agent& ability);
    // True when one of the unit's abilities blocks its reactions.
    virtual bool UnitHasBlockingAbility(Agent& unit);
    // The unit's damage operation: answers the life the hit took.
    virtual Real DamageUnit(Unit& unit, DamageInfo& damage);
    // The units within the radius of the point that the caster's target word allows (all of
    // them for a word of 0), through FindUnits.
    virtual void FindUnits(const UnitSearch& search, UnitSearchCallback callback, void* context);
    // The first non-zero answer of the unit's abilities to the order, else 0.
    virtual std::int32_t DispatchToAbilities(Unit& unit, std::uint32_t orderId, void* data);
    // The unit's hide counter; the first raise hides the unit, the last lowering shows it again
    // (non-zero notify: the unit's event fires).
    virtual void IncUnitHideCounter(Agent& unit, std::int32_t notify);
    virtual void DecUnitHideCounter(Agent& unit, std::int32_t notify);
    // Posts the owner's unit event with the other unit as its data.
    virtual void PostUsudEvent(Agent& unit, Agent& other);
    // The amount the unit type adds to its owner's player statistic 5.
    virtual std::int32_t GetUnitTypeStat5Value(std::uint32_t unitType);
    // The unit value helper: the type's base value times the player's unit factor.
    virtual Real ApplyUnitValueFactor(std::int32_t player, std::uint32_t typeRecord);

    // The unit search by option list (search_options.h): the callback is offered each unit that
    // passes every option, in the search's order, until it answers 0. Answers the nearest unit
    // of the nearest-unit options, else null. The default is FindUnits (unit_search.h).
    virtual Unit* FindUnitsWithOptions(UnitSearchCallback callback, void* context,
                                       std::span<const SearchWord> options);
    // The unit's first ability or buff whose class is the code's or derives from it, or null.
    virtual Agent* FindDerivedAbility(Agent& unit, TypeCode baseCode);
    // Removes the unit's abilities that the five switches select (the ability framework's
    // queries decide which).
    virtual void RemoveAbilitiesMatching(Unit& unit, std::int32_t a, std::int32_t b, std::int32_t c,
                                         std::int32_t d, std::int32_t e);

    // --- Unit values. ---
    // Changes the unit's maximum life by delta in the mode (2: life moves with the maximum) and
    // tells the unit's listeners.
    virtual void AdjustUnitMaxLife(Unit& unit, Real delta, std::int32_t mode);
    // The unit's maximum life without bonuses.
    virtual Real GetUnitBaseMaxLife(Unit& unit);
    // Brings the running regeneration of the unit's mana up to the rate the unit holds.
    virtual void UpdateManaRegeneration(Unit& unit);
    // Changes the unit's mana pool by the amount (flag 1: its maximum with it).
    virtual void AdjustUnitTimedValue(Unit& unit, Real amount, std::int32_t flag);
    // Ramps the unit's sight by delta over a few seconds.
    virtual void StartUnitValueRamp(Unit& unit, Real delta);
};

// The services installed for a running game, or the defaults (base/port.h).
using UnitServicesPort = Port<UnitServices>;
inline UnitServices& GetUnitServices() {
    return UnitServicesPort::Get();
}

}  // namespace tessera
