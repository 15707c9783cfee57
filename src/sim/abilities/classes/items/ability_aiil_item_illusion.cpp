/*
 * Carries out an item's use on a unit: CheckOrderForm asks for a target where one is needed, and
 * SpellEffect makes the illusion, starts its buff and posts an event.
 */
#include "sim/abilities/classes/items/ability_aiil_item_illusion.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/buffs/buff_biil_item_illusion.h"
#include "sim/abilities/classes/illusions/illusions.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

std::int32_t AbilityAIil::CheckOrderForm(const std::uint32_t orderId) {
    if (!IsCarriedItemSpell(*this) || orderId != GetCastOrderId())
        return AbilityAAsm::CheckOrderForm(orderId);
    const std::int32_t status = AbilityCanCastNow();
    // A nonzero status, the reason the cast cannot happen now, goes ahead of the request for a
    // target.
    return status != 0 ? status : order_status::kTargetFlagged;
}

void AbilityAIil::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    auto* const target = dynamic_cast<Unit*>(CastTarget());
    if (caster == nullptr || target == nullptr) return;
    const Vector3 at = target->position.GetPosition();
    // No level is passed, so the default of -1 takes the terrain level under the target's
    // position.
    Unit* const illusion = CreateIllusion(caster->OwnerPlayerIndex(), *target, at.x, at.y, target->facing);
    // CreateIllusion has already told the player if there was no room, so nothing more is reported
    // here.
    if (illusion == nullptr) return;
    StartIllusionBuff(BuffBIil::kTypeCode, *illusion, LevelValue(5) + durationBonus.Value(), LevelValue(1),
                      LevelValue(2));
    PostUsudEvent(*caster, illusion);
}

TESSERA_BIND_CLASS(AbilityAIil, "AIil")

}  // namespace tessera
