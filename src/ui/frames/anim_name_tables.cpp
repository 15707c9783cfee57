/*
 * Holds one table of animation names per control class in a shared static array, filling each on
 * first request and keeping it until all are released together.
 */
#include "ui/frames/anim_name_tables.h"

#include <array>
#include <cstddef>

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr const char* kAnimNameSeparators = " ,";

std::array<RefPtr<StringIntTable>, static_cast<std::size_t>(AnimNameClass::kCount)>& Tables() {
    static std::array<RefPtr<StringIntTable>, static_cast<std::size_t>(AnimNameClass::kCount)> tables;
    return tables;
}

}  // namespace

StringIntTable* ClassAnimNameTable(const AnimNameClass cls, void (*const fill)(StringIntTable& table)) {
    // cls must be a real class: kCount is the array's size and would index past its end.
    RefPtr<StringIntTable>& table = Tables()[static_cast<std::size_t>(cls)];
    if (table == nullptr) {
        table = CreateStringIntTable(kAnimNameSeparators);
        if (table != nullptr && fill != nullptr) fill(*table);
    }
    // The array keeps the reference, so callers only borrow the pointer and should ask again after
    // ReleaseAnimNameTables.
    return table.Get();
}

void AddAnimNames(StringIntTable& table, const AnimNameEntry* entries) {
    for (; entries != nullptr && entries->name != nullptr; ++entries) table.Add(entries->name, entries->token);
}

void ReleaseAnimNameTables() {
    for (RefPtr<StringIntTable>& table : Tables()) table.Reset(nullptr);
}

}  // namespace tessera
