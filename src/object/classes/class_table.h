#pragma once
// The class table as data: every game class's code, parent, pool size (or family) and name, in
// registration order (class_table.def), and the compile-time lookups the class bindings check
// themselves against.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "base/type_code.h"
#include "object/type_registry.h"

namespace tessera {

// Who registers a class: RegisterAgentClasses itself, or the class's RegisterSingleClass function
// on behalf of the ability framework or one of the two groups of ability and buff classes.
enum class ClassFamily : std::uint8_t {
    kDirect,
    kAbilityFramework,
    kFirstGroup,
    kSecondGroup,
};

struct ClassTableRow {
    TypeCode code;
    TypeCode parent;
    ClassFamily family;
    std::uint32_t objectsPerBlock;
    // The class's name, or its code as text when it has none; also its pool's allocation tag.
    const char* className;
};

// A class without a name of its own is named by its code.
#define TESSERA_NAME_OR_CODE(name, code) (sizeof(name) > 1 ? (name) : (code))

inline constexpr ClassTableRow kClassTable[] = {
#define TESSERA_DIRECT_CLASS(code, parent, perBlock, name)                         \
    {CodeFromString(code), CodeFromString(parent), ClassFamily::kDirect, perBlock, \
     TESSERA_NAME_OR_CODE(name, code)},
#define TESSERA_FAMILY_CLASS(code, parent, family, perBlock, name)                   \
    {CodeFromString(code), CodeFromString(parent), ClassFamily::k##family, perBlock, \
     TESSERA_NAME_OR_CODE(name, code)},
#include "object/classes/class_table.def"
};

#undef TESSERA_NAME_OR_CODE

inline constexpr std::size_t kClassCount = std::size(kClassTable);

// The codes the table names only as parents; both stand below "+aga".
inline constexpr TypeCode kUnitEventRootCode = CodeFromString("wscd");

// The row index of the code, or kClassCount when the table has no row for it.
constexpr std::size_t FindClassRow(TypeCode code) {
    for (std::size_t i = 0; i < kClassCount; ++i) {
        if (kClassTable[i].code == code) return i;
    }
    return kClassCount;
}

// The row of a code the table must hold: in a constant expression a missing code fails the build.
constexpr const ClassTableRow& ClassRowOf(TypeCode code) {
    const std::size_t index = FindClassRow(code);
    if (index == kClassCount) throw "code not in the class table";
    return kClassTable[index];
}

// The parent of any code the table knows: a row's parent, "+aga" for the parent-only codes and
// for "+aga" itself.
constexpr TypeCode TableParentOf(TypeCode code) {
    const std::size_t index = FindClassRow(code);
    return index == kClassCount ? kAgentCode : kClassTable[index].parent;
}

// True when ancestor is the code itself or lies above it in the table's tree.
constexpr bool IsTableAncestorOrSelf(TypeCode code, TypeCode ancestor) {
    for (std::size_t depth = 0; depth <= kClassCount; ++depth) {
        if (code == ancestor) return true;
        if (code == kAgentCode) return false;
        code = TableParentOf(code);
    }
    return false;
}

}  // namespace tessera
