#pragma once
// The circles a unit shows on the ground while it is selected: its own-selection circle (the local
// player's selection), its indicator decal and the larger circle of another player's selection,
// sized from its type's scale and its abilities and coloured by how the viewing player stands to
// its owner; the local player's selection also makes the unit answer with its acknowledgement
// (unit_sounds.h). Circles are ground marks of this machine's view (world_decal_facade.h): they
// take no simulation handle and draw nothing from the random streams.

#include <cstdint>

#include "base/port.h"
#include "base/real.h"

namespace tessera {

class Unit;

// What an ability adds to its unit's selection; abilities that have a share of the circle, a
// rally marker or a player they serve derive from it too.
class SelectionParticipant {
  public:
    virtual ~SelectionParticipant() = default;
    // The ability's contribution to the unit's selection base.
    virtual Real SelectionShare() const { return 0; }
    // Shows or hides the rally marker while the local player has the unit selected.
    virtual void ShowRallyMarker(bool /*shown*/) {}
    // Whether the ability serves the player (a shop the player's unit stands by).
    virtual bool ServesPlayer(std::int32_t /*player*/) const { return false; }
};

// The type's interface scale plus every ability's share that is not negligibly small.
Real GetUnitSelectionBase(const Unit& unit);
// The side of the unit's own-selection circle: the base times SelectionCircleScale.
Real GetUnitSelectionSize(const Unit& unit);

// A player's selection of the unit changes (player -1: the local player). visuals: the circle of
// that player's selection is made (on the first selection), coloured, raised and shown or hidden;
// notify: the unit's selected or deselected operation runs for the local player; sound: a
// selection by the local player makes the unit answer.
void SetUnitSelected(Unit& unit, bool selected, bool sound, bool visuals, bool notify, std::int32_t player);

// All three circles take their sizes again (after a change of type, scale or abilities).
void ResizeUnitSelectionCircles(Unit& unit);

// The unit's ground-indicator code: makes or updates its second ground indicator (the indicator
// decal) with the argument. The unit layer that owns it installs it; the defaults make none.
class GroundIndicators {
  public:
    virtual ~GroundIndicators() = default;
    virtual void Update(Unit& /*unit*/, std::int32_t /*argument*/) {}
};
using GroundIndicatorPort = Port<GroundIndicators>;
// Runs the ground-indicator update; outside a replay an indicator it has just made takes the
// own circle's size and raised mode, and withColour colours it for the local player at alpha 128.
void UpdateUnitIndicatorDecal(Unit& unit, bool withColour, std::int32_t argument);

// Takes the unit out of selections: player -1 from every player's, any other player from that
// player's own; with removeCircles the own-selection circle and the indicator decal go.
void RemoveUnitFromSelections(Unit& unit, std::int32_t player, bool removeCircles);

bool IsUnitSelectedByLocalPlayer(const Unit& unit);
// Some other player that shares its vision with the local player has the unit selected.
bool IsUnitSelectedBySharingPlayer(const Unit& unit);

// The unit's selection decals: the circle its own player sees, the indicator decal and the circle
// another player sees.
std::int32_t& OwnSelectionCircle(Unit& unit);
std::int32_t& IndicatorDecal(Unit& unit);
std::int32_t& OtherPlayerCircle(Unit& unit);

}  // namespace tessera
