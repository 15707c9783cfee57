#pragma once
// The registration of the game's agent classes: every class with its code, parent and pool, in the
// fixed order of class_table.def.

#include <cstdint>
#include <span>

#include "base/type_code.h"
#include "object/type_registry.h"

namespace tessera {

namespace platform::objects {
class ObjectPool;
}

// Who registers a class: RegisterAgentClasses itself, or the class's RegisterSingleClass function
// on behalf of the ability framework or one of the two groups of ability and buff classes.
enum class ClassFamily : std::uint8_t {
    kDirect,
    kAbilityFramework,
    kFirstGroup,
    kSecondGroup,
};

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
    // False for a placeholder: an object of its nearest implemented ancestor under its own code.
    bool ownType;
};

// The steps in registration order.
std::span<const AgentClassStep> AgentClassSteps();

// Registers every class of the table, in order. The registry must exist; each step's outcome is
// RegisterType's.
void RegisterAgentClasses();

}  // namespace tessera
