#pragma once
// The ability classes the game makes by class code (ability_class_list.def), and the one creator
// that makes them.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "base/type_code.h"
#include "object/classes/class_table.h"

namespace tessera {

class Agent;

enum class AbilityMaking : std::uint8_t {
    kByReference,  // into a typed reference of the class, which is then released
    kByCreator,    // through CreateAgentOfClass
};

struct AbilityClassEntry {
    TypeCode code;
    AbilityMaking making;
};

inline constexpr AbilityClassEntry kAbilityClasses[] = {
#define TESSERA_ABILITY_BY_REFERENCE(code) {CodeFromString(code), AbilityMaking::kByReference},
#define TESSERA_ABILITY_BY_CREATOR(code) {CodeFromString(code), AbilityMaking::kByCreator},
#include "object/classes/ability_class_list.def"
};

inline constexpr std::size_t kAbilityClassCount = std::size(kAbilityClasses);

// The entry of a code, or null when the list does not hold it.
constexpr const AbilityClassEntry* FindAbilityClass(TypeCode code) {
    for (const AbilityClassEntry& entry : kAbilityClasses) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

consteval bool AbilityClassListFitsTheTable() {
    for (std::size_t i = 0; i < kAbilityClassCount; ++i) {
        const TypeCode code = kAbilityClasses[i].code;
        if (FindClassRow(code) == kClassCount) return false;
        if ((code >> 24) != 'A') return false;
        for (std::size_t j = i + 1; j < kAbilityClassCount; ++j) {
            if (kAbilityClasses[j].code == code) return false;
        }
    }
    return true;
}
static_assert(AbilityClassListFitsTheTable(),
              "every listed ability class is a distinct ability code of the class table");

// A new agent of a listed class, made as its entry says and held by its link alone (the caller
// gets no reference of its own). Null for a code the list does not hold, and when the class gave
// no agent of its own kind.
Agent* CreateAbilityOfClass(TypeCode code);

}  // namespace tessera
