#include "world/world_facade.h"

#include "base/step_trace.h"
#include "base/wait_panels.h"

namespace tessera {
namespace {

constexpr float kMinTerrainDetailFactor = 0.1f;
constexpr float kMaxTerrainDetailFactor = 4.0f;

}  // namespace

void PrepareWorldFacade() {
    TraceStep("PrepareWorldFacade");
    EnableWaitPanels(0);
    // No world exists yet, so no world step can be pending.
}

void ReleaseWorldFacade() {
    TraceStep("ReleaseWorldFacade");
}

// No world object exists yet: the switches have nothing to change.
void SetWorldDisplayBit(std::uint32_t /*bit*/, bool /*on*/) {}
void SetWorldSecondDetailSwitch(bool /*on*/) {}
void SetWorldDetailValue(int /*value*/) {}
void SetWorldOptionSetting(int /*value*/) {}

int SetTerrainDetailFactor(const float factor) {
    if (!(factor >= kMinTerrainDetailFactor && factor <= kMaxTerrainDetailFactor)) return 0;
    return 1;
}

}  // namespace tessera
