#pragma once
// The tests' search for a live unit of a type among the game's units.

#include "base/type_code.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"

namespace tessera::testing {

// The last live unit of the type in the registry's order, or null.
inline Unit* FindLiveUnitOfType(const TypeCode type) {
    struct Search {
        TypeCode type;
        Unit* found;
    } search{type, nullptr};
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* out) {
            auto& s = *static_cast<Search*>(out);
            Unit* const unit = AsUnit(agent);
            if (unit != nullptr && unit->typeRecord == s.type && !unit->IsDead()) s.found = unit;
            return 1;
        },
        &search, true);
    return search.found;
}

}  // namespace tessera::testing
