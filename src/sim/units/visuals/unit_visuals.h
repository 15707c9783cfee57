#pragma once
// Three small parts of what a unit shows: its attachment to another unit (its model follows that
// unit at an offset), its animation tags (the main animation first, then up to five modifier
// tags that its model plays with it), and the visuals its type asks for (the type's tags and the
// stand animation).

#include <cstdint>

#include "base/matrix4.h"
#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

class Agent;
class Unit;

// --- Attachment ---
// Keeps the target when it is a unit, with the offset; anything else detaches.
void AttachUnitToUnit(Unit& unit, Agent* target, Real x, Real y, Real z);
void DetachUnit(Unit& unit);
// The unit the event is about is the one this unit rides: the unit lets go of it once it is dead
// or out of the world.
void OnAttachedUnitEvent(Unit& unit, const Agent* subject);
// Where an attached unit's model stands: the target's position plus the offset, when both units
// are still alive; otherwise the point is left as it is. The model's position follows this.
void AttachedPositionProvider(const Unit& unit, Vector3& point);

// --- Animation tags ---
// False when the tag is there already or all six entries are used.
bool AddUnitAnimTag(Unit& unit, std::uint32_t tag);
// Entries after the main animation only; the last entry takes the removed one's place.
bool RemoveUnitAnimTag(Unit& unit, std::uint32_t tag);
bool HasUnitAnimTag(const Unit& unit, std::uint32_t tag);
std::uint32_t GetUnitMainAnimTag(const Unit& unit);
// Makes the tag the main animation and has the model play the list.
void SetUnitMainAnimation(Unit& unit, std::uint32_t tag, std::uint32_t playFlags, bool stopFirst);
// The same, played after what the model plays now.
void SetUnitMainAnimationQueued(Unit& unit, std::uint32_t tag, std::uint32_t playFlags, bool stopFirst);

// --- Type visuals ---
// The type's own tags, walked from the last to the first.
void AddTypeAnimTags(Unit& unit);
void RemoveTypeAnimTags(Unit& unit);
// The type's tags, with playStand the stand animation and with createSplat the type splat.
void ApplyTypeVisuals(Unit& unit, bool playStand, bool createSplat = false);
// The splat the unit's type names (its interface record's first art text) made anew at the unit's
// world position, endless; none for a type that names no splat.
void CreateTypeSplat(Unit& unit);
// A splat the unit holds goes: destroyed, or left to play out its fade while the low half of the
// unit's agent word is set.
void RemoveTypeSplat(Unit& unit);

// The unit's orientation as the view draws it (its three axes, no translation) as a model matrix.
Matrix4 UnitModelMatrix(const Unit& unit);

}  // namespace tessera
