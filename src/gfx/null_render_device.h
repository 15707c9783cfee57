#pragma once
// The null device: keeps every state the base keeps, has no window and draws nothing. The
// facade makes it when no back end is registered, and tests that need no pictures use it.

#include "gfx/render_device.h"

namespace tessera {

class NullRenderDevice : public RenderDevice {
  public:
    bool Initialize(platform::app::WindowProcedure procedure, const DisplayMode* mode, int keptWord,
                    bool hidden) override;
};

// Test control: every null device's Initialize fails while set.
void SetNullDeviceCreateFails(bool fails);
void ResetNullDevice();

}  // namespace tessera
