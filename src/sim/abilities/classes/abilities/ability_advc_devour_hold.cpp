/*
 * Manages what happens to a swallowed unit through two linked buffs. Loading frees the passenger
 * from holding buffs, puts "Bdvv" on the devourer for the passenger's player and "Bdig" on the
 * passenger. "Bdig" keeps a handle to "Bdvv", so taking the digestion off also ends the shared
 * one.
 */
#include "sim/abilities/classes/abilities/ability_advc_devour_hold.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/debuffs/ability_aeer_roots.h"
#include "sim/abilities/classes/debuffs/ability_aens_ensnare.h"
#include "sim/abilities/classes/debuffs/untimed_damage.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBdig::StartDigesting(Unit& unit, Unit* const source, const Real damagePerSecond,
                              BuffBdvv* const link) {
    AttachUntimedDamage(*this, unit, source, damagePerSecond);
    // The link may be null when the shared buff could not be created; digestion runs without it.
    SetToLiveAgent(devourLink, link);
}

void BuffBdig::RemoveBuff() {
    BuffBlDT::RemoveBuff();
    // Resolved through the handle, since the shared buff may have gone already; then nothing is
    // left to remove.
    auto* const link = dynamic_cast<UnitOwnedAgent*>(ResolveHandle(devourLink.Handle()));
    // Cleared before the removal below, so this buff no longer refers to the one being removed.
    devourLink.Clear();
    if (link == nullptr) return;
    if (Unit* const devourer = OwnerUnit(*link)) RemoveAbility(*devourer, link);
}

void AbilityAdvc::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAcar::AbilityLoadData(unit, row);
    // Added after the base load, which keeps the hold to one unit.
    flags |= kFlagSinglePassenger;
}

void AbilityAdvc::OnPassengerLoaded(Unit& passenger) {
    Unit* const devourer = OwnerUnitOfAbility();
    if (devourer == nullptr) return;
    // Nothing holds the swallowed unit in place any more.
    RemoveAbility(passenger, FindAbility(passenger, BuffBens::kTypeCode, true, false, true, false));
    RemoveAbility(passenger, FindAbility(passenger, BuffBEer::kTypeCode, false, false, true, false));
    // Created first because the digestion buff needs a pointer to it.
    auto* const shared = dynamic_cast<BuffBdvv*>(CreateAgent(BuffBdvv::kTypeCode));
    if (shared != nullptr) {
        shared->ShareAttachUntimed(*devourer, passenger.OwnerPlayerIndex());
        AddAbilityAndNotify(*devourer, *shared);
    }
    if (auto* const digest = dynamic_cast<BuffBdig*>(CreateAgent(BuffBdig::kTypeCode))) {
        // The passenger takes the damage, with the devourer as its source, at the rate of this
        // hold's level.
        digest->StartDigesting(passenger, devourer, LevelValue(kDigestRateSlot), shared);
        AddAbilityAndNotify(passenger, *digest);
    }
}

void AbilityAdvc::OnPassengerLeft(Unit& passenger) {
    // Only "Bdig" is named here; its RemoveBuff takes "Bdvv" off the devourer.
    RemoveAbility(passenger, FindAbility(passenger, BuffBdig::kTypeCode, false, false, true, false));
}

TESSERA_BIND_CLASS(BuffBdvv, "Bdvv")
TESSERA_BIND_CLASS(BuffBdig, "Bdig")
TESSERA_BIND_CLASS(AbilityAdvc, "Advc")

}  // namespace tessera
