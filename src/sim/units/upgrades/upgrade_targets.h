#pragma once
// The ability values that upgrade effects change. The abilities that hold them (the attack and
// move abilities in their unit slots, and the aura, harvest, mine-link, extra-duration, root and
// thorns abilities found by code) are classes of the ability layers above this one, which register
// their operations here (through UpgradeTargetPort); until they do, the defaults change nothing and
// read zero. The effects find the ability first: a unit without it is left alone.
//
// Weapon masks: bit 0 weapon 1, bit 1 weapon 2; kBothWeapons for both.

#include <cstdint>

#include "base/port.h"
#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Agent;

inline constexpr std::uint32_t kBothWeapons = 0xFFFFFFFFu;

// The abilities found by code; for the aura and the harvest ability a class derived from the code
// counts too.
inline constexpr TypeCode kAuraAbilityCode = CodeFromString("aura");
inline constexpr TypeCode kHarvestAbilityCode = CodeFromString("Ahrb");
inline constexpr TypeCode kMineLinkAbilityCode = CodeFromString("Aegm");
inline constexpr TypeCode kExtraDurationAbilityCode = CodeFromString("Arai");
inline constexpr TypeCode kRootAbilityCode = CodeFromString("Aroo");
inline constexpr TypeCode kThornsAbilityCode = CodeFromString("Aspi");

class UpgradeTargetValues {
  public:
    virtual ~UpgradeTargetValues() = default;

    // --- The attack ability. ---
    // The weapons that the four switches select (the value effects use (1, 1, 0, 0)).
    virtual std::uint32_t AttackWeaponFlags(Agent& attack, std::int32_t a, std::int32_t b, std::int32_t c,
                                            std::int32_t d);
    virtual void AddAttackDamageBonus(Agent& attack, std::int32_t amount, std::uint32_t weapons);
    // The per-weapon damage loss of line attacks (the first per-weapon launch value).
    virtual void AddAttackLineFalloff(Agent& attack, Real amount, std::uint32_t weapons);
    virtual void AddAttackDice(Agent& attack, std::int32_t amount, std::uint32_t weapons);
    virtual void AddAttackRange(Agent& attack, Real amount, std::uint32_t weapons);
    virtual void AttackAddRateDelta(Agent& attack, Real amount);
    // The second and third per-weapon launch values.
    virtual void AddAttackLineDistance(Agent& attack, Real amount, std::uint32_t weapons);
    virtual void AddAttackLineRadius(Agent& attack, Real amount, std::uint32_t weapons);
    // The per-weapon launch count.
    virtual void AddAttackTargetCount(Agent& attack, std::int32_t amount, std::uint32_t weapons);
    // Switches the weapons of the mask on or off (a weapon switched off stops its attack).
    virtual void SetAttackWeaponsEnabled(Agent& attack, std::uint32_t weapons, bool enable);

    // --- The move ability. ---
    // The speed that a share of move speed is taken of: what the unit's type gives the move
    // ability, so that a rise by a share and the fall back cancel out.
    virtual Real GetMoveSpeedShareBase(Agent& move);
    virtual void AddMoveSpeedBase(Agent& move, Real delta);

    // --- Abilities found by code. ---
    virtual void AddAuraBonusValue(Agent& aura, Real amount);
    // The number the mine ability was given when it was linked to its mine.
    virtual void AddMineLinkValue(Agent& mineLink, std::int32_t amount);
    virtual void AddLumberCapacity(Agent& harvest, std::int32_t amount);
    virtual void AddGoldCapacity(Agent& harvest, std::int32_t amount);
    virtual void AddExtraDuration(Agent& ability, Real amount);
    // The root ability's masks of the weapons it uses rooted and uprooted: set to the value (not
    // added to it), and the weapons follow at once for the state the ability is in.
    virtual void SetRootedWeaponMask(Agent& root, std::int32_t mask);
    virtual void SetUprootedWeaponMask(Agent& root, std::int32_t mask);
    virtual void AddThornsValue(Agent& thorns, Real amount);
};

// The implementation installed for a running game, or the defaults (base/port.h).
using UpgradeTargetPort = Port<UpgradeTargetValues>;
inline UpgradeTargetValues& GetUpgradeTargetValues() {
    return UpgradeTargetPort::Get();
}

}  // namespace tessera
