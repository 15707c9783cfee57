#pragma once
// What a test counts before and after making and removing objects, to show that nothing stays
// behind: the live objects and blocks of every class pool, and the handles in use.

#include <cstdint>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"

namespace tessera::testing {

struct PoolState {
    std::uint32_t live;
    std::uint32_t blocks;
    bool operator==(const PoolState&) const = default;
};

// One entry per bound class, in the class steps' order.
inline std::vector<PoolState> Pools() {
    std::vector<PoolState> pools;
    for (const AgentClassStep& step : AgentClassSteps())
        pools.push_back({step.pool().LiveCount(), step.pool().BlockCount()});
    return pools;
}

// Handles in use among the first `limit` entries of both handle arrays.
inline int HandlesInUse(const std::int32_t limit) {
    const HandleTable* const table = CurrentHandleTable();
    if (table == nullptr) return 0;
    int used = 0;
    for (std::int32_t i = 0; i < limit; ++i) {
        used += table->IsIndexInUse(i) ? 1 : 0;
        used += table->IsIndexInUse(static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(i)))
                    ? 1
                    : 0;
    }
    return used;
}

}  // namespace tessera::testing
