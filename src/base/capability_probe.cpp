#include "base/capability_probe.h"

#include "base/step_trace.h"

namespace tessera {

// The probe's defaults hang on the graphics adapter's ids, which only the Direct3D-shaped device
// can read and no device here reports; without them the probe writes nothing and the option
// table's row defaults serve.
void CapabilityProbe() {
    TraceStep("CapabilityProbe");
}

}  // namespace tessera
