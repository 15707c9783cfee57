// Switches a unit's life and mana regeneration off, for tests that assert exact costs: a hero's
// attributes give it both, and they would add to the pool while a cast runs.

#pragma once

#include "sim/units/core/unit.h"
#include "sim/units/core/unit_event_dispatch.h"
#include "sim/units/core/unit_services.h"

namespace tessera::testing {

inline void StopRegeneration(Unit& unit) {
    unit.LifeRegenRate().SetValue(kRealZero);
    UpdateLifeRegeneration(unit);
    unit.ManaRegenRate().SetValue(kRealZero);
    GetUnitServices().UpdateManaRegeneration(unit);
}

}  // namespace tessera::testing
