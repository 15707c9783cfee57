#pragma once
// The frame layer's input listener: the 13 input events of the library event table become frame
// events for DispatchFrameEvent.

#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class FrameInputListener final : public platform::objects::RefObject,
                                 public platform::objects::EventListener {
  public:
    // A library input event as a frame event; 1 for an event of another kind.
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
};

// The listener, made on first use with one reference the frame layer holds; the release drops it
// (a caller that holds its own keeps it alive).
FrameInputListener& GetInputListener();
void ReleaseInputListener();

// Registers the listener for the 13 input events (a second start keeps the first registrations);
// the stop removes them and releases it.
void StartFrameInputListener();
void StopFrameInputListener();
bool IsFrameInputListenerRegistered();

}  // namespace tessera
