/*
 * Steers and queries path bodies through an index and serial that are looked up again on use,
 * rather than through a held pointer. When no body is found, setters do nothing and getters return
 * a neutral value. Callers mostly pass world units, which are converted to grid units on the way
 * in and back on the way out. A move fills a request from the engine's pool, sets speed and
 * arrival distance on the body, submits and releases the request, then subscribes the owner agent
 * to events. Traces lift the shapes taking part out of the way, run the line and put them back.
 */
#include "object/moving_point_ref.h"

#include <limits>

#include "base/real_math.h"
#include "object/agent.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/shape_list.h"
#include "object/type_registry.h"
#include "object/watcher_ref.h"
#include "pathing/cell_index.h"
#include "pathing/path_grid.h"
#include "pathing/path_request.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"

namespace tessera {

namespace {

// Stands for "no cap" when there is no registry, and as a move's distance it makes the request
// take option B.
constexpr Real kLargestReal = std::numeric_limits<Real>::max();
// Used by both traces when the caller passes a limit of 0.
constexpr int kDefaultTraceLimit = 128;
// How far ahead of the body a turn aims (grid units).
constexpr Real kTurnLookAhead = 0.01f;

// Default value per occupant layer, picked when the caller passes 0xffff.
constexpr std::uint16_t kLayerDefaults[16] = {0x0000, 0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040,
                                              0x0080, 0x0100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000, 0x4000};

// Without a registry the largest Real comes back, so CappedSpeed then leaves the speed as given.
Real DerivedPathScale() {
    const TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->derivedPathScale : kLargestReal;
}

// The speed capped by the registry's derived path scale, in grid units.
Real CappedSpeed(Real v) {
    // Speed and cap are compared in world units; the conversion to grid units comes after, so the
    // cap must not be converted beforehand.
    const Real cap = DerivedPathScale();
    return WorldToGrid(v < cap ? v : cap);
}

Real AtLeast(Real v, Real minimum) {
    return v < minimum ? minimum : v;
}

// A nonzero value of on sets the bit, not just 1; the other bits of the word stay as they are.
void SetBit(std::uint32_t& word, std::uint32_t bit, int on) {
    if (on != 0) {
        word |= bit;
    } else {
        word &= ~bit;
    }
}

WorldEngine* Engine() {
    const TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->Engine() : nullptr;
}

// Gives null when there is no engine. A caller that gets a request has to pass it to
// SubmitAndRelease, or it never goes back to the pool.
PathRequest* MakeResetRequest() {
    PathRequest* const request = CreatePathRequest(0, 0);
    if (request != nullptr) request->Reset(0);
    return request;
}

void SubmitAndRelease(PathRequest* request) {
    request->Submit();
    // The walk keeps what it needs of the request: the request goes back to the pool at once.
    if (WorldEngine* engine = Engine()) engine->RequestPool().Release(request);
}

// Takes a squared distance and a squared range, so callers need no square root. The tolerance
// therefore applies to the difference of the squares, not of the lengths; it lets a body that
// stands on the limit count as inside despite rounding.
bool InRange(Real d, Real s) {
    if (d < s) return true;
    return RealAbs(d - s) < MovingPointRef::kRangeTolerance;
}

}  // namespace

// Brings an angle in radians into one positive turn by taking off the whole turns. For 7, k is 1
// and about 0.717 remains. A negative angle gets one turn more: for -1, k is 0, v becomes minus
// one turn, and the result is about 5.283. This relies on the integer part being cut toward zero.
Real WrapAngle(Real a) {
    constexpr Real kInverse = kRealInverseTwoPi;
    constexpr Real kTwoPi = kRealTwoPi;
    const Real k = RealIntegerPart(a * kInverse);
    Real v = k * kTwoPi;
    if (a < 0) v = v - kTwoPi;
    return a - v;
}

// Keeps the low 24 bits and copies the lowest 7 of them into bits 24 to 30; bit 31 ends up clear.
// For example 0x000103 becomes 0x03000103. What the caller had in the top byte is dropped.
std::uint32_t RepeatMaskLowBits(std::uint32_t m) {
    return ((m & 0x7F) << 24) | (m & 0xFFFFFF);
}

// The cast relies on the lookup's category: a handle of another category must not come back as a
// PathBody. Callers have to test for null and should not keep the pointer beyond the call.
PathBody* MovingPointRef::ResolveBody() const {
    return static_cast<PathBody*>(LookupHandleOfCategory(index, serial, kCategoryPathBody));
}

// A null body leaves the reference pointing where it did; it does not clear it.
void MovingPointRef::SetFromBody(const PathBody* body) {
    if (body == nullptr) return;
    index = body->index;
    serial = body->serial;
}

// The agent is reached through the body's owner. No body, no owner and a dead owner all give null,
// so a caller that subscribes events has to test the result.
Agent* MovingPointRef::GetOwnerAgent() const {
    const PathBody* const body = ResolveBody();
    if (body == nullptr || body->owner == nullptr || body->owner->IsDead()) return nullptr;
    return body->owner->CarriedAgent();
}

// --- position ---

Vector3 MovingPointRef::ComputePosition() const {
    const PathBody* const body = ResolveBody();
    if (body == nullptr) return {};
    const Vector2 world = GridToWorldPoint(body->CurrentPosition());
    return {world.x, world.y, 0};
}

// Reads the stored base position, where ComputePosition asks the body for its current one; for a
// body under way the two can differ. The height is always 0.
Vector3 MovingPointRef::GetBasePosition() const {
    const PathBody* const body = ResolveBody();
    if (body == nullptr) return {};
    const Vector2 world = GridToWorldPoint(body->basePosition);
    return {world.x, world.y, 0};
}

void MovingPointRef::MoveTo(const Vector2& worldPoint, std::int32_t flag) {
    PathBody* const body = ResolveBody();
    if (body == nullptr) return;
    const Vector2 target = WorldToGridPoint(worldPoint);
    // MoveBy takes an offset, so the target is turned into a difference from the current position:
    // from grid (3, 4) to (5, 4) it is (2, 0). The occupant is updated after the move so that it
    // sees the new position.
    body->MoveBy(Vector2::Subtract(target, body->CurrentPosition()), flag);
    body->OccupantUpdate();
}

// Needs both bodies; if either is gone nothing moves. The positions are already in grid units, so
// there is no conversion, and the move flag is fixed at 1.
void MovingPointRef::MoveOntoBodyOf(const MovingPointRef& other) {
    PathBody* const body = ResolveBody();
    const PathBody* const target = other.ResolveBody();
    if (body == nullptr || target == nullptr) return;
    body->MoveBy(Vector2::Subtract(target->CurrentPosition(), body->CurrentPosition()), 1);
    body->OccupantUpdate();
}

// The same move, returning this reference so that calls can be chained.
MovingPointRef& MovingPointRef::MoveOntoBodyOfAlt(const MovingPointRef& other) {
    MoveOntoBodyOf(other);
    return *this;
}

// Without a body column and row are left untouched, so the caller should set them beforehand.
void MovingPointRef::GetCell(std::int32_t& column, std::int32_t& row) const {
    PathBody* const body = ResolveBody();
    if (body == nullptr) return;
    // The grid record may lag behind the body, so it is brought up to date before its box is read.
    body->SyncGridBody();
    const GridBody& box = body->GridRecord();
    // The box counts only when its corner lies on the map. The test of bit 30 also turns away
    // small negative columns, since -1 has that bit set; rows are tested by sign.
    if (box.hasBox && (box.boxX0 & 0x40000000) == 0 && box.boxY0 >= 0) {
        column = CellMiddle(box.boxX0, box.boxX1);
        row = CellMiddle(box.boxY0, box.boxY1);
        return;
    }
    // Without a usable box the cell comes from the body's position.
    const Vector2 p = body->CurrentPosition();
    column = GridToCell(p.x);
    row = GridToCell(p.y);
}

void MovingPointRef::GetBounds(Real (&rect)[4]) const {
    // Cleared first, so that a missing body or box gives an all-zero rectangle. The order is y0,
    // x0, y1, x1, with y before x.
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    PathBody* const body = ResolveBody();
    if (body == nullptr) return;
    body->SyncGridBody();
    const GridBody& box = body->GridRecord();
    if (!box.hasBox || CellMiddle(box.boxX0, box.boxX1) < 0 || CellMiddle(box.boxY0, box.boxY1) < 0) return;
    Real y0 = static_cast<Real>(box.boxY0);
    Real x0 = static_cast<Real>(box.boxX0);
    // The box names its last cell, so the far edges are taken one cell further on; otherwise the
    // last row and column would be left out.
    Real y1 = static_cast<Real>(CellAfter(box.boxY1));
    Real x1 = static_cast<Real>(CellAfter(box.boxX1));
    // These conversions change their argument in place. They go by axis, so a y must not be passed
    // to the x version.
    GridToWorldY(y0);
    GridToWorldX(x0);
    GridToWorldY(y1);
    GridToWorldX(x1);
    rect[0] = y0;
    rect[1] = x0;
    rect[2] = y1;
    rect[3] = x1;
}

// --- reading ---

Real MovingPointRef::GetRadius() const {
    const PathBody* const body = ResolveBody();
    return body != nullptr ? GridToWorld(body->radius) : 0;
}

Real MovingPointRef::GetCurrentSpeed() const {
    const PathBody* const body = ResolveBody();
    // The speed counts only while the body is moving and its travel time has not run out; from
    // then on the result is 0 even if currentSpeed still holds a value.
    return body != nullptr
               ? GridToWorld(body->IsMoving() && body->ElapsedTime() < body->travelTime ? body->currentSpeed
                                                                                        : 0)
               : 0;
}

Vector2 MovingPointRef::GetVelocityWorld() const {
    const PathBody* const body = ResolveBody();
    if (body == nullptr) return {};
    // A velocity is a difference, so it is only scaled; the point conversion would add the map's
    // offset to it.
    return {GridToWorld(body->velocity.x), GridToWorld(body->velocity.y)};
}

Real MovingPointRef::GetTurnSpeed() const {
    const PathBody* const body = ResolveBody();
    return body != nullptr ? body->turnSpeed : 0;
}

Real MovingPointRef::GetTurnValue() const {
    const PathBody* const body = ResolveBody();
    return body != nullptr ? body->turnValue : 0;
}

Real MovingPointRef::GetForwardValue() const {
    const PathBody* const body = ResolveBody();
    return body != nullptr ? body->forwardValue : 0;
}

std::int32_t MovingPointRef::GetStateWord() const {
    const PathBody* const body = ResolveBody();
    return body != nullptr ? body->stateWord : 0;
}

std::int32_t MovingPointRef::GetAuxWordA() const {
    const PathBody* const body = ResolveBody();
    return body != nullptr ? body->auxWordA : 0;
}

std::int32_t MovingPointRef::GetAuxWordB() const {
    const PathBody* const body = ResolveBody();
    return body != nullptr ? body->auxWordB : 0;
}

// Sorts the radius, in grid units, into four classes. A radius on a limit belongs to the class
// above: 0.5 gives 1, 1.0 gives 2 and 1.5 gives 3. A missing body gives 0 as well, the same as a
// small one.
int MovingPointRef::GetSizeClass() const {
    const PathBody* const body = ResolveBody();
    if (body == nullptr) return 0;
    const Real r = body->radius;
    if (r < 0.5f) return 0;
    if (r < 1.0f) return 1;
    if (r < 1.5f) return 2;
    return 3;
}

// Returns just the layer bits of the shape's flag word. 0 can mean an empty mask, no shape or no
// body.
std::uint32_t MovingPointRef::GetCollisionMask() const {
    const PathBody* const body = ResolveBody();
    if (body == nullptr || body->collisionShape == nullptr) return 0;
    return body->collisionShape->FlagWord() & Shape::kLayerMask;
}

std::uint32_t MovingPointRef::GetOccupancyMask() const {
    const PathBody* const body = ResolveBody();
    if (body == nullptr || body->occupant == nullptr) return 0;
    // Cuts off the top byte, where SetOccupancyMask repeats the low bits, so 0x03000103 reads back
    // as 0x000103.
    return body->occupant->mask & 0xFFFFFF;
}

int MovingPointRef::GetBodyFlag24() const {
    const PathBody* const body = ResolveBody();
    return body != nullptr && (body->bodyFlags & PathBody::kBodyFlag24) != 0 ? 1 : 0;
}

// The answer is 1 unless there is a current movement with the flag set; a missing body or movement
// also counts as unflagged.
int MovingPointRef::HasNoFlaggedMovement() const {
    PathBody* const body = ResolveBody();
    if (body == nullptr) return 1;
    const MovementRecord* const movement = body->CurrentMovement();
    return movement != nullptr && (movement->flags & MovementRecord::kFlagged) != 0 ? 0 : 1;
}

bool MovingPointRef::EngineOpWithArg(const Shape* shape) const {
    const PathBody* const body = ResolveBody();
    return body != nullptr && body->LiesInside(shape);
}

// --- changing ---

void MovingPointRef::SetSpeed(const Real& v) {
    if (PathBody* body = ResolveBody()) body->SetSpeed(CappedSpeed(v));
}

// The speed is capped and converted once, so both speeds get exactly the same value.
void MovingPointRef::SetSpeedBoth(const Real& v) {
    PathBody* const body = ResolveBody();
    if (body == nullptr) return;
    const Real capped = CappedSpeed(v);
    body->SetSpeed(capped);
    body->SetSecondSpeed(capped);
}

void MovingPointRef::SetRadius(const Real& r) {
    if (PathBody* body = ResolveBody()) body->SetRadius(WorldToGrid(r));
}

void MovingPointRef::SetArrivalDistance(const Real& d) {
    // The minimum is in grid units, so it is applied after the conversion.
    if (PathBody* body = ResolveBody()) body->SetArrivalDistance(AtLeast(WorldToGrid(d), kMinimumArrival));
}

void MovingPointRef::SetAngleA(const Real& a) {
    // Wrapping comes before the minimum: a full turn and a bit wraps to a small angle, which the
    // minimum then raises. SetAngleB wraps too but has no minimum.
    if (PathBody* body = ResolveBody()) body->SetAngleA(AtLeast(WrapAngle(a), PathBody::kMinimumAngle));
}

void MovingPointRef::SetAngleB(const Real& a) {
    if (PathBody* body = ResolveBody()) body->SetAngleB(WrapAngle(a));
}

void MovingPointRef::SetBodyValueA(std::int32_t v) {
    if (PathBody* body = ResolveBody()) body->SetValueA(v);
}

void MovingPointRef::SetBodyValueB(std::int32_t v) {
    if (PathBody* body = ResolveBody()) body->SetValueB(v);
}

void MovingPointRef::SetMoveFlagA(int on) {
    // This flag and the two below live in the body's movement record, not in bodyFlags.
    if (PathBody* body = ResolveBody()) SetBit(body->movement->flags, MovementRecord::kMoveFlagA, on);
}

void MovingPointRef::SetMoveFlagB(int on) {
    if (PathBody* body = ResolveBody()) SetBit(body->movement->flags, MovementRecord::kMoveFlagB, on);
}

void MovingPointRef::SetMoveFlagC(int on) {
    if (PathBody* body = ResolveBody()) SetBit(body->movement->flags, MovementRecord::kMoveFlagC, on);
}

void MovingPointRef::SetCollisionEnabled(int on) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->collisionShape == nullptr) return;
    std::uint32_t word = body->collisionShape->FlagWord();
    // The sense is reversed: the bit is set to switch collision off and cleared to switch it on.
    SetBit(word, Shape::kCreatedBit, on == 0 ? 1 : 0);
    body->collisionShape->SetFlagWord(word);
    // Called after the new word is stored, so that the update works from the new state.
    body->UpdateCollision();
}

void MovingPointRef::SetCollisionMask(std::uint32_t m) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->collisionShape == nullptr) return;
    body->collisionShape->ReplaceLayerMask(m);
}

void MovingPointRef::SetOccupancyMask(std::uint32_t m) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->occupant == nullptr) return;
    // The occupant is given the widened mask, with the low 7 bits repeated in the top byte;
    // GetOccupancyMask strips that byte again.
    body->OccupantSetMask(RepeatMaskLowBits(m));
}

// The two parts are independent: a body without an occupant still gets its collision mask, and the
// other way round.
void MovingPointRef::ApplyTwo(std::uint32_t collisionMask, std::uint32_t occupancyMask) {
    SetCollisionMask(collisionMask);
    SetOccupancyMask(occupancyMask);
}

// This is a count and not a switch, so every raise needs its own lowering. Nested raises, as in a
// trace that names one body twice, then cancel out.
void MovingPointRef::AdjustLiftCount(int raise) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->collisionShape == nullptr) return;
    body->collisionShape->AdjustLiftCount(raise != 0);
}

void MovingPointRef::SetBodyFlag24(int on) {
    if (PathBody* body = ResolveBody()) SetBit(body->bodyFlags, PathBody::kBodyFlag24, on);
}

// Differs from SetOccupantFlag23 in the UpdateBody call: both set the same held flag, but here the
// body itself is brought up to date before its occupant.
void MovingPointRef::BodyAndOccupantOp(int on) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->occupant == nullptr) return;
    body->UpdateBody(1);
    body->OccupantUpdate();
    SetBit(body->occupant->flags, PathBody::kOccupantFlagHeld, on);
}

void MovingPointRef::SetOccupantFlag23(int on) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->occupant == nullptr) return;
    body->OccupantUpdate();
    SetBit(body->occupant->flags, PathBody::kOccupantFlagHeld, on);
}

void MovingPointRef::OccupantOpReset(int on) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->occupant == nullptr) return;
    body->OccupantReset(-1, 1, 0, 1);
    // Set after the reset, so that the caller's choice is what remains in the flags.
    SetBit(body->occupant->flags, PathBody::kOccupantFlagReset, on);
}

void MovingPointRef::OccupantOpWithArg(std::int32_t v) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->occupant == nullptr) return;
    body->OccupantSetValue(v);
}

void MovingPointRef::OccupantRelease() {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->occupant == nullptr) return;
    body->OccupantRelease(-1);
}

void MovingPointRef::SetOccupantLayer(std::int32_t layer, std::int32_t v) {
    PathBody* const body = ResolveBody();
    if (body == nullptr || body->occupant == nullptr) return;
    // Only the low 16 bits are compared, so -1 asks for the default just as 0xffff does. Layer 0
    // gets 0 and layer n gets the bit n - 1: layer 5 gives 0x0010.
    if ((v & 0xFFFF) == 0xFFFF) {
        // Layers outside the table keep the caller's value.
        if (layer >= 0 && layer < 16) v = kLayerDefaults[layer];
    }
    body->OccupantSetLayer(layer, v);
}

void MovingPointRef::PlaceAt(const Vector2& worldPoint, int commit) {
    PathBody* const body = ResolveBody();
    if (body == nullptr) return;
    body->PlaceAt(WorldToGridPoint(worldPoint));
    if (commit != 0) body->Commit();
}

void MovingPointRef::Halt() {
    if (PathBody* body = ResolveBody()) body->Halt();
}

void MovingPointRef::EngineOpWithData(CellFilterFunction callback, void* data) {
    PathBody* const body = ResolveBody();
    if (body == nullptr) return;
    // The body's own collision shape is lifted while the filter is set, and lowered right after.
    // The two calls must stay paired around SetCellFilter, or the shape's count would stay raised.
    AdjustLiftCount(1);
    // The fifth argument is 5 with a callback and 0 without one. The two move starters set the
    // filter back to none.
    body->SetCellFilter(1, 0, 0, 0, callback != nullptr ? 5 : 0, callback, data);
    AdjustLiftCount(0);
}

// The point is in grid units already, unlike that of PlaceAt or MoveTo, and is passed on without
// conversion.
void MovingPointRef::FollowPoint(const Vector2& gridPoint, std::int32_t flag) {
    if (PathBody* body = ResolveBody()) body->Follow(gridPoint, flag);
}

void MovingPointRef::FollowBody(const MovingPointRef& other, std::int32_t flag) {
    const PathBody* const target = other.ResolveBody();
    if (target == nullptr) return;
    // The target's position is read once, at this call; the body is sent after that point and not
    // after the target itself.
    FollowPoint(target->CurrentPosition(), flag);
}

// --- moving ---

void MovingPointRef::StartMoveToPoint(const Real& x, const Real& y, std::int32_t arrivedValue,
                                      std::int32_t reachedValue, Agent* listener, const Real& speed, int flag,
                                      const Real& distance) {
    PathBody* const body = ResolveBody();
    if (body == nullptr) return;
    Vector2 point{x, y};
    // Clamped while still in world units, so a goal off the map becomes one on it before the
    // request sees it.
    ClampPointToMap(point);
    const Vector2 grid = WorldToGridPoint(point);
    PathRequest* const request = MakeResetRequest();
    if (request == nullptr) return;
    request->SetGoal(grid, nullptr);
    request->SetMover(body, 1);
    const Real v = CappedSpeed(speed);
    body->SetSpeed(v);
    body->SetSecondSpeed(v);
    const Real d = AtLeast(WorldToGrid(distance), kMinimumArrival);
    // Clears a filter left by EngineOpWithData, so that this move starts without one.
    body->SetCellFilter(1, 0, 0, 0, 0, nullptr, nullptr);
    body->SetArrivalDistance(d);
    if (flag == 0) request->SetOptionA(1);
    // Compared in world units and exactly: the caller has to pass the largest Real itself to get
    // this option.
    if (distance == kLargestReal) request->SetOptionB(1);
    // The request is back in the pool after this call, so speed, arrival distance and options have
    // to be set above it, and the pointer must not be used below it.
    SubmitAndRelease(request);
    // A body without a living owner agent still moves, but nobody is told of its arrival. A null
    // listener means the owner listens to its own events.
    if (Agent* const owner = GetOwnerAgent()) {
        Agent* const target = listener != nullptr ? listener : owner;
        owner->SubscribeEngineEvent(kEventArrived, arrivedValue, target);
        owner->SubscribeEngineEvent(kEventReached, reachedValue, target);
    }
}

void MovingPointRef::StartMoveToBody(const MovingPointRef& target, const Real& distance,
                                     std::int32_t reachedValue, Agent* listener, const Real& speed,
                                     int follow, int flag, const Shape* shape) {
    PathBody* const targetBody = target.ResolveBody();
    PathBody* const body = ResolveBody();
    if (body == nullptr || targetBody == nullptr) return;
    PathRequest* const request = MakeResetRequest();
    if (request == nullptr) return;
    // The goal is the target body; the zero point merely fills the point argument.
    request->SetGoal(Vector2{0, 0}, targetBody);
    request->SetMover(body, 1);
    if (follow != 0) {
        request->SetOptionC(1);
        request->SetOptionD(1);
    }
    request->SetGoalShape(shape);
    if (flag == 0) request->SetOptionA(1);
    if (distance == kLargestReal) request->SetOptionB(1);
    const Real v = CappedSpeed(speed);
    body->SetSpeed(v);
    body->SetSecondSpeed(v);
    // A shape's cells are reached at their edge: the target's radius does not count.
    const Real reach =
        distance + GridToWorld(body->radius) + (shape != nullptr ? Real{0} : GridToWorld(targetBody->radius));
    // The arrival distance runs from centre to centre, hence the radii in reach: distance 10 with
    // radii 16 and 24 gives 50 world units, and 26 when a shape is given.
    body->SetCellFilter(1, 0, 0, 0, 0, nullptr, nullptr);
    body->SetArrivalDistance(AtLeast(WorldToGrid(reach), kMinimumArrival));
    SubmitAndRelease(request);
    if (Agent* const owner = GetOwnerAgent()) {
        // Unlike a move to a point, this subscribes the reached event alone.
        owner->SubscribeEngineEvent(kEventReached, reachedValue, listener != nullptr ? listener : owner);
    }
}

void MovingPointRef::TurnToAngle(const Real& angle, std::int32_t valueF, std::int32_t arrivedValue,
                                 Agent* listener) {
    PathBody* const body = ResolveBody();
    if (body == nullptr) return;
    PathRequest* const request = MakeResetRequest();
    if (request == nullptr) return;
    const Vector2 p = body->CurrentPosition();
    // A turn is posed as a move to a point just ahead in the wanted direction: angle 0 aims 0.01
    // grid units along x from where the body stands.
    const Vector2 goal{p.x + kTurnLookAhead * RealCos(angle), p.y + kTurnLookAhead * RealSin(angle)};
    request->SetGoal(goal, nullptr);
    request->SetOptionF(valueF);
    request->SetMover(body, 1);
    request->SetOptionB(1);
    SubmitAndRelease(request);
    // A turn only aims the body: it stays where it stands, facing the angle.
    body->Halt();
    // Written after the submit and the halt, so that the facing asked for is the one that stays.
    body->turnValue = WrapAngle(angle);
    // Here a null listener means no subscription at all; the owner does not step in as it does for
    // moves.
    if (listener != nullptr) {
        if (Agent* const owner = GetOwnerAgent())
            owner->SubscribeEngineEvent(kEventArrived, arrivedValue, listener);
    }
}

// --- distances ---

bool MovingPointRef::IsWithinRange(const MovingPointRef& other, const Real& range) const {
    const PathBody* const a = ResolveBody();
    const PathBody* const b = other.ResolveBody();
    if (a == nullptr || b == nullptr) return false;
    // The range is measured between the edges, so both radii are added in grid units. With range 2
    // and radii of 0.5 each, r is 3 and s is 9: bodies whose squared distance is 8 are within
    // range.
    const Real r = AtLeast(WorldToGrid(range) + b->radius + a->radius, kMinimumArrival);
    const Real s = r * r;
    const Vector2 d = Vector2::Subtract(b->CurrentPosition(), a->CurrentPosition());
    return InRange(d.LengthSquared(), s);
}

bool MovingPointRef::IsWithinRangeOfPoint(const Real& range, const Real& x, const Real& y) const {
    const PathBody* const a = ResolveBody();
    if (a == nullptr) return false;
    // A point has no radius, so just this body's is added, and no minimum is applied as it is
    // between two bodies.
    const Real r = WorldToGrid(range) + a->radius;
    const Real s = r * r;
    const Vector2 point = WorldToGridPoint({x, y});
    const Vector2 d = Vector2::Subtract(point, a->CurrentPosition());
    return InRange(d.LengthSquared(), s);
}

// Returns the squared distance in grid units, not a world length: an offset of (3, 4) cells gives
// 25. GetDistanceBeyondRadius relies on this and takes the root itself, so the two must change
// together.
Real MovingPointRef::GetDistanceToPoint(const Real& x, const Real& y) const {
    const PathBody* const a = ResolveBody();
    if (a == nullptr) return 0;
    const Vector2 d = Vector2::Subtract(WorldToGridPoint({x, y}), a->CurrentPosition());
    return d.LengthSquared();
}

Real MovingPointRef::GetDistanceBeyondRadius(const Real& x, const Real& y) const {
    const PathBody* const a = ResolveBody();
    if (a == nullptr) return 0;
    // Root and radius are both in grid units, so the difference is taken before the conversion: a
    // squared distance of 25 and radius 1 leave 4 cells. A point within the radius gives 0.
    const Real beyond = RealSqrt(GetDistanceToPoint(x, y)) - a->radius;
    return beyond > 0 ? GridToWorld(beyond) : 0;
}

Real MovingPointRef::GetGapToBody(const MovingPointRef& other) const {
    const PathBody* const a = ResolveBody();
    const PathBody* const b = other.ResolveBody();
    if (a == nullptr || b == nullptr) return 0;
    const Vector2 d = Vector2::Subtract(b->CurrentPosition(), a->CurrentPosition());
    // The distance between the two edges; bodies that touch or overlap give 0 rather than a
    // negative gap, and so does a missing body.
    const Real gap = RealSqrt(d.LengthSquared()) - a->radius - b->radius;
    return gap > 0 ? GridToWorld(gap) : 0;
}

// --- traces ---

int MovingPointRef::TraceLineFrom(const Vector3& to, int limit, const MovingPointRef* ref2, ShapeList* list1,
                                  const MovingPointRef* ref3, ShapeList* list2, std::uint32_t options) const {
    const Vector3 from = ComputePosition();
    const MovingPointRef* const refs[3] = {this, ref2, ref3};
    ShapeList* const lists[2] = {list1, list2};
    // The caller's options serve as the trace mask, and no stop point is asked for.
    // TraceLineWithOccupancy takes its mask from the body instead.
    return PathGridTraceLine(from, to, options, limit, refs, 3, lists, 2, nullptr);
}

int MovingPointRef::TraceLineWithOccupancy(const Vector3& to, int limit, const MovingPointRef* ref2,
                                           ShapeList* list1, const MovingPointRef* ref3,
                                           ShapeList* list2) const {
    PathBody* const body = ResolveBody();
    PathGrid* const grid = GetPathGrid();
    if (body == nullptr || grid == nullptr) return -1;
    const MovingPointRef* const refs[3] = {this, ref2, ref3};
    // Raising and lowering share this one function so that they cover the same bodies and lists.
    // It goes through the lift counts, and the lists are handed over whole, where
    // PathGridTraceLine lifts just a list's first shape.
    const auto adjust = [&](bool raise) {
        for (const MovingPointRef* ref : refs) {
            // The const_cast leaves the reference itself unchanged; what changes is the lift count
            // of its body's shape.
            if (ref != nullptr) const_cast<MovingPointRef*>(ref)->AdjustLiftCount(raise ? 1 : 0);
        }
        if (list1 != nullptr) list1->AdjustLiftCounts(raise);
        if (list2 != nullptr) list2->AdjustLiftCounts(raise);
    };
    adjust(true);
    // The line is tested against what the body itself occupies; without an occupant the mask is 0.
    const std::uint32_t mask = body->occupant != nullptr ? body->occupant->mask : 0;
    CellPoint stop;
    const Vector2 from = Vector2::Scale(body->CurrentPosition(), grid->TraceForwardScale());
    const Vector2 target = Vector2::Scale(WorldToGridPoint({to.x, to.y}), grid->TraceForwardScale());
    const int result = grid->TraceLine(from, target, limit == 0 ? kDefaultTraceLimit : limit, mask, stop);
    // Must run before the return, or the shapes would stay lifted after the trace.
    adjust(false);
    return result;
}

int PathGridTraceLine(const Vector3& from, const Vector3& to, std::uint32_t options, int limit,
                      const MovingPointRef* const* refs, int refCount, ShapeList* const* lists, int listCount,
                      Vector3* out) {
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return -1;
    const Real forward = grid->TraceForwardScale();
    // Both ends go from world to grid units and then to the trace's finer or coarser steps; the
    // stop cell comes back in those steps too.
    const Vector2 a = Vector2::Scale(WorldToGridPoint({from.x, from.y}), forward);
    const Vector2 b = Vector2::Scale(WorldToGridPoint({to.x, to.y}), forward);
    // Lift out the bodies' collision shapes (last reference first), then the lists' first shapes.
    Shape* lifted[8] = {};
    // At most eight shapes are lifted. References fill the array before lists, so with more than
    // eight it is the lists' shapes that are left in place.
    int liftedCount = 0;
    for (int i = refCount - 1; i >= 0 && liftedCount < 8; --i) {
        if (refs[i] == nullptr) continue;
        const PathBody* const body = refs[i]->ResolveBody();
        if (body == nullptr || body->collisionShape == nullptr) continue;
        lifted[liftedCount++] = body->collisionShape;
    }
    for (int i = listCount - 1; i >= 0 && liftedCount < 8; --i) {
        if (lists[i] == nullptr) continue;
        if (Shape* const first = lists[i]->First()) lifted[liftedCount++] = first;
    }
    for (int i = 0; i < liftedCount; ++i) grid->Lift(lifted[i]->Cells(), true);
    CellPoint stop;
    const int result = grid->TraceLine(a, b, limit == 0 ? kDefaultTraceLimit : limit, options, stop);
    // Goes through the same array as the lifting, so exactly the shapes that were taken out are
    // put back.
    for (int i = 0; i < liftedCount; ++i) grid->Lift(lifted[i]->Cells(), false);
    if (out != nullptr) {
        // For -1 the stop cell is scaled back and converted to world units, and z is left as the
        // caller had it. For other results the whole end point is copied. Without a grid the
        // function returned earlier and out is untouched.
        if (result == -1) {
            const Real back = grid->TraceBackwardScale();
            Real x = static_cast<Real>(stop.col) * back;
            Real y = static_cast<Real>(stop.row) * back;
            GridToWorldX(x);
            GridToWorldY(y);
            out->x = x;
            out->y = y;
        } else {
            *out = to;
        }
    }
    return result;
}

bool FindOpenPoint(Real& x, Real& y, const Real& size, std::uint32_t mask, int /*a*/, int /*b*/) {
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return false;
    Vector2 clamped{x, y};
    ClampPointToMap(clamped);
    const Vector2 c = WorldToGridPoint(clamped);
    const Real gridSize = WorldToGrid(size);
    const std::uint32_t fullMask = RepeatMaskLowBits(mask);
    // Half the side of the search box in grid units. It grows by 4 per failed try, so the five
    // tries use 8, 12, 16, 20 and 24.
    Real half = 8;
    constexpr int kTries = 5;
    constexpr int kRings = 20;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Each try starts from the original centre, not from what the failed search may have left
        // in point.
        Vector2 point = c;
        const GridRect box{c.y - half, c.x - half, c.y + half, c.x + half};
        if (grid->FindOpenPoint(point, box, gridSize, fullMask, kRings)) {
            const Vector2 world = GridToWorldPoint(point);
            x = world.x;
            y = world.y;
            return true;
        }
        half = half + 4;
    }
    // x and y still hold the caller's values here; they are written on success alone.
    return false;
}

bool FindOpenPointInRect(const GridRect& rect, Real& x, Real& y, const Real& size, std::uint32_t mask,
                         int /*a*/, int /*flag*/, int /*b*/, int /*c*/, int /*d*/, int /*e*/) {
    PathGrid* const grid = GetPathGrid();
    const TypeRegistry* const registry = GetTypeRegistry();
    if (grid == nullptr || registry == nullptr) return false;
    // Keeps points off the far edge of the map: with a maximum of 256 the highest coordinate let
    // through is 224. The near edge has no margin.
    constexpr Real kMargin = 32.0f + 0.0000001f;
    const auto clampX = [&](Real v) {
        const Real high = registry->mapMaxX - kMargin;
        return v < registry->mapMinX ? registry->mapMinX : (v > high ? high : v);
    };
    const auto clampY = [&](Real v) {
        const Real high = registry->mapMaxY - kMargin;
        return v < registry->mapMinY ? registry->mapMinY : (v > high ? high : v);
    };
    // The corners are clamped in world units and then converted, in the order y0, x0, y1, x1. They
    // are not sorted, so the caller gives the lower corner first.
    const GridRect gridRect{WorldToGridY(clampY(rect.y0)), WorldToGridX(clampX(rect.x0)),
                            WorldToGridY(clampY(rect.y1)), WorldToGridX(clampX(rect.x1))};
    Vector2 point = WorldToGridPoint({clampX(x), clampY(y)});
    // A single search with 32 rings: the box is the caller's and is not widened on failure, unlike
    // in FindOpenPoint. x and y keep their values when it fails.
    if (!grid->FindOpenPoint(point, gridRect, WorldToGrid(size), RepeatMaskLowBits(mask), 32)) return false;
    const Vector2 world = GridToWorldPoint(point);
    x = world.x;
    y = world.y;
    return true;
}

// The request comes from the engine's pool, so there is none without an engine; its owner has to
// release it to that same pool.
PathRequest* CreatePathRequest(std::int32_t a, std::int32_t b) {
    WorldEngine* const engine = Engine();
    if (engine == nullptr) return nullptr;
    return engine->RequestPool().Make(*engine, a, b);
}

ListenerRef* MovingPointRef::CreatePositionListenerRef(platform::objects::RefPtr<ListenerRef>& out,
                                                       std::int32_t value, const HandleRef* target,
                                                       Agent* listener, const Real& range, int mode) const {
    // Cleared first, so that a failed registration leaves out null rather than holding an earlier
    // listener.
    out = nullptr;
    // Held by a RefPtr from the start, so the early return below gives up this reference without
    // further code.
    platform::objects::RefPtr<ListenerRef> made(new ListenerRef());
    if (RegisterPositionListener(*made, GetOwnerAgent(), *this, value, target, listener, range, mode) ==
        nullptr)
        return nullptr;
    out = made;
    // The raw pointer is a convenience; out holds the reference, so the pointer should not be used
    // beyond the life of that hold.
    return out.Get();
}

BodyWatchRef* MovingPointRef::CreateBodyWatchRef(platform::objects::RefPtr<BodyWatchRef>& out, const Real& a,
                                                 const Real& b, const Real& value) const {
    out = nullptr;
    platform::objects::RefPtr<BodyWatchRef> made(new BodyWatchRef());
    // Follows the pattern of CreatePositionListenerRef: out is set only once the registration has
    // succeeded.
    if (made->Register(GetOwnerAgent(), *this, a, b, value) == nullptr) return nullptr;
    out = made;
    return out.Get();
}

void MovingPointRef::ForEachAgentNear(const Real& range, QueryCallback callback, void* userData, int include,
                                      TypeCode classCode, std::int32_t includeSubclasses,
                                      int ownRadius) const {
    const QueryFilter filter{classCode, includeSubclasses, callback, userData};
    const Vector3 p = ComputePosition();
    // With ownRadius the range is measured from the body's edge: range 100 and radius 16 search
    // 116 units and use the touching query. Without it the plain range goes to the in-circle
    // query.
    if (ownRadius != 0) {
        QueryAgentsTouchingCircleExact({p.x, p.y}, range + GetRadius(), 1, &filter, include, 0);
    } else {
        QueryAgentsInCircleExact({p.x, p.y}, range, 1, &filter, include, 0);
    }
}

}  // namespace tessera
