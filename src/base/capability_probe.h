#pragma once
// The first-run probe: derives default display, detail, texture, light and archive options from
// the processor, the memory and the graphics adapter, so a new user starts with settings the
// machine can carry. The adapter ids come through the graphics hooks (base/graphics_hooks.h);
// without them the probe writes nothing and the option table's row defaults serve.

namespace tessera {

// Called once by device creation, before the display mode is chosen. Writes the options into the
// option store's cache only when the settings do not yet hold option 0 (the display width).
void CapabilityProbe();

// The probe keeps the adapter row of its last successful table match for the rest of the run;
// tests and restarts forget it here.
void ResetCapabilityProbe();

}  // namespace tessera
