/*
 * Drives one frame through posted library events, with the installed timer runner called between
 * the elapsed-time event and the draw event, so timers act before drawing.
 */
#include "platform/app/frame_events.h"

#include "platform/app/application.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::platform::app {
namespace {

// Null until a timer service installs itself; frames then skip the timers.
FrameTimerRunner gTimerRunner = nullptr;

}  // namespace

void SetFrameTimerRunner(const FrameTimerRunner runner) {
    gTimerRunner = runner;
}

void RunFrameEvents(const float elapsedSeconds) {
    auto elapsed = objects::LibraryEvent::WithFloat(objects::kLibraryEventElapsedTime, elapsedSeconds);
    objects::PostLibraryEvent(elapsed);
    if (gTimerRunner != nullptr) {
        gTimerRunner(GetTimeMs());
    }
    objects::LibraryEvent draw(objects::kLibraryEventDrawFrame);
    objects::PostLibraryEvent(draw);
}

}  // namespace tessera::platform::app
