#pragma once
// Path requests: a mover, a goal (a grid point, a target body, or both: an offset from the target)
// and options, taken from the engine's pool, configured and submitted. Submitting starts the
// mover's walk (pathing/path_move.h): its path is searched at once, inside the simulation step
// that submits it, and the request itself may go back to the pool.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "pathing/vector2.h"
#include "platform/objects/object_pool.h"

namespace tessera {

class PathBody;
class Shape;
class WorldEngine;

inline constexpr TypeCode kCategoryPathRequest = CodeFromString("^clg");

class PathRequest {
  public:
    explicit PathRequest(WorldEngine* engine) : engine_(engine) {}
    virtual ~PathRequest() = default;
    PathRequest(const PathRequest&) = delete;
    PathRequest& operator=(const PathRequest&) = delete;

    // Clears goal, mover and options (the category and argument words stay).
    virtual void Reset(std::int32_t how);
    // A grid point, a target body, or an offset from the target body when both are given.
    void SetGoal(const Vector2& point, PathBody* target);
    void SetMover(PathBody* body, std::int32_t flag);
    // A walk to a target body that arrives at this shape of the target's widget (the cells it
    // blocks for the mover) instead of at the body; null for none.
    void SetGoalShape(const Shape* shape);
    void SetOptionA(std::int32_t v) { optionA = v; }
    void SetOptionB(std::int32_t v) { optionB = v; }
    void SetOptionC(std::int32_t v) { optionC = v; }
    void SetOptionD(std::int32_t v) { optionD = v; }
    void SetOptionE(std::int32_t v) { optionE = v; }
    void SetOptionF(std::int32_t v) { optionF = v; }
    // Starts the mover's walk to the goal (it leaves its move group); false without a mover.
    bool Submit();

    // The goal in grid units (the target body's current position plus the offset).
    Vector2 GoalPoint() const;

    std::int32_t argumentA = 0;
    std::int32_t argumentB = 0;
    TypeCode category = kCategoryPathRequest;
    TypeCode classCode = kCategoryPathRequest;

    Vector2 goal;
    // The target body by handle, so a body removed meanwhile is not read.
    std::int32_t targetIndex = -1;
    std::int32_t targetSerial = -1;
    std::int32_t shapeIndex = -1;
    std::int32_t shapeSerial = -1;
    std::int32_t moverIndex = -1;
    std::int32_t moverSerial = -1;
    std::int32_t moverFlag = 0;
    std::int32_t optionA = 0;
    std::int32_t optionB = 0;
    std::int32_t optionC = 0;
    std::int32_t optionD = 0;
    std::int32_t optionE = 0;
    std::int32_t optionF = 0;

    bool submitted = false;

  private:
    PathBody* FindBody(std::int32_t index, std::int32_t serial) const;

    WorldEngine* engine_;
};

// The grid mask a mover's path must keep free of: its collision layers, repeated in the path-flag
// byte, or the plain walk flag for a body without layers. The search reads its top byte.
std::uint32_t PathMaskOf(const PathBody& body);

// The engine's pool of requests with its live count.
class PathRequestPool {
  public:
    PathRequestPool();
    ~PathRequestPool();
    PathRequestPool(const PathRequestPool&) = delete;
    PathRequestPool& operator=(const PathRequestPool&) = delete;

    // A constructed request with its category words and arguments; null when the pool gives none.
    PathRequest* Make(WorldEngine& engine, std::int32_t a, std::int32_t b);
    void Release(PathRequest* request);
    std::uint32_t LiveCount() const { return live_; }
    platform::objects::ObjectPool& Pool() { return pool_; }

  private:
    platform::objects::ObjectPool pool_;
    std::uint32_t live_ = 0;
};

// The engine's request pool (made on first use, per engine).
PathRequestPool& EngineRequestPool(WorldEngine& engine);

}  // namespace tessera
