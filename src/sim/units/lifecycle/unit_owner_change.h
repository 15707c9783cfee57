#pragma once
// A unit changing hands: what is counted per player (the type counts, the two supplies, upgrade
// levels that concern the unit) moves from the old owner to the new one, the unit drops what it
// was doing, the old owner's upgrade effects come off and the new owner's go on, and the unit's
// listeners hear of the change.

#include <cstdint>

#include "object/agent_event.h"

namespace tessera {

class Agent;
class Unit;

// The event the unit's owner-change listeners hear: the unit with its old and new owner.
inline constexpr std::uint32_t kOwnerChangeEvent = 0xD01A2;

class OwnerChangeEvent final : public AgentEvent {
  public:
    OwnerChangeEvent(Agent* unit, std::int32_t from, std::int32_t to)
        : AgentEvent(kOwnerChangeEvent, unit), oldOwner(from), newOwner(to) {}
    std::int32_t oldOwner;
    std::int32_t newOwner;
};

// Nothing when the unit already belongs to the new owner (0 to 15) or the owner is out of range.
// With recolour the unit takes the new owner's colour.
void ChangeUnitOwner(Unit& unit, std::int32_t newOwner, bool recolour);
// Registers the listener for the unit's owner changes (add), or removes it.
void ListenForOwnerChange(Unit& unit, Agent& listener, bool add);

}  // namespace tessera
