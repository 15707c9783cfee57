/*
 * Both orders and their checks go through CallWorkers: CheckOrderForm uses it as a dry run that
 * stops at the first worker to answer, and DeliverOrder runs it over all of them. Sharing one loop
 * keeps the check and the act on the same conditions. The building holds no list of its workers;
 * each pass collects the "Amil" abilities afresh and filters them by owner.
 */
#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/call_to_arms/ability_amil_armed_worker.h"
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

bool AbilityAmic::UsesOrder(const OrderId orderId) const {
    return orderId == GetOrderId() || orderId == GetSecondOrderId();
}

void AbilityAmic::DeliverOrder(const OrderId orderId, Order& /*order*/) {
    Unit* const building = OwnerUnitOfAbility();
    if (building == nullptr) return;
    if (orderId == GetOrderId()) {
        GetAbilityServices().PlayAbilityEffectSound(*this, *building);
        CallWorkers(false, true);
    } else if (orderId == GetSecondOrderId()) {
        CallWorkers(false, false);
    }
}

bool AbilityAmic::CallWorkers(const bool dryRun, const bool call) const {
    Unit* const building = OwnerUnitOfAbility();
    if (building == nullptr) return false;
    const Vector3 at = building->position.GetPosition();
    // Only the call uses this reach; a release takes the player's workers at any distance.
    const Real reach = area[level].Value();
    bool answered = false;
    for (AbilityAmil* const worker : CollectAgentsOfType<AbilityAmil>(AbilityAmil::kTypeCode, true)) {
        Unit* const unit = worker->OwnerUnitOfAbility();
        if (unit == nullptr || unit->ownerIndex != building->ownerIndex || !worker->AbilityIsUsable() ||
            !worker->AbilityIsAvailable(nullptr))
            continue;
        if (call) {
            if (!worker->OwnerIsTypeA() || !unit->position.IsWithinRangeOfPoint(reach, at.x, at.y)) continue;
            // The dry run returns before a worker is sent, so checking an order moves nobody.
            if (dryRun) return true;
            answered = true;
            // A worker with no straight path here still counts as answering; null leaves the
            // choice of building to SendToBuilding.
            worker->SendToBuilding(worker->StraightPathReaches(*building, nullptr) ? building : nullptr);
            continue;
        }
        if (worker->OwnerIsTypeB()) {
            if (dryRun) return true;
            answered = true;
            // An armed worker is not tied to the building that called it, so none is named.
            worker->SendToBuilding(nullptr);
        } else if (worker->OwnerIsTypeA() && AbilityAmil::IsGoingToBuilding(*unit)) {
            if (dryRun) return true;
            answered = true;
            AbilityAmil::ResumeGathering(*unit);
        }
    }
    return answered;
}

TESSERA_BIND_CLASS(AbilityAmic, "Amic")

}  // namespace tessera
