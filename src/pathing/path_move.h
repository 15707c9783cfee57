#pragma once
// Walks: a body going along a searched path (pathing/path_search.h) to a point or to another body,
// leg by leg, at its speed. Each step of the engine's first clock moves every walking body on (in
// handle order), ends the walks that arrived or failed and then tells each walker's owner:
// "cp&a" (the object model's 0x40190065, the walk ended) when the body came within its arrival
// distance of the goal, "cp&o" (0x40190066, the walk failed) when the path ended short of it or
// the target body went away. An outcome is told once, at the end of the step in which it came; a
// walk that ends where it starts (a turn) tells it at the next step, so that the caller's
// listeners, set up after the request, are in place.
//
// A walk to a body keeps aiming at it: it is searched again when the target has moved well away
// from where the path leads, and it arrives as soon as the target is within reach. With the
// follow option it then waits near the target and walks again (and arrives again) whenever the
// target gets out of reach, until the target is gone. A walk given one of the target's shapes
// (the cells a building blocks) measures its reach to the nearest of those cells instead of to the
// target's centre, for as long as the shape lives.
//
// A walk whose grid changed (a footprint stamped on its way) checks the rest of its path and is
// searched again from where the body is when that is no longer clear; a body placed or moved
// meanwhile is searched again too. A speed of 0 holds the walk where it is until the speed rises.
//
// Everything a walk keeps is saved with its body (pathing/motion_save.cpp), so a loaded game walks
// on exactly as the saved one would have.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "pathing/vector2.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class PathBody;
class WorldEngine;

inline constexpr TypeCode kNotifyWalkEnded = CodeFromString("cp&a");
inline constexpr TypeCode kNotifyWalkFailed = CodeFromString("cp&o");

struct alignas(64) PathMove {
    enum class Phase : std::uint8_t { kWalking = 0, kFollowing = 1, kEnded = 2 };
    enum class Outcome : std::uint8_t { kNone = 0, kArrived = 1, kFailed = 2 };
    // Request options, as set: C asks to follow the target; B to count wherever the walk ends as
    // arrived (the caller asked to get as near as can be); the others are kept for the caller.
    enum Option : std::uint8_t {
        kOptionA = 0,
        kOptionB,
        kOptionC,
        kOptionD,
        kOptionE,
        kOptionF,
        kOptionCount
    };

    // The point to walk to, or the offset from the target body.
    Vector2 goal;
    std::int32_t targetIndex = -1;
    std::int32_t targetSerial = -1;
    // The shape the reach is measured to, by handle; -1 for none.
    std::int32_t shapeIndex = -1;
    std::int32_t shapeSerial = -1;
    // What every step reads comes first, within the walk's first cache line.
    Phase phase = Phase::kWalking;
    Outcome pending = Outcome::kNone;
    // Whether the path reaches where it leads to (plannedGoal, below).
    bool reachesGoal = false;
    // Search again at the next step (the body was placed or moved).
    bool replan = false;
    // Whether the first and the last leg were clear when the path was made (the others always
    // are): a later check of the path asks only what was clear then.
    bool firstLegClear = false;
    bool lastLegClear = false;
    // The grid's change serial the rest of the path was last checked against.
    std::uint32_t checkedSerial = 0;
    // The path: where it began, each corner, its end; the body is on the leg to points[leg].
    std::uint32_t leg = 0;
    std::vector<Vector2> points;
    // Where the path leads to (for a body goal: where the target was when it was searched).
    Vector2 plannedGoal;
    std::int32_t options[kOptionCount] = {};

    bool HasTarget() const { return targetIndex != -1; }
    bool Option(int option) const { return options[option] != 0; }
};

// Starts the body on the walk (replacing any walk it had): searches its path, or ends the walk at
// once when the body is already within its arrival distance of the goal.
void StartWalk(PathBody& body, std::unique_ptr<PathMove> move);

// One step of every walk, then the owners are told the outcomes (the engine's first clock calls
// both, in this order).
void AdvanceWalks(WorldEngine& engine);
void DeliverWalkOutcomes(WorldEngine& engine);

// Rings of free cells a body needs around the cells it walks through: none up to half a cell of
// radius, one more for each further cell (at most the widest the search maps know).
int ClearanceOf(const PathBody& body);

// A body's speed changed: its leg goes on from where it is at the new speed.
void RetimeWalk(PathBody& body);

// Saved form of a walk (inside the body's second pass: it names the target by handle), with the
// grid's change serial then.
void SaveWalk(const PathMove& move, std::uint32_t gridSerial, platform::objects::MemoryStream& stream);
// False (stream failed) for a damaged walk.
bool LoadWalk(PathMove& move, std::uint32_t gridSerial, platform::objects::MemoryStream& stream);

}  // namespace tessera
