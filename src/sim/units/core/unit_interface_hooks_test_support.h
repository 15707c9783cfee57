#pragma once
// For tests of what a replay shows: interface hooks whose replay answer the test sets, registered
// while the object lives (the hooks are held by address, so it neither copies nor moves).

#include "sim/units/core/unit_interface_hooks.h"

namespace tessera::testing {

class ScopedReplayHooks {
  public:
    ScopedReplayHooks() {
        hooks_.isReplayPlaying = [] { return Playing(); };
        UnitInterfacePort::Install(hooks_);
    }
    ~ScopedReplayHooks() {
        UnitInterfacePort::TakeBack();
        Playing() = false;
    }
    ScopedReplayHooks(const ScopedReplayHooks&) = delete;
    ScopedReplayHooks& operator=(const ScopedReplayHooks&) = delete;

    void SetPlaying(bool on) { Playing() = on; }

  private:
    static bool& Playing() {
        static bool playing = false;
        return playing;
    }
    UnitInterfaceHooks hooks_;
};

}  // namespace tessera::testing
