#pragma once
// Destructables ("+q5d", class Destructable in widget.h): widgets of the world that are neither
// units nor items. A destructable stands with one of its type's model variations, blocks pathing
// with a stamp of its type's living footprint, is damaged and destroyed (its death sound and
// animation play and its ground is freed), can be restored, and can be flashed when a player
// targets it. Its type values come from the destructable type table (destructable_types.h).
//
// The pathing state word: kPathingNeverStamped until the first update, kPathingStamped while its
// footprint is stamped, kPathingRemoved once the stamp is taken back.

#include <cstdint>
#include <string>

#include "base/matrix4.h"
#include "base/real.h"
#include "base/shared_constants.h"
#include "base/type_code.h"

namespace tessera {

class Destructable;
class Widget;
struct DamageInfo;
class PlacedDestructableMaking;

inline constexpr std::int32_t kPathingNeverStamped = -1;
inline constexpr std::int32_t kPathingStamped = -2;
inline constexpr std::int32_t kPathingRemoved = -3;

// Agent-word bits of a destructable.
inline constexpr std::uint32_t kDestructableNoHitReaction = 0x8;
inline constexpr std::uint32_t kDestructableHiddenModel = 0x20;
inline constexpr std::uint32_t kDestructableAltTexture = 0x100;
inline constexpr std::uint32_t kDestructableTinted = 0x200;
inline constexpr std::uint32_t kDestructableInWorldList = 0x400;

// How long the alternate model stays after a death, restore, hit or animation (seconds).
inline constexpr Real kAltModelTime = 5.0f;

// The placement record a destructable (and other visual objects) is made from.
struct StackQueryRecord {
    Real x = kRealZero;
    Real y = kRealZero;
    Real z = kRealZero;
    Real facing = kRealZero;
    float scale = 1.0f;
    std::int32_t kind = 0;
    // The widget values, in order: the life, the type value, zero, a fixed Real, two zero words,
    // the row's second Real and its integer.
    Real life = kRealZero;
    Real typeValue = kRealZero;
    Real placementReal = kRealZero;
    std::int32_t placementInt = 0;
    std::string modelPath;
};
void InitStackQueryRecord(StackQueryRecord& record);

// Creation: the new destructable, or null when the type has no row. A variation at or beyond the
// type's count - 1 is stored as count - 1. A life not above zero makes a destroyed one (the end of
// its death animation shows, no stamp is made and its state stays kPathingNeverStamped).
Destructable* CreateDestructable(TypeCode code, const Real& life, const Real& x, const Real& y, const Real& z,
                                 const Real& facing, const float& scale, std::uint32_t variation);
Destructable* CreateDestructableDefaultLife(TypeCode code, const Real& x, const Real& y, const Real& z,
                                            const Real& facing, const float& scale, std::uint32_t variation);
Destructable* CreateDestructableOnGround(TypeCode code, const Real& x, const Real& y, Real facing,
                                         const float& scale, std::uint32_t variation);
Destructable* CreateDestructableZeroLife(TypeCode code, const Real& x, const Real& y, const Real& z,
                                         const Real& facing, const float& scale, std::uint32_t variation);
Destructable* CreateDestructableOnGroundZeroLife(TypeCode code, const Real& x, const Real& y, Real facing,
                                                 const float& scale, std::uint32_t variation);

// The ground under a point for a type's placement height: without deformations for a height of
// (nearly) 0, else height layer height / level height (at least 3).
Real GetDestructableGroundHeight(const Real& x, const Real& y, float placementHeight);
// The type's height offset + the levels the destructable stands above that ground (rounded).
std::int32_t GetDestructableHeightLevel(const Destructable& destructable);

// Life and state.
void KillDestructable(Destructable& destructable);
void RemoveDestructableFromPlay(Destructable& destructable);
// 0 (nothing) unless dead. A life (nearly) 0 restores the maximum, any other at least the minimum.
std::int32_t RestoreDestructable(Destructable& destructable, const Real& life, bool birth);
// The life taken (0 with kDestructableNoHitReaction).
Real DestructableHitReaction(Destructable& destructable, const DamageInfo& damage);
void DestructableCleanup(Destructable& destructable);

// Model.
std::int32_t ShowDestructableAltModel(Destructable& destructable, const Real& time, bool keepAnimation);
std::int32_t HideDestructableAltModel(Destructable& destructable);
void PlayDestructableAnimation(Destructable& destructable, const std::uint32_t* names, std::int32_t count,
                               std::uint32_t flags);
void RefreshDestructableTexture(Destructable& destructable, bool notify);
void UseDestructableAltTexture(Destructable& destructable);
void SetDestructableHighlight(Destructable& destructable, bool on);
bool IsDestructableHighlighted(const Destructable& destructable);
void ClearDestructableHighlights();
void UpdateDestructableModelVisibility(Destructable& destructable);
// A type with a tint radius takes, channel by channel, the brightest of the world's tint at its
// point and at that distance along +x, -x, +y and -y; another the widget's ground light.
void UpdateDestructableTint(Destructable& destructable);
// A type with the world-list flag registers with the world (world/placed/registered_widgets.h) with the
// value, or changes its value there.
void AddDestructableToWorldList(Destructable& destructable, std::int32_t value);
// The model's rotation at the point: turned by the facing, and leaning with the plane of the
// ground (three points at the radius around it, or the ground's normal for a radius of about 0)
// within the maximum pitch and roll (radians). Both maxima about 0: upright.
Matrix4 OrientToTerrain(Real x, Real y, Real facing, float radius, float maxPitch, float maxRoll);
// The rotation by the facing, leaning with the ground of the normal (any length, either way up):
// its pitch along the facing and its roll across it, each clamped to its maximum.
Matrix4 TiltedRotation(Vector3 normal, Real facing, float maxPitch, float maxRoll);

// Pathing: the state machine over the stamp of the type's living footprint at the destructable's
// point (apply or take back).
void UpdateDestructablePathing(Destructable& destructable, bool apply);
void ApplyDestructablePathing(TypeCode code, Real x, Real y, bool apply);
// After a position change: a stamped destructable is stamped again at its new point.
void ReplaceDestructable(Destructable& destructable);

// What a destructable's fall to the death threshold does (the widget's death function).
void DestructableDied(Destructable& destructable);

// The presentation a destructable asks for (the death sound where the local player sees it, the
// local selection, the minimap) goes to the game's event queue (game/simulation_events.h).

// The module's start and end: the start registers the destructables' platforms; the release
// drops the highlight list.
void StartDestructables();
void DestructableModuleRelease();
// The maker of a new game's placed destructables (installed through PlacedDestructablePort):
// each becomes a destructable where the map placed it.
const PlacedDestructableMaking& PlacedDestructableMaker();

}  // namespace tessera
