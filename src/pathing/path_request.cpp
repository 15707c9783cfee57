/*
 * Holds a walk order as plain values and turns it into a running walk. Bodies are kept as index
 * and serial pairs, not pointers, and looked up again through the engine's handle slots when
 * needed. The setters fill in the request, then Submit copies it into a PathMove and hands that to
 * the mover. Requests live in pool memory, so Make and Release pair construction and destruction
 * by hand and keep the live count.
 */
#include "pathing/path_request.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

#include "pathing/handle_slots.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/path_move.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"

namespace tessera {

namespace {

constexpr const char* kRequestTag = "PathRequest";
constexpr std::uint32_t kRequestsPerBlock = 64;
// A body without collision layers keeps to cells without the walk-blocking path flag.
constexpr std::uint32_t kDefaultPathMask = 0x02000000;

}  // namespace

void PathRequest::Reset(std::int32_t /*how*/) {
    goal = {};
    targetIndex = targetSerial = -1;
    shapeIndex = shapeSerial = -1;
    moverIndex = moverSerial = -1;
    moverFlag = 0;
    optionA = optionB = optionC = optionD = optionE = optionF = 0;
    submitted = false;
}

void PathRequest::SetGoal(const Vector2& point, PathBody* target) {
    goal = point;
    targetIndex = target != nullptr ? target->index : -1;
    targetSerial = target != nullptr ? target->serial : -1;
}

void PathRequest::SetGoalShape(const Shape* shape) {
    shapeIndex = shape != nullptr ? shape->index : -1;
    shapeSerial = shape != nullptr ? shape->serial : -1;
}

void PathRequest::SetMover(PathBody* body, std::int32_t flag) {
    moverIndex = body != nullptr ? body->index : -1;
    moverSerial = body != nullptr ? body->serial : -1;
    moverFlag = flag;
}

// Index -1 means no handle and ends the lookup early. The serial must match too, because a slot's
// index alone does not prove it still holds the same object; the category check makes the downcast
// valid.
PathBody* PathRequest::FindBody(std::int32_t index, std::int32_t serial) const {
    if (engine_ == nullptr || engine_->Slots() == nullptr || index == -1) return nullptr;
    const HandleEntry* entry = engine_->Slots()->Find(index);
    if (entry == nullptr || entry->state != HandleEntry::kInUse) return nullptr;
    HandleObject* const object = entry->object;
    if (object->serial != serial || object->category != kCategoryPathBody) return nullptr;
    return static_cast<PathBody*>(object);
}

Vector2 PathRequest::GoalPoint() const {
    const PathBody* target = FindBody(targetIndex, targetSerial);
    if (target == nullptr) return goal;
    // With a target at (10, 4) and a goal of (1, 0) this gives (11, 4).
    return Vector2::Add(target->CurrentPosition(), goal);
}

bool PathRequest::Submit() {
    PathBody* const mover = FindBody(moverIndex, moverSerial);
    // Checked before anything changes, so a false return leaves both the request and the mover as
    // they were.
    if (mover == nullptr || engine_ == nullptr) return false;
    auto walk = std::make_unique<PathMove>();
    // Copied raw, not through GoalPoint: with a target it is still an offset, and the handle goes
    // along with it.
    walk->goal = goal;
    walk->targetIndex = targetIndex;
    walk->targetSerial = targetSerial;
    walk->shapeIndex = shapeIndex;
    walk->shapeSerial = shapeSerial;
    // Order matters: optionA lands in slot 0 and optionF in slot 5.
    const std::int32_t options[PathMove::kOptionCount] = {optionA, optionB, optionC,
                                                          optionD, optionE, optionF};
    std::copy(std::begin(options), std::end(options), std::begin(walk->options));
    submitted = true;
    mover->following = false;
    LeaveMoveGroup(*mover);
    StartWalk(*mover, std::move(walk));
    return true;
}

std::uint32_t PathMaskOf(const PathBody& body) {
    const std::uint32_t layers =
        body.collisionShape != nullptr ? body.collisionShape->FlagWord() & Shape::kLayerMask : 0;
    if (layers == 0) return kDefaultPathMask;
    // Layers 0x05 give 0x05000005; the 0x7F keeps the shifted copy out of bit 31.
    return ((layers & 0x7F) << 24) | layers;
}

PathRequestPool::PathRequestPool() {
    pool_.Init(sizeof(PathRequest), kRequestsPerBlock);
}

PathRequestPool::~PathRequestPool() {
    pool_.Destroy();
}

PathRequest* PathRequestPool::Make(WorldEngine& engine, std::int32_t a, std::int32_t b) {
    void* const memory = pool_.Alloc(0, kRequestTag, -2);
    if (memory == nullptr) return nullptr;
    // Built in pool memory, so it must end in Release, never in delete.
    auto* const request = new (memory) PathRequest(&engine);
    request->category = kCategoryPathRequest;
    request->classCode = kCategoryPathRequest;
    request->argumentA = a;
    request->argumentB = b;
    ++live_;
    return request;
}

void PathRequestPool::Release(PathRequest* request) {
    if (request == nullptr) return;
    request->~PathRequest();
    // Counts down only when the pool accepts the block, and stops at zero so the unsigned count
    // cannot wrap.
    if (pool_.Free(request, kRequestTag, 0) && live_ > 0) --live_;
}

PathRequestPool& EngineRequestPool(WorldEngine& engine) {
    return engine.RequestPool();
}

}  // namespace tessera
