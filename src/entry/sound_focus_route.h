#pragma once
// How the window's focus reaches the sound manager: the window layer's activation events (every
// device) and the device's own message hook (the Direct3D-8-shaped device's Alt+Tab notice).

namespace tessera {

void InstallSoundFocusRoute();
void RemoveSoundFocusRoute();

}  // namespace tessera
