#pragma once
// Who sees a unit or a point, the reveal of a unit to chosen players for a time, and hiding,
// showing, suspending and resuming a unit.
//
// A player sees a widget when the fog grid shows the player its point and, for a unit, when the
// unit is not concealed from the player: a faded unit is concealed from every player who neither
// detects it nor shares its owner's vision. The queries take a flag word (the see-everything
// setting adds kVisionFlagSeeEverything, which sees everything) and a kind:
//   kVisibilityKindSight     the point is in sight and the unit is not concealed (other kinds
//                            answer the same)
//   kVisibilityKindPresence  the unit is not concealed, wherever it stands
//
// A reveal marker (game/vision_grid_marker.h) shows the area around a unit to the players of its
// mask until its time runs out. A unit keeps one marker, which a new reveal moves and extends.
//
// What only the local player's view shows goes to the game's event queue (the model, shadow and
// second decal shown or hidden, the unit forgotten, the impact sound, the interface's refreshes;
// game/simulation_events.h).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"

namespace tessera {

class Agent;
class Unit;
class Widget;
struct DamageInfo;

inline constexpr std::int32_t kVisibilityKindSight = 4;
inline constexpr std::int32_t kVisibilityKindPresence = 7;

// Target flags under which an attacker is not revealed to the target's owner.
inline constexpr std::uint32_t kUnitFlagNoAttackerReveal = 0x80000;


// The unit's look follows its state again (the interface's refresh).
void RefreshUnitAppearance(Unit& unit);

// --- queries ---
// Without a game everything is seen.
bool PlayerSeesWidget(std::int32_t player, const Widget& widget, std::uint32_t flags, std::int32_t kind);
// For the local view only.
bool LocalPlayerSeesWidget(const Widget& widget, std::uint32_t flags, std::int32_t kind);
// Whether the owner of subject sees the widget.
bool GameRelationQuery(const Widget& subject, const Widget& widget, std::uint32_t flags, std::int32_t kind);
bool UnitOwnerSeesPoint2(const Unit& unit, Real x, Real y, std::uint32_t flags, std::int32_t kind);
bool UnitOwnerSeesPoint3(const Unit& unit, const Vector3& point, std::uint32_t flags, std::int32_t kind);
bool PlayerSeesUnit(const Unit& unit, std::int32_t player, std::uint32_t flags, std::int32_t kind);
// For the local view only: the local player sees the unit, or the unit's owner shares its vision
// with the local player.
bool IsVisibleToLocalPlayer(const Unit& unit, std::uint32_t flags, std::int32_t kind);

// --- reveal ---
bool IsRevealedTo(const Unit& unit, std::int32_t player);
// Reveals the unit's surroundings to the players for at least RevealMinimumDuration; a mask of 0
// does nothing.
void RevealUnitToPlayers(Unit& unit, std::uint16_t players, Real duration);
// Bit i for every nonzero entry i.
void SetUnitVisibleMask(Unit& unit, const std::int32_t (&entries)[16], Real duration);
// The attack on target reveals the attacker to the target's owner when that player does not see
// it already but could (it is not concealed).
void RevealAttackerToTarget(Unit& attacker, Unit* target, Real duration);

// --- hiding ---
// Out of the world and out of sight; nothing for a unit already out of the world.
void HideUnit(Unit& unit);
// Back into the world where it stands; nothing unless it is out of the world.
void ShowUnit(Unit& unit);
// HideUnit, with 0xD01A4 sent only when announce is set.
void HideUnitAnnounced(Unit& unit, bool announce);
// Counted hiding: the first raise hides the unit (notify: it sends 0xD01A4), the last lowering
// shows it again (notify: the units around are alerted with 0xD01A5).
void IncUnitHideCounter(Unit& unit, bool notify);
void DecUnitHideCounter(Unit& unit, bool notify);
// Holds the unit's orders and takes it out of the world (once); ResumeUnit lets the orders go.
void SuspendUnit(Unit& unit);
void ResumeUnit(Unit& unit);

}  // namespace tessera
