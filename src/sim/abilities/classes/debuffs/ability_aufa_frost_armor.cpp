/*
 * Gives a unit extra armor for a time and slows the attackers that hit it. A cast goes through
 * ArmorUnit, which renews the buff the unit carries or else creates, attaches and registers a new
 * one. The buff remembers in frostArmorBonus how much armor it has added, so a renewal adds just
 * the difference and removal takes the same sum off. HandleDamage works from the stored slow time
 * and reads nothing from the spell.
 */
#include "sim/abilities/classes/debuffs/ability_aufa_frost_armor.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/debuffs/frost_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

namespace {

// The level values frost armor reads.
constexpr std::int32_t kDurationValue = 1;
constexpr std::int32_t kArmorValue = 2;
constexpr std::int32_t kSlowValue = 5;
constexpr std::int32_t kHeroSlowValue = 6;
// A hit that armor applies to; flag bit 0 marks one that is answered by nothing.
constexpr std::uint32_t kArmorKind = 16;
constexpr std::uint32_t kUnansweredFlag = 0x1;
// The order id an effect offers a unit's abilities before it takes hold.
constexpr std::uint32_t kOfferedOrderId = 0xD0142;

}  // namespace

void BuffBUfa::FrostArmorAttach(Unit& unit, const Real duration, const Real slowDuration,
                                const Real armorBonus) {
    // The stored bonus and the armor added must be the same number, because RemoveBuff subtracts
    // the stored one.
    BuffAttach(unit, duration, true);
    frostSlowDuration.SetValue(slowDuration);
    frostArmorBonus.SetValue(armorBonus);
    AddUnitArmor(unit, armorBonus);
}

void BuffBUfa::FrostArmorRenew(const Real duration, const Real armorBonus) {
    // Comes before the early return below, so the time is renewed even when the new bonus is no
    // greater.
    BuffSetExpiry(duration, ReplaysEffects());
    const Real kept = frostArmorBonus.Value();
    if (!(armorBonus > kept) || armorBonus - kept < kBonusTolerance) return;
    // Adds the difference, not the whole bonus: with 3 kept, a new 5 adds 2 and 5 is kept, while a
    // new 3.0005 or 2 leaves the armor alone.
    if (Unit* const owner = OwnerUnit(*this)) AddUnitArmor(*owner, armorBonus - kept);
    frostArmorBonus.SetValue(armorBonus);
}

void BuffBUfa::RemoveBuff() {
    // Done before the base removal, so that it does not depend on the owner still being reachable
    // after that call.
    if (Unit* const owner = OwnerUnit(*this)) AddUnitArmor(*owner, -frostArmorBonus.Value());
    // Taken off once: a second removal takes nothing more.
    frostArmorBonus.SetValue(kRealZero);
    Buff::RemoveBuff();
}

void BuffBUfa::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    ((owner->unitFlags & kUnitFlagSecondRecord) != 0 ? extra : shown).armor += frostArmorBonus.Value();
}

void BuffBUfa::HandleDamage(DamageInfo& info) {
    Unit* const attacker = AsUnit(info.source);
    Unit* const owner = OwnerUnit(*this);
    // Damage without a living unit behind it has nobody to slow.
    if (attacker == nullptr || owner == nullptr || attacker->IsDead()) return;
    if ((info.flags & kUnansweredFlag) != 0 || info.kind != kArmorKind) return;
    // An attacker whose life nothing changes is not slowed; nor one whose abilities keep it off.
    if ((attacker->Flags() & kAgentFlagDamageImmune) != 0) return;
    if (GetUnitServices().DispatchToAbilities(*attacker, kOfferedOrderId, this) != 0) return;
    // Stands after all the checks, so an attacker that is passed over gets no effect either.
    GetAbilityServices().AttachSecondEffectToUnit(*this, *attacker);
    AttachOrRenewFrostSlow(*attacker, frostSlowDuration.Value());
}

void AbilityAUfa::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) ArmorUnit(*target);
}

void AbilityAUfa::ArmorUnit(Unit& unit) {
    const Real duration = LevelValue(kDurationValue);
    const Real bonus = LevelValue(kArmorValue);
    if (auto* const carried =
            dynamic_cast<BuffBUfa*>(FindAbility(unit, BuffBUfa::kTypeCode, false, false, true, true))) {
        carried->FrostArmorRenew(duration, bonus);
        return;
    }
    // The wearer's type chooses the slow time, not the attacker's, since the time is fixed here
    // before any attacker is known.
    const Real slow = IsHeroTypeCode(static_cast<TypeCode>(unit.typeRecord))
                          ? LevelValue(kHeroSlowValue)
                          : LevelValue(kSlowValue) + durationBonus.Value();
    auto* const buff = dynamic_cast<BuffBUfa*>(CreateAgent(BuffBUfa::kTypeCode));
    if (buff == nullptr) return;
    buff->FrostArmorAttach(unit, duration, slow, bonus);
    // The buff joins the unit's abilities with its values already set, so whatever is notified
    // finds them in place.
    AddAbilityAndNotify(unit, *buff);
}

TESSERA_BIND_CLASS(AbilityAUfa, "AUfa")
TESSERA_BIND_CLASS(BuffBUfa, "BUfa")

}  // namespace tessera
