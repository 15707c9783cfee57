#pragma once
// A call put off to the next frame (the library's elapsed-time event), for work that may not run
// inside the handler that asks for it: ending the game that the asking frame belongs to. One
// text argument waits; a second request before the frame replaces it.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/objects/event_dispatch.h"

namespace tessera::platform::objects {

template <void (*kRun)(const std::string& argument)>
class NextFrameCall {
  public:
    static void Ask(std::string argument) {
        if (Waiting().empty()) RegisterLibraryEventHandler(kLibraryEventElapsedTime, &OnFrame);
        Waiting() = std::move(argument);
        // An empty argument waits for nothing.
        if (Waiting().empty()) Cancel();
    }
    static void Cancel() {
        UnregisterLibraryEventHandler(kLibraryEventElapsedTime, &OnFrame);
        Waiting().clear();
    }
    // The waiting argument; empty when nothing waits.
    static const std::string& Pending() { return Waiting(); }
    // Runs the waiting call now (nothing when none waits).
    static void RunNow() {
        std::string argument = std::move(Waiting());
        Cancel();
        if (!argument.empty()) kRun(argument);
    }

  private:
    static std::string& Waiting() {
        static std::string argument;
        return argument;
    }
    static int OnFrame(std::int32_t, Event*) {
        RunNow();
        return 0;
    }
};

}  // namespace tessera::platform::objects
