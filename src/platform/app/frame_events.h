#pragma once

#include <cstdint>

namespace tessera::platform::app {

// Runs the due timers of the timer service that installs it; called once per frame with the time.
using FrameTimerRunner = void (*)(std::uint32_t nowMs);
void SetFrameTimerRunner(FrameTimerRunner runner);

// What one frame of the loop does, in this order: library event 5 with the elapsed seconds, the
// timer runner, library event 0x11 (draw).
void RunFrameEvents(float elapsedSeconds);

}  // namespace tessera::platform::app
