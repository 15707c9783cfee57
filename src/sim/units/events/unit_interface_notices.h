#pragma once
// The units code's one-way notices to the in-game interface: records on the running game's event
// queue (game/simulation_events.h), drained after the step in the order they were raised.

#include <cstdint>

#include "game/simulation_events_panels.h"

namespace tessera {

class Unit;

// The interface shows the part of the unit again (with the mode the part takes).
void NotifyUnitInterface(const Unit& unit, UnitShownPart part, std::int32_t mode = 0);

// Has the world view place the unit's model again.
void UpdateUnitInWorldView(const Unit& unit);

// Whether the unit list panel shows the unit, and whether the camera may follow it.
bool IsUnitListed(const Unit& unit);
bool MayCameraFollowUnit(const Unit& unit);

// Tells the list panel and the camera of the unit, each when the unit is one it shows.
void NotifyUnitListsAndCamera(const Unit& unit, std::int32_t mode);

}  // namespace tessera
