/*
 * Finds layout objects by name through one set of tables per context, with a separate map for each
 * kind. Register, Find and Remove all fold the name first, so they agree on the key whatever its
 * case. The maps hold bare pointers, so a name must be removed before its object is destroyed.
 */
#include "ui/frames/named_layouts.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>

#include "base/message_log.h"

namespace tessera::NamedLayoutObjects {
namespace {

constexpr int kDuplicateNameLevel = 3;

using NameTable = std::unordered_map<std::string, FrameLayout*>;
using ContextTables = std::array<NameTable, kKindCount>;

// Built at first use, so the order of static initialisation does not matter. Access is not locked.
std::unordered_map<std::int32_t, ContextTables>& Contexts() {
    static std::unordered_map<std::int32_t, ContextTables> contexts;
    return contexts;
}

// Names compare without regard to case: each is kept folded to lower case.
std::string Folded(const char* const name) {
    std::string folded(name);
    // The cast keeps bytes above 127 from reaching tolower as negative values, which would be
    // undefined.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

bool KnownKind(const int kind) {
    return kind >= 1 && kind <= kKindCount;
}

}  // namespace

int Register(const int kind, const char* const name, FrameLayout* const object, const std::int32_t context) {
    if (!KnownKind(kind) || name == nullptr) return 1;
    // Indexing creates a context's tables at its first registration; Find and Remove search
    // instead, so asking for an unknown context adds nothing. Kinds 1 to 3 use slots 0 to 2.
    NameTable& table = Contexts()[context][kind - 1];
    const auto [entry, added] = table.try_emplace(Folded(name), object);
    if (!added) {
        LogMessageF(kDuplicateNameLevel, "Layout name \"%s\" (kind %d) is already in use in context %d; the newer object takes it",
                    name, kind, static_cast<int>(context));
        entry->second = object;
    }
    return 1;
}

FrameLayout* Find(const int kind, const char* const name, const std::int32_t context) {
    if (!KnownKind(kind) || name == nullptr) return nullptr;
    const auto tables = Contexts().find(context);
    if (tables == Contexts().end()) return nullptr;
    const NameTable& table = tables->second[kind - 1];
    const auto found = table.find(Folded(name));
    return found != table.end() ? found->second : nullptr;
}

void Remove(const int kind, const std::int32_t context, const char* const name) {
    if (!KnownKind(kind) || name == nullptr || name[0] == '\0') return;
    const auto tables = Contexts().find(context);
    if (tables != Contexts().end()) tables->second[kind - 1].erase(Folded(name));
}

void ClearAll() {
    Contexts().clear();
}

}  // namespace tessera::NamedLayoutObjects
