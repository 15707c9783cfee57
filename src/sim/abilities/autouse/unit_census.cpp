/*
 * Takes a census of the units around a point in a single search. CountUnitsAround puts the
 * observer, the choice about immune units and an empty census into one context, and CountUnit
 * fills that census as the search hands it each unit. The filled census is returned by value, so
 * nothing is kept between calls.
 */
#include "sim/abilities/autouse/unit_census.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"

namespace tessera {
namespace {

constexpr std::uint32_t kClassWard = 0x10;

const AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
}

struct CensusSearch {
    const Unit* observer = nullptr;
    bool countImmune = false;
    UnitCensus census;
};

// Returns 1 in every case, so the search is never cut short. The friend test comes first and the
// enemy test is its else, which keeps a unit on one side; a unit that is neither is not counted.
// The finer counts overlap: a living ground enemy with 50 mana adds to enemies, groundEnemies and
// enemiesWithMana.
std::int32_t CountUnit(Unit& unit, void* context) {
    auto& search = *static_cast<CensusSearch*>(context);
    if (unit.IsDead() || (!search.countImmune && IsUnitImmuneToEffects(unit))) return 1;
    UnitCensus& census = search.census;
    const bool flying = IsFlyingUnit(unit);
    const bool withMana = unit.mana.GetValue() > kCensusManaFloor;
    if (UnitOwnerHasRelationC(*search.observer, unit.ownerIndex)) {
        ++census.friends;
        if (!flying) ++census.groundFriends;
        if (withMana) ++census.friendsWithMana;
        const AttackAbility* const attack = AttackOf(unit);
        // The limit itself is not enough: a longest reach of exactly 200 does not count.
        if (attack != nullptr && attack->AttackMaxRange(-1) > kCensusReachFloor) ++census.friendsWithReach;
    } else if (IsUnitEnemyOf(*search.observer, unit)) {
        ++census.enemies;
        if (!flying) ++census.groundEnemies;
        if (withMana) ++census.enemiesWithMana;
        if (IsUnitInPlay(unit, true)) ++census.enemiesInPlay;
        if (AttackOf(unit) != nullptr && (unit.GetClassBits() & kClassWard) == 0) ++census.armedEnemies;
    }
    return 1;
}

}  // namespace

bool IsFlyingUnit(const Unit& unit) {
    // A single hold is enough to ground an air unit, and it flies again once the count is back at
    // zero.
    return (unit.unitFlags & kUnitFlagAir) != 0 && unit.heightLockCount <= 0;
}

UnitCensus CountUnitsAround(const Unit& observer, const Real x, const Real y, const Real radius,
                            const bool countImmune) {
    const SearchWord options[] = {kSearchTouchingPoint, SearchReal(radius), SearchReal(x), SearchReal(y),
                                  kSearchEndOfOptions};
    CensusSearch search{.observer = &observer, .countImmune = countImmune, .census = {}};
    FindUnits(&CountUnit, &search, options);
    return search.census;
}

}  // namespace tessera
