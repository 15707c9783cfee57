/*
 * Rolls for a multiplied attack when the attack starts and spends the result when it hits. A
 * successful roll is kept as kAbilityFlagAutocast together with an animation tag on the owner;
 * ApplyAttackEffect or OnAttackCancel then clears both through ClearPending. The flag is the only
 * link between roll and hit, so the hit never rolls again. attemptCount carries the failures from
 * one attack to the next.
 */
#include "sim/abilities/classes/attack_modifiers/ability_aocr_critical_strike.h"

#include "base/real_math.h"
#include "game/game.h"
#include "game/game_random.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_texts.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/damage_info_helpers.h"
#include "sim/abilities/classes/attack_modifiers/attack_chance.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

void AbilityAOcr::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAbt::AbilityLoadData(unit, row);
    attemptCount = 1;
    RealMemberTriple& chance = LevelTriple(kChanceSlot);
    // The increment overwrites the loaded chance in place, so this must run once for each load; a
    // second pass would treat an increment as a chance.
    for (std::int32_t i = 0; i < 3; ++i) chance[i].SetValue(ChanceToIncrement(chance[i].Value()));
}

Real AbilityAOcr::GetDamageMultiplier(const std::int32_t levelIndex) const {
    const RealMemberTriple& multiplier = LevelTriple(kMultiplierSlot);
    return levelIndex >= 0 && levelIndex < 3 ? multiplier[levelIndex].Value() : kRealZero;
}

void AbilityAOcr::OnAttackStart(Agent* target) {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const widget = dynamic_cast<Widget*>(target);
    if (owner == nullptr || widget == nullptr || disableCount > 0 || !AbilityCostCheck(nullptr)) return;
    if (CheckTargetAllowed(*widget, targetFlags, owner, -1) != 0) return;
    // A unit that passes the strict in-play test (the game's fighting units carry the flag that
    // fails it) takes no roll, and the count stays.
    if (const Unit* const unit = AsUnit(target); unit != nullptr && IsUnitInPlay(*unit, true)) return;
    // The chance grows in a straight line: with an increment of 0.05 the first attempt has 0.05
    // and the third 0.15. A success sets the count back to 1.
    const Real p = static_cast<Real>(attemptCount) * LevelValue(kChanceSlot);
    const Real r = RandomFloatInRange(kRollStream);
    if (r <= p) {
        flags |= kAbilityFlagAutocast;
        AddUnitAnimTag(*owner, kPendingAnimTag);
        attemptCount = 1;
    } else {
        ++attemptCount;
    }
}

void AbilityAOcr::ClearPending() {
    flags &= ~kAbilityFlagAutocast;
    if (Unit* const owner = OwnerUnitOfAbility()) RemoveUnitAnimTag(*owner, kPendingAnimTag);
}

void AbilityAOcr::OnAttackCancel() {
    if (MultipliedAttackPending()) ClearPending();
}

bool AbilityAOcr::ApplyAttackEffect(Agent* target, DamageInfo& info) {
    if (!MultipliedAttackPending()) return false;
    // The pending state ends before the target is looked at, so a blow that is turned aside still
    // uses up the successful roll.
    ClearPending();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    Unit* const unit = AsUnit(target);
    // A target whose abilities turn the blow aside takes it plain.
    if (unit != nullptr &&
        (AnyAbilityCheckA(*unit, kMissTestOfTarget, 0) || AnyAbilityCheckB(*unit, kMissTestOfTarget, 0)))
        return false;
    const Real m = GetDamageMultiplier(level);
    // Taken before info.amount changes, or the multiplier would count twice. With 50 damage and a
    // multiplier of 3 it is 150, even for a locked owner whose hit stays at 50.
    const Real shown = info.amount * m;
    const bool locked = (owner->unitFlags & kOwnerFlagLocked) != 0;
    if (!locked) {
        info.amount = info.amount * m;
        info.extraAmount = info.extraAmount * m;
    }
    // False also for a target that is no unit: the multiplied damage still applies to it, but the
    // hold and the extra hit do not.
    const bool live = unit != nullptr && !unit->IsDead() && (unit->Flags() & Unit::kFlagRefusesOrders) == 0;
    // A protected target is not held, though the blow strikes it.
    const bool protectedTarget =
        live && (IsUnitImmuneToEffects(*unit) ||
                 GetUnitServices().DispatchToAbilities(*unit, kOfferedOrderId, this) != 0);
    if (live && !protectedTarget) HoldTarget(*unit, *owner);
    // Every machine records the number; the view shows it where the attacker is seen.
    if (m > 1.0f) AppendGameEvent(CriticalHitTextShown{owner->Handle(), RealToInt32(shown)});
    // The extra damage is not multiplied, and it depends on live alone, so a protected target that
    // escapes the hold still takes it.
    const Real extra = LevelValue(kExtraDamageSlot);
    if (extra != kRealZero && live && !locked) {
        DamageInfo hit = InitDamageInfo(extra, kDamageKindSpell, owner, 0, 0);
        GetUnitServices().DamageUnit(*unit, hit);
    }
    return true;
}

void AbilityAOcr::HoldTarget(Unit& target, Unit& owner) {
    const Real t =
        LevelValue(IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord)) ? kHeroHoldSlot : kHoldSlot);
    // A hold time of zero means no buff at all, so a level can hold heroes, other units, both or
    // neither.
    if (t == kRealZero) return;
    BuffBPSE::HoldOrRenew(target, t, owner);
}

TESSERA_BIND_CLASS(AbilityAOcr, "AOcr")

}  // namespace tessera
