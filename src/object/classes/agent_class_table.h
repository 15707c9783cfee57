#pragma once
// The registration of the game's agent classes: every class of class_table.def with its code,
// parent and pool, in the table's fixed order, made with the C++ type its layer binds to it
// (class_binding.h) or, when none does, as a placeholder over its nearest bound ancestor.

#include <cstdint>
#include <span>

#include "base/type_code.h"
#include "object/classes/class_binding.h"
#include "object/classes/class_table.h"
#include "object/type_registry.h"

namespace tessera {

namespace platform::objects {
class ObjectPool;
}

// One registration step: what RegisterType is given, and the class's pool.
struct AgentClassStep {
    TypeCode code;
    TypeCode parent;
    ClassFamily family;
    std::uint32_t objectsPerBlock;
    // The class's name, or its code as text when it has none; also its pool's allocation tag.
    const char* className;
    AgentCreateFunction create;
    AgentDestroyFunction destroy;
    ClassPurgeFunction purge;
    platform::objects::ObjectPool& (*pool)();
    // Family steps only (null for direct steps): makes exactly one RegisterType call for the class.
    void (*registerSingleClass)();
    // False for a placeholder: an object of its nearest bound ancestor under its own code.
    bool ownType;
};

// The object model's own bindings (VisibleAgent); BindAgentClasses always takes them.
ClassBindingList ObjectModelClassBindings();

// Takes the bindings of the folders' lists, replacing those taken before, and settles every
// class's step. False when the set does not fit together: a code bound twice, a bound type whose
// C++ base skips a bound class that lies between it and its table parent (the base must be the
// type of its nearest bound ancestor), or a placeholder whose nearest bound ancestor is final;
// the reason goes to the log and ClassBindingFault, and the steps stay as they were. Until the
// first call every class but the object model's own is a placeholder.
bool BindAgentClasses(std::span<const ClassBindingList> lists);
// Why the last BindAgentClasses refused its lists; "" after one that took them.
const char* ClassBindingFault();

// The steps in registration order.
std::span<const AgentClassStep> AgentClassSteps();

// Registers every class of the table, in order. The registry must exist; each step's outcome is
// RegisterType's.
void RegisterAgentClasses();

}  // namespace tessera
