#pragma once
// How a unit's default abilities are set up for it. The unit code decides which abilities a unit
// gets and makes them by class; what each ability keeps of its unit (the owner, a move speed, the
// two weapons, the hero's attributes, the values of its data row) and which implementation
// classes an ability id may be made as belong to the ability framework, which registers its
// set-up here for a game (through UnitAbilitySetupPort). The defaults hang the ability under its unit,
// keep nothing else and let every listed ability class be made.

#include <array>
#include <cstdint>

#include "base/port.h"
#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Agent;
class Unit;

// One weapon as the attack ability takes it.
struct AttackWeaponBlock {
    std::uint32_t enabled = 0;
    std::uint32_t targetFlagsA = 0;
    std::uint32_t targetFlagsB = 0;
    Real areaMediumRadius = 0, areaSmallRadius = 0, areaMediumFactor = 0, areaSmallFactor = 0,
         spillDistance = 0;
    Real acquisitionRange = 0;
    Real weaponRange = 0;
    Real missileSpeed = 0;
    Real weaponSharedValue = 0;
    Real spillRadius = 0;
    Real weaponFactor = 1.0f;
    Real areaFullRadius = 0;
    std::int32_t damageDice = 0, damageSides = 0, damageBase = 0;
    std::int32_t weaponKind = 0, weaponKindBits = 0, attackType = 0;
    std::int32_t spillCount = 0;
    Real cooldown = 0, damagePoint = 0, backswing = 0;
    // The type's minimum range (the same in both blocks; the attack reads the first) and the
    // share of the hit a bouncing or line missile loses on its way.
    Real minimumRange = 0;
    Real damageLoss = 0;
};
using AttackWeaponBlocks = std::array<AttackWeaponBlock, 2>;

// What the hero ability starts with.
struct HeroInitRecord {
    std::array<std::int32_t, 3> base{};
    std::int32_t primaryAttribute = 0;
    std::array<Real, 3> gain{};
    std::int32_t properNameChoice = 0;
    const char* skillListText = nullptr;
};

class UnitAbilitySetup {
  public:
    virtual ~UnitAbilitySetup() = default;

    // Whether an ability id whose row names this implementation class can be made.
    virtual bool CanCreateById(TypeCode implementationCode);
    // A default ability of the unit that needs nothing but its owner.
    virtual void SetUpForUnit(Agent& ability, Unit& unit);
    // An ability of the type's list from its data row (alternative: the data set-up with the
    // extra argument that one class takes).
    virtual void SetUpFromDataRow(Agent& ability, Unit& unit, TypeCode abilityCode, bool alternative);
    virtual void SetUpMove(Agent& move, Unit& unit, Real speed);
    // A move ability the unit keeps through a change of type takes the new speed.
    virtual void ChangeMoveSpeed(Agent& move, Real speed);
    virtual void SetUpAttack(Agent& attack, Unit& unit, const AttackWeaponBlocks& weapons);
    // An attack ability the unit keeps through a change of type takes the new weapons.
    virtual void ChangeWeapons(Agent& attack, const AttackWeaponBlocks& weapons);
    virtual void SetUpHero(Agent& hero, Unit& unit, const HeroInitRecord& record);
};

// The implementation installed for a running game, or the defaults (base/port.h).
using UnitAbilitySetupPort = Port<UnitAbilitySetup>;
inline UnitAbilitySetup& GetUnitAbilitySetup() {
    return UnitAbilitySetupPort::Get();
}

}  // namespace tessera
