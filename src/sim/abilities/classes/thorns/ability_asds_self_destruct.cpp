/*
 * Takes a default order aimed at a hostile unit as the cast, then carries that cast out as an area
 * blast centred on the owner. CheckTargetOrderForm decides whether the order fits, OrderPriority
 * ranks it, DeliverOrder starts the cast, and SpellEffect books the damage and ends the owner's
 * life. Other orders go through the base class.
 */
#include "sim/abilities/classes/thorns/ability_asds_self_destruct.h"

#include "base/vector3.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/classes/buffs/buff_busl_sleep.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

std::int32_t AbilityAsds::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (orderId != kDefaultTargetOrder) return AbilityAAat::CheckTargetOrderForm(orderId, target);
    const auto* const unit = dynamic_cast<const Unit*>(target);
    const Unit* const owner = OwnerUnitOfAbility();
    const Game* const game = GetGame();
    if (unit == nullptr || owner == nullptr || game == nullptr) return kStatusNotThisOrder;
    const std::int32_t player = unit->OwnerPlayerIndex();
    // The index is held to 0 to 15 before the relation is asked for, so a unit with an owner
    // outside that range counts as not hostile.
    const bool hostile =
        player >= 0 && player < 16 && PlayerUnitRelationD(*game, owner->OwnerPlayerIndex(), player);
    if (!hostile) return kStatusNotThisOrder;
    // The target is judged under the cast's own order id; 0 passes through as acceptance and every
    // other status becomes 170.
    return AbilityAAat::CheckTargetOrderForm(kCastOrderId, target) != 0 ? kStatusNotThisOrder : 0;
}

void AbilityAsds::DeliverOrder(const OrderId orderId, Order& order) {
    // Once the default order has started the cast, the base must not receive it as well.
    if (StartCastForDefaultOrder(orderId, order)) return;
    AbilityAAat::DeliverOrder(orderId, order);
}

std::int32_t AbilityAsds::OrderPriority(const OrderId orderId) const {
    return orderId == kDefaultTargetOrder ? -1 : 0;
}

void AbilityAsds::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || owner->IsDead()) return;
    const DamageBand bands[2] = {{LevelValue(kInnerRadiusSlot), LevelValue(kInnerAmountSlot)},
                                 {LevelValue(kOuterRadiusSlot), LevelValue(kOuterAmountSlot)}};
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    // The place is read and the damage booked before the life is set to 0, while the owner still
    // stands. The delay is the level's value plus the bonus. The mask clears one bit alone: flags
    // 0x1010 go in as 0x0010.
    DamageAreaLater(LevelValue(kDelaySlot) + durationBonus.Value(), at.x, at.y, bands, 2, kBlastKind, 0,
                    kBlastAttackType, targetFlags & ~kTargetKindsDropped, owner, -1);
    AddUnitAnimTag(*owner, kBlastAnimTag);
    owner->SetLife(0);
}

bool AbilityAsds::IsAutocastTargetAcceptable(Unit& unit) {
    if (!IsFreeAutocastTarget(unit)) return false;
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || IsUnitAllyOf(*owner, unit)) return false;
    // A sleeping unit is passed over by autocast; CheckTargetOrderForm has no such test of its
    // own.
    return FindAbility(unit, BuffBUsl::kTypeCode, false, false, true, true) == nullptr;
}

TESSERA_BIND_CLASS(AbilityAsds, "Asds")

}  // namespace tessera
