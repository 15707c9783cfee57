/*
 * Converts clock readings into turns to run, carrying the unspent part of a turn between updates.
 */
#include "net/turn_pacer.h"

#include <algorithm>
#include <utility>

#include "net/net_session.h"

namespace tessera {

std::uint32_t TurnPacer::Due(std::uint32_t nowMs) {
    if (!NetIsGameRunning(kGameRecord) || NetGetActiveRecord() != kGameRecord) {
        running_ = false;
        return 0;
    }
    if (!running_) {
        running_ = true;
        lastMs_ = nowMs;
        lagMs_ = 0;
        return std::exchange(nextLead_, std::nullopt).value_or(leadTurns_);
    }
    // Unsigned subtraction stays right when nowMs wraps past zero.
    const std::uint32_t elapsed = nowMs - lastMs_;
    // Moves on even while frozen, so a thaw does not pay out the frozen time.
    lastMs_ = nowMs;
    if (NetIsClockFrozen()) return 0;
    const std::uint64_t lag = std::uint64_t{lagMs_} + std::uint64_t{elapsed} * NetGetTimeMultiplier();
    const std::uint64_t due = lag / turnMs_;
    const auto turns = static_cast<std::uint32_t>(std::min<std::uint64_t>(due, maxPerUpdate_));
    // With turnMs_ 100, a lag of 250 gives 2 turns and keeps 50; a capped update keeps nothing.
    lagMs_ = due > turns ? 0 : static_cast<std::uint32_t>(lag % turnMs_);
    return turns;
}

}  // namespace tessera
