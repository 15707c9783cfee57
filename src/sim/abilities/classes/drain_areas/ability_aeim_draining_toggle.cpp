/*
 * Runs a toggle whose state is kFlagOn in flags, while buffHandle leads to the area buff it keeps.
 * SpellEffect creates the buff and sets the flag; the off order and the buff's own end both go
 * through SwitchOff. kFlagBuffEnded tells those two apart. The quiet timer's event gives the off
 * order and does not call SwitchOff itself.
 */
#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/drain_areas/buff_beim_draining_area.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr std::int32_t kSlotDataA = 1;
constexpr std::int32_t kSlotDataB = 2;
constexpr std::int32_t kSlotDuration = 5;
constexpr std::int32_t kSlotArea = 7;

}  // namespace

void AbilityAEim::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId == kOffOrderId) {
        SwitchOff();
        return;
    }
    AbilityAAsp::DeliverOrder(orderId, order);
}

void AbilityAEim::SpellEffect() {
    if (SwitchedOn()) return;
    AEimCreateBuff();
    flags |= kFlagOn;
    RefreshOwnerCommandCard();
}

void AbilityAEim::SwitchOff() {
    if (!SwitchedOn()) return;
    AEimRemoveBuff();
    flags &= ~kFlagOn;
    RefreshOwnerCommandCard();
}

void AbilityAEim::AEimCreateBuff() {
    // A mark left by an earlier buff would make AEimRemoveBuff skip the new one.
    flags &= ~kFlagBuffEnded;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    auto* const buff = dynamic_cast<BuffBEim*>(CreateAgent(BuffBEim::kTypeCode));
    if (buff == nullptr) return;
    // The duration slot plus durationBonus is passed as the tick interval, not as a lifetime: 1
    // with a bonus of 0.5 ticks every 1.5.
    buff->BEimAttach(*owner, LevelValue(kSlotDataB), LevelValue(kSlotDuration) + durationBonus.Value(),
                     LevelValue(kSlotArea), LevelValue(kSlotDataA), targetFlags, owner->OwnerPlayerIndex(),
                     GetCurrentOrderId(), this);
    AddAbilityAndNotify(*owner, *buff);
    SetToLiveAgent(buffHandle, buff);
}

void AbilityAEim::AEimRemoveBuff() {
    if ((flags & kFlagBuffEnded) != 0) return;
    RemoveKeptDrainingArea(OwnerUnitOfAbility(), buffHandle);
}

void AbilityAEim::OnAbilityRemoved(const Agent& ability) {
    AbilityAAsp::OnAbilityRemoved(ability);
    // RemoveKeptDrainingArea clears the handle before it removes the buff, so a removal begun by
    // this ability does not match here and SwitchOff is not entered again.
    if (ResolveHandle(buffHandle.Handle()) != &ability) return;
    flags |= kFlagBuffEnded;
    SwitchOff();
}

void AbilityAEim::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventQuiet) {
        AbilityAAsp::DeliverEvent(event);
        return;
    }
    Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr && SwitchedOn())
        ExecuteOrderInstantly(*owner, CreateOrder(kOffOrderId, owner->OwnerPlayerIndex()));
}

void AbilityAEim::ArmQuietTimer() {
    // The running countdown is dropped so that the spell counts from the latest call: armed at 0
    // and again at 3, it ends once, at 8.
    quietTimer.Cancel();
    quietTimer.Start(kQuietSpell, kEventQuiet, this, false, false);
}

void AbilityAEim::OnRemoval() {
    quietTimer.Cancel();
    AEimRemoveBuff();
    AbilityAAsp::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAEim, "AEim")

}  // namespace tessera
