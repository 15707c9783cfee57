#pragma once
// The ability orders a computer player's units asked for and that it issues together at its next
// timer tick: one request per caster, one caster per target, each forgotten after three periodic
// updates without a new request. Saved with the computer player as a count word, then each
// request's caster and target (index, serial, extra word), order id and countdown.

#include <cstdint>
#include <vector>

#include "object/classes/value_members.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

struct AIPendingOrder {
    static constexpr std::int32_t kNothingToIssue = -1;
    // The updates a request lives without being asked again.
    static constexpr std::int32_t kFreshCountdown = 3;

    AgentHandleField caster;
    AgentHandleField target;
    std::int32_t orderId = kNothingToIssue;
    std::int32_t countdown = 0;
};

struct AIPendingOrderList {
    static constexpr std::uint32_t kEntryBytes = 12 * 2 + 4 * 2;

    void Save(platform::objects::MemoryStream& stream) const;
    // A count above the saved lists' limit, or one the bytes left cannot hold, fails the stream
    // and leaves the list as it was.
    void Load(platform::objects::MemoryStream& stream);

    std::vector<AIPendingOrder> entries;
};

}  // namespace tessera
