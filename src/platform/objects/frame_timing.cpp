/*
 * Keeps a single FrameTiming for the process, which the notifications update in place and readers
 * receive as a copy.
 */
#include "platform/objects/frame_timing.h"

#include "platform/objects/clock.h"

namespace tessera::platform::objects {
namespace {

FrameTiming& State() {
    static FrameTiming state;
    return state;
}

}  // namespace

void FrameTimingMark(const int presented) {
    FrameTiming& state = State();
    ++state.marks;
    state.lastMark = presented;
    state.lastMarkMs = GetClockMs();
}

void NotifyFrameDrawing(const int drawing) {
    State().drawing = drawing;
}

FrameTiming GetFrameTiming() {
    return State();
}

void ResetFrameTiming() {
    // Both lastMark and drawing return to -1, meaning nothing reported yet.
    State() = FrameTiming{};
}

}  // namespace tessera::platform::objects
