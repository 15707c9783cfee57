#include "sim/abilities/classes/construction/ability_asac_sacrifice_pit.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_visibility.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

const TypeCode kWorkerSideCode = CodeFromString("Alam");
const TypeCode kTimedLifeCode = CodeFromString("BTLF");

}  // namespace

std::vector<TypeCode> AbilityAsac::TrainableTypes() const {
    return {kSacrificeType};
}

Unit* AbilityAsac::SacrificedUnit() const {
    const AgentHandleField& entry = units[0];
    if (entry.index == -1 && entry.serial == -1) return nullptr;
    return AsUnit(ResolveHandle(ObjectHandle{entry.index, entry.serial}));
}

OrderCheckStatus AbilityAsac::AcceptanceTest(const Unit* unit) const {
    const Unit* const pit = OwnerUnitOfAbility();
    if (pit == nullptr) return order_status::kNobody;
    if ((pit->unitFlags & kPitUnavailableFlags) != 0) return kStatusPitUnavailable;
    if (unit == nullptr || unit->IsDead() || FindAbility(*unit, kWorkerSideCode) == nullptr)
        return kStatusNoUnit;
    if (unit->ownerIndex != pit->ownerIndex) return kStatusOtherPlayer;
    if ((unit->unitFlags & kUnitRefusedFlag) != 0) return kStatusFlagged;
    if (FindAbility(*unit, kTimedLifeCode, true, false, true, true) != nullptr) return kStatusTimedLife;
    if (IsSlotOccupied(0)) return kStatusBusy;
    const auto* const research = dynamic_cast<const AbilityARes*>(FindAbility(*pit, AbilityARes::kTypeCode));
    if (research != nullptr && research->IsResearching()) return kStatusResearching;
    return CheckTraining(kSacrificeType, pit->ownerIndex);
}

bool AbilityAsac::TakeUnit(Unit& unit) {
    if (AcceptanceTest(&unit) != order_status::kAccepted) return false;
    const ObjectHandle handle = unit.Handle();
    units[0] = AgentHandleField{handle.index, handle.serial, 0};
    if (!Enqueue(kSacrificeType)) {
        units[0] = AgentHandleField{};
        return false;
    }
    // The unit waits inside the pit, out of the world and doing nothing.
    HideUnit(unit);
    IssueStopOrder(unit, true);
    ChangeAbilityDisableCount(unit, 1, false, true);
    return true;
}

OrderCheckStatus AbilityAsac::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    // The pit trains only through a unit it takes in; a bare order for its type is no entry.
    if (orderId == kSacrificeType) return order_status::kNobody;
    return AbilityATrn::CanDoOrder(orderId, player);
}

void AbilityAsac::CompleteFront() {
    Unit* const victim = SacrificedUnit();
    AbilityATrn::CompleteFront();
    if (IsSlotOccupied(0)) return;
    units[0] = AgentHandleField{};
    if (victim != nullptr && !victim->IsDead()) KillUnit(*victim);
}

void AbilityAsac::CancelSlot(const std::int32_t slot, const bool fireEvent, Player* payer) {
    if (slot != 0 || !IsSlotOccupied(0)) return;
    Unit* const victim = SacrificedUnit();
    AbilityATrn::CancelSlot(slot, fireEvent, payer);
    units[0] = AgentHandleField{};
    if (victim == nullptr) return;
    ChangeAbilityDisableCount(*victim, 1, false, false);
    ShowUnit(*victim);
}

TESSERA_BIND_CLASS(AbilityAsac, "Asac")

}  // namespace tessera
