#include "pathing/path_request.h"

#include <new>

#include "pathing/cell_index.h"
#include "pathing/handle_slots.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"

namespace tessera {

namespace {

constexpr const char* kRequestTag = "PathRequest";
constexpr std::uint32_t kRequestsPerBlock = 64;
// A body without collision layers keeps to cells without the walk-blocking path flag.
constexpr std::uint32_t kDefaultPathMask = 0x02000000;

std::int64_t Abs(std::int64_t v) {
    return v < 0 ? -v : v;
}

}  // namespace

void PathRequest::Reset(std::int32_t /*how*/) {
    goal = {};
    targetIndex = targetSerial = -1;
    moverIndex = moverSerial = -1;
    moverFlag = 0;
    optionA = optionB = optionC = optionD = optionE = optionF = 0;
    pathEnd = {};
    blocked = false;
    submitted = false;
}

void PathRequest::SetGoal(const Vector2& point, PathBody* target) {
    goal = point;
    targetIndex = target != nullptr ? target->index : -1;
    targetSerial = target != nullptr ? target->serial : -1;
}

void PathRequest::SetMover(PathBody* body, std::int32_t flag) {
    moverIndex = body != nullptr ? body->index : -1;
    moverSerial = body != nullptr ? body->serial : -1;
    moverFlag = flag;
}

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
    return Vector2::Add(target->CurrentPosition(), goal);
}

bool PathRequest::Submit() {
    PathBody* const mover = FindBody(moverIndex, moverSerial);
    if (mover == nullptr || engine_ == nullptr) return false;
    const Vector2 from = mover->CurrentPosition();
    const Vector2 to = GoalPoint();
    pathEnd = TraceStraightPath(*engine_, mover, from, to, PathMaskOf(*mover), blocked);
    submitted = true;
    mover->following = optionC != 0;
    mover->StartStraightMove(pathEnd);
    mover->OccupantUpdate();
    return true;
}

std::uint32_t PathMaskOf(const PathBody& body) {
    const std::uint32_t layers =
        body.collisionShape != nullptr ? body.collisionShape->FlagWord() & Shape::kLayerMask : 0;
    if (layers == 0) return kDefaultPathMask;
    return ((layers & 0x7F) << 24) | layers;
}

Vector2 TraceStraightPath(const WorldEngine& engine, const PathBody* mover, const Vector2& from,
                          const Vector2& to, std::uint32_t mask, bool& blocked) {
    blocked = false;
    const PathGrid& grid = const_cast<WorldEngine&>(engine).Grid();
    if (grid.Width() <= 0 || grid.Height() <= 0) return to;
    // Walk the cells the segment crosses, one cell step at a time (a supercover walk along the
    // longer axis), and stop before the first that is not free.
    std::int32_t col = CellFloor(from.x);
    std::int32_t row = CellFloor(from.y);
    const std::int32_t endCol = CellFloor(to.x);
    const std::int32_t endRow = CellFloor(to.y);
    const std::int64_t across = Abs(std::int64_t{endCol} - col);
    const std::int64_t down = Abs(std::int64_t{endRow} - row);
    // No grid is that many cells across: a segment that long (a point far off the map) is not
    // walked cell by cell; the body stays where it is.
    constexpr std::int64_t kLongestWalk = 1 << 16;
    if (across > kLongestWalk || down > kLongestWalk) {
        blocked = true;
        return from;
    }
    const auto steps = static_cast<std::int32_t>(across > down ? across : down);
    GridOccupant* const own = mover != nullptr ? mover->occupant : nullptr;
    PathGrid& mutableGrid = const_cast<PathGrid&>(grid);
    if (own != nullptr) mutableGrid.Lift(*own, true);
    const auto isFree = [&](std::int32_t c, std::int32_t r) {
        if (grid.TestCell(c, r, mask) != 0) return false;
        return mover == nullptr || mover->CellAllowed(c, r);
    };
    Vector2 end = to;
    for (std::int32_t i = 1; i <= steps; ++i) {
        // The point i / steps along the segment.
        const Real t = static_cast<Real>(i) / static_cast<Real>(steps);
        const Vector2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        const std::int32_t c = CellFloor(p.x);
        const std::int32_t r = CellFloor(p.y);
        // A diagonal step must not slip between two blocked cells.
        const bool diagonal = c != col && r != row;
        if (!isFree(c, r) || (diagonal && !isFree(c, row) && !isFree(col, r))) {
            blocked = true;
            end = i == 1 ? from : Vector2{static_cast<Real>(col) + 0.5f, static_cast<Real>(row) + 0.5f};
            break;
        }
        col = c;
        row = r;
    }
    if (own != nullptr) mutableGrid.Lift(*own, false);
    return end;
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
    if (pool_.Free(request, kRequestTag, 0) && live_ > 0) --live_;
}

PathRequestPool& EngineRequestPool(WorldEngine& engine) {
    return engine.RequestPool();
}

}  // namespace tessera
