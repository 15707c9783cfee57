#pragma once
// What attacks, spells, buffs and missiles do to a damage record, and the miss of an attack from
// lower ground.

#include <cstdint>

#include "base/real.h"
#include "sim/units/combat/damage_info.h"

namespace tessera {

class Agent;

// The synchronized stream of the high-ground miss.
inline constexpr std::uint32_t kHighGroundMissStream = 2;
// An air unit (this flag) that moves by flying and whose flying height is not locked always hits.
inline constexpr std::uint32_t kAttackerFlagSureHit = 0x20000000;
inline constexpr std::int32_t kFlyingMoveType = 0x2;

// Only one bonus counts: a record whose bonus is above 0 keeps it and answers false; otherwise
// the amount takes the value in place of the bonus it had.
bool DamageInfoAddBonus(DamageInfo& info, Real value, std::uint32_t bonusSource);
// Taken covers the amount: rest remains (of the bonus too, when there was one). Otherwise the
// amount loses taken, and the bonus never stays above the amount.
void DamageInfoAbsorb(DamageInfo& info, Real taken, Real rest);
void DamageInfoScale(DamageInfo& info, Real factor);

// The first argument of the evasion tests: asked of the attacked unit's abilities, or of the
// attacker's own (a curse makes its bearer miss).
inline constexpr std::uint32_t kMissTestOfTarget = 0;
inline constexpr std::uint32_t kMissTestOfAttacker = 1;

// A unit target evades first: its abilities' evasion test, then their second one, both whatever
// the roll; then a unit attacker misses when its abilities' second test says so. Then, with roll set: the
// attack misses by the chance of the game constant (drawn from kHighGroundMissStream) when the attacker
// stands on a lower cell level than the target. An attacker and a target on the same level never miss this
// way, nor does a flier above the ground; every roll draws all the same.
bool IsHighGroundMiss(const Agent& attacker, const Agent& target, bool roll);

// The miss text over a unit: a notice to the view side, which shows it where floating texts are
// shown; agents other than units show none.
void ShowMissText(const Agent& unit);

}  // namespace tessera
