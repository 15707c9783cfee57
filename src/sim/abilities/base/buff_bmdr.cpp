/*
 * Runs a mana drain as a change to the rate of the unit's mana value. Attaching stores the negated
 * rate, sets the low-mana watch and starts the drain; the watch's event comes back through
 * DeliverEvent, which takes the buff off the unit's list. drainRef also marks that the drain's
 * share is in the rate, so a second start or a second stop leaves the rate alone.
 */
#include "sim/abilities/base/buff_bmdr.h"

#include <limits>

#include "game/game.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

Unit* BuffBMDR::PoolUnit() const {
    // The watchers hang under the unit whose mana they watch.
    for (const HandleRef* ref :
         {static_cast<const HandleRef*>(emptyRef.Get()), static_cast<const HandleRef*>(drainRef.Get())}) {
        if (ref == nullptr) continue;
        if (auto* const unit = dynamic_cast<Unit*>(ref->GetLinkedAgent())) return unit;
    }
    return OwnerUnit(*this);
}

void BuffBMDR::StartDrain(Unit& unit) {
    if (drainRef) return;
    const Real rate = drainRate.Value();
    // The mana runs at the sum of the rates put on it: the drain adds its own.
    unit.mana.SetRate(unit.mana.GetRate() + rate);
    unit.mana.CreateThresholdListenerRef(drainRef, rate, kRealZero);
}

void BuffBMDR::StopDrain() {
    if (!drainRef) return;
    // Subtracting the negative rate gives back what StartDrain added: a drain of 10 on a rate of 1
    // made -9, and -9 - (-10) is 1 again.
    if (Unit* const unit = PoolUnit()) unit->mana.SetRate(unit->mana.GetRate() - drainRate.Value());
    ReleaseAndDrop(drainRef);
}

void BuffBMDR::DrainBuffAttach(Agent& target, const Real rate) {
    GetAbilityServices().BuffAttachWithLevel(*this, target, 1);
    // Stored before StartDrain, which reads it, and kept while suspended so that the drain can
    // resume at the same rate.
    drainRate.SetValue(-rate);
    Unit* const unit = dynamic_cast<Unit*>(&target);
    if (unit == nullptr) return;
    unit->mana.CreateListenerRef(emptyRef, kEmptyWatchLevel, std::numeric_limits<Real>::lowest(),
                                 static_cast<std::int32_t>(kEventPoolLow), this, 0);
    if (!IsGameSettingSet(kSettingNoEnergyCost)) StartDrain(*unit);
}

void BuffBMDR::DrainBuffSetDrainActive(const bool suspended) {
    if (suspended) {
        StopDrain();
        return;
    }
    if (Unit* const unit = PoolUnit()) StartDrain(*unit);
}

void BuffBMDR::ApplySetting(Agent& buff, const bool settingOn) {
    if (auto* const drain = dynamic_cast<BuffBMDR*>(&buff)) drain->DrainBuffSetDrainActive(settingOn);
}

void BuffBMDR::RemoveBuff() {
    Buff::RemoveBuff();
    // Goes before emptyRef is dropped: PoolUnit can still find the unit through a watcher,
    // whatever the base removal did to the owner.
    StopDrain();
    if (emptyRef) {
        emptyRef->Unregister();
        emptyRef = nullptr;
    }
}

void BuffBMDR::OnRemoval() {
    RemoveBuff();
}

void BuffBMDR::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventPoolLow) {
        Buff::DeliverEvent(event);
        return;
    }
    Unit* const unit = PoolUnit();
    // The report alone does not end the buff: the mana is read again, and at 1 or more the buff
    // stays.
    if (unit == nullptr || !(unit->mana.GetValue() < kEndBelow)) return;
    RemoveAbility(*unit, this);
}

TESSERA_BIND_CLASS(BuffBMDR, "BMDR")

}  // namespace tessera
