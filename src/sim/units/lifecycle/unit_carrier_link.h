#pragma once
// A unit carried by another unit (boarded into a transport, say): it carries unit flag 0x10 and a
// cargo ability ("Acrg") that names its carrier. The cargo ability belongs to the ability
// framework, which says through its port (unit_ability_port.h) how one is made, removed and
// read; until it does, a carried unit has only its flag and no carrier.

#include <cstdint>

namespace tessera {

class Agent;
class Unit;

inline constexpr std::uint32_t kUnitFlagCarried = 0x10;

// Marks the unit as carried by the carrier (null: by none that lives).
void AttachUnitToCarrier(Unit& unit, Agent* carrier);
void DetachUnitFromCarrier(Unit& unit);
// The live agent that carries the unit, or null.
Agent* GetUnitCarrier(const Unit& unit);

}  // namespace tessera
