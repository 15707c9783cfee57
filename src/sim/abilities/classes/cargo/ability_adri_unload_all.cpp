#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"

#include <cmath>

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

constexpr std::uint32_t kNoTargetKinds = 3;
constexpr std::int32_t kStatusNotThisOrder = 170;
// The time the transport's cast lasts past the last put-down.
constexpr Real kCastMargin = 0.01f;

AbilityAcar* HoldOf(const Ability& spell) {
    const Unit* const owner = spell.OwnerUnitOfAbility();
    return owner != nullptr ? FindCargoHold(*owner) : nullptr;
}

}  // namespace

std::int32_t CheckUnloadHere(Ability& spell, const std::int32_t orderStatus, const bool ownOrder) {
    if (orderStatus != 0) return orderStatus;
    if (!ownOrder) return kStatusNotThisOrder;
    AbilityAcar* const hold = HoldOf(spell);
    const Unit* const owner = spell.OwnerUnitOfAbility();
    if (hold == nullptr || owner == nullptr) return kStatusNotThisOrder;
    const Vector3 at = owner->position.GetPosition();
    Real x = at.x;
    Real y = at.y;
    return hold->FindPutDownPoint(hold->FirstToUnload(), x, y, true);
}

std::int32_t AbilityAdri::CheckOrderForm(const std::uint32_t orderId) {
    return CheckUnloadHere(*this, AbilityCheckOrder(orderId, kNoTargetKinds), orderId == GetOrderId());
}

void AbilityAdri::SpellEffect() {
    if (AbilityAcar* const hold = HoldOf(*this)) hold->UnloadAll(0, nullptr);
}

std::int32_t AbilityAdro::CheckOrderForm(const std::uint32_t orderId) {
    return CheckUnloadHere(*this, AbilityCheckOrder(orderId, kNoTargetKinds), orderId == GetOrderId());
}

std::int32_t AbilityAdro::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityAAsm::CheckPointOrderForm(orderId, x, y); status != 0)
        return status;
    AbilityAcar* const hold = HoldOf(*this);
    if (hold == nullptr) return kStatusNotThisOrder;
    Real spotX = x;
    Real spotY = y;
    if (hold->FindPutDownPoint(hold->FirstToUnload(), spotX, spotY, true) != 0)
        return AbilityAcar::kStatusNoPlace;
    // Spots are the middles of path cells: one in the point's own cell lies at most half a cell off.
    const bool near = std::fabs(spotX - x) <= kPointTolerance && std::fabs(spotY - y) <= kPointTolerance;
    return near ? 0 : AbilityAcar::kStatusNoPlace;
}

void AbilityAdro::SpellEffect() {
    AbilityAcar* const hold = HoldOf(*this);
    if (hold == nullptr) return;
    std::int32_t count = 0;
    hold->UnloadAll(0, &count);
    if (count == 0) return;
    castBackswing.SetValue(LevelValue(AbilityAcar::kUnloadIntervalSlot) * static_cast<Real>(count) +
                           kCastMargin);
}

void AbilityAdro::OnRemoval() {
    unloadTimer.Cancel();
    AbilityAAsm::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAdri, "Adri")
TESSERA_BIND_CLASS(AbilityAdro, "Adro")

}  // namespace tessera
