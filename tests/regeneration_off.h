// Switches a unit's life and mana regeneration off, for tests that assert exact costs: a hero's
// attributes give it both, and they would add to the pool while a cast runs.

#pragma once

#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera::testing {

inline void StopRegeneration(Unit& unit) {
    unit.LifeRegenRate().SetValue(kRealZero);
    UpdateLifeRegeneration(unit);
    unit.ManaRegenRate().SetValue(kRealZero);
    GetUnitServices().UpdateManaRegeneration(unit);
}

// A unit of the type for the player at the point, facing east, its regeneration off; null when it
// cannot be made.
inline Unit* MakeUnitWithoutRegeneration(const std::int32_t player, const char* type, Real x, Real y) {
    Real facing = 0;
    Unit* const unit = CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
    if (unit != nullptr) StopRegeneration(*unit);
    return unit;
}

}  // namespace tessera::testing
