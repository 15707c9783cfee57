/*
 * Slows a unit through BuffBSPD and lowers each weapon's damage by a fraction of its base.
 * takenOff records each weapon's loss, so that it can be worked out again, reported and given
 * back. BcriApply takes the loss at once, a timer event redoes it shortly after, and RemoveBuff
 * returns it.
 */
#include "sim/abilities/classes/buffs/buff_bcri_slow.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

void BuffBcri::BcriApply(Unit& target, const Real time, const Real moveFraction, const Real rateFraction,
                         const Real fraction) {
    refreshTimer.Start(kRefreshDelay, kRefreshEvent, this, false, false);
    SpeedBuffAttach(target, time, -moveFraction, -rateFraction);
    damageFraction.SetValue(fraction);
    // Comes after the attach because it looks up the owner unit, and without one it takes nothing.
    ReduceWeapons(fraction);
}

void BuffBcri::ReduceWeapons(const Real fraction) {
    // Returning the old amounts first makes a refresh replace the loss: 6 taken twice leaves 6
    // off, not 12.
    GiveBackWeapons();
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    AttackAbility* const attack = AttackOf(*unit);
    if (attack == nullptr) return;
    const bool locked = AbilitiesLocked(*unit);
    for (std::int32_t w = 0; w < takenOff.count; ++w) {
        // Halves round up: base damage 11 at fraction 0.5 gives 5.5 + 0.5, so 6 is taken.
        const std::int32_t amount = RealToInt32(static_cast<Real>(attack->baseDamage[w]) * fraction + 0.5f);
        takenOff[w] = static_cast<std::uint32_t>(amount);
        // Under a lock the amount is only recorded, and ReportBonuses then puts it in the extra
        // record.
        if (amount != 0 && !locked) attack->AttackAddDamageBonusDelta(-amount, 1u << w);
    }
}

void BuffBcri::GiveBackWeapons() {
    Unit* const unit = OwnerUnit(*this);
    AttackAbility* const attack = unit != nullptr ? AttackOf(*unit) : nullptr;
    if (attack == nullptr || AbilitiesLocked(*unit)) return;
    for (std::int32_t w = 0; w < takenOff.count; ++w) {
        const auto amount = static_cast<std::int32_t>(takenOff[w]);
        if (amount != 0) attack->AttackAddDamageBonusDelta(amount, 1u << w);
        // Cleared so that a second call adds nothing more.
        takenOff[w] = 0;
    }
}

void BuffBcri::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kRefreshEvent) {
        ReduceWeapons(damageFraction.Value());
        return;
    }
    BuffBSPD::DeliverEvent(event);
}

void BuffBcri::RemoveBuff() {
    // Cancelled first, so that no later refresh takes damage off again after it is given back.
    refreshTimer.Cancel();
    GiveBackWeapons();
    BuffBSPD::RemoveBuff();
}

void BuffBcri::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    BuffBSPD::ReportBonuses(shown, extra);
    const Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr || AttackOf(*unit) == nullptr) return;
    AbilityBonusRecord& record = AbilitiesLocked(*unit) ? extra : shown;
    for (std::int32_t w = 0; w < takenOff.count; ++w)
        record.weapons[w].amount -= static_cast<std::int32_t>(takenOff[w]);
}

TESSERA_BIND_CLASS(BuffBcri, "Bcri")

}  // namespace tessera
