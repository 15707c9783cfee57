// The behaviour of the switchable ("AAin"), cost-checked ("powr") and order-family ("AAbt")
// bases; their layout is the root's (ability_base.h).

#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

// --- "AAin". ---
void AbilityAAin::AbilityStopAndDeactivate() {
    AbilityDisableAndStop();
    AbilitySwitch(false);
}

// --- "powr". ---
OrderCheckStatus AbilityPowr::WithCostCheck(const std::int32_t formStatus) {
    // A form that was refused goes back unchanged, so the cost check runs only for an accepted
    // form, and the form's own reason wins over kStatusCostRefused.
    if (formStatus != order_status::kAccepted) return formStatus;
    return AbilityCostCheck(nullptr) ? order_status::kAccepted : kStatusCostRefused;
}

// The four CanDo overrides differ only in the form check whose answer they hand to WithCostCheck;
// the player plays no part in the result.
OrderCheckStatus AbilityPowr::CanDoOrder(const OrderId orderId, std::int32_t /*player*/) {
    return WithCostCheck(CheckOrderForm(orderId));
}

OrderCheckStatus AbilityPowr::CanDoTargetOrder(const OrderId orderId, std::int32_t /*player*/, Agent* target) {
    return WithCostCheck(CheckTargetOrderForm(orderId, target));
}

OrderCheckStatus AbilityPowr::CanDoTwoTargetOrder(const OrderId orderId, std::int32_t /*player*/, Agent* target,
                                                  Agent* item) {
    return WithCostCheck(CheckTargetItemOrderForm(orderId, target, item));
}

OrderCheckStatus AbilityPowr::CanDoPointOrder(const OrderId orderId, std::int32_t /*player*/, const Real x,
                                              const Real y) {
    return WithCostCheck(CheckPointOrderForm(orderId, x, y));
}

// --- "AAbt". ---
std::int32_t AbilityAAbt::AbtCheckOrder(const std::uint32_t orderId) const {
    // Here 0 means accepted. With a second order, the first and second orders work as a switch:
    // the first is refused while autocast is on, the second while it is off. Without a second
    // order, the first is accepted whatever the autocast flag says.
    if (orderId == GetOrderId()) return HasSecondOrder() && AutocastOn() ? kStatusRefused : 0;
    if (HasSecondOrder() && orderId == GetSecondOrderId()) return AutocastOn() ? 0 : kStatusRefused;
    // A slot without an order holds kNoOrderId, so the second test keeps that value from matching
    // an empty slot.
    if (orderId == GetThirdOrderId() && orderId != kNoOrderId) return 0;
    if (orderId == GetFourthOrderId() && orderId != kNoOrderId) return 0;
    return kStatusRefused;
}

void AbilityAAbt::AbtListenForOrders(const bool on) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const std::uint32_t ids[4] = {GetOrderId(), GetSecondOrderId(), GetThirdOrderId(), GetFourthOrderId()};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t id = ids[i];
        // The first id is listened for whatever its value; the other three count only when set.
        if (i > 0 && id == kNoOrderId) continue;
        bool repeated = false;
        // An id that stands in an earlier slot is skipped, so {A, B, A, none} handles A and B once
        // each. Adding and removing go through the same filter, so they match as long as the ids
        // have not changed between the two calls.
        for (std::size_t j = 0; j < i; ++j) repeated = repeated || ids[j] == id;
        if (repeated) continue;
        if (on) {
            owner->AddListener(id, 0, this);
        } else {
            owner->RemoveListener(id, this);
        }
    }
}

std::int32_t AbilityAAbt::AbtDispatchOrder(platform::objects::Event& event) {
    if (event.code == GetOrderId()) {
        OnOrder(event);
        return 1;
    }
    if (HasSecondOrder() && event.code == GetSecondOrderId()) {
        OnSecondOrder(event);
        return 1;
    }
    // Zero tells the caller that the event was not handled here. A third or fourth order ends up
    // here too, unless its id equals one of the first two.
    return 0;
}

bool AbilityAAbt::AutocastLocked() const {
    const Unit* const owner = OwnerUnitOfAbility();
    // An ability without an owner unit counts as unlocked.
    return owner != nullptr && (owner->unitFlags & (kOwnerAutocastLockA | kOwnerAutocastLockB)) != 0;
}

void AbilityAAbt::AbtAutocastOn() {
    if (AutocastLocked() || AutocastOn()) return;
    // Group 0 excludes nothing, and an ability without a second order is treated as group 0.
    const std::int32_t group = HasSecondOrder() ? AutocastGroup() : 0;
    if (Unit* const owner = OwnerUnitOfAbility(); owner != nullptr && group != 0) {
        // One autocast of a group at a time on a unit.
        ForEachAbility(*owner, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            // The IsA test is what makes the static_cast below valid, and this ability is passed
            // over.
            if (&agent == this || !IsA(agent.GetTypeCode(), kTypeCode)) return true;
            auto& other = static_cast<AbilityAAbt&>(agent);
            if (other.AutocastGroup() == group) other.AbtAutocastOff();
            return true;
        });
    }
    // The flag is set before the refresh and the hook, so both already find autocast on.
    flags |= kAbilityFlagAutocast;
    RefreshOwnerCommandCard();
    OnAutocastOn();
}

void AbilityAAbt::AbtAutocastOff() {
    if (AutocastLocked() || !AutocastOn()) return;
    // The hook runs before the refresh here, the reverse of switching on.
    flags &= ~kAbilityFlagAutocast;
    OnAutocastOff();
    RefreshOwnerCommandCard();
}

}  // namespace tessera
