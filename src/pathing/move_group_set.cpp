/*
 * Keeps a duplicate-free list of groups in link order and hands out first places as a running sum:
 * groups of 12, 5 and 3 members get 0, 12 and 17.
 */
#include "pathing/move_group_set.h"

#include <algorithm>
#include <cstdint>

#include "pathing/move_group.h"

namespace tessera {

void MoveGroupSet::Link(MoveGroup* const group) {
    if (group == nullptr || std::find(groups_.begin(), groups_.end(), group) != groups_.end()) return;
    groups_.push_back(group);
}

bool MoveGroupSet::Finish() {
    std::uint32_t next = 0;
    for (MoveGroup* const group : groups_) {
        group->SetFirstPlace(next);
        next += static_cast<std::uint32_t>(group->MemberCount());
    }
    return !groups_.empty();
}

}  // namespace tessera
