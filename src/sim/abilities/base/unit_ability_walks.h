#pragma once
// What a unit does with its whole ability list for the framework: the pool its spells draw from,
// the buffs found and removed by their properties, the invulnerability ability and the call for
// help when it is attacked. Walks go in list order; the call for help tells the units it finds in
// handle order.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Agent;
class Unit;

inline constexpr TypeCode kInvulnerabilityCode = CodeFromString("Avul");
// The call-for-help delay's timer event, and the radius around a unit whose abilities are active.
inline constexpr std::uint32_t kHelpTimerEvent = 0xD01B3;
inline constexpr Real kActiveAlertRadius = 900.0f;
inline constexpr Real kActiveAlertDelay = 1.0f;
inline constexpr Real kAlertDelay = 3.0f;

// True under the no-cost game setting; otherwise whether the unit's pool holds the amount (a strict
// test of a unit whose abilities are active counts its pool allowance too).
bool UnitHasPool(const Unit& unit, Real amount, bool strict);
// The pool loses the amount, unless the no-cost game setting is on.
void UnitSpendPool(Unit& unit, Real amount);

// The buff filter: a buff is a candidate by its second class query (d) or its first (e); b = 0
// passes over buffs of the third; a asks the kind test with a, c the holder's query.
struct BuffFilter {
    std::uint32_t kind = 0;
    bool includeThird = false;
    bool holderQuery = false;
    bool bySecond = false;
    bool byFirst = false;
};
bool UnitHasBuffMatching(const Unit& unit, const BuffFilter& filter);
void RemoveBuffsMatching(Unit& unit, const BuffFilter& filter);

// Every buff of the list is paused (on) or resumed by one, so timed buffs stop and restart their
// expiry; the unit's buff pause count follows, so that a buff added meanwhile starts paused.
void SetBuffsPaused(Unit& unit, bool on);

// The type the unit counts as: the one its "Bply" buff keeps while it is transformed, else its
// own type; -1 for a unit without a type.
inline constexpr TypeCode kTransformKeptTypeBuff = CodeFromString("Bply");
TypeCode GetEffectiveUnitTypeCode(const Unit& unit);

// Adds the "Avul" ability (once) or removes it.
void SetUnitInvulnerable(Unit& unit, bool on);

// The units of the unit's player and its allies around it hear of the attacker (the attacker
// itself excepted); the unit then waits out its call-for-help delay before it calls again.
void UnitAlertAllies(Unit& unit, Agent& attacker);

// The area call for help after a blast: per player slot the unit hit there (or, for a slot
// without one, the first hit unit of a player allied with it both ways) stands for that player.
// The units around (x, y), within radius plus the largest call-for-help radius of those units,
// whose slot has one hear of the attacker, in handle order; the attacker itself is not told.
inline constexpr std::int32_t kAlertPlayerSlots = 16;
void AlertAlliesAround(Agent& attacker, Unit* const (&hit)[kAlertPlayerSlots], Real x, Real y, Real radius);

}  // namespace tessera
