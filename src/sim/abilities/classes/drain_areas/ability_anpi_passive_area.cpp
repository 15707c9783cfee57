/*
 * Keeps one area buff on the owner, tracked by buffHandle, using the draining-area class with a
 * drain of zero. Enabling and the return-to-play event both lead to CreateAreaBuff, which does
 * nothing while the handle still resolves, so they may repeat without stacking buffs. Disabling
 * and removal unsubscribe first and then take the buff away.
 */
#include "sim/abilities/classes/drain_areas/ability_anpi_passive_area.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/drain_areas/buff_beim_draining_area.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {
namespace {

constexpr std::int32_t kSlotDataA = 1;
constexpr std::int32_t kSlotDuration = 5;
constexpr std::int32_t kSlotArea = 7;

}  // namespace

TypeCode AbilityANpi::AreaBuffCode() const {
    return BuffBNpi::kTypeCode;
}

TypeCode AbilityAIcf::AreaBuffCode() const {
    return BuffBIcf::kTypeCode;
}

void AbilityANpi::OnEnabled() {
    AbilityAAbt::OnEnabled();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        // Once, however often the ability is enabled again.
        ListenForUnitReturnsToPlay(*owner, this, false);
        ListenForUnitReturnsToPlay(*owner, this, true);
    }
    CreateAreaBuff();
}

void AbilityANpi::OnDisabled() {
    // Unsubscribed before the buff goes, so that a return to play while disabled does not create
    // it again.
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitReturnsToPlay(*owner, this, false);
    RemoveAreaBuff();
    AbilityAAbt::OnDisabled();
}

void AbilityANpi::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitReturnsToPlay(*owner, this, false);
    RemoveAreaBuff();
    AbilityAAbt::OnRemoval();
}

void AbilityANpi::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kReturnedToPlayEvent) {
        CreateAreaBuff();
        return;
    }
    AbilityAAbt::DeliverEvent(event);
}

void AbilityANpi::CreateAreaBuff() {
    // A handle whose buff is gone no longer resolves, so it does not block a new buff.
    if (ResolveHandle(buffHandle.Handle()) != nullptr) return;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // AreaBuffCode is virtual, so AbilityAIcf gets its own buff through this same path. The cast
    // fits both codes, since their classes derive from BuffBEim.
    auto* const buff = dynamic_cast<BuffBEim*>(CreateAgent(AreaBuffCode()));
    if (buff == nullptr) return;
    // With a zero drain BEimAttach returns before it sets up the mana watch, so low mana does not
    // end this buff.
    buff->BEimAttach(*owner, kRealZero, LevelValue(kSlotDuration), LevelValue(kSlotArea),
                     LevelValue(kSlotDataA), targetFlags, owner->OwnerPlayerIndex(), GetOrderId(), this);
    AddAbilityAndNotify(*owner, *buff);
    SetToLiveAgent(buffHandle, buff);
}

void AbilityANpi::RemoveAreaBuff() {
    RemoveKeptDrainingArea(OwnerUnitOfAbility(), buffHandle);
}

TESSERA_BIND_CLASS(AbilityANpi, "ANpi")
TESSERA_BIND_CLASS(AbilityAIcf, "AIcf")

}  // namespace tessera
