#include "object/type_registry.h"

#include <algorithm>
#include <new>

#include "base/random_stream.h"
#include "object/agent.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/marker_table.h"
#include "object/object_creation.h"
#include "object/region_agent.h"
#include "object/spatial_query.h"
#include "pathing/motion_objects.h"
#include "pathing/shape.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "platform/objects/clock.h"

namespace tessera {

namespace type_registry_detail {
const AncestorTable* gAncestors = nullptr;
TypeRegistry* gRegistry = nullptr;
}  // namespace type_registry_detail

using type_registry_detail::gRegistry;

namespace {

bool gObjectSystemStarted = false;

// The second clock advances its queues in steps below the horizon.
constexpr Real kSecondClockStep = 299.0f;
// While class infos are released, progress is reported after every ninth class once a reset has
// taken longer than this.
constexpr std::uint32_t kProgressDelayMs = 63;
constexpr std::uint32_t kProgressClassStep = 9;

}  // namespace

TypeRegistry::TypeRegistry() {
    CreateWorldObjects();
}

TypeRegistry::~TypeRegistry() {
    Reset(false, nullptr);
}

void TypeRegistry::CreateWorldObjects() {
    // The new engine exists before the old one goes.
    std::unique_ptr<WorldEngine> engine = std::make_unique<WorldEngine>(kCategoryWorldEngine);
    engine_ = std::move(engine);
    handles_.reset();
    handles_ = std::make_unique<HandleTable>();
    engine_->SetHandleSlots(&handles_->Slots());
    engine_->SetCallbacks(&AgentLifecycleCallback, &EngineCreateHook);
    queue1_ = std::make_unique<TimerQueue>(TimerQueue::kFirstQueue);
    queue2_ = std::make_unique<TimerQueue>();
    if (clock1Paused_) {
        queue1_->SetPaused(true);
        engine_->PauseClock(1, true);
    }
    if (clock2Paused_) {
        queue2_->SetPaused(true);
        engine_->PauseClock(2, true);
    }
}

QueryStack& TypeRegistry::Queries() {
    if (queries_ == nullptr) queries_ = std::make_unique<QueryStack>();
    return *queries_;
}

AgentLinkPool& TypeRegistry::LinkPool() {
    if (linkPool_ == nullptr) linkPool_ = std::make_unique<AgentLinkPool>();
    return *linkPool_;
}

TypeRecord* TypeRegistry::FindTypeRecordByCode(TypeCode code) {
    const auto it = byCode_.find(code);
    return it != byCode_.end() ? it->second : nullptr;
}

TypeRecord& TypeRegistry::FindOrAddRecord(TypeCode code) {
    if (TypeRecord* record = FindTypeRecordByCode(code)) return *record;
    order_.push_back(std::make_unique<TypeRecord>());
    TypeRecord& record = *order_.back();
    record.code = code;
    byCode_.emplace(code, &record);
    ancestors_.Set(code, ParentChain(record));
    return record;
}

// The codes IsA accepts above a class: each parent in turn, while the code reached has a record
// and is not its own parent (the root), stopping where a chain comes back to a class already on
// the way.
std::vector<TypeCode> TypeRegistry::ParentChain(const TypeRecord& record) {
    std::vector<TypeCode> chain;
    for (const TypeRecord* at = &record; at != nullptr;) {
        const TypeCode parent = at->parentCode;
        if (parent == record.code || std::find(chain.begin(), chain.end(), parent) != chain.end()) break;
        chain.push_back(parent);
        at = FindTypeRecordByCode(parent);
    }
    return chain;
}

void TypeRegistry::UpdateAncestors(const TypeRecord& record) {
    // Every class whose chain passes this one registered with it as parent, so the child lists
    // reach them all (a class that moved to another parent is still listed, and only recomputed),
    // except the records only named as parents, which hang below code 0.
    std::vector<const TypeRecord*> pending{&record};
    std::vector<TypeCode> done;
    while (!pending.empty()) {
        const TypeRecord* const at = pending.back();
        pending.pop_back();
        if (std::find(done.begin(), done.end(), at->code) != done.end()) continue;
        done.push_back(at->code);
        ancestors_.Set(at->code, ParentChain(*at));
        for (const TypeRecord::Child& child : at->children) {
            if (const TypeRecord* const below = FindTypeRecordByCode(child.code)) pending.push_back(below);
        }
        // A record only named as a parent has parent code 0 without being listed as its child.
        if (at->code == 0) {
            for (const std::unique_ptr<TypeRecord>& named : order_) {
                if (!named->registered) pending.push_back(named.get());
            }
        }
    }
}

void TypeRegistry::RegisterType(TypeCode code, TypeCode parent, AgentCreateFunction create,
                                AgentDestroyFunction destroy, ClassPurgeFunction purge) {
    const bool existed = FindTypeRecordByCode(code) != nullptr;
    TypeRecord& record = FindOrAddRecord(code);
    if (existed && loading_ && record.registered && record.classInfo != nullptr) return;
    record.registered = true;
    record.parentCode = parent;
    // The record of the parent may move nothing: records live behind unique pointers.
    TypeRecord& parentRecord = FindOrAddRecord(parent);
    const bool listed = std::any_of(parentRecord.children.begin(), parentRecord.children.end(),
                                    [code](const TypeRecord::Child& child) { return child.code == code; });
    // The root is its own parent; listing it as its own child would make visits loop.
    if (!listed && code != parent) parentRecord.children.push_back({code, nullptr});
    UpdateAncestors(record);
    record.create = create;
    record.destroy = destroy;
    record.purge = purge;

    if (create == nullptr) return;
    Agent* const prototype = create();
    if (prototype == nullptr) return;
    TypeRecord* const protoRecord = FindTypeRecordByCode(prototype->GetTypeCode());
    if (protoRecord != nullptr && protoRecord->classInfo == nullptr) {
        prototype->SetClassInfo(GetClassInfo(prototype->GetTypeCode(), true));
    }
    if (destroy != nullptr) destroy(prototype);
}

bool TypeRegistry::IsDerived(TypeCode code, TypeCode base) const {
    return base == kAgentCode || base == code || ancestors_.Contains(code, base);
}

ClassInfo* TypeRegistry::GetClassInfo(TypeCode code, bool create) {
    TypeRecord* const record = FindTypeRecordByCode(code);
    if (record == nullptr) return nullptr;
    if (record->classInfo == nullptr && create) record->classInfo = CreateClassInfo();
    return record->classInfo;
}

Agent* TypeRegistry::CreateByCode(TypeCode code) {
    const TypeRecord* const record = FindTypeRecordByCode(code);
    if (record == nullptr || record->create == nullptr) return nullptr;
    return record->create();
}

bool TypeRegistry::VisitClass(TypeRecord& record, AgentVisitFunction callback, void* userData,
                              bool includeSubclasses) {
    if (record.classInfo != nullptr) {
        // Handles first, then the visit in handle order: a callback may remove agents (its own or
        // others) or make new ones, and the order must not depend on how entries were reused. The
        // list is kept as it was handed out, however a callback changes the class.
        const std::shared_ptr<const std::vector<ObjectHandle>> handles = record.classInfo->HandleOrder();
        for (const ObjectHandle handle : *handles) {
            // The table is looked up each time: a callback may end the game that holds it.
            const HandleTable* const table = CurrentHandleTable();
            const HandleEntry* const entry =
                table != nullptr ? table->FindEntry(handle.index, handle.serial) : nullptr;
            // The entry mirrors the agent of a live, not dead agent link, so the link is not read.
            Agent* const agent = entry != nullptr ? entry->liveAgent : nullptr;
            if (agent == nullptr) continue;
            // An agent mostly carries the handle of the link it was listed by, which was just found
            // live; only another handle is looked up.
            const ObjectHandle own = agent->Handle();
            if (own != handle) {
                const HandleObject* const ownLink = LookupHandle(own.index, own.serial);
                if (ownLink == nullptr || ownLink->category != kCategoryAgentLink || ownLink->IsDead())
                    continue;
            }
            if (callback(agent, userData) == 0) return false;
        }
    }
    if (!includeSubclasses) return true;
    for (std::size_t i = 0; i < record.children.size(); ++i) {
        TypeRecord::Child& child = record.children[i];
        if (child.record == nullptr) child.record = FindTypeRecordByCode(child.code);
        if (child.record != nullptr) VisitClass(*child.record, callback, userData, true);
    }
    return true;
}

void TypeRegistry::ForEachAgentOfType(TypeCode code, AgentVisitFunction callback, void* userData,
                                      bool includeSubclasses) {
    TypeRecord* const record = FindTypeRecordByCode(code);
    if (record == nullptr || callback == nullptr) return;
    VisitClass(*record, callback, userData, includeSubclasses);
}

void TypeRegistry::Reset(bool recreate, ResetProgressFunction progress) {
    const std::uint32_t startMs = platform::objects::GetClockMs();
    RemovalContext context;
    context.startMs = startMs;
    if (engine_ != nullptr) {
        std::uint32_t released = 0;
        for (const std::unique_ptr<TypeRecord>& record : order_) {
            if (record->classInfo == nullptr) continue;
            ClassInfo* const info = record->classInfo;
            record->classInfo = nullptr;
            engine_->RemoveClassInfo(info, context);
            ++released;
            if (progress != nullptr && released % kProgressClassStep == 0 &&
                platform::objects::GetClockMs() - startMs > kProgressDelayMs) {
                progress();
            }
        }
        if (progress != nullptr) progress();
        // Resetting the engine also lets its own queues run out what is due.
        engine_->Reset();
        if (progress != nullptr) progress();
    }
    for (std::unique_ptr<TimerQueue>* queue : {&queue1_, &queue2_}) {
        if (*queue == nullptr) continue;
        (*queue)->RunDueThenDiscardAll();
        queue->reset();
    }
    engine_.reset();
    handles_.reset();
    if (linkPool_ != nullptr) {
        linkPool_->Purge();
        linkPool_.reset();
    }
    // Markers belong to the game that allocated them; the next game starts with all free.
    std::fill(markerFlags.begin(), markerFlags.end(), std::uint8_t{0});
    markersInUse = 0;
    if (recreate) {
        CreateWorldObjects();
    } else {
        if (queries_ != nullptr && queries_->Depth() == 0) queries_.reset();
        for (const std::unique_ptr<TypeRecord>& record : order_) {
            if (record->purge != nullptr) record->purge();
        }
    }
    if (progress != nullptr) progress();
}

void TypeRegistry::SetFirstClockPaused(bool paused) {
    clock1Paused_ = paused;
    if (queue1_ != nullptr) queue1_->SetPaused(paused);
    if (engine_ != nullptr) engine_->PauseClock(1, paused);
}

void TypeRegistry::SetSecondClockPaused(bool paused) {
    clock2Paused_ = paused;
    if (queue2_ != nullptr) queue2_->SetPaused(paused);
    if (engine_ != nullptr) engine_->PauseClock(2, paused);
}

// --- Singleton and services. ---

void CreateTypeRegistry() {
    if (gRegistry != nullptr) return;
    gRegistry = new (std::nothrow) TypeRegistry();
    if (gRegistry == nullptr) return;
    type_registry_detail::gAncestors = &gRegistry->AncestorsOfEveryClass();
    gRegistry->RegisterType(kAgentCode, kAgentCode, &CreatePlainAgent, &AgentDestroyFunctionPlain, nullptr);
    RegisterRegionAgentClass();
    // Shapes, bodies, values and watchers travel in saved games (the markers and the path grid
    // through the save's own call).
    RegisterShapeSaveHooks();
    RegisterMotionSaveHooks();
    RegisterWatcherSaveHooks();
}

void DestroyTypeRegistry() {
    // The registry stays reachable while it tears its world down: links and agents find their
    // pools through it.
    delete gRegistry;
    gRegistry = nullptr;
    type_registry_detail::gAncestors = nullptr;
}

void StartObjectSystem() {
    gObjectSystemStarted = true;
}

void StopObjectSystem() {
    if (!gObjectSystemStarted) return;
    gObjectSystemStarted = false;
    platform::objects::DestroySubscriptionTable();
}

void RegisterType(TypeCode code, TypeCode parent, AgentCreateFunction create, AgentDestroyFunction destroy,
                  ClassPurgeFunction purge) {
    if (gRegistry != nullptr) gRegistry->RegisterType(code, parent, create, destroy, purge);
}

ClassInfo* GetClassInfo(TypeCode code, bool create) {
    return gRegistry != nullptr ? gRegistry->GetClassInfo(code, create) : nullptr;
}

TypeRecord* FindTypeRecordByCode(TypeCode code) {
    return gRegistry != nullptr ? gRegistry->FindTypeRecordByCode(code) : nullptr;
}

Agent* CreateByCode(TypeCode code) {
    return gRegistry != nullptr ? gRegistry->CreateByCode(code) : nullptr;
}

void ForEachAgentOfType(TypeCode code, AgentVisitFunction callback, void* userData, bool includeSubclasses) {
    if (gRegistry != nullptr) gRegistry->ForEachAgentOfType(code, callback, userData, includeSubclasses);
}

void ResetObjectWorld(ResetProgressFunction progress) {
    if (gRegistry != nullptr) gRegistry->Reset(true, progress);
    // The world is cleared before every game and every load: a half-drawn normal pair of the last
    // game must not become the first value of the next.
    ResetSharedGaussianCache();
}

void AdvanceFirstClock(Real elapsed) {
    if (gRegistry == nullptr || gRegistry->IsFirstClockPaused()) return;
    if (TimerQueue* queue = gRegistry->FirstQueue()) queue->Advance(elapsed);
    if (WorldEngine* engine = gRegistry->Engine()) engine->AdvanceClock(1, elapsed);
}

void AdvanceSecondClock(Real elapsed) {
    if (gRegistry == nullptr || gRegistry->IsSecondClockPaused()) return;
    const auto advance = [](Real step) {
        if (TimerQueue* queue = gRegistry->SecondQueue()) queue->Advance(step);
        if (WorldEngine* engine = gRegistry->Engine()) engine->AdvanceClock(2, step);
    };
    Real remaining = elapsed;
    while (remaining > kSecondClockStep) {
        advance(kSecondClockStep);
        remaining -= kSecondClockStep;
    }
    if (remaining >= 0) advance(remaining);
}

void PauseFirstClock() {
    if (gRegistry != nullptr) gRegistry->SetFirstClockPaused(true);
}
void ResumeFirstClock() {
    if (gRegistry != nullptr) gRegistry->SetFirstClockPaused(false);
}
void PauseSecondClock() {
    if (gRegistry != nullptr) gRegistry->SetSecondClockPaused(true);
}
void ResumeSecondClock() {
    if (gRegistry != nullptr) gRegistry->SetSecondClockPaused(false);
}

}  // namespace tessera
