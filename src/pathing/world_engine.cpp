#include "pathing/world_engine.h"

#include <algorithm>
#include <vector>

#include "pathing/handle_slots.h"
#include "pathing/motion_objects.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/path_move.h"
#include "pathing/path_request.h"
#include "pathing/path_search.h"
#include "pathing/region_grid.h"
#include "pathing/shape.h"
#include "pathing/warp_region_table.h"
#include "pathing/watcher_objects.h"

namespace tessera {

namespace {

// Reset lets the engine's own queues run out what is due within this much further time.
constexpr Real kResetAdvance = 0.2f;

}  // namespace

// Relays of OnTimer to engine objects, resolved through the handle so that a node outliving its
// object does nothing.
class WorldEngine::ObjectTimers final : public TimerClient {
  public:
    explicit ObjectTimers(WorldEngine& engine) : engine_(engine) {}

    void Schedule(TimerQueue& queue, HandleObject& object, Real delay, std::uint32_t value) {
        std::size_t slot = targets_.size();
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            targets_.push_back({});
        }
        targets_[slot] = {object.index, object.serial, value};
        // The node's argument names the slot that holds the target.
        queue.Schedule(this, queue.ClampDelay(delay), static_cast<std::uint32_t>(slot), false);
    }

    void FireTimer(TimerNode& node) override {
        const Target target = Take(node.argument);
        HandleSlots* const slots = engine_.Slots();
        if (slots == nullptr) return;
        const HandleEntry* entry = slots->Find(target.index);
        if (entry == nullptr || entry->state != HandleEntry::kInUse) return;
        HandleObject* const object = entry->object;
        if (object->serial != target.serial || object->IsDead()) return;
        object->OnTimer(target.value);
    }

    void NodeDiscarded(TimerNode& node) override { Take(node.argument); }

    // Saved games: the target a node's slot names, and a node restored with its saved timing.
    bool Peek(std::uint32_t slot, SavedObjectTimer& out) const {
        if (slot >= targets_.size()) return false;
        out.index = targets_[slot].index;
        out.serial = targets_[slot].serial;
        out.value = targets_[slot].value;
        return true;
    }
    void Restore(TimerQueue& queue, const SavedObjectTimer& saved) {
        std::size_t slot = targets_.size();
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            targets_.push_back({});
        }
        targets_[slot] = {saved.index, saved.serial, saved.value};
        TimerNode* const node = queue.TakeNode();
        node->due = saved.due;
        node->period = saved.period;
        node->queue = &queue;
        node->sequence = saved.sequence;
        node->timer = this;
        node->argument = static_cast<std::uint32_t>(slot);
        queue.Push(node);
    }

  private:
    struct Target {
        std::int32_t index = -1;
        std::int32_t serial = -1;
        std::uint32_t value = 0;
    };

    Target Take(std::uint32_t slot) {
        if (slot >= targets_.size()) return {};
        const Target target = targets_[slot];
        targets_[slot] = {};
        freeSlots_.push_back(slot);
        return target;
    }

    WorldEngine& engine_;
    std::vector<Target> targets_;
    std::vector<std::size_t> freeSlots_;
};

WorldEngine::WorldEngine(TypeCode category)
    : category_(category),
      objectTimers_(std::make_unique<ObjectTimers>(*this)),
      grid_(std::make_unique<PathGrid>(this)),
      warps_(std::make_unique<WarpRegionTable>()),
      inMotion_(&PathBody::motionListed),
      walkers_(&PathBody::walkerListed) {
    for (auto& queue : queues_) queue = std::make_unique<TimerQueue>();
}

WorldEngine::~WorldEngine() {
    Reset();
    // Queues go before the relay that their nodes name.
    for (auto& queue : queues_) queue.reset();
}

void WorldEngine::SetCallbacks(EngineLifecycleFunction lifecycle, EngineCreateHookFunction createHook) {
    lifecycle_ = lifecycle;
    createHook_ = createHook;
}

HandleObject* WorldEngine::CreateOwnObject(const CreateRequest& request) {
    if (request.category == kCategoryClassInfo) return new ClassInfo();
    if (request.category == kCategoryShape) return new Shape(grid_.get());
    if (HandleObject* const watcher = CreateWatcherObject(*this, request)) return watcher;
    return CreateMotionObject(*this, request);
}

HandleObject* WorldEngine::CreateFromRequest(const CreateRequest& request, int initialise, int /*assign*/) {
    if (slots_ == nullptr) return nullptr;
    HandleObject* object = createHook_ != nullptr ? createHook_(request, initialise) : nullptr;
    if (object == nullptr) object = CreateOwnObject(request);
    if (object == nullptr) return nullptr;
    if (request.classInfo != nullptr) {
        request.classInfo->Append(*object);
    } else {
        loose_.Append(*object);
    }
    slots_->Assign(*object, request.engineWord1 == -2);
    ListBody(*object);
    ++liveObjects_;
    if (lifecycle_ != nullptr) {
        lifecycle_(kLifecycleCreated, object->index, object->serial, request.create);
    }
    return object;
}

void WorldEngine::DetachChildren(HandleObject& object) {
    while (object.firstChild != nullptr) DetachLink(object.firstChild);
}

void WorldEngine::ReleaseObject(HandleObject* object) {
    if (object == nullptr || object->releasing) return;
    object->releasing = true;
    if (lifecycle_ != nullptr) {
        lifecycle_(kLifecycleReleased, object->index, object->serial, nullptr);
    }
    DetachChildren(*object);
    DetachLink(object);
    if (object->classInfo != nullptr) object->classInfo->Remove(*object);
    if (slots_ != nullptr) slots_->Free(*object);
    --liveObjects_;
    object->Destroy();
}

void WorldEngine::MarkDead(HandleObject* object) {
    if (object != nullptr) object->SetDead(true);
}

void WorldEngine::AttachLink(HandleObject* link, HandleObject* owner) {
    if (link == nullptr) return;
    DetachLink(link);
    // An owner chain that would lead back to the link itself would make a cycle: refuse it.
    for (HandleObject* up = owner; up != nullptr; up = up->owner) {
        if (up == link) return;
    }
    if (owner == nullptr) return;
    link->owner = owner;
    link->prevSibling = owner->lastChild;
    link->nextSibling = nullptr;
    if (owner->lastChild != nullptr) {
        owner->lastChild->nextSibling = link;
    } else {
        owner->firstChild = link;
    }
    owner->lastChild = link;
    if (link->category == kCategoryPathBody) static_cast<PathBody*>(link)->SyncGridLink();
}

void WorldEngine::DetachLink(HandleObject* link) {
    if (link == nullptr || link->owner == nullptr) return;
    HandleObject* const owner = link->owner;
    if (link->prevSibling != nullptr) {
        link->prevSibling->nextSibling = link->nextSibling;
    } else {
        owner->firstChild = link->nextSibling;
    }
    if (link->nextSibling != nullptr) {
        link->nextSibling->prevSibling = link->prevSibling;
    } else {
        owner->lastChild = link->prevSibling;
    }
    link->owner = nullptr;
    link->prevSibling = nullptr;
    link->nextSibling = nullptr;
    if (link->category == kCategoryPathBody) static_cast<PathBody*>(link)->SyncGridLink();
}

void WorldEngine::RemoveClassInfo(ClassInfo* info, RemovalContext& context) {
    if (info == nullptr || info->releasing) return;
    // A release may remove further objects of the same class; start again from the front each
    // time, passing over objects whose release is already under way.
    HandleObject* object = info->First();
    while (object != nullptr) {
        if (object->releasing) {
            object = object->nextInClass;
            continue;
        }
        ReleaseObject(object);
        object = info->First();
    }
    ++context.releasedClasses;
    ReleaseObject(info);
}

void WorldEngine::Reset() {
    RemovalContext context;
    HandleObject* object = loose_.First();
    while (object != nullptr) {
        if (object->releasing) {
            object = object->nextInClass;
            continue;
        }
        if (object->category == kCategoryClassInfo) {
            RemoveClassInfo(static_cast<ClassInfo*>(object), context);
        } else {
            ReleaseObject(object);
        }
        object = loose_.First();
    }
    for (auto& queue : queues_) {
        queue->SetPaused(false);
        queue->Advance(kResetAdvance);
        queue->RunDue();
    }
    warps_->Clear();
    // Notes of a world that is gone must not reach the bodies of the next one.
    outcomesNoted_.clear();
}

PathRequestPool& WorldEngine::RequestPool() {
    if (requestPool_ == nullptr) requestPool_ = std::make_unique<PathRequestPool>();
    return *requestPool_;
}

PathSearch& WorldEngine::Search() {
    if (search_ == nullptr) search_ = std::make_unique<PathSearch>();
    return *search_;
}

void WorldEngine::PauseClock(int clock, bool paused) {
    const int first = clock == 1 ? 0 : kFirstClockQueues;
    const int last = clock == 1 ? kFirstClockQueues : kQueueCount;
    for (int i = first; i < last; ++i) queues_[static_cast<std::size_t>(i)]->SetPaused(paused);
}

void WorldEngine::AdvanceClock(int clock, Real elapsed) {
    const int first = clock == 1 ? 0 : kFirstClockQueues;
    const int last = clock == 1 ? kFirstClockQueues : kQueueCount;
    if (clock == 1 && !queues_[0]->IsPaused()) {
        motionTicks_ += TicksOf(elapsed);
        // Walkers take their next legs, then the grid follows the bodies in motion before anything
        // asks it, and only then are the owners told who arrived.
        AdvanceWalks(*this);
        // One pass over the bodies in motion: a listing tells no one and changes no other body's
        // motion, so each body leaves the list, once its movement ended, right after its own.
        inMotion_.KeepIf(
            [](PathBody& body) {
                body.OccupantUpdate();
                return body.InMotion();
            },
            [](const PathBody& body) { body.PrefetchListing(); });
        DeliverWalkOutcomes(*this);
    }
    for (int i = first; i < last; ++i) queues_[static_cast<std::size_t>(i)]->Advance(elapsed);
    // Bodies have moved: regions report who came in and who went out, then the range watches.
    if (clock == 1 && !queues_[0]->IsPaused()) {
        UpdateRegionCrossings(*this);
        UpdateRangeWatches();
    }
}

void WorldEngine::WatchRanges(const HandleObject& listener, const bool on) {
    const ObjectHandle handle{listener.index, listener.serial};
    const auto at = std::lower_bound(rangeWatchers_.begin(), rangeWatchers_.end(), handle, HandleOrderBefore);
    const bool listed = at != rangeWatchers_.end() && *at == handle;
    if (on && !listed) rangeWatchers_.insert(at, handle);
    if (!on && listed) rangeWatchers_.erase(at);
}

void WorldEngine::UpdateRangeWatches() {
    if (rangeWatchers_.empty()) return;
    // Reports may add, release or stop watches: work from a copy, resolving each.
    const std::vector<ObjectHandle> watchers = rangeWatchers_;
    // One look at where the bodies stand serves every watch until a report changes it.
    RangeBodyIndex bodies(*this);
    for (const ObjectHandle handle : watchers) {
        HandleObject* const object = FindEngineObject(*this, handle);
        if (object == nullptr || object->category != kCategoryListener) {
            std::erase(rangeWatchers_, handle);
            continue;
        }
        auto* const listener = static_cast<ListenerObject*>(object);
        if ((listener->flags & ListenerObject::kFlagRangeWatch) == 0) {
            std::erase(rangeWatchers_, handle);
            continue;
        }
        if (!listener->IsDead()) listener->UpdateRange(&bodies);
    }
}

namespace {

std::uint64_t BodyKey(const PathBody& body) {
    return BodyHandleKey(body.index, body.serial);
}

std::vector<PathBody*>::iterator FindPlace(std::vector<PathBody*>& list, const PathBody& body) {
    return std::lower_bound(list.begin(), list.end(), BodyKey(body),
                            [](const PathBody* b, std::uint64_t key) { return BodyKey(*b) < key; });
}

void InsertBody(std::vector<PathBody*>& list, PathBody& body) {
    const auto at = FindPlace(list, body);
    if (at == list.end() || *at != &body) list.insert(at, &body);
}

void EraseBody(std::vector<PathBody*>& list, const PathBody& body) {
    const auto at = FindPlace(list, body);
    if (at != list.end() && *at == &body) {
        list.erase(at);
        return;
    }
    // By address as well: a body going away is never left behind, whatever its handle.
    std::erase(list, &body);
}

}  // namespace

void WorldEngine::ListBody(HandleObject& object) {
    if (object.category == kCategoryPathBody) InsertBody(bodies_, static_cast<PathBody&>(object));
}

void WorldEngine::SetBodyInMotion(PathBody& body, bool inMotion) {
    if (inMotion) {
        inMotion_.Join(body);
    } else {
        inMotion_.Leave(body);
    }
}

void WorldEngine::SetBodyWalking(PathBody& body, bool walking) {
    if (walking) {
        walkers_.Join(body);
    } else {
        walkers_.Leave(body);
    }
}

void WorldEngine::NoteWalkOutcome(const PathBody& body) {
    outcomesNoted_.push_back({body.index, body.serial});
}

std::vector<ObjectHandle> WorldEngine::TakeWalkOutcomeNotes() {
    std::vector<ObjectHandle> noted;
    noted.swap(outcomesNoted_);
    // In the order of the walker list.
    std::sort(noted.begin(), noted.end(), [](const ObjectHandle& a, const ObjectHandle& b) {
        return BodyHandleKey(a.index, a.serial) < BodyHandleKey(b.index, b.serial);
    });
    noted.erase(std::unique(noted.begin(), noted.end()), noted.end());
    return noted;
}

void WorldEngine::ForgetBody(const PathBody& body) {
    inMotion_.Forget(body);
    EraseBody(bodies_, body);
    walkers_.Forget(body);
}

std::uint64_t WorldEngine::TicksOf(Real elapsed) {
    constexpr Real kLongestStep = 2147483648.0f;  // 2^31 time units
    if (!(elapsed > 0)) return 0;
    if (elapsed >= kLongestStep) elapsed = kLongestStep;
    // Scaling by a power of two is exact; what lies below one tick is dropped.
    return static_cast<std::uint64_t>(elapsed * kTicksPerUnit);
}

void WorldEngine::ScheduleObjectTimer(int queue, HandleObject& object, Real delay, std::uint32_t value) {
    if (queue < 0 || queue >= kQueueCount) return;
    objectTimers_->Schedule(*queues_[static_cast<std::size_t>(queue)], object, delay, value);
}

}  // namespace tessera

namespace tessera {

bool WorldEngine::AdoptRestoredObject(HandleObject& object, std::int32_t index, std::int32_t serial,
                                      ClassInfo* info) {
    if (slots_ == nullptr || !slots_->AssignAt(object, index, serial)) return false;
    ListBody(object);
    if (info != nullptr) {
        info->Append(object);
    } else {
        loose_.Append(object);
    }
    ++liveObjects_;
    return true;
}

std::vector<WorldEngine::SavedObjectTimer> WorldEngine::PendingObjectTimers(int queue) const {
    std::vector<SavedObjectTimer> timers;
    if (queue < 0 || queue >= kQueueCount) return timers;
    queues_[static_cast<std::size_t>(queue)]->ForEachQueued([&](const TimerNode& node) {
        SavedObjectTimer saved;
        if (node.timer != objectTimers_.get() || node.IsCancelled() ||
            !objectTimers_->Peek(node.argument, saved)) {
            return;
        }
        saved.due = node.due;
        saved.period = node.period;
        saved.sequence = node.sequence;
        timers.push_back(saved);
    });
    // The heap's layout depends on its history: the saved order must not.
    std::sort(timers.begin(), timers.end(), [](const SavedObjectTimer& a, const SavedObjectTimer& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    return timers;
}

void WorldEngine::RestoreObjectTimer(int queue, const SavedObjectTimer& timer) {
    if (queue < 0 || queue >= kQueueCount) return;
    objectTimers_->Restore(*queues_[static_cast<std::size_t>(queue)], timer);
}

}  // namespace tessera
