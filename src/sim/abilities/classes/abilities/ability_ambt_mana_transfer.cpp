/*
 * Spends the owner's mana to refill a target unit's mana and life in one step. CheckUnitTarget
 * turns away an owner with too little mana, an image, and a target whose pools are both full. The
 * default order on a unit is checked as if it were the cast order, and DeliverOrder tries to start
 * the cast for it before falling back to the base. SpellEffect hands the cast target to
 * AmbtReplenish, which does the pricing and the transfer.
 */
#include "sim/abilities/classes/abilities/ability_ambt_mana_transfer.h"

#include <algorithm>

#include "base/real_math.h"
#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/classes/typed_ref_io.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"

namespace tessera {

namespace {

// Below this a pool counts as full.
constexpr Real kFullEpsilon = 2e-7f;

}  // namespace

std::int32_t AbilityAmbt::CheckUnitTarget(Agent& target) {
    const Unit* const owner = OwnerUnitOfAbility();
    const auto* const unit = dynamic_cast<const Unit*>(&target);
    if (owner == nullptr || unit == nullptr) return 84;
    // The limit is a whole point whatever the prices are, so an owner with 0.5 mana is refused.
    if (owner->mana.GetValue() < 1.0f) return kStatusNoMana;
    if ((unit->unitFlags & kUnitFlagImage) != 0) return kStatusImage;
    const Real lifeMissing = unit->GetLifeMaximum() - unit->GetLife();
    const Real manaMaximum = unit->mana.GetMaximum();
    // A unit without a mana pool can still be healed.
    const bool manaFull =
        manaMaximum != kRealZero && RealAbs(manaMaximum - unit->mana.GetValue()) < kFullEpsilon;
    // One full pool is not enough to refuse: a unit at full life that lacks 30 mana is still
    // accepted.
    if (lifeMissing < kFullEpsilon && manaFull) return kStatusNothingMissing;
    return 0;
}

std::int32_t AbilityAmbt::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (orderId != kDefaultTargetOrder) return AbilityAAat::CheckTargetOrderForm(orderId, target);
    if (dynamic_cast<const Unit*>(target) == nullptr) return kStatusNotThisOrder;
    // The cast's own reason is dropped: the default order on a unit answers either 0 or
    // kStatusNotThisOrder.
    return AbilityAAat::CheckTargetOrderForm(kCastOrderId, target) != 0 ? kStatusNotThisOrder : 0;
}

void AbilityAmbt::DeliverOrder(const OrderId orderId, Order& order) {
    if (StartCastForDefaultOrder(orderId, order)) return;
    AbilityAAat::DeliverOrder(orderId, order);
}

std::int32_t AbilityAmbt::OrderPriority(const OrderId orderId) const {
    return orderId == kDefaultTargetOrder ? -1 : 0;
}

void AbilityAmbt::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) AmbtReplenish(*target);
}

void AbilityAmbt::AmbtReplenish(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, target);
    const Real mana = owner->mana.GetValue();
    const Real manaPrice = LevelValue(1);
    const Real lifePrice = LevelValue(2);
    Real manaMissing = target.mana.GetMaximum() - target.mana.GetValue();
    Real lifeMissing = target.GetLifeMaximum() - target.GetLife();
    // Each amount is capped by what the owner's whole mana could buy, as if the other cost
    // nothing. With 50 mana, prices of 2 and 0.5, and 40 mana and 60 life missing, the mana is cut
    // to 25 and the life stays 60. The test for a positive price also keeps the division away from
    // zero.
    if (manaPrice > kRealZero) manaMissing = std::min(manaMissing, mana / manaPrice);
    if (lifePrice > kRealZero) lifeMissing = std::min(lifeMissing, mana / lifePrice);
    // The larger cost is paid, not the sum: in that example 50 for the mana and 30 for the life
    // make a payment of 50. The caps above keep either cost within the mana the owner had.
    UnitSpendPool(*owner, std::max(manaMissing * manaPrice, lifeMissing * lifePrice));
    // The target's mana is read again after the payment, so when the owner restores itself the
    // payment is kept instead of being overwritten.
    target.mana.SetValue(target.mana.GetValue() + manaMissing);
    target.AddLife(lifeMissing);
}

TESSERA_BIND_CLASS(AbilityAmbt, "Ambt")

}  // namespace tessera
