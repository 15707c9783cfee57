/*
 * Turns the use of an attack modifier into part of the owner's attack: TryAutoCastOn checks a
 * target and pays for the use, and OrderCastOnUnitNow queues a single attack where a spell would
 * be cast.
 */
#include "sim/abilities/classes/abilities/ability_ahra_attack_modifier_base.h"

#include "game/game.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

std::int32_t AbilityAHRa::TryAutoCastOn(Unit* const target, const bool test) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || disableCount > 0 || !AbilityCostCheck(nullptr)) return 0;
    // A test skips this, so a target can be judged with automatic casting off.
    if (!test && (flags & kFlagComputerUse) == 0 && !AutocastOn()) return 0;
    if (target == nullptr || CheckTargetAllowed(*target, targetFlags, owner, -1) != 0) return 0;
    if (AbilityCheckTarget(target) != 0 || AbilityCanCastNow() != 0) return 0;
    const Real cost = static_cast<Real>(LevelCost());
    // Needed even under kSettingNoEnergyCost: with a cost of 75, an owner at 74 mana is refused
    // although nothing would be spent.
    if (owner->mana.GetValue() < cost) return 0;
    // All checks lie above and all changes below, which keeps a test free of effects.
    if (test) return 1;
    if (!IsGameSettingSet(kSettingNoEnergyCost)) owner->mana.SetValue(owner->mana.GetValue() - cost);
    const Real cooldown = LevelCooldown();
    if (cooldown > kRealZero) AbilityStartCooldown(cooldown);
    return 1;
}

void AbilityAHRa::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAat::AbilityLoadData(unit, row);
    // Zeroed after the base's load, so that delays set there do not stand.
    castPoint.SetValue(kRealZero);
    castBackswing.SetValue(kRealZero);
}

void AbilityAHRa::OrderCastOnUnitNow(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    bool waiting = false;
    // Only an attack-once order whose target still resolves to this same unit counts; orders of
    // other kinds or at other units do not hold the new one back.
    ForEachQueuedOrder(*owner, [&](const Order& order) {
        const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
        if (aimed != nullptr && aimed->orderId == AttackAbility::kOrderAttackOnce &&
            ResolveHandle(aimed->target.Handle()) == &target)
            waiting = true;
    });
    if (waiting) return;
    OrderTargetArgs aim;
    aim.target = &target;
    AppendUnitOrder(*owner,
                    CreateTargetOrder(AttackAbility::kOrderAttackOnce, owner->OwnerPlayerIndex(), aim), true,
                    true);
}

TESSERA_BIND_CLASS(AbilityAHRa, "AHRa")

}  // namespace tessera
