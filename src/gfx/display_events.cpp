/*
 * Hooks three support-library events and keeps what they report: a running sum of elapsed time, a
 * flag raised by one system message, and a count of draw events. The handlers write one shared
 * state, which the getters read and the reset clears.
 */
#include "gfx/display_events.h"

#include "base/step_trace.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {
namespace {

namespace objects = platform::objects;

// Main thread only, like the frame loop that drives them.
struct DisplayEventState {
    float accumulatedSeconds = 0.0f;
    bool displayFlag = false;
    std::uint32_t renderedFrames = 0;
};

DisplayEventState& State() {
    static DisplayEventState state;
    return state;
}

int OnSystemMessage(std::int32_t /*value*/, objects::Event* const event) {
    const objects::LibraryEvent* const libraryEvent = objects::AsLibraryEvent(event);
    // The flag latches: later messages do not lower it, and only ResetDisplayEventState clears it.
    if (libraryEvent != nullptr && libraryEvent->Word(0) == kDisplayFlagMessage) State().displayFlag = true;
    return 1;
}

}  // namespace

void RegisterDisplayEventHandlers() {
    TraceStep("RegisterDisplayEventHandlers");
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, AccumulateFrameTime);
    objects::RegisterLibraryEventHandler(objects::kLibraryEventSystemMessage, OnSystemMessage);
    objects::RegisterLibraryEventHandler(objects::kLibraryEventDrawFrame, RenderFrame);
}

// Names the same event and handler pairs as the registration, so a handler added there has to be
// added here too.
void UnregisterDisplayEventHandlers() {
    TraceStep("UnregisterDisplayEventHandlers");
    objects::UnregisterLibraryEventHandler(objects::kLibraryEventElapsedTime, AccumulateFrameTime);
    objects::UnregisterLibraryEventHandler(objects::kLibraryEventSystemMessage, OnSystemMessage);
    objects::UnregisterLibraryEventHandler(objects::kLibraryEventDrawFrame, RenderFrame);
}

int AccumulateFrameTime(std::int32_t /*value*/, objects::Event* const event) {
    const objects::LibraryEvent* const libraryEvent = objects::AsLibraryEvent(event);
    // An event that is not a library event adds nothing, yet the handler still answers 1.
    if (libraryEvent != nullptr) State().accumulatedSeconds += libraryEvent->Float(0);
    return 1;
}

int RenderFrame(std::int32_t /*value*/, objects::Event* /*event*/) {
    ++State().renderedFrames;
    return 1;
}

float GetAccumulatedFrameTime() {
    return State().accumulatedSeconds;
}
bool IsDisplayFlagSet() {
    return State().displayFlag;
}
std::uint32_t GetRenderedFrameCount() {
    return State().renderedFrames;
}
void ResetDisplayEventState() {
    // Assigning a fresh state restores the time, flag and count together.
    State() = DisplayEventState{};
}

}  // namespace tessera
