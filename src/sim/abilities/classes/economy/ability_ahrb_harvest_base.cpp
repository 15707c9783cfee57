#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"

#include <limits>

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

void NameAgent(AgentHandleField& field, const Agent* agent) {
    const AgentLink* const link = agent != nullptr ? GetAgentLink(agent) : nullptr;
    if (link == nullptr) {
        field.Set(nullptr, 0);
        return;
    }
    field.Set(link, 0);
}

bool Names(const AgentHandleField& field, const Agent* agent) {
    return agent != nullptr && !field.IsEmpty() && ResolveHandle(field.Handle()) == agent;
}

}  // namespace

bool IsNearerCandidate(const Unit& candidate, const Real distance, const Unit* const best,
                       const Real bestDistance) {
    if (best == nullptr) return distance <= bestDistance;
    if (distance != bestDistance) return distance < bestDistance;
    return candidate.Handle().index < best->Handle().index;
}

void UnreachableTimers::Save(platform::objects::MemoryStream& stream) const {
    stream.WriteUInt32(kCount);
    for (const TimerMember& timer : timers) timer.Save(stream);
}

void UnreachableTimers::Load(platform::objects::MemoryStream& stream) {
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return;
    if (count > kCount) {
        stream.MarkFailed();
        return;
    }
    for (std::uint32_t i = 0; i < count && !stream.Failed(); ++i) timers[i].Load(stream);
}

void AbilityAhrb::RememberUnreachable(const Agent* target) {
    std::int32_t slot = -1;
    for (std::int32_t i = 0; i < kMemorySlots && slot < 0; ++i)
        if (Names(unreachableTargets[i], target)) slot = i;
    for (std::int32_t i = kMemorySlots - 1; i >= 0 && slot < 0; --i)
        if (ResolveHandle(unreachableTargets[i].Handle()) == nullptr) slot = i;
    if (slot < 0) {
        Real least = std::numeric_limits<Real>::max();
        for (std::int32_t i = 0; i < kMemorySlots; ++i) {
            const Real left = unreachableTimers.timers[static_cast<std::size_t>(i)].GetRemaining();
            if (left < least) {
                least = left;
                slot = i;
            }
        }
    }
    NameAgent(unreachableTargets[slot], target);
    TimerMember& timer = unreachableTimers.timers[static_cast<std::size_t>(slot)];
    timer.Cancel();
    timer.Start(kForgetDelay, kForgetEvent, this, false, false);
}

bool AbilityAhrb::IsRememberedUnreachable(const Agent* target) const {
    for (std::int32_t i = 0; i < kMemorySlots; ++i)
        if (Names(unreachableTargets[i], target)) return true;
    return false;
}

void AbilityAhrb::SetHarvestSite(const Agent* target, const bool isTree) {
    if (Names(harvestSite, target)) return;
    OnSiteChanged();
    NameAgent(harvestSite, target);
    flags = isTree ? flags | kFlagSiteIsTree : flags & ~kFlagSiteIsTree;
    RefreshOwnerCommandCard();
}

Agent* AbilityAhrb::HarvestSite() const {
    return ResolveHandle(harvestSite.Handle());
}

std::int32_t AbilityAhrb::CheckGoldTarget(const Agent* target) const {
    const auto* const mine = dynamic_cast<const Unit*>(target);
    const Unit* const worker = OwnerUnitOfAbility();
    if (!CanGatherGold() || mine == nullptr || worker == nullptr || mine->IsDead()) return kStatusRefused;
    auto* const ability =
        dynamic_cast<AbilityAgmb*>(FindAbility(*mine, kMineAbilityCode, true, false, true, false));
    if (ability == nullptr) return kStatusRefused;
    return ability->CheckMineUser(*worker);
}

Unit* AbilityAhrb::FindNearestMine(const Real radius) const {
    const Unit* const worker = OwnerUnitOfAbility();
    if (worker == nullptr) return nullptr;
    Unit* best = nullptr;
    Real bestDistance = radius;
    // Handle order decides between mines at the same distance, on every machine alike.
    for (AbilityAgmb* const mine : CollectAgentsOfType<AbilityAgmb>(kMineAbilityCode, true)) {
        Unit* const unit = mine->OwnerUnitOfAbility();
        if (unit == nullptr || CheckGoldTarget(unit) != 0) continue;
        const Vector3 at = unit->position.GetPosition();
        const Real distance = worker->position.GetDistanceToPoint(at.x, at.y);
        if (!IsNearerCandidate(*unit, distance, best, bestDistance)) continue;
        best = unit;
        bestDistance = distance;
    }
    return best;
}

std::int32_t AbilityAhrb::OrderAvailability(const std::uint32_t orderId) const {
    switch (orderId) {
        case kOrderHarvest:
        case kOrderResumeHarvest:
            return 0;
        case kOrderGatherGold:
            return CanGatherGold() ? 0 : kStatusRefused;
        case kOrderGatherLumber:
            return CanGatherLumber() ? 0 : kStatusRefused;
        default:
            return kStatusRefused;
    }
}

std::int32_t AbilityAhrb::CheckOrderForm(const std::uint32_t orderId) {
    if (orderId == kOrderSmart) return kStatusRefused;
    const bool gold = CanGatherGold();
    const bool lumber = CanGatherLumber();
    if (gold && lumber) return kStatusBoth;
    if (gold) return kStatusGoldOnly;
    return lumber ? kStatusLumberOnly : kStatusRefused;
}

std::int32_t AbilityAhrb::CheckPointOrderForm(std::uint32_t /*orderId*/, Real /*x*/, Real /*y*/) {
    // No mine or tree stands for a bare point yet.
    return kStatusRefused;
}

std::int32_t AbilityAhrb::CheckTargetOrderForm(const std::uint32_t orderId, Agent* target) {
    switch (orderId) {
        case 0xD0002:
        case kOrderSmart:
        case kOrderHarvest:
        case kOrderResumeHarvest:
            return CheckGoldTarget(target);
        default:
            return kStatusRefused;
    }
}

void AbilityAhrb::DeliverEvent(platform::objects::Event& event) {
    const auto* const fired = event.code == kForgetEvent ? dynamic_cast<const TimerEvent*>(&event) : nullptr;
    if (fired == nullptr) {
        AbilityPowr::DeliverEvent(event);
        return;
    }
    for (std::int32_t i = 0; i < kMemorySlots; ++i) {
        if (&unreachableTimers.timers[static_cast<std::size_t>(i)] == fired->source)
            unreachableTargets[i].Set(nullptr, 0);
    }
}

void AbilityAhrb::OnRemoval() {
    StopHarvesting();
    for (TimerMember& timer : unreachableTimers.timers) timer.Cancel();
    AbilityPowr::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAhrb, "Ahrb")

}  // namespace tessera
