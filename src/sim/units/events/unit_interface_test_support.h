#pragma once
// For tests of what a replay shows: the interface's replay answer set by the test, installed
// while the object lives (the port holds it by address, so it neither copies nor moves).

#include "sim/units/events/unit_interface_queries.h"

namespace tessera::testing {

class ScopedReplayAnswer final : public UnitInterfaceQueries {
  public:
    ScopedReplayAnswer() { UnitInterfaceQueryPort::Install(*this); }
    ~ScopedReplayAnswer() override { UnitInterfaceQueryPort::TakeBack(); }
    ScopedReplayAnswer(const ScopedReplayAnswer&) = delete;
    ScopedReplayAnswer& operator=(const ScopedReplayAnswer&) = delete;

    void SetPlaying(bool on) { playing_ = on; }
    bool IsReplayPlaying() const override { return playing_; }

  private:
    bool playing_ = false;
};

}  // namespace tessera::testing
