/*
 * Answers whether a building's call or release order has any worker to act on, without changing a
 * worker. CheckOrderForm chooses the question by order id, and AnyWorkerAnswers goes through the
 * AbilityAmil agents and stops at the first that fits.
 */
#include "sim/abilities/classes/abilities/ability_amic_call_to_arms.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/ability_amil_armed_worker.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

std::int32_t AbilityAmic::CheckOrderForm(const std::uint32_t orderId) {
    if (orderId == GetOrderId()) return AnyWorkerAnswers(true) ? 0 : kStatusNoWorkerToCall;
    if (orderId == GetSecondOrderId()) return AnyWorkerAnswers(false) ? 0 : kStatusNoWorkerToRelease;
    return kStatusRefused;
}

bool AbilityAmic::AnyWorkerAnswers(const bool call) const {
    const Unit* const building = OwnerUnitOfAbility();
    if (building == nullptr) return false;
    const Vector3 at = building->position.GetPosition();
    const Real reach = area[level].Value();
    for (const AbilityAmil* const worker : CollectAgentsOfType<AbilityAmil>(AbilityAmil::kTypeCode, true)) {
        const Unit* const unit = worker->OwnerUnitOfAbility();
        // The player must match exactly, so an ally's workers do not count. The null test has to
        // come before the unit's fields are read.
        if (unit == nullptr || unit->ownerIndex != building->ownerIndex || !worker->AbilityIsUsable() ||
            !worker->AbilityIsAvailable(nullptr))
            continue;
        // A release ignores distance. With a reach of 600, an armed worker 900 away still allows
        // the release, while a worker in its worker form at that distance does not allow the call.
        if (!call) {
            if (worker->OwnerIsTypeB()) return true;
            continue;
        }
        if (worker->OwnerIsTypeA() && unit->position.IsWithinRangeOfPoint(reach, at.x, at.y)) return true;
    }
    return false;
}

TESSERA_BIND_CLASS(AbilityAmic, "Amic")

}  // namespace tessera
