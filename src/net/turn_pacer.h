#pragma once
// The pace of a turn server's timed turns: a few turns ahead when record 0 starts running, then
// one turn of turnMs for each turnMs of clock time (times the time multiplier). A frozen clock
// earns nothing; time beyond the cap of one update is dropped, as the clock drops its own backlog.

#include <cstdint>
#include <optional>

namespace tessera {

class TurnPacer {
  public:
    TurnPacer(std::uint16_t turnMs, std::uint32_t leadTurns, std::uint32_t maxPerUpdate)
        : turnMs_(turnMs), leadTurns_(leadTurns), maxPerUpdate_(maxPerUpdate) {}

    // The turns due at this update; none while record 0 is not the running active record.
    std::uint32_t Due(std::uint32_t nowMs);
    void Stop() {
        running_ = false;
        nextLead_.reset();
    }
    bool Running() const { return running_; }
    // The turns ahead at the next start in place of the usual lead (a loaded game going on as far
    // ahead as it was saved), at most one update's worth.
    void LeadNextStartWith(std::uint32_t turns) { nextLead_ = turns < maxPerUpdate_ ? turns : maxPerUpdate_; }

  private:
    std::uint16_t turnMs_;
    std::uint32_t leadTurns_;
    std::uint32_t maxPerUpdate_;
    std::optional<std::uint32_t> nextLead_;
    bool running_ = false;
    std::uint32_t lastMs_ = 0;
    std::uint32_t lagMs_ = 0;
};

}  // namespace tessera
