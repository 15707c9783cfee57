#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/type_code.h"
#include "object/ancestor_table.h"
#include "object/type_registry_access.h"
#include "pathing/handle_object.h"
#include "pathing/timer_queue.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class Agent;
class AgentLinkPool;
class HandleTable;
class QueryStack;
class WorldEngine;

inline constexpr TypeCode kAgentCode = CodeFromString("+aga");
inline constexpr TypeCode kRegionAgentCode = CodeFromString("+agr");
inline constexpr TypeCode kGameAgentCode = CodeFromString("+q5a");

using ClassPurgeFunction = void (*)();
// Called for each live agent of a visit; returns nonzero to go on.
using AgentVisitFunction = int (*)(Agent* agent, void* userData);
// Called while a world reset runs, so a loading screen can stay alive.
using ResetProgressFunction = void (*)();

// One class of the registry, or a code only named as a parent (registered false, no functions).
struct TypeRecord {
    struct Child {
        TypeCode code;
        TypeRecord* record;  // filled on first use
    };

    TypeCode code = 0;
    TypeCode parentCode = 0;
    bool registered = false;
    ClassInfo* classInfo = nullptr;
    AgentCreateFunction create = nullptr;
    AgentDestroyFunction destroy = nullptr;
    ClassPurgeFunction purge = nullptr;
    // Classes registered with this code as parent, in registration order.
    std::vector<Child> children;
};

// The global registry of agent classes by code. It also owns the world objects every agent
// depends on: the world engine, the handle table, the agent-link pool, the two timer queues and
// the map rectangle.
class TypeRegistry {
  public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    void RegisterType(TypeCode code, TypeCode parent, AgentCreateFunction create,
                      AgentDestroyFunction destroy, ClassPurgeFunction purge);
    bool IsDerived(TypeCode code, TypeCode base) const;
    // What IsDerived reads: the codes above a class, nearest first (empty when never named).
    std::vector<TypeCode> Ancestors(TypeCode code) const { return ancestors_.Get(code); }
    const AncestorTable& AncestorsOfEveryClass() const { return ancestors_; }
    TypeRecord* FindTypeRecordByCode(TypeCode code);
    ClassInfo* GetClassInfo(TypeCode code, bool create);
    Agent* CreateByCode(TypeCode code);
    void ForEachAgentOfType(TypeCode code, AgentVisitFunction callback, void* userData,
                            bool includeSubclasses);
    // Clears the world. With recreate the classes stay registered and fresh world objects are made.
    void Reset(bool recreate, ResetProgressFunction progress);

    // Records in registration order (the order of every walk over the classes).
    const std::vector<std::unique_ptr<TypeRecord>>& Records() const { return order_; }

    WorldEngine* Engine() const { return engine_.get(); }
    HandleTable* Handles() const { return handles_.get(); }
    AgentLinkPool& LinkPool();
    bool HasLinkPool() const { return linkPool_ != nullptr; }
    TimerQueue* FirstQueue() const { return queue1_.get(); }
    TimerQueue* SecondQueue() const { return queue2_.get(); }

    bool IsFirstClockPaused() const { return clock1Paused_; }
    bool IsSecondClockPaused() const { return clock2Paused_; }
    void SetFirstClockPaused(bool paused);
    void SetSecondClockPaused(bool paused);

    // The object-system part of a saved game (object/object_save.h); both return 1, a failed
    // load is the stream's failed state. progress takes increments, reregister nothing.
    int Save(platform::objects::MemoryStream& stream);
    int Load(platform::objects::MemoryStream& stream, void (*progress)(Real increment), void (*reregister)());

    // Set only while a saved game re-registers its classes.
    bool IsLoading() const { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }

    Real mapMinX = 0, mapMinY = 0, mapMaxX = 0, mapMaxY = 0;
    Real pathScale = 0, derivedPathScale = 0;

    // Entry n is 1 while path marker n is allocated (entry 0 unused); the count of active markers
    // (object/marker_table.h). Both are cleared with the world.
    std::vector<std::uint8_t> markerFlags = std::vector<std::uint8_t>(256, 0);
    std::int32_t markersInUse = 0;
    // The records of the spatial queries (object/spatial_query.h), made on first use.
    QueryStack& Queries();

  private:
    void CreateWorldObjects();
    void DestroyWorldObjects(bool recreate, ResetProgressFunction progress);
    TypeRecord& FindOrAddRecord(TypeCode code);
    // Recomputes the ancestors of a class and of every class below it.
    void UpdateAncestors(const TypeRecord& record);
    std::vector<TypeCode> ParentChain(const TypeRecord& record);
    bool VisitClass(TypeRecord& record, AgentVisitFunction callback, void* userData, bool includeSubclasses);

    std::vector<std::unique_ptr<TypeRecord>> order_;
    // Lookups only; every walk goes through order_.
    std::unordered_map<TypeCode, TypeRecord*> byCode_;
    // The classes above every named class, for IsA: the class tree never changes between
    // registrations, so each registration updates the classes below the one it changes, forward
    // parents included, and IsA walks no chain. Made before the world objects and gone after
    // them, so that their teardown can still ask.
    AncestorTable ancestors_;
    std::unique_ptr<WorldEngine> engine_;
    std::unique_ptr<HandleTable> handles_;
    std::unique_ptr<AgentLinkPool> linkPool_;
    std::unique_ptr<TimerQueue> queue1_;
    std::unique_ptr<TimerQueue> queue2_;
    std::unique_ptr<QueryStack> queries_;
    bool clock1Paused_ = false;
    bool clock2Paused_ = false;
    bool loading_ = false;
};

// Makes the registry and registers "+aga" and "+agr". A second call keeps the first registry.
void CreateTypeRegistry();
void DestroyTypeRegistry();

// Object-system steps of the game's initialisation and shut-down.
void StartObjectSystem();
void StopObjectSystem();

// Registry services on the singleton (which must exist, except where said).
void RegisterType(TypeCode code, TypeCode parent, AgentCreateFunction create, AgentDestroyFunction destroy,
                  ClassPurgeFunction purge);
namespace type_registry_detail {
// The registry's ancestor table while a registry exists, so that IsA is answered inline.
extern const AncestorTable* gAncestors;
}  // namespace type_registry_detail

// True when base is "+aga" or equals code, or lies on code's parent chain as the classes are
// registered now. False without a registry or when code was never named.
inline bool IsA(const TypeCode code, const TypeCode base) {
    if (base == kAgentCode || base == code) return true;
    const AncestorTable* const ancestors = type_registry_detail::gAncestors;
    return ancestors != nullptr && ancestors->Contains(code, base);
}
ClassInfo* GetClassInfo(TypeCode code, bool create);
TypeRecord* FindTypeRecordByCode(TypeCode code);
Agent* CreateByCode(TypeCode code);
void ForEachAgentOfType(TypeCode code, AgentVisitFunction callback, void* userData, bool includeSubclasses);
// The live agents of the class (and its subclasses when asked) that are of type T, in the order
// ForEachAgentOfType offers them; none without a registry.
template <typename T>
std::vector<T*> CollectAgentsOfType(const TypeCode code, const bool includeSubclasses) {
    std::vector<T*> found;
    ForEachAgentOfType(
        code,
        [](Agent* const agent, void* const data) {
            if (auto* const typed = dynamic_cast<T*>(agent))
                static_cast<std::vector<T*>*>(data)->push_back(typed);
            return 1;
        },
        &found, includeSubclasses);
    return found;
}
// Clears the world between games and keeps the registered classes; nothing without a registry.
void ResetObjectWorld(ResetProgressFunction progress);

// The two clocks of the timers (nothing without a registry).
void AdvanceFirstClock(Real elapsed);
void AdvanceSecondClock(Real elapsed);
void PauseFirstClock();
void ResumeFirstClock();
void PauseSecondClock();
void ResumeSecondClock();

}  // namespace tessera
