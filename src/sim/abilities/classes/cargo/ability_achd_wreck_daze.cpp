/*
 * Lays a timed slow on a passenger put down by a transport, and turns down all three order forms
 * so that no order can cast it. DazePassenger filters the passenger, picks the duration, takes off
 * an earlier buff and attaches a fresh one. The owning transport is the source for both the target
 * check and the buff.
 */
#include "sim/abilities/classes/cargo/ability_achd_wreck_daze.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

std::int32_t AbilityAchd::CheckOrderForm(const std::uint32_t /*orderId*/) {
    return order_status::kNobody;
}

std::int32_t AbilityAchd::CheckTargetOrderForm(const std::uint32_t /*orderId*/, Agent* const /*target*/) {
    return order_status::kNobody;
}

std::int32_t AbilityAchd::CheckPointOrderForm(const std::uint32_t /*orderId*/, const Real /*x*/,
                                              const Real /*y*/) {
    return order_status::kNobody;
}

void AbilityAchd::DazePassenger(Unit& passenger) {
    Unit* const transport = OwnerUnitOfAbility();
    if (CheckTargetAllowed(passenger, targetFlags, transport, -1) != 0) return;
    // Only the ordinary duration takes the bonus: with values 5 and 6 at 8 and 3 and a bonus of 2,
    // a hero gets 3, another unit 10.
    const Real time = IsHeroTypeCode(static_cast<TypeCode>(passenger.typeRecord))
                          ? LevelValue(6)
                          : LevelValue(5) + durationBonus.Value();
    if (UnitOwnedAgent* const old = FindAbility(passenger, BuffBchd::kTypeCode, false, false, true, true))
        RemoveAbility(passenger, old);
    auto* const buff = dynamic_cast<BuffBchd*>(CreateAgent(BuffBchd::kTypeCode));
    if (buff == nullptr) return;
    buff->PurgeApply(passenger, time, transport, LevelValue(1), LevelValue(2));
    AddAbilityAndNotify(passenger, *buff);
}

TESSERA_BIND_CLASS(AbilityAchd, "Achd")
TESSERA_BIND_CLASS(BuffBchd, "Bchd")

}  // namespace tessera
