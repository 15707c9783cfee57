// The defaults of the abilities' set-up for their unit, outside a game (the ability framework
// installs its own for one): every ability is hung under its unit and keeps nothing else.

#include "sim/units/abilities/unit_ability_setup.h"

#include "object/agent.h"
#include "object/classes/ability_class_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owned_agent.h"

namespace tessera {

bool UnitAbilitySetup::CanCreateById(const TypeCode implementationCode) {
    return FindAbilityClass(implementationCode) != nullptr;
}

void UnitAbilitySetup::SetUpForUnit(Agent& ability, Unit& unit) {
    ability.SetOwner(&unit);
}

void UnitAbilitySetup::SetUpFromDataRow(Agent& ability, Unit& unit, TypeCode /*abilityCode*/,
                                        bool /*alternative*/) {
    SetUpForUnit(ability, unit);
}

void UnitAbilitySetup::SetUpMove(Agent& move, Unit& unit, Real speed) {
    SetUpForUnit(move, unit);
    auto* const owned = dynamic_cast<UnitOwnedAgent*>(&move);
    if (AbilityOperations* const ops = owned != nullptr ? owned->AsAbility() : nullptr)
        ops->SetUpMoveAbility(unit, speed);
}

void UnitAbilitySetup::ChangeMoveSpeed(Agent& move, const Real speed) {
    auto* const owned = dynamic_cast<UnitOwnedAgent*>(&move);
    if (AbilityOperations* const ops = owned != nullptr ? owned->AsAbility() : nullptr)
        ops->ChangeMoveSpeed(speed);
}

void UnitAbilitySetup::SetUpAttack(Agent& attack, Unit& unit, const AttackWeaponBlocks& /*weapons*/) {
    SetUpForUnit(attack, unit);
}

void UnitAbilitySetup::ChangeWeapons(Agent& /*attack*/, const AttackWeaponBlocks& /*weapons*/) {}

void UnitAbilitySetup::SetUpHero(Agent& hero, Unit& unit, const HeroInitRecord& record) {
    // The hero ability's own set-up, when the framework has installed it.
    if (!GetHeroAbilityAccess().SetUp(hero, unit, record)) SetUpForUnit(hero, unit);
}

}  // namespace tessera
