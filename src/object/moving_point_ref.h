#pragma once
// The agent's end of a body of the world engine. Everything that moves or holds ground (units,
// projectiles, effects) keeps a MovingPointRef naming its body by handle and reads or changes the
// body only through the operations here. The game speaks world units; the body works in grid units
// (32 world units from the map's minimum corner): the operations convert on the way in and out.
//
// A reference that does not resolve: the settings that only hand the body to the engine (speed,
// radius, arrival distance, angles, values, halt, follow, shape test, movement test) do nothing;
// the readers answer 0 (or a zero point). Callers resolve or hold the body alive first.

#include <cstdint>

#include "base/real.h"
#include "object/handle_ref.h"
#include "object/object_handle.h"
#include "object/spatial_query.h"
#include "pathing/path_body.h"
#include "pathing/vector2.h"

namespace tessera {

class Agent;
class BodyWatchRef;
class ListenerRef;
class Shape;
class ShapeList;
struct GridRect;

// `a` brought into [0, 2 pi): a - k x 2 pi with k the integral part of a / (2 pi), 2 pi less for a
// negative a. The constants are the single-precision 1 / (2 pi) and 2 pi.
Real WrapAngle(Real a);

// Occupancy masks repeat their low seven bits in the top byte.
std::uint32_t RepeatMaskLowBits(std::uint32_t m);

class MovingPointRef : public HandleRef {
  public:
    // Arrival distances in grid units are never below this.
    static constexpr Real kMinimumArrival = PathBody::kMinimumArrivalDistance;
    // Squared distances within this of the range count as in range.
    static constexpr Real kRangeTolerance = 0.001f;
    static constexpr std::uint32_t kEventArrived = 0x40190065;
    static constexpr std::uint32_t kEventReached = 0x40190066;

    MovingPointRef() = default;
    explicit MovingPointRef(ObjectHandle handle) { SetHandle(handle); }

    // The body, when the handle names an in-use body whose serial matches.
    PathBody* ResolveBody() const;
    void SetFromBody(const PathBody* body);
    // The agent whose link the body hangs under (the moving thing itself), or null.
    Agent* GetOwnerAgent() const;

    // --- position (world units) ---
    Vector3 ComputePosition() const;
    Vector3 GetPosition() const { return ComputePosition(); }
    Vector3 GetBasePosition() const;
    // Moves the body by the difference between the point and its current position.
    void MoveTo(const Vector2& worldPoint, std::int32_t flag);
    void SetPosition(const Vector2& worldPoint) { MoveTo(worldPoint, 1); }
    void SetPositionAlt(const Vector2& worldPoint) { MoveTo(worldPoint, 1); }
    void MoveOntoBodyOf(const MovingPointRef& other);
    MovingPointRef& MoveOntoBodyOfAlt(const MovingPointRef& other);
    // The centre of the occupied cell box, or the cell of the current position without a box.
    void GetCell(std::int32_t& column, std::int32_t& row) const;
    // The occupied cell box as a world rectangle {y, x, y, x}; all 0 without a box.
    void GetBounds(Real (&rect)[4]) const;

    // --- reading the body ---
    Real GetRadius() const;
    Real GetCurrentSpeed() const;
    Vector2 GetVelocityWorld() const;
    Real GetTurnSpeed() const;
    Real GetTurnValue() const;
    Real GetForwardValue() const;
    std::int32_t GetStateWord() const;
    std::int32_t GetAuxWordA() const;
    std::int32_t GetAuxWordB() const;
    // 0 below 16 world units of radius, 1 below 32, 2 below 48, else 3.
    int GetSizeClass() const;
    std::uint32_t GetCollisionMask() const;
    std::uint32_t GetOccupancyMask() const;
    int GetBodyFlag24() const;
    // 0 while the body's current movement is flagged not to be interrupted, else 1.
    int HasNoFlaggedMovement() const;
    // Whether the body lies inside the shape.
    bool EngineOpWithArg(const Shape* shape) const;

    // --- changing the body ---
    // The speed is capped by the registry's derived path scale.
    void SetSpeed(const Real& v);
    void SetSpeedBoth(const Real& v);
    void SetRadius(const Real& r);
    void SetArrivalDistance(const Real& d);
    void SetAngleA(const Real& a);
    void SetAngleB(const Real& a);
    void SetBodyValueA(std::int32_t v);
    void SetBodyValueB(std::int32_t v);
    void SetMoveFlagA(int on);
    void SetMoveFlagB(int on);
    void SetMoveFlagC(int on);
    void SetCollisionEnabled(int on);
    void SetCollisionMask(std::uint32_t m);
    void SetOccupancyMask(std::uint32_t m);
    void ApplyTwo(std::uint32_t collisionMask, std::uint32_t occupancyMask);
    void AdjustLiftCount(int raise);
    void SetBodyFlag24(int on);
    void BodyAndOccupantOp(int on);
    void SetOccupantFlag23(int on);
    void OccupantOpReset(int on);
    void OccupantOpWithArg(std::int32_t v);
    void OccupantRelease();
    // 0xffff in the low 16 bits of v picks the layer's default.
    void SetOccupantLayer(std::int32_t layer, std::int32_t v);
    void PlaceAt(const Vector2& worldPoint, int commit);
    void Halt();
    // Installs (callback given) or clears a cell filter; the body is lifted out meanwhile.
    void EngineOpWithData(CellFilterFunction callback, void* data);
    // Clears the cell filter, so that the next walk may leave the level the body was kept to:
    // a walk handed to a move group does not clear it by itself.
    void ClearEngineTarget() { EngineOpWithData(nullptr, nullptr); }
    void FollowPoint(const Vector2& gridPoint, std::int32_t flag);
    void FollowBody(const MovingPointRef& other, std::int32_t flag);

    // --- moving ---
    // Walks to the point; the owner (or the listener) hears 0x40190065 with arrivedValue and
    // 0x40190066 with reachedValue. A distance of the largest finite Real asks to get as near as can be.
    void StartMoveToPoint(const Real& x, const Real& y, std::int32_t arrivedValue, std::int32_t reachedValue,
                          Agent* listener, const Real& speed, int flag, const Real& distance);
    void StartMoveToPointAt(const Vector2& point, std::int32_t arrivedValue, std::int32_t reachedValue,
                            Agent* listener, const Real& speed, int flag, const Real& distance) {
        StartMoveToPoint(point.x, point.y, arrivedValue, reachedValue, listener, speed, flag, distance);
    }
    // Walks up to the other body, to within distance of it (counting both radii), or with a shape
    // of the other's widget to within distance of that shape's nearest cell (counting the walker's
    // radius); the owner (or the listener) hears 0x40190066 with reachedValue when the walk fails.
    void StartMoveToBody(const MovingPointRef& target, const Real& distance, std::int32_t reachedValue,
                         Agent* listener, const Real& speed, int follow, int flag, const Shape* shape);
    void TurnToAngle(const Real& angle, std::int32_t valueF, std::int32_t arrivedValue, Agent* listener);

    // --- distances and ranges ---
    bool IsWithinRange(const MovingPointRef& other, const Real& range) const;
    bool IsWithinRangeOfPoint(const Real& range, const Real& x, const Real& y) const;
    // Squared, in grid units.
    Real GetDistanceToPoint(const Real& x, const Real& y) const;
    // World units; 0 when the point lies within the radius.
    Real GetDistanceBeyondRadius(const Real& x, const Real& y) const;
    Real GetGapToBody(const MovingPointRef& other) const;

    // --- searches ---
    // The agents near the body's current position: one exact filter (classCode, includeSubclasses,
    // callback, userData) over the circle of the range (world units), layer 0; a nonzero callback
    // result ends the filters for that agent. With ownRadius the range grows by the body's radius
    // and each agent's own radius counts as well (the touching form).
    void ForEachAgentNear(const Real& range, QueryCallback callback, void* userData, int include,
                          TypeCode classCode, std::int32_t includeSubclasses, int ownRadius) const;

    // --- line traces ---
    int TraceLineFrom(const Vector3& to, int limit, const MovingPointRef* ref2, ShapeList* list1,
                      const MovingPointRef* ref3, ShapeList* list2, std::uint32_t options) const;
    int TraceLineWithOccupancy(const Vector3& to, int limit, const MovingPointRef* ref2, ShapeList* list1,
                               const MovingPointRef* ref3, ShapeList* list2) const;

    // --- watchers ---
    // A listener that watches positions around the body, registered for the body's owner agent
    // (object/watcher_ref.h); out holds the caller's reference. Null when the body or its owner
    // is gone.
    ListenerRef* CreatePositionListenerRef(platform::objects::RefPtr<ListenerRef>& out, std::int32_t value,
                                           const HandleRef* target, Agent* listener, const Real& range,
                                           int mode) const;
    // A body watch on the body for its owner agent with the pair (a, b) and the value
    // (object/watcher_ref.h); out holds the caller's reference. Null when the body or its owner
    // is gone.
    BodyWatchRef* CreateBodyWatchRef(platform::objects::RefPtr<BodyWatchRef>& out, const Real& a,
                                     const Real& b, const Real& value) const;
};

// Traces the line from -> to (world points) on the path grid with the bodies of the references and
// the first shapes of the lists lifted out. -1 when blocked (out.x, out.y: where it stopped);
// otherwise the tracer's steps and out is a copy of to. A limit of 0 means 128.
int PathGridTraceLine(const Vector3& from, const Vector3& to, std::uint32_t options, int limit,
                      const MovingPointRef* const* refs, int refCount, ShapeList* const* lists, int listCount,
                      Vector3* out);

// An open spot for something of `size` world units near (x, y): five tries in boxes of +-8, +-12
// ... +-24 grid units. False, with x and y unchanged, when none is found.
bool FindOpenPoint(Real& x, Real& y, const Real& size, std::uint32_t mask, int a, int b);
// An open spot inside a world rectangle {y, x, y, x}; false, with x and y unchanged, when none.
bool FindOpenPointInRect(const GridRect& rect, Real& x, Real& y, const Real& size, std::uint32_t mask, int a,
                         int flag, int b, int c, int d, int e);

// A path request from the engine's pool, set to category "^clg" with the two arguments.
class PathRequest;
PathRequest* CreatePathRequest(std::int32_t a, std::int32_t b);

}  // namespace tessera
