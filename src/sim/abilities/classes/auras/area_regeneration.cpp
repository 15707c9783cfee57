#include "sim/abilities/classes/auras/area_regeneration.h"

#include <vector>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "sim/abilities/classes/auras/pool_rate_share.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/search/target_classification.h"

namespace tessera {
namespace {

// The level values' slots: the life and mana a second, and the radius.
constexpr std::int32_t kLifeSlot = 1;
constexpr std::int32_t kManaSlot = 2;
constexpr std::int32_t kRadiusSlot = 8;
// A sum closer to zero than this is none.
constexpr Real kZeroSum = 2e-07f;

// Adds the share to the unit's holder of that pool, making one when the unit has none.
template <typename Holder>
void AddShare(Unit& unit, const Real share) {
    if (share == kRealZero) return;
    if (auto* const held =
            dynamic_cast<Holder*>(FindAbility(unit, Holder::kTypeCode, false, false, true, true))) {
        held->RegenAddAmount(share);
        return;
    }
    auto* const made = dynamic_cast<Holder*>(CreateAgent(Holder::kTypeCode));
    if (made == nullptr) return;
    made->AttachRegeneration(unit, share, false);
    AddAbility(unit, *made);
}

// Takes the share back off the unit's holder; the holder goes when nothing is left on it.
template <typename Holder>
void TakeShare(Unit& unit, const Real share) {
    if (share == kRealZero) return;
    auto* const held = dynamic_cast<Holder*>(FindAbility(unit, Holder::kTypeCode, false, false, true, true));
    if (held != nullptr && !held->RegenAddAmount(-share)) RemoveAbility(unit, held);
}

}  // namespace

bool AddToRegenerationSum(AbilityAREB& holder, LinearValueRef* const pool, const Real delta) {
    const Real sum = holder.bonusAmount.Value() + delta;
    holder.bonusAmount.SetValue(sum);
    if (pool != nullptr && holder.rateRef) SetPoolRateShare(*pool, holder.rateRef, sum);
    return RealAbs(sum) >= kZeroSum;
}

void AbilityANre::OnEnabled() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        // Once, however often the ability is enabled again.
        ListenOnOwner(*owner, false);
        ListenOnOwner(*owner, true);
    }
    StartListening();
}

void AbilityANre::OnDisabled() {
    StopListening();
}

void AbilityANre::OnRemoval() {
    StopListening();
    if (Unit* const owner = OwnerUnitOfAbility()) ListenOnOwner(*owner, false);
}

void AbilityANre::ListenOnOwner(Unit& owner, const bool on) {
    ListenForUnitLeavesPlay(owner, this, on);
    ListenForUnitReturnsToPlay(owner, this, on);
}

void AbilityANre::StartListening() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    StopListening();
    owner->position.CreatePositionListenerRef(rangeListener, static_cast<std::int32_t>(kUnitEntersEvent),
                                              nullptr, this, LevelValue(kRadiusSlot), 0);
}

void AbilityANre::StopListening() {
    if (!rangeListener) return;
    std::vector<TypedRef<CodeFromString("+aga")>> agents;
    rangeListener->CollectAgents(agents);
    const Unit* const owner = OwnerUnitOfAbility();
    for (TypedRef<CodeFromString("+aga")>& held : agents) {
        Unit* const unit = AsUnit(held.Get());
        // The owner heads the list as the listener's body; it was never counted.
        if (unit != nullptr && unit != owner) UnitLeaves(*unit);
    }
    if (rangeListener) rangeListener->UnregisterAll();
    rangeListener = nullptr;
}

bool AbilityANre::IsCounting(const Unit& unit) const {
    return rangeListener && rangeListener->ContainsRef(&unit.position);
}

void AbilityANre::UnitEnters(Unit& unit) {
    if (!rangeListener || unit.IsDead()) return;
    if (CheckTargetAllowed(unit, targetFlags, OwnerUnitOfAbility(), -1) != 0) return;
    if (IsCounting(unit)) return;
    AddShare<AbilityANrl>(unit, LevelValue(kLifeSlot));
    AddShare<AbilityANrm>(unit, LevelValue(kManaSlot));
    rangeListener->AttachTo(unit.position, static_cast<std::int32_t>(kUnitLeavesEvent), this);
}

void AbilityANre::UnitLeaves(Unit& unit) {
    // Only a unit this ability counted has its share to give back.
    if (!IsCounting(unit)) return;
    TakeShare<AbilityANrl>(unit, LevelValue(kLifeSlot));
    TakeShare<AbilityANrm>(unit, LevelValue(kManaSlot));
    rangeListener->DetachFrom(unit.position, this);
}

void AbilityANre::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kUnitEntersEvent:
            if (Unit* const unit = ReportedUnit(event)) UnitEnters(*unit);
            return;
        case kUnitLeavesEvent:
            if (Unit* const unit = ReportedUnit(event)) UnitLeaves(*unit);
            return;
        case kEventUnitLeavesPlay:
            StopListening();
            return;
        case kEventUnitReturnsToPlay:
            if (disableCount <= 0) StartListening();
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

TESSERA_BIND_CLASS(AbilityANrl, "ANrl")
TESSERA_BIND_CLASS(AbilityANrm, "ANrm")
TESSERA_BIND_CLASS(AbilityANre, "ANre")

}  // namespace tessera
