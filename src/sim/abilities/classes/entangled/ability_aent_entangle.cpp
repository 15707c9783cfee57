#include "sim/abilities/classes/entangled/ability_aent_entangle.h"

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/entangled/ability_aegm_entangled_mine.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

void AbilityAent::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityPowr::AbilityLoadData(unit, row);
    unit.SetFlags(unit.Flags() | kOwnerFlagEntangles);
    entangleRange.SetValue(LevelValue(kRangeSlot));
}

Unit* AbilityAent::EntangledMine() const {
    auto* const mine = dynamic_cast<Unit*>(ResolveHandle(entangledMine.Handle()));
    return mine != nullptr && !mine->IsDead() ? mine : nullptr;
}

bool AbilityAent::IsEntangling() const {
    return EntangledMine() != nullptr;
}

std::int32_t AbilityAent::CheckEntangleTarget(const Agent* const target) const {
    const auto* const unit = dynamic_cast<const Unit*>(target);
    const Unit* const owner = OwnerUnitOfAbility();
    if (unit == nullptr || owner == nullptr || unit->IsDead()) return kStatusNoMine;
    const auto* const mine = dynamic_cast<const AbilityAgld*>(
        FindAbility(*unit, AbilityAgld::kTypeCode, false, false, true, true));
    // A mine another building (or structure) covers already is no mine to take.
    if (mine == nullptr || ResolveHandle(mine->coverUnit.Handle()) != nullptr) return kStatusNoMine;
    const std::int32_t status = mine->CheckMineUser(*owner);
    return status == kStatusRefused ? kStatusNoMine : status;
}

std::int32_t AbilityAent::CheckOrderForm(const std::uint32_t orderId) {
    if (orderId != kOrderEntangle || IsEntangling()) return kStatusRefused;
    return order_status::kTargetFlagged;
}

std::int32_t AbilityAent::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if ((orderId != kOrderEntangle && orderId != kOrderSmart) || IsEntangling()) return kStatusRefused;
    const std::int32_t status = CheckEntangleTarget(target);
    if (status != 0) return orderId == kOrderSmart ? kStatusRefused : status;
    const Unit* const owner = OwnerUnitOfAbility();
    const auto* const mine = static_cast<const Unit*>(target);
    const Vector3 at = mine->position.GetPosition();
    if (!owner->position.IsWithinRangeOfPoint(entangleRange.Value() + mine->position.GetRadius(), at.x, at.y))
        return kStatusOutOfReach;
    return 0;
}

void AbilityAent::DeliverOrder(const OrderId /*orderId*/, Order& order) {
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    auto* const mine =
        aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
    if (mine != nullptr && CheckTargetOrderForm(kOrderEntangle, mine) == 0) Entangle(*mine);
}

void AbilityAent::Entangle(Unit& mine) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    HideUnit(mine);
    const Vector3 at = mine.position.GetPosition();
    Real x = at.x;
    Real y = at.y;
    Real facing = kRealZero;
    Unit* const entangled =
        CreateUnit(owner->ownerIndex, kEntangledMineType, x, y, facing, kCreateOptions, 1, -1);
    if (entangled == nullptr) {
        ShowUnit(mine);
        return;
    }
    if (auto* const worked = dynamic_cast<AbilityAegm*>(
            FindAbility(*entangled, AbilityAegm::kTypeCode, true, false, true, false)))
        worked->Bind(mine);
    entangledMine.Set(GetAgentLink(entangled), 0);
    ListenForUnitLeavesPlay(*entangled, this, true);
    ListenForUnitLeavesPlay(*owner, this, true);
    RefreshOwnerCommandCard();
}

void AbilityAent::Release() {
    auto* const entangled = dynamic_cast<Unit*>(ResolveHandle(entangledMine.Handle()));
    if (entangledMine.IsEmpty()) return;
    entangledMine.Clear();
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*owner, this, false);
    if (entangled != nullptr) {
        ListenForUnitLeavesPlay(*entangled, this, false);
        if (!entangled->IsDead()) entangled->SetLife(kRealZero);
    }
    RefreshOwnerCommandCard();
}

void AbilityAent::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventUnitLeavesPlay) {
        Release();
        return;
    }
    AbilityPowr::DeliverEvent(event);
}

void AbilityAent::OnRemoval() {
    Release();
    if (Unit* const owner = OwnerUnitOfAbility()) owner->SetFlags(owner->Flags() & ~kOwnerFlagEntangles);
    AbilityPowr::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAent, "Aent")

}  // namespace tessera
