#pragma once
// The lists of doodad and destructable types that the doodad palette offers: its groups (the
// doodad groups, then the destructable categories as -2 - category, ordered by name) and the types
// of one group, in the data's order unless sorted. Every function empties its list first.

#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"

namespace tessera {

struct DoodadTypeFilter {
    // -1 any doodad; n >= 0 doodad group n; n <= -2 destructable category -2 - n.
    std::int32_t group = -1;
    // The tileset letter the type must allow; 0 for any.
    char tileset = 0;
    bool sort = false;
};

// A group's name as the lists show it (a destructable category for -2 and below).
std::string DoodadGroupName(std::int32_t group);
void BuildDoodadGroupList(std::vector<std::int32_t>& groups);
void BuildDoodadTypeList(const DoodadTypeFilter& filter, std::vector<TypeCode>& types);

}  // namespace tessera
