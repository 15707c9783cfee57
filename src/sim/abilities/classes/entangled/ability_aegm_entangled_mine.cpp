/*
 * Runs the deliveries of a mine laid over a gold mine. Bind links the two; SetWorkerShare and
 * AddLoadSize then change what the delivery interval is made of, and FollowShare passes each
 * change on to the delivery timer. The timer's events come to DeliverEvent, which delivers and
 * restarts it. When the owner leaves play or the ability is removed, the timer is cancelled and
 * the gold mine is released.
 */
#include "sim/abilities/classes/entangled/ability_aegm_entangled_mine.h"

#include <algorithm>

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

// The first mismatch decides: a race 4 unit of another type gets 32, whoever its player is.
std::int32_t CheckEntangledMineUser(const Unit& worker, const Unit& mine) {
    if (GetUnitTypeRace(worker.typeRecord) != kEntangledMineWorkerRace) return kStatusWrongRace;
    if (worker.typeRecord != kEntangledMineWorkerType) return kStatusWrongWorker;
    return worker.ownerIndex == mine.ownerIndex ? 0 : AbilityApgm::kStatusOtherPlayer;
}

void AbilityAegm::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityApgm::AbilityLoadData(unit, row);
    LoadMine(static_cast<std::int32_t>(LevelValue(kLoadSlot)), LevelValue(kRateSlot));
}

void AbilityAegm::Bind(Unit& goldMine) {
    Link(goldMine);
    // DeliverEvent learns through this that the owner left play; OnRemoval ends the listening.
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*owner, this, true);
}

void AbilityAegm::FreeCoveredMine() {
    AbilityAgld* const covered = LinkedMine();
    Unit* const owner = OwnerUnitOfAbility();
    // Only the mine recorded as the cover may release it, so a call after the cover is cleared
    // does nothing.
    if (covered == nullptr || owner == nullptr || ResolveHandle(covered->coverUnit.Handle()) != owner) return;
    covered->coverUnit.Clear();
    Unit* const mine = covered->OwnerUnitOfAbility();
    if (mine != nullptr && !mine->IsDead()) ShowUnit(*mine);
}

std::int32_t AbilityAegm::CheckMineUser(const Unit& unit) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kStatusHeld;
    if (const std::int32_t status = CheckEntangledMineUser(unit, *owner)) return status;
    return AbilityApgm::CheckMineUser(unit);
}

void AbilityAegm::SetWorkerShare(const Real share) {
    workerShare.SetValue(std::clamp(share, kRealZero, 1.0f));
    FollowShare();
}

Real AbilityAegm::DeliveryInterval() const {
    const Real rate = mineRateBase.Value() * workerShare.Value();
    // No share in use would mean dividing by zero. Otherwise a load of 10 at base 2 and share 0.5
    // gives 10 seconds; a load of 0 counts as 1.
    if (rate <= kRealZero) return kRealZero;
    return static_cast<Real>(std::max<std::uint32_t>(loadSize, 1)) / rate;
}

void AbilityAegm::AddLoadSize(const std::int32_t amount) {
    // Summed in 64 bits so that it cannot wrap before the clamp: 10 with -15 gives 0.
    const std::int64_t grown = static_cast<std::int64_t>(loadSize) + amount;
    loadSize = static_cast<std::uint32_t>(std::clamp<std::int64_t>(grown, 0, 0x7FFFFFFF));
    FollowShare();
}

void AbilityAegm::FollowShare() {
    ShowRate(workerShare.Value());
    // While disabled the timer is given interval 0, as with nobody inside, though the shown rate
    // still follows the share.
    FollowDeliveryInterval(deliveryTimer, disableCount > 0 ? kRealZero : DeliveryInterval());
}

void AbilityAegm::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventUnitLeavesPlay) {
        const auto* const left = dynamic_cast<const AgentEvent*>(&event);
        // Another unit's leaving falls through to the base class.
        if (left != nullptr && left->subject != nullptr && left->subject == OwnerUnitOfAbility()) {
            deliveryTimer.Cancel();
            FreeCoveredMine();
            return;
        }
    }
    if (event.code != kDeliveryEvent) {
        AbilityApgm::DeliverEvent(event);
        return;
    }
    // The interval is worked out anew, so the restart uses the present share.
    DeliverAndRestart(deliveryTimer, DeliveryInterval());
}

void AbilityAegm::OnPaused() {
    AbilityApgm::OnPaused();
    deliveryTimer.Cancel();
}

void AbilityAegm::OnResumed() {
    AbilityApgm::OnResumed();
    // OnPaused cancelled the timer, so it is set up again from the present share.
    FollowShare();
}

void AbilityAegm::OnRemoval() {
    deliveryTimer.Cancel();
    // Needs the link and the owner, so it runs before the base class's removal.
    FreeCoveredMine();
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*owner, this, false);
    AbilityApgm::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAegm, "Aegm")

}  // namespace tessera
