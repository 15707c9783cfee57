// The natives that open and aim a placed waygate ("Awrp", sim/abilities/classes/warp/): what the
// map script writer emits for a waygate whose settings name a region. A unit without the ability,
// and a destination that is not finite, change nothing.

#include <cmath>

#include "mapscript/map_script_natives.h"
#include "script/script_native_call.h"
#include "sim/abilities/classes/warp/ability_awrp_warp_region.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

AbilityAwrp* GateOf(const ScriptNativeCall& call) {
    const Unit* const unit = ArgumentUnit(call, 0);
    return unit != nullptr ? dynamic_cast<AbilityAwrp*>(FindAbility(*unit, AbilityAwrp::kTypeCode)) : nullptr;
}

// (unit, x, y)
void WaygateSetDestination(ScriptNativeCall& call) {
    AbilityAwrp* const gate = GateOf(call);
    const Real x = call.RealValue(1);
    const Real y = call.RealValue(2);
    if (gate != nullptr && std::isfinite(x) && std::isfinite(y)) gate->SetWarpDestination(x, y);
}

// (unit, on)
void WaygateActivate(ScriptNativeCall& call) {
    if (AbilityAwrp* const gate = GateOf(call)) gate->SetWarpEnabled(call.Boolean(1));
}

constexpr ScriptNativeBodyEntry kBodies[] = {
    {"WaygateSetDestination", WaygateSetDestination},
    {"WaygateActivate", WaygateActivate},
};

}  // namespace

std::span<const ScriptNativeBodyEntry> WaygateNativeBodies() {
    return kBodies;
}

}  // namespace tessera
