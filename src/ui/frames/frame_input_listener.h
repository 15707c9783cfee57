#pragma once
// The frame layer's input listener: the 13 input events of the library event table become frame
// events for DispatchFrameEvent.

namespace tessera {

// A second start keeps the first registrations.
void StartFrameInputListener();
void StopFrameInputListener();
bool IsFrameInputListenerRegistered();

}  // namespace tessera
