/*
 * Lets tests make the null device's Initialize fail through a flag shared by all instances;
 * otherwise the base class does the work.
 */
#include "gfx/null_render_device.h"

namespace tessera {
namespace {

bool gCreateFails = false;

}  // namespace

bool NullRenderDevice::Initialize(const platform::app::WindowProcedure procedure,
                                  const DisplayMode* const mode, const int keptWord, const bool hidden) {
    if (gCreateFails) return false;
    return RenderDevice::Initialize(procedure, mode, keptWord, hidden);
}

void SetNullDeviceCreateFails(const bool fails) {
    gCreateFails = fails;
}

void ResetNullDevice() {
    gCreateFails = false;
}

}  // namespace tessera
