#pragma once

namespace tessera {

// Start and stop steps of the shared game utilities, which start and stop with the game text.
void StartGameText();
void StopGameText();

}  // namespace tessera
