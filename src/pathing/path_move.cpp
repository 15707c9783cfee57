#include "pathing/path_move.h"

#include <algorithm>

#include "base/real_math.h"
#include "pathing/cell_index.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/path_request.h"
#include "pathing/path_search.h"
#include "pathing/shape.h"
#include "pathing/warp_region_table.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

// How far (grid units) beyond its reach a follower lets its target go before it walks again.
constexpr Real kFollowSlack = 0.5f;
// A target that moved this far (squared, grid units) from where its path leads is searched again,
// or a quarter of the walker's distance to it when that is more.
constexpr Real kRetargetSquared = 4.0f;
// Squared gaps within this of the reach count as within it (as the object model's range tests do).
constexpr Real kReachTolerance = 0.001f;
// A walk to a point stops this far inside its reach: a walk with the least arrival distance goes
// all the way to its point, one with a range stops safely within it.
constexpr Real kReachMargin = PathBody::kMinimumArrivalDistance;

bool WithinReach(const Vector2& a, const Vector2& b, Real reach) {
    const Real gap = Vector2::Subtract(a, b).LengthSquared();
    const Real s = reach * reach;
    return gap < s || RealAbs(gap - s) < kReachTolerance;
}

// Whether `at` is within reach of the walk's goal: of the nearest cell of its shape while the
// shape lives and covers cells, else of the goal point.
bool GoalWithinReach(const PathBody& body, const PathMove& walk, const Vector2& at, const Vector2& goal,
                     Real reach) {
    const Shape* const shape = walk.shapeIndex != -1 && body.Engine() != nullptr
                                   ? FindShape(*body.Engine(), walk.shapeIndex, walk.shapeSerial)
                                   : nullptr;
    const CellRect box = shape != nullptr ? shape->Bounds() : CellRect{};
    if (box.IsEmpty()) return WithinReach(at, goal, reach);
    const Vector2 nearest{std::clamp(at.x, static_cast<Real>(box.col0), static_cast<Real>(box.col1)),
                          std::clamp(at.y, static_cast<Real>(box.row0), static_cast<Real>(box.row1))};
    return WithinReach(at, nearest, reach);
}

PathBody* TargetOf(const PathBody& body, const PathMove& walk) {
    if (!walk.HasTarget() || body.Engine() == nullptr) return nullptr;
    return FindPathBody(*body.Engine(), walk.targetIndex, walk.targetSerial);
}

Vector2 GoalOf(const PathMove& walk, const PathBody* target) {
    return target != nullptr ? Vector2::Add(target->CurrentPosition(), walk.goal) : walk.goal;
}

PathQuery QueryOf(const PathBody& body, const Vector2& goal) {
    PathQuery query;
    query.from = body.CurrentPosition();
    query.to = goal;
    query.flags = static_cast<std::uint8_t>(PathMaskOf(body) >> 24);
    query.clearance = ClearanceOf(body);
    if (body.HasCellFilter()) {
        query.filter = body.cellFilter;
        query.filterData = body.cellFilterData;
    }
    return query;
}

const SearchMap& MapOf(const PathBody& body, const PathQuery& query) {
    WorldEngine& engine = *body.Engine();
    return engine.Search().Map(engine.Grid(), query.flags, query.clearance);
}

// Ends the path where it first comes within `reach` of the goal (the walk arrives there).
void CutAtReach(std::vector<Vector2>& points, const Vector2& goal, Real reach) {
    if (!(reach > 0)) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (WithinReach(points[i], goal, reach)) {
            points.resize(i + 1);
            return;
        }
        if (i + 1 == points.size()) return;
        // Where the leg enters the circle of the reach: the smaller root of |p + t d - goal| = reach.
        const Vector2 d = Vector2::Subtract(points[i + 1], points[i]);
        const Vector2 m = Vector2::Subtract(goal, points[i]);
        const Real a = d.LengthSquared();
        const Real b = d.x * m.x + d.y * m.y;
        const Real c = m.LengthSquared() - reach * reach;
        const Real disc = b * b - a * c;
        if (!(a > 0) || disc < 0) continue;
        const Real t = (b - RealSqrt(disc)) / a;
        if (t > 0 && t < 1) {
            points[i + 1] = {points[i].x + d.x * t, points[i].y + d.y * t};
            points.resize(i + 2);
            return;
        }
    }
}

bool Finished(const PathMove& walk) {
    return walk.leg >= walk.points.size();
}

// The walk has its outcome: the body stops where it is, and a walk that is over leaves its group.
void Conclude(PathBody& body, PathMove& walk, PathMove::Outcome outcome) {
    walk.pending = outcome;
    if (body.Engine() != nullptr) body.Engine()->NoteWalkOutcome(body);
    const bool follows =
        outcome == PathMove::Outcome::kArrived && walk.HasTarget() && walk.Option(PathMove::kOptionC);
    walk.phase = follows ? PathMove::Phase::kFollowing : PathMove::Phase::kEnded;
    walk.points.clear();
    walk.leg = 0;
    if (body.IsMoving()) body.StopAt(body.CurrentPosition());
    if (!follows) LeaveMoveGroup(body);
}

void Plan(PathBody& body, PathMove& walk, const Vector2& goal) {
    WorldEngine& engine = *body.Engine();
    PathResult result;
    engine.Search().Find(engine.Grid(), QueryOf(body, goal), result);
    walk.points = std::move(result.points);
    walk.reachesGoal = result.reachesGoal;
    walk.plannedGoal = goal;
    if (!walk.HasTarget())
        CutAtReach(walk.points, goal, std::max(Real{0}, body.arrivalDistance - kReachMargin));
    if (walk.points.size() > 1) {
        const PathQuery query = QueryOf(body, goal);
        const SearchMap& map = MapOf(body, query);
        const std::vector<Vector2>& p = walk.points;
        walk.firstLegClear = SegmentClear(map, p[0], p[1], query.filter, query.filterData);
        walk.lastLegClear = SegmentClear(map, p[p.size() - 2], p.back(), query.filter, query.filterData);
    }
    walk.leg = 1;
    walk.replan = false;
    walk.checkedSerial = engine.Grid().ChangeSerial();
    walk.phase = PathMove::Phase::kWalking;
    if (walk.points.size() > 1) {
        body.BeginLeg(walk.points[0], walk.points[1], engine.MotionTicks());
    } else if (body.IsMoving()) {
        body.StopAt(body.CurrentPosition());
    }
}

// What a walk whose path has run out comes to. False: the target moved, search again.
bool EndOfPath(PathBody& body, PathMove& walk, const PathBody* target, bool searchedNow) {
    const Vector2 at = body.CurrentPosition();
    const Vector2 goal = GoalOf(walk, target);
    if (GoalWithinReach(body, walk, at, goal, body.arrivalDistance)) {
        Conclude(body, walk, PathMove::Outcome::kArrived);
        return true;
    }
    if (target != nullptr && walk.reachesGoal && !searchedNow) return false;
    const bool near = walk.reachesGoal && target == nullptr;
    Conclude(
        body, walk,
        near || walk.Option(PathMove::kOptionB) ? PathMove::Outcome::kArrived : PathMove::Outcome::kFailed);
    return true;
}

// Whether the legs still ahead are as clear as they were when the path was made. Only legs found
// clear then are asked (the first leg out of a closed cell and the last into the goal's own cell
// need not be), so that on a grid that did not change the answer is always yes.
bool RestIsClear(const PathBody& body, const PathMove& walk) {
    if (walk.points.size() < 2) return true;
    const PathQuery query = QueryOf(body, walk.plannedGoal);
    const SearchMap& map = MapOf(body, query);
    const std::size_t last = walk.points.size() - 1;
    for (std::size_t i = std::max<std::size_t>(walk.leg, 1); i <= last; ++i) {
        if ((i == 1 && !walk.firstLegClear) || (i == last && !walk.lastLegClear)) continue;
        if (!SegmentClear(map, walk.points[i - 1], walk.points[i], query.filter, query.filterData))
            return false;
    }
    return true;
}

// Takes the legs that ended by now, each starting when the one before it ended.
void TakeLegs(PathBody& body, PathMove& walk) {
    const WorldEngine& engine = *body.Engine();
    while (!Finished(walk) && body.speed > 0 && engine.MotionSince(body.referenceTicks) >= body.travelTime) {
        const std::uint64_t ended = body.referenceTicks + WorldEngine::TicksOf(body.travelTime);
        ++walk.leg;
        if (Finished(walk)) {
            body.StopAt(walk.points.back());
        } else {
            body.BeginLeg(walk.points[walk.leg - 1], walk.points[walk.leg], ended);
        }
    }
}

// A walk to a point of an enabled warp region that has come into that region ends there: the body
// is carried to the region's destination and has arrived. Walks past a region, and walks to a
// body, are not carried.
bool CarriedThroughWarp(PathBody& body, PathMove& walk) {
    const WarpRegionTable& warps = body.Engine()->Warps();
    if (warps.EnabledCount() == 0 || walk.HasTarget()) return false;
    const std::uint32_t slot = warps.SlotAt(body.CurrentPosition());
    if (slot == 0 || !warps.IsWarpEnabled(slot) || warps.SlotAt(walk.goal) != slot) return false;
    body.PlaceAt(warps.GetWarpDestination(slot));
    Conclude(body, walk, PathMove::Outcome::kArrived);
    return true;
}

void StepWalk(PathBody& body, PathMove& walk) {
    if (walk.phase == PathMove::Phase::kEnded) return;
    const PathBody* const target = TargetOf(body, walk);
    if (walk.HasTarget() && target == nullptr) {
        Conclude(body, walk, PathMove::Outcome::kFailed);
        return;
    }
    const Vector2 goal = GoalOf(walk, target);
    if (walk.phase == PathMove::Phase::kFollowing) {
        if (!GoalWithinReach(body, walk, body.CurrentPosition(), goal, body.arrivalDistance + kFollowSlack))
            Plan(body, walk, goal);
        return;
    }
    bool searched = false;
    if (walk.replan) {
        searched = true;
    } else if (target != nullptr) {
        const Real moved = Vector2::Subtract(goal, walk.plannedGoal).LengthSquared();
        const Real away = Vector2::Subtract(goal, body.CurrentPosition()).LengthSquared() / 16;
        searched = moved > std::max(kRetargetSquared, away);
    }
    if (!searched && walk.checkedSerial != body.Engine()->Grid().ChangeSerial()) {
        searched = !RestIsClear(body, walk);
        walk.checkedSerial = body.Engine()->Grid().ChangeSerial();
    }
    if (searched) Plan(body, walk, goal);
    TakeLegs(body, walk);
    if (CarriedThroughWarp(body, walk)) return;
    if (target != nullptr &&
        GoalWithinReach(body, walk, body.CurrentPosition(), goal, body.arrivalDistance)) {
        Conclude(body, walk, PathMove::Outcome::kArrived);
        return;
    }
    if (!Finished(walk)) return;
    if (EndOfPath(body, walk, target, searched)) return;
    // The target moved on while the path ran out: once more from here.
    Plan(body, walk, goal);
    TakeLegs(body, walk);
    if (Finished(walk)) EndOfPath(body, walk, target, true);
}

}  // namespace

int ClearanceOf(const PathBody& body) {
    if (!(body.radius > 0.5f)) return 0;
    const std::int32_t rings = CellTowardZero(body.radius - 0.5f);
    // Before the partial ring is added: a huge radius saturates the count.
    if (rings >= SearchMap::kMaxClearance) return SearchMap::kMaxClearance;
    const Real whole = static_cast<Real>(rings);
    return std::min(SearchMap::kMaxClearance, rings + (body.radius - 0.5f > whole ? 1 : 0));
}

void StartWalk(PathBody& body, std::unique_ptr<PathMove> walk) {
    if (walk == nullptr || body.Engine() == nullptr) return;
    body.SetWalk(std::move(walk));
    PathMove& started = *body.Walk();
    const PathBody* const target = TargetOf(body, started);
    if (started.HasTarget() && target == nullptr) {
        Conclude(body, started, PathMove::Outcome::kFailed);
        return;
    }
    if (CarriedThroughWarp(body, started)) return;
    const Vector2 goal = GoalOf(started, target);
    if (GoalWithinReach(body, started, body.CurrentPosition(), goal, body.arrivalDistance)) {
        started.plannedGoal = goal;
        started.reachesGoal = true;
        Conclude(body, started, PathMove::Outcome::kArrived);
        return;
    }
    Plan(body, started, goal);
    if (Finished(started)) EndOfPath(body, started, target, true);
}

void AdvanceWalks(WorldEngine& engine) {
    // A walk may end another body's (its target going away is only seen at that body's turn), and
    // a walk started meanwhile takes its first step at the next one.
    engine.VisitWalkers(
        [](PathBody& body) {
            if (body.Walk() != nullptr && !body.releasing) StepWalk(body, *body.Walk());
        },
        [](const PathBody& body) { body.PrefetchWalk(); });
}

void DeliverWalkOutcomes(WorldEngine& engine) {
    // Only the bodies whose walks came to an outcome are looked at: most steps end no walk, and
    // those that do end a few, however many bodies walk.
    const std::vector<ObjectHandle> noted = engine.TakeWalkOutcomeNotes();
    if (noted.empty()) return;
    struct Told {
        std::int32_t index;
        std::int32_t serial;
        std::uint32_t walk;
    };
    std::vector<Told> told;
    for (const ObjectHandle handle : noted) {
        engine.CountOutcomeLook();
        const PathBody* const body = FindPathBody(engine, handle.index, handle.serial);
        if (body != nullptr && body->walkerListed && body->Walk() != nullptr &&
            body->Walk()->pending != PathMove::Outcome::kNone)
            told.push_back({body->index, body->serial, body->walkSerial});
    }
    // Listeners may start, end or remove walks: each body is looked up again, and a walk started
    // meanwhile tells its outcome at the next step.
    for (const Told& entry : told) {
        PathBody* const body = FindPathBody(engine, entry.index, entry.serial);
        if (body == nullptr || body->walkSerial != entry.walk || body->Walk() == nullptr) continue;
        PathMove& walk = *body->Walk();
        const PathMove::Outcome outcome = walk.pending;
        if (outcome == PathMove::Outcome::kNone) continue;
        walk.pending = PathMove::Outcome::kNone;
        if (walk.phase == PathMove::Phase::kEnded) body->EndWalk();
        HandleObject* const owner = body->owner;
        if (owner == nullptr) continue;
        EngineNotification record;
        record.kind = outcome == PathMove::Outcome::kArrived ? kNotifyWalkEnded : kNotifyWalkFailed;
        record.source = body;
        owner->OnEngineNotification(record.kind, record);
    }
}

void RetimeWalk(PathBody& body) {
    PathMove* const walk = body.Walk();
    if (walk == nullptr || walk->phase != PathMove::Phase::kWalking || Finished(*walk) || walk->leg == 0)
        return;
    if (body.Engine() == nullptr) return;
    body.BeginLeg(body.CurrentPosition(), walk->points[walk->leg], body.Engine()->MotionTicks());
}

void SaveWalk(const PathMove& walk, std::uint32_t gridSerial, MemoryStream& stream) {
    stream.WriteFloat(walk.goal.x);
    stream.WriteFloat(walk.goal.y);
    stream.WriteInt32(walk.targetIndex);
    stream.WriteInt32(walk.targetSerial);
    stream.WriteInt32(walk.shapeIndex);
    stream.WriteInt32(walk.shapeSerial);
    for (const std::int32_t option : walk.options) stream.WriteInt32(option);
    stream.WriteUInt8(static_cast<std::uint8_t>(walk.phase));
    stream.WriteUInt8(static_cast<std::uint8_t>(walk.pending));
    stream.WriteUInt8(walk.reachesGoal ? 1 : 0);
    stream.WriteUInt8(walk.replan ? 1 : 0);
    stream.WriteUInt8(static_cast<std::uint8_t>((walk.firstLegClear ? 1 : 0) | (walk.lastLegClear ? 2 : 0) |
                                                (walk.checkedSerial == gridSerial ? 4 : 0)));
    stream.WriteFloat(walk.plannedGoal.x);
    stream.WriteFloat(walk.plannedGoal.y);
    stream.WriteUInt32(walk.leg);
    stream.WriteUInt32(static_cast<std::uint32_t>(walk.points.size()));
    for (const Vector2& p : walk.points) {
        stream.WriteFloat(p.x);
        stream.WriteFloat(p.y);
    }
}

bool LoadWalk(PathMove& walk, std::uint32_t gridSerial, MemoryStream& stream) {
    walk.goal.x = stream.ReadFloat();
    walk.goal.y = stream.ReadFloat();
    walk.targetIndex = stream.ReadInt32();
    walk.targetSerial = stream.ReadInt32();
    walk.shapeIndex = stream.ReadInt32();
    walk.shapeSerial = stream.ReadInt32();
    for (std::int32_t& option : walk.options) option = stream.ReadInt32();
    const std::uint8_t phase = stream.ReadUInt8();
    const std::uint8_t pending = stream.ReadUInt8();
    const std::uint8_t reaches = stream.ReadUInt8();
    const std::uint8_t replan = stream.ReadUInt8();
    const std::uint8_t checks = stream.ReadUInt8();
    walk.plannedGoal.x = stream.ReadFloat();
    walk.plannedGoal.y = stream.ReadFloat();
    const std::uint32_t leg = stream.ReadUInt32();
    const std::uint32_t count = stream.ReadUInt32();
    constexpr std::uint32_t kPointBytes = 8;
    // A walk on its way is on a leg of its path; one that has its outcome has no path left.
    if (stream.Failed() || phase > 2 || pending > 2 || reaches > 1 || replan > 1 || checks > 7 ||
        count > stream.Remaining() / kPointBytes || leg > count || (count != 0 && leg == 0)) {
        stream.MarkFailed();
        return false;
    }
    walk.phase = static_cast<PathMove::Phase>(phase);
    walk.pending = static_cast<PathMove::Outcome>(pending);
    walk.reachesGoal = reaches != 0;
    walk.replan = replan != 0;
    walk.leg = leg;
    walk.points.resize(count);
    for (Vector2& p : walk.points) {
        p.x = stream.ReadFloat();
        p.y = stream.ReadFloat();
    }
    walk.firstLegClear = (checks & 1) != 0;
    walk.lastLegClear = (checks & 2) != 0;
    // A walk checked against the saved grid counts as checked against the loaded one, which is
    // the same: it looks at its path again exactly when the saved game would have.
    walk.checkedSerial = (checks & 4) != 0 ? gridSerial : gridSerial - 1;
    return !stream.Failed();
}

}  // namespace tessera
