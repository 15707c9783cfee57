/*
 * Moves the spell's target into the hold its owner carries. The target check passes most of the
 * decision to the hold's CheckLoad, and the effect hands the unit to LoadUnit. The load order
 * differs from the others in that it reuses the target the spell already has.
 */
#include "sim/abilities/classes/cargo/ability_amel_take_aboard.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/core/unit.h"

namespace tessera {

AbilityAcar* AbilityAmel::OwnersHold() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr ? FindCargoHold(*owner) : nullptr;
}

std::int32_t AbilityAmel::CheckOrderForm(const std::uint32_t orderId) {
    if (orderId != kLoadOrderId) return AbilityAAat::CheckOrderForm(orderId);
    const AbilityAcar* const hold = OwnersHold();
    if (hold == nullptr) return kStatusNoHold;
    // Only places in use count here, not reserved ones: capacity 8 with 8 used is refused, with 7
    // used it goes on to the target test.
    if (hold->Capacity() - hold->usedCapacity == 0) return kStatusHoldFull;
    return CastTarget() != nullptr ? 0 : kStatusNoTarget;
}

std::int32_t AbilityAmel::CheckUnitTarget(Agent& target) {
    if ((flags & kFlagAtWork) != 0) return kStatusBusy;
    auto* const unit = dynamic_cast<Unit*>(&target);
    // A target that is no unit passes this check, but SpellEffect then does nothing with it.
    if (unit == nullptr) return 0;
    if ((unit->unitFlags & kUnitFlagNotTaken) != 0) return kStatusNoTarget;
    AbilityAcar* const hold = OwnersHold();
    return hold != nullptr ? hold->CheckLoad(unit) : kStatusNoHold;
}

void AbilityAmel::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId == kLoadOrderId) {
        AbilityStartTargetedCast(CastTarget(), 0, 0);
        return;
    }
    AbilityAAat::DeliverOrder(orderId, order);
}

void AbilityAmel::SpellEffect() {
    auto* const unit = dynamic_cast<Unit*>(CastTarget());
    AbilityAcar* const hold = OwnersHold();
    if (unit != nullptr && hold != nullptr) hold->LoadUnit(*unit);
}

TESSERA_BIND_CLASS(AbilityAmel, "Amel")

}  // namespace tessera
