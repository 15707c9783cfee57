#pragma once
// What one direction of a game's relay sent, for both ends of the service's connection: the count
// of bytes (modulo 2^32, as the peers count them) and the last of them, kept to send again after the
// connection broke, from the count the other side says it had.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace tessera::protocol {

class RelayHistory {
  public:
    // Counts the bytes and keeps at most the limit of the last ones.
    void Add(std::span<const std::uint8_t> bytes, std::size_t limit);
    std::uint32_t Sent() const { return sent_; }
    // What was sent after the first `had` bytes, in pieces a GameData carries; nothing when those
    // bytes are no longer all kept (or `had` is beyond what was sent).
    std::optional<std::vector<std::vector<std::uint8_t>>> Since(std::uint32_t had) const;

  private:
    std::uint32_t sent_ = 0;
    std::deque<std::uint8_t> kept_;
};

}  // namespace tessera::protocol
