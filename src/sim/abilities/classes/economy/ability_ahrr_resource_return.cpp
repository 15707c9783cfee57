#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"

#include <algorithm>
#include <limits>

#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_visuals.h"

namespace tessera {

namespace {

void RefreshLoadAnimation(Unit& worker) {
    SetUnitMainAnimation(worker, GetUnitMainAnimTag(worker), 0, false);
}

Real DistanceBetween(const Unit& a, const Unit& b) {
    const Vector3 at = b.position.GetPosition();
    return a.position.GetDistanceToPoint(at.x, at.y);
}

}  // namespace

void AbilityAhrr::AddGoldCapacity(const std::int32_t delta) {
    if (goldCapacity != 0) goldCapacity += delta;
}

void AbilityAhrr::AddLumberCapacity(const std::int32_t delta) {
    if (lumberCapacity != 0) lumberCapacity += delta;
}

std::int32_t AbilityAhrr::CarryAdd(const std::int32_t amount, const bool isLumber) {
    if (amount == 0) return 0;
    if (carried > 0 && CarriesLumber() != isLumber) Deposit(false);
    Unit* const worker = OwnerUnitOfAbility();
    if (carried == 0 && worker != nullptr) {
        AddUnitAnimTag(*worker, isLumber ? kLumberLoadTag : kGoldLoadTag);
        RefreshLoadAnimation(*worker);
        RefreshOwnerCommandCard();
    }
    const std::int32_t capacity = isLumber ? lumberCapacity : goldCapacity;
    // The sum is taken in 64 bits: a large amount cannot wrap the load round.
    carried = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(carried) + amount, capacity));
    flags = isLumber ? flags | kFlagCarriesLumber : flags & ~kFlagCarriesLumber;
    return carried >= capacity ? 1 : 0;
}

void AbilityAhrr::Deposit(const bool credit) {
    if (carried == 0) return;
    const bool lumber = CarriesLumber();
    Unit* const worker = OwnerUnitOfAbility();
    if (worker != nullptr) {
        RemoveUnitAnimTag(*worker, lumber ? kLumberLoadTag : kGoldLoadTag);
        RefreshLoadAnimation(*worker);
    }
    Game* const game = GetGame();
    Player* const player =
        credit && worker != nullptr && game != nullptr ? game->GetPlayer(worker->ownerIndex) : nullptr;
    if (player != nullptr && carried > 0) player->AddResource(lumber ? kStatLumber : kStatGold, carried);
    carried = 0;
    RefreshOwnerCommandCard();
}

std::int32_t AbilityAhrr::CheckDepositTarget(const Agent* depot) const {
    const auto* const unit = dynamic_cast<const Unit*>(depot);
    const Unit* const worker = OwnerUnitOfAbility();
    if (carried == 0 || unit == nullptr || worker == nullptr || unit->IsDead()) return kStatusRefused;
    if (unit->ownerIndex != worker->ownerIndex) return kStatusRefused;
    const bool takes = CarriesLumber() ? DepotTakesLumber(*unit) : DepotTakesGold(*unit);
    return takes ? 0 : kStatusRefused;
}

Unit* AbilityAhrr::FindNearestDepot(const bool useLast) {
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr || worker->ownerIndex == kNoPlayer) return nullptr;
    if (useLast) {
        auto* const last = dynamic_cast<Unit*>(ResolveHandle(lastDepot.Handle()));
        if (last != nullptr && CheckDepositTarget(last) == 0) return last;
    }
    Unit* best = nullptr;
    Real bestDistance = std::numeric_limits<Real>::max();
    for (Ability* const marker : CollectAgentsOfType<Ability>(kResourceDepotCode, true)) {
        Unit* const depot = marker->OwnerUnitOfAbility();
        if (depot == nullptr || CheckDepositTarget(depot) != 0) continue;
        const Real distance = DistanceBetween(*worker, *depot);
        if (!IsNearerCandidate(*depot, distance, best, bestDistance)) continue;
        best = depot;
        bestDistance = distance;
    }
    if (useLast) {
        if (best != nullptr) {
            lastDepot.Set(GetAgentLink(best), 0);
        } else {
            lastDepot.Set(nullptr, 0);
        }
    }
    return best;
}

Unit* AbilityAhrr::DepotReached(Agent* depot) {
    if (depot == nullptr || CheckDepositTarget(depot) != 0) {
        lastDepot.Set(nullptr, 0);
        return FindNearestDepot(false);
    }
    approachTries = 0;
    Deposit(true);
    return nullptr;
}

std::int32_t AbilityAhrr::OrderAvailability(const std::uint32_t orderId) const {
    if (orderId == kOrderReturn) return carried > 0 || !harvestSite.IsEmpty() ? 0 : kStatusRefused;
    if (orderId == kOrderReturnOnly) return carried > 0 ? 0 : kStatusRefused;
    return AbilityAhrb::OrderAvailability(orderId);
}

std::int32_t AbilityAhrr::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (orderId == kOrderReturn || orderId == kOrderReturnOnly) return kStatusRefused;
    return AbilityAhrb::CheckPointOrderForm(orderId, x, y);
}

std::int32_t AbilityAhrr::CheckTargetOrderForm(const std::uint32_t orderId, Agent* target) {
    if (orderId == kOrderSmart || orderId == kOrderReturn || orderId == kOrderReturnOnly) {
        const std::int32_t status = CheckDepositTarget(target);
        if (status != kStatusRefused || orderId != kOrderSmart) return status;
    }
    return AbilityAhrb::CheckTargetOrderForm(orderId, target);
}

void AbilityAhrr::StopHarvesting() {
    if ((flags & kFlagWaiting) != 0) {
        flags &= ~kFlagWaiting;
        waitTimer.Cancel();
    }
}

void AbilityAhrr::OnRemoval() {
    waitTimer.Cancel();
    AbilityAhrb::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAhrr, "Ahrr")

}  // namespace tessera
