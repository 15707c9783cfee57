/*
 * Turns a fraction of average weapon damage and an armor amount into bonuses, and records the
 * results so that they can be taken back. BinfAttach stores the inputs, BinfApply computes and
 * records, and BinfUnapply subtracts and clears. When the owner's type changes, DeliverEvent has
 * the bonuses taken back at once and a timer started, whose event runs BinfApply again from the
 * stored inputs.
 */
#include "sim/abilities/classes/buffs/buff_binf_damage_bonus.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

void BuffBinf::BinfAttach(Unit& unit, const Real lifetime, const Real fraction, const Real armor) {
    BuffAttach(unit, lifetime, true);
    damageFraction.SetValue(fraction);
    armorAmount.SetValue(armor);
    BinfApply(fraction, armor);
}

void BuffBinf::BinfApply(const Real fraction, const Real armor) {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    const bool locked = AbilitiesLocked(*unit);
    if (AttackAbility* const attack = AttackOf(*unit)) {
        for (std::int32_t w = 0; w < kWeapons; ++w) {
            if (attack->AttackWeaponHasSpecialMask(w)) continue;
            // A bonus that rounds to nothing still adds one.
            const std::int32_t bonus = RealToInt32(attack->AttackAverageDamage(w) * fraction + 0.5f);
            // The added 0.5 rounds to the nearest whole number when the conversion drops the
            // fraction: an average of 13 at 0.25 gives 3.25, then 3.75, then 3. An average of 1
            // gives 0.75, then 0, and is raised to 1.
            weaponBonus[w] = bonus != 0 ? bonus : 1;
            // The mask names just this weapon: 1 for weapon 0, 2 for weapon 1.
            if (!locked) attack->AttackAddDamageBonusDelta(weaponBonus[w], 1u << w);
        }
    }
    // Recorded for a locked owner too, since ReportBonuses still lists the amounts, in its extra
    // record.
    armorBonus.SetValue(armor);
    if (!locked) unit->armor.SetValue(unit->armor.Value() + armor);
    RefreshOwnerCommandCard();
}

void BuffBinf::BinfUnapply() {
    // Cancelled before the owner check, so a pending reapply cannot bring the bonuses back after a
    // removal.
    reapplyTimer.Cancel();
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    const bool locked = AbilitiesLocked(*unit);
    if (!locked) unit->armor.SetValue(unit->armor.Value() - armorBonus.Value());
    armorBonus.SetValue(kRealZero);
    AttackAbility* const attack = AttackOf(*unit);
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if (attack != nullptr && !attack->AttackWeaponHasSpecialMask(w) && !locked)
            attack->AttackAddDamageBonusDelta(-weaponBonus[w], 1u << w);
        // Cleared for skipped weapons as well, so ReportBonuses adds 0 until the next apply.
        weaponBonus[w] = 0;
    }
}

void BuffBinf::RemoveBuff() {
    BinfUnapply();
    Buff::RemoveBuff();
}

void BuffBinf::BinfScheduleReapply() {
    BinfUnapply();
    // Must come after BinfUnapply, which cancels this same timer. A second type change during the
    // delay therefore starts the wait over.
    reapplyTimer.Start(kReapplyDelay, kReapplyEvent, this, false, false);
    AbonRefreshEffects();
}

void BuffBinf::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kOwnerTypeChangedEvent) {
        BinfScheduleReapply();
        return;
    }
    if (event.code == kReapplyEvent) {
        // Starts from the fraction, not the old bonuses, so the new amounts follow the average
        // damage the weapons have now.
        BinfApply(damageFraction.Value(), armorAmount.Value());
        return;
    }
    Buff::DeliverEvent(event);
}

void BuffBinf::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const unit = OwnerUnit(*this);
    AbilityBonusRecord& record = unit != nullptr && AbilitiesLocked(*unit) ? extra : shown;
    // Added to what the record already holds, so several contributors can sum into it.
    for (std::int32_t w = 0; w < kWeapons; ++w) record.weapons[w].amount += weaponBonus[w];
    record.armor += armorBonus.Value();
}

void BuffBinf::DumpFields(DumpSink& sink) const {
    Buff::DumpFields(sink);
    DumpRealMember(sink, "damageFraction", damageFraction.Value());
    DumpRealMember(sink, "armorAmount", armorAmount.Value());
    DumpInt(sink, "weaponBonus[0]", weaponBonus[0]);
    DumpInt(sink, "weaponBonus[1]", weaponBonus[1]);
    DumpRealMember(sink, "armorBonus", armorBonus.Value());
}

TESSERA_BIND_CLASS(BuffBinf, "Binf")

}  // namespace tessera
