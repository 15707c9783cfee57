#pragma once
// Bodies of the world engine: what moves or occupies ground. The object model names a body by
// its handle (a moving point reference) and reads or changes it through the operations here; the
// engine keeps its position as a base point plus a velocity times the body's elapsed time, so a
// position is read without stepping the body.
//
// The grid stays current as bodies move, so that queries read it as it is: every change of a
// body brings its grid record (and, while it is in motion, the cells it is listed in) up to date
// at once, and each step of the first clock does the same for the bodies in motion.
//
// Units: every position, distance, radius and speed here is in grid units (32 world units).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/type_code.h"
#include "pathing/handle_object.h"
#include "pathing/path_grid.h"
#include "pathing/vector2.h"

namespace tessera {

class PathGrid;
class Shape;
class WorldEngine;
struct PathMove;

inline constexpr TypeCode kCategoryPathBody = CodeFromString("^pbd");

// The record of the body's current movement. The object model sets three flags of it; the
// engine sets kFlagged while the movement must not be interrupted.
struct MovementRecord {
    static constexpr std::uint32_t kFlagged = 0x20000;
    static constexpr std::uint32_t kMoveFlagA = 0x2000000;
    static constexpr std::uint32_t kMoveFlagB = 0x4000000;
    static constexpr std::uint32_t kMoveFlagC = 0x8000000;
    std::uint32_t flags = 0;
};

// Aligned to a cache line, so that the fields every step reads (the marks at the end of the
// object's second line, then the position, the grid record and the first fields of the occupant)
// take the body's second to fourth lines and no more.
class alignas(64) PathBody : public HandleObject {
  public:
    static constexpr std::uint32_t kBodyFlag24 = 0x1000000;
    static constexpr Real kMinimumArrivalDistance = 0.49f;
    static constexpr Real kMinimumAngle = 0.001f;

    explicit PathBody(WorldEngine* engine);
    ~PathBody() override;

    // --- reading ---
    // The body's elapsed time: engine time since its reference time, up to the end of its
    // current straight movement.
    Real ElapsedTime() const;
    // base + velocity x elapsed time.
    Vector2 CurrentPosition() const;
    bool IsMoving() const { return velocity.x != 0 || velocity.y != 0; }
    // Moving and not yet at the end of its straight movement: its position changes with time.
    bool InMotion() const;
    MovementRecord* CurrentMovement() { return movement; }
    // Whether the body's current position lies in one of the shape's cells.
    bool LiesInside(const Shape* shape) const;

    // --- settings of the pathing service ---
    // A walking body goes on at the new speed (0 holds it where it is).
    void SetSpeed(Real v);
    void SetSecondSpeed(Real v) { secondSpeed = v; }
    void SetRadius(Real r);
    void SetArrivalDistance(Real d) { arrivalDistance = d; }
    void SetAngleA(Real a) { angleA = a; }
    void SetAngleB(Real a) { angleB = a; }
    void SetValueA(std::int32_t v) { valueA = v; }
    void SetValueB(std::int32_t v) { valueB = v; }
    // Installs (mode 5, a callback) or clears (mode 0) the cell filter; a, b, c, d select the
    // filter's slot and are kept as given.
    void SetCellFilter(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t mode,
                       CellFilterFunction callback, void* data);
    bool HasCellFilter() const { return filterMode != 0 && cellFilter != nullptr; }
    // A loaded body's filter: its mode, slots and data word as saved, and no test until the owner
    // gives it back (RestoreCellFilter), since the test is the owner's code and is not saved.
    void LoadCellFilter(const std::int32_t (&slots)[4], std::int32_t mode, void* data);
    // Puts the test back on a loaded filter that has a mode and lacks its test; nothing otherwise.
    void RestoreCellFilter(CellFilterFunction callback);
    bool AwaitsCellFilter() const { return filterMode != 0 && cellFilter == nullptr; }
    bool CellAllowed(std::int32_t column, std::int32_t row) const;

    // --- movement ---
    // Moves the body by a grid difference at once (the flag is kept for the occupancy update).
    void MoveBy(const Vector2& difference, std::int32_t flag);
    // Starts a straight movement to a grid point at the body's speed; a speed of 0 or a point
    // at the current position stops the body there.
    void StartStraightMove(const Vector2& target);
    // Keeps following a point: the body heads for it (flag 1: keep re-aiming when it moves). Ends
    // any walk without telling anyone.
    void Follow(const Vector2& gridPoint, std::int32_t flag);
    // Stops where the body is now. A walk under way ends untold; an outcome already reached is
    // still told.
    void Halt();

    // --- walks (pathing/path_move.h) ---
    PathMove* Walk() const { return walk_.get(); }
    void SetWalk(std::unique_ptr<PathMove> walk);
    // Drops the walk and any outcome it has not told yet.
    void EndWalk();
    // Starts a straight leg from a point at a motion time (the leg before it ended then).
    void BeginLeg(const Vector2& from, const Vector2& to, std::uint64_t ticks);
    // Stands still exactly at the point from now on.
    void StopAt(const Vector2& point);
    // Counts the walks the body was given (not saved: only compared within one step).
    std::uint32_t walkSerial = 0;
    // Whether the engine lists the body among its walkers and its bodies in motion (kept by the
    // engine's lists: pathing/body_listing.h).
    bool walkerListed = false;
    bool motionListed = false;
    // Beside the marks, which every step reads too.
    bool occupantReleased = false;
    void UpdateCollision() { ++collisionUpdates; }
    void UpdateBody(std::int32_t how);

    // Placement: put the body at a grid point; Commit makes the placement final (occupancy).
    virtual void PlaceAt(const Vector2& gridPoint);
    virtual void Commit();
    // Takes the occupant out of the grid and releases the collision shape with the body.
    void Destroy() override;

    // --- the occupant: the body's entry in the path grid (flags 0x200000 and 0x800000 of its
    // flag word, the occupancy mask in bits 0..23 of its mask word) ---
    static constexpr std::uint32_t kOccupantFlagReset = 0x200000;
    static constexpr std::uint32_t kOccupantFlagHeld = 0x800000;
    // Gives the body an occupant (once); null before.
    GridOccupant& AddOccupant();
    // Lists the occupant in the cells under the body's current position and radius.
    void OccupantUpdate();
    // Unlists the occupant; the arguments select what is kept (all cleared: -1, 1, 0, 1).
    void OccupantReset(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    void OccupantSetValue(std::int32_t v) { occupantValue = v; }
    void OccupantSetLayer(std::int32_t layer, std::int32_t v) {
        occupantLayer = layer;
        occupantLayerValue = v;
    }
    void OccupantSetMask(std::uint32_t word);
    // The body no longer stands on the grid (its occupant stays, unlisted and with no mask).
    void OccupantRelease(std::int32_t how);
    // Brings what the spatial queries read (GridBody) up to the current position.
    void SyncGridBody();
    // The record names the body's owner link by its handle, which never changes while the link
    // lives: the engine sets it whenever the body is hung under an owner or taken from one, so
    // that a step need not read the link.
    void SyncGridLink();
    // Tells the engine whether the body is in motion, so that each step of the first clock keeps
    // its grid record and cells current (pathing/world_engine.h); a loaded body calls it once.
    void UpdateMotionListing();
    const GridBody& GridRecord() const { return gridBody_; }
    // Ask for what a step reads of the body to be brought into the cache, a few bodies before the
    // step comes to it (the engine's passes over its lists): the lines of the walk's pass (the
    // marks, the position, the walk), and those of the listing's (the position, the grid record
    // and the occupant). They read nothing but the body's own lines.
    void PrefetchWalk() const {
        const char* const at = reinterpret_cast<const char*>(this);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
        __builtin_prefetch(walk_.get());
    }
    void PrefetchListing() const {
        const char* const at = reinterpret_cast<const char*>(this);
        for (int line = 1; line < 4; ++line) __builtin_prefetch(at + line * 64);
    }

    WorldEngine* Engine() const { return engine_; }
    // The body's own collision shape (released with the body).
    void SetCollisionShape(Shape* shape);

    // --- the fields the object model reads ---
    Vector2 basePosition;
    Vector2 velocity;
    // The engine's motion time the base position belongs to (pathing/world_engine.h), and the
    // length in time of the current straight movement (0 when standing). With the two above and
    // the engine they are all a position is made of, kept together: every step reads the position
    // of every body, several times.
    std::uint64_t referenceTicks = 0;
    Real travelTime = 0;
    // Beside them too: every step of a moving body reads its size, its walk, its speed and its
    // occupant with the position, and counts the listing.
    Real radius = 0;

  private:
    WorldEngine* engine_;
    std::unique_ptr<PathMove> walk_;

  public:
    GridOccupant* occupant = nullptr;
    Real speed = 0;
    std::int32_t occupantUpdates = 0;

  private:
    // Kept in the body, which every step reads anyway: the grid lists it from here. The record
    // first, then the occupant, whose first fields a query reads with it; both right after the
    // position, which a step reads with them.
    GridBody gridBody_;
    std::optional<GridOccupant> ownedOccupant_;

  public:
    std::int32_t stateWord = 0;
    MovementRecord* movement = nullptr;
    // Made by the region grid when the body is created; its flag word holds the collision mask.
    Shape* collisionShape = nullptr;
    Real turnValue = 0;
    std::int32_t auxWordA = 0;
    Real currentSpeed = 0;
    Real turnSpeed = 0;
    std::int32_t auxWordB = 0;
    Real forwardValue = 0;
    std::uint32_t bodyFlags = 0;
    // The move group the body belongs to, by handle (pathing/move_group.h).
    std::int32_t groupIndex = -1;
    std::int32_t groupSerial = -1;

    // --- the engine's own settings (and the speed, above) ---
    Real secondSpeed = 0;
    Real arrivalDistance = kMinimumArrivalDistance;
    Real angleA = kMinimumAngle;
    Real angleB = 0;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    std::int32_t filterMode = 0;
    std::int32_t filterSlot[4] = {0, 0, 0, 0};
    CellFilterFunction cellFilter = nullptr;
    void* cellFilterData = nullptr;
    Vector2 followPoint;
    std::int32_t followFlag = 0;
    bool following = false;
    std::int32_t collisionUpdates = 0;
    std::int32_t bodyUpdates = 0;
    std::int32_t placements = 0;
    std::int32_t commits = 0;
    // The region shapes whose cells held the body at the last crossing check, by handle.
    struct RegionHandle {
        std::int32_t index = -1;
        std::int32_t serial = -1;
        friend bool operator==(const RegionHandle&, const RegionHandle&) = default;
    };
    std::vector<RegionHandle> regionsInside;
    std::int32_t occupantValue = 0;
    std::int32_t occupantLayer = 0;
    std::int32_t occupantLayerValue = 0;
    std::int32_t occupantResets = 0;

  private:
    // The engine's motion time now.
    std::uint64_t Now() const;
    // Rebases the position at the current time (velocity kept).
    void Settle();
    // After every change of position, movement or size: the grid record follows at once (and the
    // cells too while in motion), and the engine knows whether the body is in motion.
    void Changed();

    // After a placement or a jump the walk is searched again from the new place.
    void WalkMovedAway();

    std::int32_t shapeIndex_ = -1;
    std::int32_t shapeSerial_ = -1;
    MovementRecord movementRecord_;
};

// A new body through the engine (with its handle), hung under the owner link when one is given;
// with an occupant when asked. Null when the engine cannot make it.
PathBody* CreatePathBody(WorldEngine& engine, HandleObject* ownerLink, bool withOccupant);

// The engine's object for a request of category "^pbd" (the creation path calls it).
HandleObject* CreatePathBodyObject(WorldEngine& engine, const CreateRequest& request);

// The body a handle names (in use, same serial), or null.
PathBody* FindPathBody(const WorldEngine& engine, std::int32_t index, std::int32_t serial);

// Every live body of the engine, in handle order (index, then serial).
std::vector<PathBody*> BodiesInHandleOrder(const WorldEngine& engine);

}  // namespace tessera
