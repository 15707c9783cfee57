/*
 * Counts a relay's sent bytes and keeps a bounded tail of them, from which a reconnected peer gets
 * what it lacks.
 */
#include "protocol/relay_history.h"

#include <algorithm>

#include "protocol/online_messages.h"

namespace tessera::protocol {

void RelayHistory::Add(const std::span<const std::uint8_t> bytes, const std::size_t limit) {
    sent_ += static_cast<std::uint32_t>(bytes.size());
    kept_.insert(kept_.end(), bytes.begin(), bytes.end());
    if (kept_.size() > limit)
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(kept_.size() - limit));
}

// With 100 bytes sent, 40 kept and had at 70, 30 are missing and copying starts at offset 10. An
// equal count gives an empty list; one beyond sent_ wraps to a huge difference and is refused.
std::optional<std::vector<std::vector<std::uint8_t>>> RelayHistory::Since(const std::uint32_t had) const {
    const std::uint32_t missing = sent_ - had;
    if (missing > kept_.size()) return std::nullopt;
    std::vector<std::vector<std::uint8_t>> pieces;
    for (std::size_t at = kept_.size() - missing; at < kept_.size(); at += kMaxRelayBytes) {
        const std::size_t end = std::min<std::size_t>(kept_.size(), at + kMaxRelayBytes);
        pieces.emplace_back(kept_.begin() + static_cast<std::ptrdiff_t>(at),
                            kept_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return pieces;
}

}  // namespace tessera::protocol
