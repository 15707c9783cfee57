/*
 * Moves bodies in straight lines whose position is computed on demand from a base point, a
 * velocity, a reference tick and a travel time. A method that changes the movement rewrites these
 * together and then calls Changed, which tells the engine whether the body is in motion and
 * refreshes the grid record. Follow and Destroy take the body out of its move group before
 * anything else touches the movement or the memory. The functions at the end create bodies through
 * the engine and find them by handle.
 */
#include "pathing/path_body.h"

#include <algorithm>

#include "base/real_math.h"
#include "pathing/cell_index.h"
#include "pathing/handle_slots.h"
#include "pathing/motion_objects.h"
#include "pathing/move_group.h"
#include "pathing/path_move.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"

namespace tessera {

PathBody::PathBody(WorldEngine* engine) : HandleObject(kCategoryPathBody), engine_(engine) {
    classCode = kCategoryPathBody;
    movement = &movementRecord_;
    referenceTicks = Now();
}

PathBody::~PathBody() {
    // The engine must not step a body that is gone.
    if (engine_ != nullptr) engine_->ForgetBody(*this);
}

// Only a real walk raises the count; clearing leaves it alone. The assignment destroys the old
// walk, so pointers taken from Walk() end here, and the engine is told last, when walk_ already
// has its new value.
void PathBody::SetWalk(std::unique_ptr<PathMove> walk) {
    if (walk != nullptr) ++walkSerial;
    walk_ = std::move(walk);
    if (engine_ != nullptr) engine_->SetBodyWalking(*this, walk_ != nullptr);
}

void PathBody::EndWalk() {
    SetWalk(nullptr);
}

void PathBody::WalkMovedAway() {
    // A walk that is no longer in kWalking keeps its state and its outcome.
    if (walk_ != nullptr && walk_->phase == PathMove::Phase::kWalking) walk_->replan = true;
}

void PathBody::SetSpeed(Real v) {
    speed = v;
    // A straight movement without a walk keeps the velocity it started with; the new speed counts
    // from its next start.
    if (walk_ != nullptr && walk_->phase == PathMove::Phase::kWalking) RetimeWalk(*this);
}

// The given ticks may lie before the present: the time since then already counts on this leg, so
// none is lost between legs. From (0, 0) to (3, 4) at speed 2 the distance is 5, the velocity
// (1.2, 1.6) and the travel time 2.5. Without a distance or a speed the body stands at the start
// and turnValue stays as it was.
void PathBody::BeginLeg(const Vector2& from, const Vector2& to, std::uint64_t ticks) {
    basePosition = from;
    referenceTicks = ticks;
    const Vector2 delta = Vector2::Subtract(to, from);
    const Real distance = RealSqrt(delta.LengthSquared());
    if (distance <= 0 || !(speed > 0)) {
        velocity = {};
        travelTime = 0;
        currentSpeed = 0;
    } else {
        velocity = {delta.x / distance * speed, delta.y / distance * speed};
        travelTime = distance / speed;
        currentSpeed = speed;
        turnValue = RealAtan2(delta.y, delta.x);
    }
    Changed();
}

void PathBody::StopAt(const Vector2& point) {
    basePosition = point;
    referenceTicks = Now();
    velocity = {};
    travelTime = 0;
    currentSpeed = 0;
    Changed();
}

void PathBody::SetCollisionShape(Shape* shape) {
    collisionShape = shape;
    // The handle is copied while the shape is there, so that Destroy can look it up without
    // reading the shape first.
    shapeIndex_ = shape != nullptr ? shape->index : -1;
    shapeSerial_ = shape != nullptr ? shape->serial : -1;
}

std::uint64_t PathBody::Now() const {
    return engine_ != nullptr ? engine_->MotionTicks() : 0;
}

Real PathBody::ElapsedTime() const {
    if (engine_ == nullptr) return 0;
    Real t = engine_->MotionSince(referenceTicks);
    // A straight movement ends at its goal: the position stays there afterwards.
    if (t > travelTime) t = travelTime;
    return t;
}

Vector2 PathBody::CurrentPosition() const {
    // A standing body has a travel time of 0, so this is 0 and the answer is exactly basePosition.
    const Real t = ElapsedTime();
    return {basePosition.x + velocity.x * t, basePosition.y + velocity.y * t};
}

bool PathBody::LiesInside(const Shape* shape) const {
    if (shape == nullptr) return false;
    const Vector2 p = CurrentPosition();
    const std::int32_t col = CellFloor(p.x);
    const std::int32_t row = CellFloor(p.y);
    PathGrid* const grid = shape->Grid();
    // The bounds test must come before the cell number is formed, since a negative column or row
    // would wrap when cast to unsigned. In a grid 100 wide, column 3 of row 2 is cell 203.
    if (grid == nullptr || !grid->Contains(col, row)) return false;
    const std::uint32_t cell = static_cast<std::uint32_t>(col) +
                               static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(grid->Width());
    for (const std::uint32_t listed : shape->Cells().cells) {
        if (listed == cell) return true;
    }
    return false;
}

void PathBody::SetCellFilter(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                             std::int32_t mode, CellFilterFunction callback, void* data) {
    filterSlot[0] = a;
    filterSlot[1] = b;
    filterSlot[2] = c;
    filterSlot[3] = d;
    filterMode = mode;
    cellFilter = mode != 0 ? callback : nullptr;
    cellFilterData = mode != 0 ? data : nullptr;
}

void PathBody::LoadCellFilter(const std::int32_t (&slots)[4], const std::int32_t mode, void* const data) {
    for (int i = 0; i < 4; ++i) filterSlot[i] = slots[i];
    filterMode = mode;
    cellFilter = nullptr;
    cellFilterData = mode != 0 ? data : nullptr;
}

void PathBody::RestoreCellFilter(CellFilterFunction callback) {
    if (AwaitsCellFilter()) cellFilter = callback;
}

bool PathBody::CellAllowed(std::int32_t column, std::int32_t row) const {
    // A loaded filter whose test is not back yet allows every cell, because HasCellFilter needs
    // both the mode and the callback.
    if (!HasCellFilter()) return true;
    return cellFilter(column, row, cellFilterData);
}

bool PathBody::InMotion() const {
    // The velocity can stay nonzero after arrival, so IsMoving alone would not do. The time is
    // compared without the clamp of ElapsedTime, and a body exactly at its travel time counts as
    // arrived.
    return IsMoving() && engine_ != nullptr && engine_->MotionSince(referenceTicks) < travelTime;
}

void PathBody::SetRadius(Real r) {
    radius = r;
    Changed();
}

void PathBody::UpdateMotionListing() {
    if (engine_ != nullptr) engine_->SetBodyInMotion(*this, InMotion());
}

// A body in motion gets its record and its cells refreshed by OccupantUpdate. A standing one gets
// the record only; its cells are listed again by Commit or another call of OccupantUpdate.
void PathBody::Changed() {
    UpdateMotionListing();
    if (InMotion()) {
        OccupantUpdate();
    } else {
        SyncGridBody();
    }
}

void PathBody::Settle() {
    // Elapsed time and position both depend on referenceTicks, so they are read before it is
    // reset. With a travel time of 4 and 1.5 done, 2.5 is left.
    const Real done = ElapsedTime();
    basePosition = CurrentPosition();
    referenceTicks = Now();
    // What is left of the movement starts now.
    travelTime = travelTime > done ? travelTime - done : 0;
    if (travelTime == 0) velocity = {};
    Changed();
}

void PathBody::MoveBy(const Vector2& difference, std::int32_t /*flag*/) {
    const Vector2 now = CurrentPosition();
    const Real done = ElapsedTime();
    const Real left = travelTime - done;
    // The rest of the movement is shifted, not aimed again: velocity and time left stay, so the
    // end point moves by the same difference. A walk is marked for a new search instead of keeping
    // the shifted leg.
    basePosition = Vector2::Add(now, difference);
    referenceTicks = Now();
    travelTime = left > 0 ? left : 0;
    if (travelTime == 0) velocity = {};
    WalkMovedAway();
    Changed();
}

void PathBody::StartStraightMove(const Vector2& target) {
    const Vector2 from = CurrentPosition();
    basePosition = from;
    referenceTicks = Now();
    const Vector2 delta = Vector2::Subtract(target, from);
    const Real distance = RealSqrt(delta.LengthSquared());
    // secondSpeed steps in when speed is not positive; BeginLeg has no such fallback.
    const Real pace = speed > 0 ? speed : secondSpeed;
    if (distance <= 0 || !(pace > 0)) {
        velocity = {};
        travelTime = 0;
        currentSpeed = 0;
        basePosition = distance <= 0 ? target : from;
        Changed();
        return;
    }
    velocity = {delta.x / distance * pace, delta.y / distance * pace};
    travelTime = distance / pace;
    currentSpeed = pace;
    turnValue = RealAtan2(delta.y, delta.x);
    Changed();
}

void PathBody::Follow(const Vector2& gridPoint, std::int32_t flag) {
    // Walk and group go first, because a member's walk to its place would otherwise compete with
    // the new movement.
    EndWalk();
    LeaveMoveGroup(*this);
    followPoint = gridPoint;
    followFlag = flag;
    following = true;
    StartStraightMove(gridPoint);
}

void PathBody::Halt() {
    if (walk_ != nullptr) {
        // With no outcome pending, the walk is dropped and the group left at once. Otherwise the
        // walk object has to stay, since EndWalk would discard the outcome with it; it is only
        // marked as ended, and the body keeps its group for now.
        if (walk_->pending == PathMove::Outcome::kNone) {
            EndWalk();
            LeaveMoveGroup(*this);
        } else {
            walk_->phase = PathMove::Phase::kEnded;
        }
    }
    // The position must be taken before the next lines reset what it is computed from.
    basePosition = CurrentPosition();
    referenceTicks = Now();
    velocity = {};
    travelTime = 0;
    currentSpeed = 0;
    following = false;
    Changed();
}

void PathBody::UpdateBody(std::int32_t /*how*/) {
    ++bodyUpdates;
    Settle();
}

void PathBody::PlaceAt(const Vector2& gridPoint) {
    ++placements;
    WalkMovedAway();
    // The body stands after this, so only its grid record follows; the cells wait for Commit.
    StopAt(gridPoint);
}

void PathBody::Commit() {
    ++commits;
    OccupantUpdate();
}

GridOccupant& PathBody::AddOccupant() {
    // A second call returns the same occupant unchanged. It points back to this body and to its
    // grid record, which the queries read through it.
    if (!ownedOccupant_.has_value()) {
        ownedOccupant_.emplace();
        ownedOccupant_->kind = GridOccupant::kKindBody;
        ownedOccupant_->holder = this;
        ownedOccupant_->body = &gridBody_;
        occupant = &*ownedOccupant_;
    }
    return *ownedOccupant_;
}

void PathBody::SyncGridBody() {
    const Vector2 p = CurrentPosition();
    gridBody_.x = p.x;
    gridBody_.y = p.y;
    gridBody_.radius = radius;
    // The box is the square around the body's circle, in cells: at (10.5, 4.2) with radius 0.6 it
    // spans columns 9 to 11 and rows 3 to 4.
    gridBody_.boxX0 = CellFloor(p.x - radius);
    gridBody_.boxY0 = CellFloor(p.y - radius);
    gridBody_.boxX1 = CellFloor(p.x + radius);
    gridBody_.boxY1 = CellFloor(p.y + radius);
    gridBody_.hasBox = occupant != nullptr && !occupantReleased;
}

void PathBody::SyncGridLink() {
    gridBody_.SetLink(owner);
}

void PathBody::OccupantUpdate() {
    ++occupantUpdates;
    SyncGridBody();
    if (occupant == nullptr || occupantReleased || engine_ == nullptr) return;
    PathGrid* const grid = EngineGrid(*engine_);
    if (grid == nullptr) return;
    // CellRect takes the row before the column, unlike the x-first fields of the box.
    grid->ListRect(*occupant, CellRect{gridBody_.boxY0, gridBody_.boxX0, CellAfter(gridBody_.boxY1),
                                       CellAfter(gridBody_.boxX1)});
}

void PathBody::OccupantReset(std::int32_t /*a*/, std::int32_t /*b*/, std::int32_t /*c*/, std::int32_t /*d*/) {
    ++occupantResets;
    if (occupant == nullptr || engine_ == nullptr) return;
    if (PathGrid* const grid = EngineGrid(*engine_)) grid->UnlistAll(*occupant);
}

void PathBody::OccupantSetMask(std::uint32_t word) {
    if (occupant != nullptr) occupant->mask = word;
}

void PathBody::OccupantRelease(std::int32_t /*how*/) {
    if (occupant == nullptr) return;
    // OccupantUpdate checks this flag, so later movement refreshes the record without listing the
    // body in cells again.
    occupantReleased = true;
    if (engine_ != nullptr) {
        if (PathGrid* const grid = EngineGrid(*engine_)) grid->UnlistAll(*occupant);
    }
    occupant->mask = 0;
    gridBody_.hasBox = false;
}

void PathBody::Destroy() {
    // A group keeps room only for bodies that are there.
    LeaveMoveGroup(*this);
    // The occupant's storage is part of this object, so the grid has to let go of it before the
    // delete below.
    if (engine_ != nullptr && occupant != nullptr) {
        if (PathGrid* const grid = EngineGrid(*engine_)) grid->UnlistAll(*occupant);
    }
    // The shape is an engine object of its own: a world reset may have released it first.
    if (collisionShape != nullptr && engine_ != nullptr && engine_->Slots() != nullptr) {
        const HandleEntry* entry = engine_->Slots()->Find(shapeIndex_);
        // The order of these tests matters: the slot must still hold this very pointer before the
        // shape's serial is read, and the serial then rules out a newer shape made at the same
        // address.
        if (entry != nullptr && entry->state == HandleEntry::kInUse && entry->object == collisionShape &&
            collisionShape->serial == shapeSerial_ && !collisionShape->releasing) {
            engine_->ReleaseObject(collisionShape);
        }
    }
    collisionShape = nullptr;
    // The destructor makes the engine forget the body; no member may be used after this.
    delete this;
}

HandleObject* CreatePathBodyObject(WorldEngine& engine, const CreateRequest& request) {
    auto* body = new PathBody(&engine);
    // words[0] nonzero: the body holds ground (gets an occupant).
    if (request.words[0] != 0) body->AddOccupant();
    // Without a grid the body has no shape, and Destroy then skips the release.
    if (PathGrid* const grid = EngineGrid(engine)) body->SetCollisionShape(grid->NewShape(nullptr));
    return body;
}

PathBody* CreatePathBody(WorldEngine& engine, HandleObject* ownerLink, bool withOccupant) {
    CreateRequest request;
    request.category = kCategoryPathBody;
    request.classCode = kCategoryPathBody;
    request.words[0] = withOccupant ? 1 : 0;
    HandleObject* const object = engine.CreateFromRequest(request, 1, 1);
    if (object == nullptr || object->category != kCategoryPathBody) return nullptr;
    if (ownerLink != nullptr) engine.AttachLink(object, ownerLink);
    auto* const body = static_cast<PathBody*>(object);
    // Neither the constructor nor AddOccupant fills the grid record, so it is brought up to date
    // here, before any movement or change of size.
    body->SyncGridBody();
    return body;
}

PathBody* FindPathBody(const WorldEngine& engine, std::int32_t index, std::int32_t serial) {
    const HandleSlots* const slots = engine.Slots();
    if (slots == nullptr) return nullptr;
    const HandleEntry* entry = slots->Find(index);
    if (entry == nullptr || entry->state != HandleEntry::kInUse) return nullptr;
    HandleObject* const object = entry->object;
    // The serial tells the named object from a newer one in the same slot, and the category must
    // match before the cast.
    if (object->serial != serial || object->category != kCategoryPathBody || object->releasing)
        return nullptr;
    return static_cast<PathBody*>(object);
}

// The order is taken over from engine.Bodies(), without sorting. The result is a copy that can be
// walked while the engine's list changes, but its pointers are good only as long as the bodies
// live.
std::vector<PathBody*> BodiesInHandleOrder(const WorldEngine& engine) {
    std::vector<PathBody*> bodies;
    bodies.reserve(engine.Bodies().size());
    for (PathBody* body : engine.Bodies()) {
        if (!body->releasing) bodies.push_back(body);
    }
    return bodies;
}

}  // namespace tessera
