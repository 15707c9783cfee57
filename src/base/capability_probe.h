#pragma once

namespace tessera {

// On a machine's first run, derives default display, detail, texture, light and archive options
// from the hardware. Called once by device creation, before the display mode is chosen.
void CapabilityProbe();

}  // namespace tessera
