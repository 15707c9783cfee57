#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/type_code.h"
#include "object/object_handle.h"
#include "pathing/body_listing.h"
#include "pathing/handle_object.h"
#include "pathing/timer_queue.h"

namespace tessera {

class HandleSlots;
class PathBody;
class PathGrid;
class PathRequestPool;
class PathSearch;
class WarpRegionTable;

// Makes the handle object for a request (the object model makes agent links); null hands the
// request to the engine's own creation.
using EngineCreateHookFunction = HandleObject* (*)(const CreateRequest& request, int initialise);
// Kind 2 once a new object has its handle; kind 1 before an object's entry is freed.
using EngineLifecycleFunction = void (*)(int kind, std::int32_t index, std::int32_t serial,
                                         AgentCreateFunction create);
// Progress of a long removal (a loading screen keeps itself alive with it).
using EngineProgressFunction = void (*)();

inline constexpr int kLifecycleReleased = 1;
inline constexpr int kLifecycleCreated = 2;

// Context of removing a class info's objects between games.
struct RemovalContext {
    EngineProgressFunction progress = nullptr;
    std::uint32_t startMs = 0;
    std::uint32_t releasedClasses = 0;
};

// The world engine (category "ipse"): creates and tracks every handle object of the object model,
// attaches links under owners, marks them dead, keeps each class info's list and runs its own time
// queues on the two clocks. Storage of path grid, bodies and regions will join it here.
class WorldEngine {
  public:
    static constexpr int kQueueCount = 5;
    static constexpr int kFirstClockQueues = 3;  // queues 0..2; queues 3..4 run on the second clock

    explicit WorldEngine(TypeCode category = kCategoryWorldEngine);
    ~WorldEngine();
    WorldEngine(const WorldEngine&) = delete;
    WorldEngine& operator=(const WorldEngine&) = delete;

    TypeCode Category() const { return category_; }

    void SetCallbacks(EngineLifecycleFunction lifecycle, EngineCreateHookFunction createHook);
    // The entries new handles are given in; not owned.
    void SetHandleSlots(HandleSlots* slots) { slots_ = slots; }
    HandleSlots* Slots() const { return slots_; }

    // Makes the object of a request through the creation hook, lists it in the request's class
    // info, gives it a handle and reports kind 2. Null when nothing could be made or no handle
    // table is set.
    HandleObject* CreateFromRequest(const CreateRequest& request, int initialise, int assign);

    // Reports kind 1, detaches the object from its owner and its attached objects, unlists it,
    // frees its entry and destroys it. Releasing an object that is already being released does
    // nothing.
    void ReleaseObject(HandleObject* object);
    void MarkDead(HandleObject* object);

    // Hangs `link` under `owner` (after detaching it from any owner); a null owner only detaches.
    void AttachLink(HandleObject* link, HandleObject* owner);
    void DetachLink(HandleObject* link);

    // Releases every object listed in the class info, then the class info itself.
    void RemoveClassInfo(ClassInfo* info, RemovalContext& context);

    // Clears everything the engine still holds (objects made outside any class info).
    void Reset();

    // Engine time queues.
    TimerQueue& Queue(int index) { return *queues_[static_cast<std::size_t>(index)]; }
    void PauseClock(int clock, bool paused);
    void AdvanceClock(int clock, Real elapsed);
    // Schedules a relay of OnTimer(value) to an object through its handle (ignored once the
    // object is gone).
    void ScheduleObjectTimer(int queue, HandleObject& object, Real delay, std::uint32_t value);

    std::int32_t LiveObjectCount() const { return liveObjects_; }

    // The path grid with its cells, occupants, markers and regions (pathing/path_grid.h).
    PathGrid& Grid() { return *grid_; }
    const PathGrid& Grid() const { return *grid_; }
    // The warp regions of the path finder (pathing/warp_region_table.h); emptied by Reset.
    WarpRegionTable& Warps() { return *warps_; }
    const WarpRegionTable& Warps() const { return *warps_; }

    // Engine time of bodies and linear values: the first clock's time while it runs, counted in
    // ticks of 2^-32 time units. An integer, so that it stays exact however long a game runs
    // (a Real clock stops advancing by a step once it is large); it wraps after 2^32 time units,
    // and the differences that positions and values are computed from stay right across that.
    static constexpr Real kTicksPerUnit = 4294967296.0f;  // 2^32
    std::uint64_t MotionTicks() const { return motionTicks_; }
    void SetMotionTicks(std::uint64_t ticks) { motionTicks_ = ticks; }
    // Engine time from a motion time up to now (0 when it lies ahead).
    Real MotionSince(std::uint64_t ticks) const { return MotionBetween(ticks, motionTicks_); }
    // Engine time from one motion time to a later one (0 when `to` lies before `from`). Every
    // body asks it several times a step: it is inline.
    static Real MotionBetween(std::uint64_t from, std::uint64_t to) {
        // Modular difference: right across the counter's wrap; a time ahead of now reads as 0.
        const auto difference = static_cast<std::int64_t>(to - from);
        if (difference <= 0) return 0;
        return static_cast<Real>(difference) / kTicksPerUnit;
    }
    // The ticks of an elapsed time: negative and NaN times count as 0, times beyond 2^31 units
    // as 2^31 units.
    static std::uint64_t TicksOf(Real elapsed);
    // The bodies in motion, in handle order: each step of the first clock brings their grid
    // records and cells up to the new time (pathing/path_body.h).
    void SetBodyInMotion(PathBody& body, bool inMotion);
    const std::vector<PathBody*>& BodiesInMotion() { return inMotion_.Settled(); }
    // Every body that has a handle, in handle order (kept as handles are given, so that each step
    // can visit them without sorting).
    const std::vector<PathBody*>& Bodies() const { return bodies_; }
    // The bodies with a walk (pathing/path_move.h), in handle order: each step of the first clock
    // moves them on before the grid follows the bodies in motion.
    void SetBodyWalking(PathBody& body, bool walking);
    const std::vector<PathBody*>& Walkers() { return walkers_.Settled(); }
    // Visits the bodies that had a walk when the visit began, in handle order, showing each to
    // `ahead` a few bodies before (BodyListing::Visit).
    template <typename Visitor, typename Ahead>
    void VisitWalkers(Visitor&& visit, Ahead&& ahead) {
        walkers_.Visit(visit, ahead);
    }
    // A body going away leaves every list.
    void ForgetBody(const PathBody& body);
    // A walk of the body has an outcome to tell (pathing/path_move.h): the next delivery looks at
    // the body. Taking the notes empties them and gives the bodies noted, by handle, in handle
    // order and each once, so that a delivery looks at these bodies alone and not at every walker.
    void NoteWalkOutcome(const PathBody& body);
    std::vector<ObjectHandle> TakeWalkOutcomeNotes();
    // The bodies the deliveries have looked at so far (a delivery counts each body it looks up),
    // for the tests that a step's cost grows with what happened in it, not with every walker.
    std::uint64_t OutcomeLooks() const { return outcomeLooks_; }
    void CountOutcomeLook() { ++outcomeLooks_; }
    // A body has stood in a region (pathing/region_grid.h): without one, and without region shapes
    // on the grid, no crossing can happen and the bodies need not be looked at.
    void NoteBodyInRegion() { bodiesInRegions_ = true; }
    bool BodiesHaveBeenInRegions() const { return bodiesInRegions_; }
    // The listener objects with a range watch (pathing/watcher_objects.h), in handle order: each
    // step of the first clock evaluates them once the bodies have moved.
    void WatchRanges(const HandleObject& listener, bool on);
    // The path search with its search maps (made on first use; derived from the grid alone).
    PathSearch& Search();

    // Objects made without a class info (bodies, values, shapes), in creation order.
    const ClassInfo& LooseObjects() const { return loose_; }
    // The pool path requests come from (made on first use).
    PathRequestPool& RequestPool();

    // True while a saved game's first pass gives objects their saved handles: nothing may make a
    // new object meanwhile, since it would take a handle a saved object still needs.
    bool IsRestoring() const { return restoring_; }
    void SetRestoring(bool restoring) { restoring_ = restoring; }

    // Saved games (pathing/engine_save.h). Gives a restored object its saved handle and lists it
    // in the class info (or among the loose objects when null); false when the entry is taken.
    bool AdoptRestoredObject(HandleObject& object, std::int32_t index, std::int32_t serial, ClassInfo* info);
    // A pending object timer of a queue, as saved: due time, period, sequence, target and value.
    struct SavedObjectTimer {
        Real due = 0;
        Real period = 0;
        std::uint32_t sequence = 0;
        std::int32_t index = -1;
        std::int32_t serial = -1;
        std::uint32_t value = 0;
    };
    // In due order (ties by sequence), cancelled ones left out.
    std::vector<SavedObjectTimer> PendingObjectTimers(int queue) const;
    void RestoreObjectTimer(int queue, const SavedObjectTimer& timer);

  private:
    class ObjectTimers;

    void DetachChildren(HandleObject& object);

    TypeCode category_;
    EngineLifecycleFunction lifecycle_ = nullptr;
    EngineCreateHookFunction createHook_ = nullptr;
    HandleSlots* slots_ = nullptr;
    std::array<std::unique_ptr<TimerQueue>, kQueueCount> queues_;
    std::unique_ptr<ObjectTimers> objectTimers_;
    std::unique_ptr<PathGrid> grid_;
    std::unique_ptr<WarpRegionTable> warps_;
    HandleObject* CreateOwnObject(const CreateRequest& request);
    // Lists a body that was just given its handle.
    void ListBody(HandleObject& object);
    void UpdateRangeWatches();

    // Objects made without a class info (class infos themselves, engine-only objects).
    ClassInfo loose_;
    std::int32_t liveObjects_ = 0;
    bool restoring_ = false;
    std::uint64_t motionTicks_ = 0;
    BodyListing inMotion_;
    std::vector<PathBody*> bodies_;
    BodyListing walkers_;
    std::vector<ObjectHandle> rangeWatchers_;
    // The bodies whose walks have an outcome to tell (unsorted, maybe twice); none in a new engine.
    std::vector<ObjectHandle> outcomesNoted_;
    std::uint64_t outcomeLooks_ = 0;
    // A new engine has no bodies.
    bool bodiesInRegions_ = false;
    std::unique_ptr<PathRequestPool> requestPool_;
    std::unique_ptr<PathSearch> search_;
};

}  // namespace tessera
