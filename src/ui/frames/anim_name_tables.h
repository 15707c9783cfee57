#pragma once
// The animation names each control class turns into the tokens it plays on its model: one
// table per class, made on first use and dropped when the frame layer stops.

#include "base/string_int_table.h"

namespace tessera {

enum class AnimNameClass { kControl, kButton, kCheckBox, kValueBar, kCount };

// A name and its token; a list of them ends with a null name.
struct AnimNameEntry {
    const char* name;
    int token;
};

// The class's table, filled by `fill` when it is made.
StringIntTable* ClassAnimNameTable(AnimNameClass cls, void (*fill)(StringIntTable& table));
void AddAnimNames(StringIntTable& table, const AnimNameEntry* entries);
// Models loaded already keep the tokens they were given; the next use makes the table again.
void ReleaseAnimNameTables();

}  // namespace tessera
