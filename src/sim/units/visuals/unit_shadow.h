#pragma once
// The marks a unit keeps on the ground under it besides its selection circles' colours: its shadow
// (a decal of its type's shadow image, or the ground image a building lays into the terrain),
// its second decal with its two switches, the positions and raised mode of its circles, and its
// type splat (made and handed over to a ghost and back). All of it is this machine's view.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Unit;

// shadowState values besides a decal index.
inline constexpr std::int32_t kNoShadow = -1;
inline constexpr std::int32_t kShadowGroundImage = -2;
inline constexpr std::int32_t kShadowGroundImageHidden = -3;
// The type splat while another holder has it.
inline constexpr std::int32_t kSplatTaken = -4;

// on: a building lays its type's ground image (unless it is an uprooted root-ability building),
// any other unit makes a decal of its type's shadow image; nothing when the type has none. Off:
// the image is lifted or the decal removed.
void SetUnitShadow(Unit& unit, bool on);
// A decal shadow is shown or hidden; a ground image is lifted while hidden and laid again.
void ShowUnitShadow(Unit& unit, bool show);
// A decal shadow takes the alpha (its other colour bytes 0).
void SetUnitShadowAlpha(Unit& unit, std::uint32_t alpha);
// A decal shadow follows the unit, raised over a platform it floats above.
void UpdateUnitShadowPosition(Unit& unit);
// The selection circles follow the unit, raised over a platform unless they are raised by type.
void UpdateUnitSelectionDecals(Unit& unit);
// Own circle and indicator become squares of side 2 x size, another player's 2 x (size + extra).
void SetUnitSelectionCircleSize(Unit& unit, Real size);

// The second decal's switches: allowed only changes while the unit is no structure; the decal is
// shown exactly when both are on.
void SetUnitSecondDecalAllowed(Unit& unit, bool allowed);
void SetUnitSecondDecalShown(Unit& unit, bool shown);
void UpdateUnitSecondDecalPosition(Unit& unit);
void RemoveUnitSecondDecal(Unit& unit);

// Answers the unit's type splat and marks it taken.
std::int32_t TakeUnitTypeSplat(Unit& unit);
// Only a unit whose splat was taken takes one back (true).
bool GiveUnitTypeSplat(Unit& unit, std::int32_t splat);

}  // namespace tessera
