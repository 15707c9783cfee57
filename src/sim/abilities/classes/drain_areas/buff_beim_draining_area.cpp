/*
 * Adds to the periodic area damage a mana drain on the carrier and a marker that limits how often
 * a unit is hurt. The drain is a share of the mana's rate held in drainChange, which is null while
 * no drain runs. A separate watch on the mana level sends kEventManaLow, on which the buff may
 * remove itself. Pausing stops the drain but leaves the watch.
 */
#include "sim/abilities/classes/drain_areas/buff_beim_draining_area.h"

#include <limits>

#include "base/real_math.h"
#include "game/game.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/auras/pool_rate_share.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

Unit* BuffBEim::PoolUnit() const {
    return OwnerUnit(*this);
}

void BuffBEim::StartDrain() {
    Unit* const unit = PoolUnit();
    // A share already held is kept, so a second start does not drain twice.
    if (unit == nullptr || drainChange) return;
    SetPoolRateShare(unit->mana, drainChange, drainRate.Value());
}

void BuffBEim::StopDrain() {
    if (!drainChange) return;
    if (Unit* const unit = PoolUnit()) {
        ReleasePoolRateShare(unit->mana, drainChange);
        return;
    }
    // Without a carrier there is no mana to take the share back from, so just the reference is let
    // go.
    ReleaseAndDrop(drainChange);
}

void BuffBEim::BEimAttach(Unit& target, const Real drain, const Real interval, const Real radius,
                          const Real amount, const std::uint32_t hitFlags, const std::int32_t player,
                          const std::uint32_t hitEvent, Agent* source) {
    BlshAttachLevel(target, interval, radius, amount, hitFlags, player, hitEvent, source);
    // A drain of 10 is kept as a rate of -10, which is why later checks compare its absolute value
    // with kLeastDrain.
    drainRate.SetValue(-drain);
    if (drain == kRealZero) return;
    target.mana.CreateListenerRef(manaWatch, kWatchLevel, std::numeric_limits<Real>::lowest(),
                                  static_cast<std::int32_t>(kEventManaLow), this, 0);
    if (!IsGameSettingSet(kSettingNoEnergyCost)) StartDrain();
}

void BuffBEim::BEimSetDrainSuspended(const bool suspended) {
    if (suspended) {
        StopDrain();
        return;
    }
    if (RealAbs(drainRate.Value()) >= kLeastDrain) StartDrain();
}

void BuffBEim::RemoveBuff() {
    BuffBlsh::RemoveBuff();
    StopDrain();
    ReleaseAndDrop(manaWatch);
}

void BuffBEim::OnPaused() {
    StopDrain();
    BuffBlsh::OnPaused();
}

void BuffBEim::OnResumed() {
    BuffBlsh::OnResumed();
    // The least-drain check keeps the buffs attached with a zero drain from starting one when they
    // resume.
    if (!IsGameSettingSet(kSettingNoEnergyCost) && RealAbs(drainRate.Value()) >= kLeastDrain) StartDrain();
}

void BuffBEim::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventManaLow) {
        BuffBlsh::DeliverEvent(event);
        return;
    }
    Unit* const unit = PoolUnit();
    // The mana is read again here, with a higher limit than the watch's 0.1: at 0.6 the buff ends,
    // but at 1 or more it stays.
    if (unit != nullptr && unit->mana.GetValue() < kEndBelow) RemoveAbility(*unit, this);
}

bool BuffBEim::BlshMarkTarget(Unit& unit) {
    // A hidden unit is passed over whether or not it was marked.
    if (unit.hideCount > 0) return false;
    const Real amount = tickAmount.Value();
    if (auto* const marker =
            dynamic_cast<BuffBEia*>(FindAbility(unit, kMarkerCode, false, false, true, true))) {
        // Hurt already within this interval: a stronger tick only raises what the marker keeps.
        if (amount > marker->areaValue.Value()) {
            marker->areaValue.SetValue(amount);
            marker->AreaBuffChangeExpiry(tickInterval.Value());
        }
        return false;
    }
    auto* const marker = dynamic_cast<BuffBEia*>(CreateAgent(kMarkerCode));
    if (marker == nullptr) return false;
    // The marker is given one tick interval to last, so that a later tick can hurt the unit again.
    marker->AreaBuffAttach(unit, tickInterval.Value(), amount);
    AddAbilityAndNotify(unit, *marker);
    TellHitUnit(unit);
    return true;
}

void RemoveKeptDrainingArea(Unit* owner, AgentHandleField& handle) {
    Agent* const buff = ResolveHandle(handle.Handle());
    handle.Clear();
    // The type check also accepts the passive abilities' buffs, which derive from BuffBEim, and it
    // is what makes the static_cast below valid.
    if (buff == nullptr || owner == nullptr || !IsA(buff->GetTypeCode(), BuffBEim::kTypeCode)) return;
    RemoveAbility(*owner, static_cast<BuffBEim*>(buff));
}

TESSERA_BIND_CLASS(BuffBEim, "BEim")
TESSERA_BIND_CLASS(BuffBNpi, "BNpi")
TESSERA_BIND_CLASS(BuffBIcf, "BIcf")
TESSERA_BIND_CLASS(BuffBEia, "BEia")

}  // namespace tessera
