#pragma once
// Where a unit stands: its height at a point from one to four ground samples around it (a
// structure takes the highest, other units the average), its flying height over that, and water
// for units that may stand on it; and its cached world position.
//
// Two kinds of query: the simulation's (GetUnitWorldPosition, GetUnitHeightAt) read the ground
// without the deformations the local player sees and keep the unit's cached point, axes, on-platform
// bit and sampled height; the view's (GetUnitView*, the model callbacks, GetUnitOffsetPoint) read the
// ground as drawn and write nothing, so that what one participant sees or draws never changes the
// game.

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

class Unit;

// Unit status bit: the last height query found the unit on a raised platform.
inline constexpr std::uint32_t kStatusOnPlatform = 0x2;

// The unit's height at (x, y) for the ground selector; onPlatform (when given) receives status
// bit 0x2 and, when the ground is sampled, the platform flags of the samples. Without fresh, a
// unit asked at its last sampled point while its flying height is still gets the height it had.
// A new sample becomes the unit's cached height.
Real GetUnitHeightAt(Unit& unit, Real x, Real y, std::int32_t* onPlatform, int selector, bool fresh);
// The same for the ground as the local player sees it; it reads the cached height but keeps none.
Real GetUnitViewHeightAt(const Unit& unit, Real x, Real y, std::int32_t* onPlatform);
// The average of the samples around (x, y) with platforms, and the highest of them without the
// surface layer.
Real SampleGroundHeightAverage(const Unit& unit, Real x, Real y, std::int32_t* onPlatform);
Real SampleGroundHeightMax(const Unit& unit, Real x, Real y);
// The unit's orientation at (x, y) facing `facing` (radians), rows forward, left and up: a turn
// about the vertical when its type may not lean, else leaning with the ground under it, each lean
// held within its type's limit; the ground is read with `selector` (a low flyer reads the surface
// grid).
using UnitOrientation = std::array<float, 9>;
UnitOrientation ComputeUnitOrientation(const Unit& unit, Real x, Real y, Real facing, int selector);
// The unit's world position with its height and its orientation, refreshed when it moved or when
// asked, on the ground every participant shares; the unit keeps them (groundPoint, orientation,
// status bit 0x2, the sampled height). For the simulation only: the view asks GetUnitViewPosition.
Vector3 GetUnitWorldPosition(Unit& unit, bool refresh);
// What GetUnitWorldPosition kept: the cached x and y, and z 0 without height, the cached height
// for selector -1, else the unit's height there for the selector; onPlatform (when given) gets
// status bit 0x2.
Vector3 GetUnitCachedPosition(Unit& unit, bool withHeight, int selector, bool* onPlatform);
// Where the local view draws the unit now, and whether it stands on a platform there: worked out
// afresh on the visible ground, written nowhere (sounds, decals, splats, effects, the model).
struct UnitViewPoint {
    Vector3 point;
    bool onPlatform = false;
};
UnitViewPoint GetUnitViewPosition(const Unit& unit);
// The unit's axes as the view draws them at its point and facing.
UnitOrientation GetUnitViewOrientation(const Unit& unit);
// The point where effects and texts at the unit appear: the (x, y) of its position point, with
// the height the unit stands at there (withHeight: its height for the selector, asked afresh for
// a nonzero flags, kept nowhere) or else the position point's own height; a unit laid on the
// ground grid (agent flag 0x1000) has the building offset (-16, -16, 0) added.
Vector3 GetUnitOffsetPoint(const Unit& unit, bool withHeight, int selector, std::int32_t flags);
// Where the unit's model stands as the local view draws it (its view position), with the building
// offset added for a unit laid on the ground grid; onPlatform (when given) gets whether that
// point is on a platform. For drawing only: decals, shadows.
Vector3 GetUnitModelPoint(const Unit& unit, bool* onPlatform);
// The point of the unit's model offset (its type's base vector, x mirrored) turned with the unit's
// facing and added to GetUnitOffsetPoint with its height on the visible ground.
Vector3 GetUnitModelOffsetPoint(const Unit& unit);

// --- The unit's model follows the unit (the model layer calls these each frame, for drawing
// only: they change nothing of the unit). ---
// The unit's view position, and its view orientation (its three axes).
Vector3 UnitModelPositionGetter(Unit& unit);
UnitOrientation UnitModelOrientationGetter(const Unit& unit);
// The animation choice while the model plays `kind`: a unit that moves or turns walks (kind 5),
// one that has stopped walking stands (kind 4). The two-speed form also has the view play the walk
// with tag 17 while its speed is nearer animation speed B than A (the unit's own tags are left as
// they are), and walks anew when that changed the view's tag.
void UnitWalkAnimationOneSpeed(Unit& unit, std::int32_t kind);
void UnitWalkAnimationTwoSpeeds(Unit& unit, std::int32_t kind);
// The walk's time scale: 1, except while the model walks (kind 5) at least at the walk threshold:
// the speed over (the model's own movement speed x the reference speed), the reference being
// animation speed A, or the nearer of A and B. An unset or zero reference leaves 1.
float UnitAnimationTimeScaleOneSpeed(const Unit& unit, std::int32_t kind, float modelSpeed);
float UnitAnimationTimeScaleTwoSpeeds(const Unit& unit, std::int32_t kind, float modelSpeed);

// Binds a unit's model properties to the callbacks above: the model layer's part of the view
// port (unit_view_port.h); until it is installed nothing is bound and the model stays where it
// was put.
class UnitModelBinder {
  public:
    using PositionGetter = Vector3 (*)(Unit& unit);
    using OrientationGetter = UnitOrientation (*)(const Unit& unit);
    using AnimationChoice = void (*)(Unit& unit, std::int32_t kind);
    using TimeScale = float (*)(const Unit& unit, std::int32_t kind, float modelSpeed);
    using ModelScale = float (*)(const Unit& unit);

    virtual ~UnitModelBinder() = default;
    virtual void BindPosition(Unit& /*unit*/, PositionGetter /*getter*/) {}
    virtual void BindOrientation(Unit& /*unit*/, OrientationGetter /*getter*/) {}
    virtual void BindAnimationChoice(Unit& /*unit*/, AnimationChoice /*choice*/) {}
    virtual void BindTimeScale(Unit& /*unit*/, TimeScale /*scale*/) {}
    // The model's size follows the callback from frame to frame; null lets it go at the size it
    // had.
    virtual void BindModelScale(Unit& /*unit*/, ModelScale /*scale*/) {}
};
UnitModelBinder& GetUnitModelBinder();

// A unit with a move ability has its model's time scale follow its walk (the two-speed form when
// its animation speeds differ); any other unit's model runs at scale 1.
void BindUnitAnimationTimeScale(Unit& unit);
// A unit that moves (moveSpeed not 0) has its model's position, orientation, animation choice
// and time scale follow it (BindMovingUnitModel); any other unit's model takes its point and
// orientation once.
void BindUnitModel(Unit& unit, Real moveSpeed);
void BindMovingUnitModel(Unit& unit);

}  // namespace tessera
