#pragma once
// How a unit's model looks on this machine: its colour (a state tint times the ground light under
// it), its alpha, and whether it is hidden and keeps its lights and emitters, by what the local
// player sees. Nothing here changes the simulation.

#include <cstdint>

namespace tessera {

class Agent;
class Unit;

// The unit's tints, in order of precedence: masked for the local player, then the two colouring
// effects; otherwise the unit's own colour.
inline constexpr std::uint32_t kTintMaskedForLocal = 0xFF1460FFu;
inline constexpr std::uint32_t kTintStateA = 0xFF80C0C0u;
inline constexpr std::uint32_t kTintStateB = 0xFFA04040u;

// The unit has flag 0x40000000 and the local view's player bits hold its owner.
bool IsUnitMaskedForLocal(const Unit& unit);
// The local player sees the unit (its visible mask), outside a replay's own view.
bool IsUnitVisibleLocally(const Unit& unit);
// By the unit's local visibility: an unseen structure's model is hidden; lights (not while
// fading) and emitters are on while the unit is seen.
void UpdateUnitModelFlags(Unit& unit);
// The model's colour (the tint, lit by the ground when the unit is), its alpha unless the unit
// fades, and its lights and emitters.
void UpdateUnitTint(Unit& unit);
// Only the ground light, for a unit lit by the ground.
void UpdateUnitLightOnly(Unit& unit);
// The ground light under the unit; with agent flag 0x2000 the brightest of four samples around it
// (byte by byte) at the type's light sample radius.
std::uint32_t SampleUnitGroundLight(const Unit& unit);
// Each byte of the colour times the light's byte over 255, truncated.
std::uint32_t ModulateColour(std::uint32_t colour, std::uint32_t light);

// The first live "Xdis" effect object, in handle order, whose target is the unit gets its notice.
void NotifyUnitXdis(Unit& unit);

}  // namespace tessera
