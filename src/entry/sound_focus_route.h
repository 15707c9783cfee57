#pragma once
// How the window's focus reaches the sound manager: the window layer's activation events (every
// device) and the device's own notice (the Direct3D-8-shaped device's Alt+Tab,
// kDeviceSwitchedAwayEvent). The start-up's hooks install it (layer_hooks.cpp).

namespace tessera {

class SoundFocusRouting;

const SoundFocusRouting& WindowAndDeviceFocusRoute();
// Whether the device's notice reaches the sound manager (while a sound device runs).
bool IsDeviceFocusRouted();

}  // namespace tessera
