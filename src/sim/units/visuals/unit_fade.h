#pragma once
// Fading a unit out (transparent) and back in over a duration. Requests nest: every begin raises
// the unit's fadeCount and every end lowers it; only the first begin and the last end start a
// change. The change runs on the unit's fadeValue (0 fully visible, 1 fully faded), which moves
// linearly with engine time; event 0xD01D4 on the unit (its handler is FinishUnitFade) completes
// it. A completed fade-out sets Unit::kFlagFaded and tells the unit's listeners.
//
// What the player sees (the model's alpha and emitters, the shadow decal, the selection) lies
// with the view, reached through the units' view port; without it only the simulation state moves.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Agent;
class Unit;

// Sent to the unit when the running change reaches its end.
inline constexpr std::uint32_t kEventUnitFadeEnd = 0xD01D4;
// Sent to the unit (and its listeners) when a fade request joins or completes.
inline constexpr std::uint32_t kEventUnitFadeChange = 0xD01DE;

// Alpha at fadeValue 0, and the drop of alpha per unit of fadeValue (alpha is 8-bit).
inline constexpr std::int32_t kFadeAlphaBase = 255;
inline constexpr std::int32_t kFadeAlphaSpan = 255;

// The fade's view (the model's alpha and emitters, the local view) goes through the units' view
// port (unit_view_port.h).

void BeginUnitTimedState(Unit& unit, Real duration);
// An end without a matching begin does nothing.
void EndUnitTimedState(Unit& unit, Real duration);
// Completes the running change at once: faded while requests remain, visible otherwise.
void FinishUnitFade(Unit& unit);

// floor toward zero of (kFadeAlphaBase - fadeValue x kFadeAlphaSpan).
std::int32_t UnitFadeAlpha(const Unit& unit);
// Pushes the current alpha to the view and refreshes the unit's appearance.
void UpdateUnitFadeAlpha(Unit& unit);
// For the interface: a faded unit alerts around it when its owner shares with player and
// otherwise sends 0xD01A4, then its alpha is pushed; a unit with kUnitFlagSecondRecord is
// refreshed.
void RefreshUnitFadeForPlayer(Unit& unit, std::int32_t player);

void ListenForUnitFadeChange(Unit& unit, Agent* listener, bool on);
void FireUnitFadeChange(Unit& unit);

}  // namespace tessera
