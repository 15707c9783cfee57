#pragma once
// A unit's mana pool beyond its value: the maximum changed by upgrades, heroes and items, the
// bonus kept on top of a set maximum, the regeneration at the unit's rate, the pool-change
// notice, and the counters that hide, mark or tint a unit for its abilities.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Agent;
class Unit;

// Agent flag: the pool's regeneration is held (SuspendUnitPoolRegeneration).
inline constexpr std::uint32_t kAgentFlagPoolRegenSuspended = 0x100;
// The notice of a change of the pool.
inline constexpr std::uint32_t kEventUnitPoolChange = 0xD01A9;

// How AdjustUnitTimedValue moves the current value with the maximum.
enum UnitPoolMode : std::int32_t {
    kPoolKeepsFraction = 1,
    // A rise raises the value after the maximum; a loss lowers the value first.
    kPoolMovesWithMaximum = 2,
    kPoolRisesWithMaximum = 3,
};

// Changes the maximum by delta (made whole toward zero; 0 changes nothing) and the current value
// by the mode (any other mode: the maximum only), then fires the pool-change notice.
void AdjustUnitTimedValue(Unit& unit, Real delta, std::int32_t mode);
// The maximum becomes value plus the unit's pool bonus.
void SetUnitPoolMaximum(Unit& unit, Real value);
// While the unit is alive, not held and has a maximum and a rate above 0, the pool grows at its
// regeneration rate (added to the other rates on it, such as a drain); otherwise the part the
// regeneration added is taken off again.
void UpdateUnitPoolRegeneration(Unit& unit);
// The rates that abilities put on the unit's life beside its own regeneration: each is kept by
// a rate watcher on the life value that hangs under the unit, so the unit's regeneration, which
// sets the life's rate, adds them instead of wiping them.
Real UnitLifeRateShares(const Unit& unit);
void SuspendUnitPoolRegeneration(Unit& unit);
void ResumeUnitPoolRegeneration(Unit& unit);

void ListenForPoolChange(Unit& unit, Agent* listener, bool on);
void FirePoolChangeNotice(Unit& unit);

// The second notice counter: the first raise (with notify) fires 0xD01A4, the last lowering (with
// notify) the shown-again alert; the unit is neither hidden nor shown.
void IncUnitNoticeCounter(Unit& unit, bool notify);
void DecUnitNoticeCounter(Unit& unit, bool notify);
// The two counters of effects that tint the unit: the first raise and the last lowering refresh
// its look.
void UnitRaiseStateCounterA(Unit& unit);
void UnitRaiseStateCounterB(Unit& unit);
void UnitLowerStateCounterA(Unit& unit);
void UnitLowerStateCounterB(Unit& unit);

}  // namespace tessera
