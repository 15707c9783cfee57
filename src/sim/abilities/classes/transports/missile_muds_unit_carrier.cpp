/*
 * Flies a unit across the map inside a missile and sets it down at a stored point. LaunchCarried
 * must run first, since it fills the handle and destination that MissileArrive reads back, and the
 * hide count it raises is lowered again on arrival.
 */
#include "sim/abilities/classes/transports/missile_muds_unit_carrier.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"
#include "sim/abilities/classes/transports/ability_auds_group_fetch.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

Unit* MissileMUds::CarriedUnit() const {
    return AsUnit(ResolveHandle(carried.Handle()));
}

void MissileMUds::LaunchCarried(Unit& unit, const Real x, const Real y, const std::int32_t level) {
    SetToLiveAgent(carried, &unit);
    destinationX.SetValue(x);
    destinationY.SetValue(y);
    destinationLevel = level;
    IncUnitHideCounter(unit, true);
    const MissileLaunchRecord record = UnitMissileRecord(unit, x, y, kSpeed);
    MissileHomingInit(*this, record, nullptr);
}

void MissileMUds::MissileArrive() {
    if (Unit* const unit = CarriedUnit()) {
        // Cleared before the unit is shown, so a second arrival would resolve no unit and could
        // not lower the hide count twice.
        carried.Set(nullptr, 0);
        DecUnitHideCounter(*unit, true);
        AbilityAUds::ReleaseCarried(*unit);
        Real x = destinationX.Value();
        Real y = destinationY.Value();
        PlaceUnitAtPoint(*unit, x, y, 1, true, destinationLevel);
        IssueStopOrder(*unit, true);
    }
    // Runs even when the carried unit no longer resolves, so the missile still finishes its own
    // arrival.
    TargetMissile::MissileArrive();
}

TESSERA_BIND_CLASS(MissileMUds, "MUds")

}  // namespace tessera
