/*
 * Turns the fixed class table and the C++ types bound to its rows into one registration step per
 * row. BindAgentClasses collects the bindings by row, Settle checks them against the table's
 * parent chains and fills the steps, and RegisterAgentClasses hands the steps to RegisterType in
 * table order. A row without a binding gets functions that make placeholder objects from a pool of
 * its own. Everything reads the one static state behind State(), so bindings have to be taken
 * before registration to reach the registry.
 */
#include "object/classes/agent_class_table.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "object/agent.h"
#include "object/classes/game_agent.h"
#include "platform/objects/object_pool.h"
#include "platform/support/debug_log.h"

namespace tessera {

namespace {

using platform::objects::ObjectPool;

// Destroy finds a class by the code its objects report, so two classes must never share one.
consteval bool ClassCodesAreDistinct() {
    for (std::size_t i = 0; i < kClassCount; ++i) {
        for (std::size_t j = i + 1; j < kClassCount; ++j) {
            if (kClassTable[i].code == kClassTable[j].code) return false;
        }
    }
    return true;
}
static_assert(ClassCodesAreDistinct(), "a code occurs twice in the class table");

std::string CodeText(TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

// The settled state: per row, the placeholder factory a placeholder row is made with, and the
// steps. Rebuilt whole by each BindAgentClasses that takes its lists.
struct ClassTableState {
    std::array<const PlaceholderFactory*, kClassCount> placeholderFactories{};
    std::array<AgentClassStep, kClassCount> steps{};
    std::string fault;
};

// Declared ahead because the placeholder functions read the state, while its definition needs Bind
// and so the addresses of those functions.
ClassTableState& State();

// The pools of the placeholder classes, one per row (only placeholder rows use theirs).
std::array<ObjectPool, kClassCount>& PlaceholderPools() {
    static constinit std::array<ObjectPool, kClassCount> pools{};
    return pools;
}

// The three class functions of a placeholder row and its family registration. Each row gets its
// own entry points (RowFunctions below), which only pass their row on, so that the table's 606
// rows cost one copy of these bodies.
ObjectPool& PlaceholderPool(std::size_t row) {
    ObjectPool& pool = PlaceholderPools()[row];
    const PlaceholderFactory* const factory = State().placeholderFactories[row];
    // A row bound to its own type has no factory and so no size to give the pool, which goes back
    // as it stands.
    if (factory == nullptr) return pool;
    // A pool made for an object of another size is made again once it is empty.
    if (!pool.IsInitialized() || (pool.ObjectSize() != factory->objectSize && pool.LiveCount() == 0)) {
        pool.Init(factory->objectSize, kClassTable[row].objectsPerBlock);
    }
    return pool;
}

Agent* CreatePlaceholder(std::size_t row, AgentDestroyFunction destroy) {
    const PlaceholderFactory* const factory = State().placeholderFactories[row];
    if (factory == nullptr) return nullptr;
    ObjectPool& pool = PlaceholderPool(row);
    // The size still differs when live objects kept PlaceholderPool from remaking the pool. With
    // three 64-byte objects live and a factory now asking for 96, creation gives null until all
    // three are freed; the next call then remakes the pool.
    if (pool.ObjectSize() != factory->objectSize) return nullptr;
    void* const memory = pool.Alloc(0, kClassTable[row].className, -2);
    if (memory == nullptr) return nullptr;
    return factory->construct(memory, kClassTable[row], destroy);
}

void DestroyPlaceholder(std::size_t row, Agent* agent) {
    if (agent == nullptr) return;
    // The start of the whole object has to be found while it is alive: dynamic_cast needs its
    // dynamic type, which the destructor ends, and the Agent base need not sit at the address
    // Alloc gave.
    void* const memory = dynamic_cast<void*>(agent);
    agent->~Agent();
    // No factory is asked for, so an object made before a rebinding still goes back to its pool
    // when the row has none any more.
    PlaceholderPools()[row].Free(memory, nullptr, 0);
}

void PurgePlaceholder(std::size_t row) {
    ObjectPool& pool = PlaceholderPools()[row];
    if (pool.IsInitialized()) pool.Purge(kClassTable[row].className, -2);
}

void RegisterSingleClassOf(std::size_t row) {
    // The step is read at each call, so the same entry point registers the placeholder functions
    // or the bound type's, whichever were settled last.
    const AgentClassStep& step = State().steps[row];
    RegisterType(step.code, step.parent, step.create, step.destroy, step.purge);
}

// A plain function pointer carries no row number, so the row is a template argument. Create passes
// on its own row's Destroy, which returns a placeholder to the pool it came from.
template <std::size_t Row>
struct RowFunctions {
    static ObjectPool& Pool() { return PlaceholderPool(Row); }
    static Agent* Create() { return CreatePlaceholder(Row, &Destroy); }
    static void Destroy(Agent* agent) { DestroyPlaceholder(Row, agent); }
    static void Purge() { PurgePlaceholder(Row); }
    static void RegisterSingleClass() { RegisterSingleClassOf(Row); }
};

struct RowFunctionSet {
    AgentCreateFunction create;
    AgentDestroyFunction destroy;
    ClassPurgeFunction purge;
    ObjectPool& (*pool)();
    void (*registerSingleClass)();
};

template <std::size_t... Rows>
constexpr std::array<RowFunctionSet, kClassCount> MakeRowFunctions(std::index_sequence<Rows...>) {
    return {RowFunctionSet{&RowFunctions<Rows>::Create, &RowFunctions<Rows>::Destroy,
                           &RowFunctions<Rows>::Purge, &RowFunctions<Rows>::Pool,
                           &RowFunctions<Rows>::RegisterSingleClass}...};
}

constexpr std::array<RowFunctionSet, kClassCount> kRowFunctions =
    MakeRowFunctions(std::make_index_sequence<kClassCount>());

// Settles every row from the bindings by row (empty where none is bound); false with the reason
// in fault when the set does not fit together.
bool Settle(const std::array<std::optional<ClassBinding>, kClassCount>& bound, ClassTableState& out) {
    // Null both for a code outside the table and for a row without a binding; FindClassRow reports
    // the former as kClassCount, which must not be used as an index.
    const auto boundAt = [&bound](TypeCode code) -> const ClassBinding* {
        const std::size_t row = FindClassRow(code);
        return row == kClassCount || !bound[row] ? nullptr : &*bound[row];
    };
    for (std::size_t i = 0; i < kClassCount; ++i) {
        const ClassTableRow& row = kClassTable[i];
        if (!bound[i]) continue;
        // The nearest bound ancestor must be what the type is written over.
        for (TypeCode above = row.parent; above != bound[i]->baseCode; above = TableParentOf(above)) {
            if (above == kAgentCode) {
                out.fault = CodeText(row.code) + " is bound to a type whose base is no ancestor of it";
                return false;
            }
            if (boundAt(above) != nullptr) {
                out.fault = CodeText(row.code) + " is bound to a type whose base skips the bound class " +
                            CodeText(above);
                return false;
            }
        }
    }
    // Steps are written only after every bound row has passed, but a placeholder can still fail
    // here and leave out half filled, which is why BindAgentClasses passes in a fresh state.
    for (std::size_t i = 0; i < kClassCount; ++i) {
        const ClassTableRow& row = kClassTable[i];
        const RowFunctionSet& functions = kRowFunctions[i];
        AgentClassStep& step = out.steps[i];
        step = AgentClassStep{row.code,
                              row.parent,
                              row.family,
                              row.objectsPerBlock,
                              row.className,
                              functions.create,
                              functions.destroy,
                              functions.purge,
                              functions.pool,
                              row.family == ClassFamily::kDirect ? nullptr : functions.registerSingleClass,
                              false};
        out.placeholderFactories[i] = nullptr;
        // The family function stays, since it reads whatever the step holds, and the null factory
        // makes CreatePlaceholder refuse this row.
        if (bound[i]) {
            step.create = bound[i]->create;
            step.destroy = bound[i]->destroy;
            step.purge = bound[i]->purge;
            step.pool = bound[i]->pool;
            step.ownType = true;
            continue;
        }
        // The nearest bound ancestor supplies the placeholder; the roots stand for themselves.
        const PlaceholderFactory* factory = nullptr;
        // The loop has no condition: it ends at a bound ancestor or at one of the two root codes,
        // so each parent chain has to reach one of them.
        for (TypeCode above = row.parent;; above = TableParentOf(above)) {
            if (const ClassBinding* const ancestor = boundAt(above)) {
                factory = ancestor->placeholders;
                if (factory == nullptr) {
                    out.fault = CodeText(row.code) + " stands below the final type of " + CodeText(above);
                    return false;
                }
                break;
            }
            if (above == kGameAgentCode) {
                factory = &kPlaceholderFactory<GameAgent>;
                break;
            }
            if (above == kAgentCode) {
                factory = &kPlaceholderFactory<Agent>;
                break;
            }
        }
        out.placeholderFactories[i] = factory;
    }
    return true;
}

bool Bind(std::span<const ClassBindingList> lists, ClassTableState& out) {
    std::array<std::optional<ClassBinding>, kClassCount> bound;
    const auto take = [&](ClassBindingList list) {
        for (const ClassBindingFunction bind : list) {
            const ClassBinding binding = bind();
            const std::size_t row = FindClassRow(binding.code);
            if (row == kClassCount) {
                out.fault = CodeText(binding.code) + " is bound but not in the class table";
                return false;
            }
            if (bound[row]) {
                out.fault = CodeText(binding.code) + " is bound twice";
                return false;
            }
            bound[row] = binding;
        }
        return true;
    };
    // The object model's bindings go in first, so a folder that binds the same code is the one
    // refused as a second binding.
    if (!take(ObjectModelClassBindings())) return false;
    for (const ClassBindingList list : lists) {
        if (!take(list)) return false;
    }
    return Settle(bound, out);
}

ClassTableState& State() {
    static ClassTableState state = [] {
        // Bind fills a local state, because calling State() from its own initialiser would be
        // undefined behaviour.
        ClassTableState initial;
        Bind({}, initial);
        return initial;
    }();
    return state;
}

}  // namespace

TESSERA_DECLARE_CLASS_BINDING(VisibleAgent)

ClassBindingList ObjectModelClassBindings() {
    static constexpr ClassBindingFunction kBindings[] = {TESSERA_LIST_CLASS_BINDING(VisibleAgent)};
    return kBindings;
}

bool BindAgentClasses(std::span<const ClassBindingList> lists) {
    // The new set is settled beside the current one, so a refused set changes nothing but the
    // fault text.
    ClassTableState next;
    if (!Bind(lists, next)) {
        platform::support::DebugLog(platform::support::LogLevel::kError, "class bindings refused: %s",
                                    next.fault.c_str());
        State().fault = next.fault;
        return false;
    }
    // The fault in next is empty here, so this also clears the reason of an earlier refusal. The
    // steps array keeps its address, so a span from AgentClassSteps now shows the new steps.
    State() = next;
    return true;
}

const char* ClassBindingFault() {
    // The pointer looks into the state's string and holds only until the next BindAgentClasses
    // writes it.
    return State().fault.c_str();
}

std::span<const AgentClassStep> AgentClassSteps() {
    return State().steps;
}

void RegisterAgentClasses() {
    for (const AgentClassStep& step : State().steps) {
        if (step.registerSingleClass != nullptr) {
            step.registerSingleClass();
            continue;
        }
        RegisterType(step.code, step.parent, step.create, step.destroy, step.purge);
    }
}

}  // namespace tessera
