#pragma once
// The handlers that tie the framework's frame loop to the device: elapsed time, one system
// message and the per-frame render.

#include <cstdint>

namespace tessera {

namespace platform::objects {
class Event;
}

// The system message number on which the display flag is set.
inline constexpr std::uint32_t kDisplayFlagMessage = 0x212;

// Registers the three handlers with the library event table: event 5 AccumulateFrameTime, event 9
// the display-flag handler, event 0x11 RenderFrame.
void RegisterDisplayEventHandlers();
void UnregisterDisplayEventHandlers();

// Adds the event's first float (the elapsed seconds) to the frame-time accumulator; returns 1.
int AccumulateFrameTime(std::int32_t value, platform::objects::Event* event);
// Renders one frame at once (the null device only counts it); returns 1.
int RenderFrame(std::int32_t value, platform::objects::Event* event);

float GetAccumulatedFrameTime();
bool IsDisplayFlagSet();
std::uint32_t GetRenderedFrameCount();
void ResetDisplayEventState();

}  // namespace tessera
