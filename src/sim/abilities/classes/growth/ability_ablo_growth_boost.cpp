/*
 * Casts a timed speed buff whose model growth runs on a separate scale object. SpellEffect hands
 * the cast target to BloCast, which renews a buff already there or makes, attaches and adds a new
 * one. The buff runs on two clocks, the expiry of its base class and boostShrinkTimer, and
 * BuffSetExpiry sets both from one time. Shrink ends the growth in kFlagGrown and turns the scale
 * object back; pause and resume only halt and rerun the model's motion.
 */
#include "sim/abilities/classes/growth/ability_ablo_growth_boost.h"

#include "base/real_math.h"
#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/growth/scale_effect.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/visuals/unit_scale.h"

namespace tessera {

// --- "Ablo". ---

std::int32_t AbilityAblo::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    return unit != nullptr && UnitAttackAbility(*unit) == nullptr ? kStatusNoAttack : 0;
}

void AbilityAblo::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) BloCast(*target);
}

void AbilityAblo::BloCast(Unit& target) {
    const Real move = LevelValue(2);
    const Real rate = LevelValue(1);
    const Real time = LevelValue(5) + durationBonus.Value();
    // A renewal passes only time and speeds, so a higher level's growth does not reach a buff
    // already carried.
    if (auto* const carried =
            dynamic_cast<BuffBblo*>(FindAbility(target, BuffBblo::kTypeCode, false, false, true, true))) {
        carried->BuffApplySpeedChange(time, move, rate);
        return;
    }
    auto* const buff = dynamic_cast<BuffBblo*>(CreateAgent(BuffBblo::kTypeCode));
    if (buff == nullptr) return;
    buff->BloAttach(target, time, move, rate, BoostGrowth());
    AddAbilityAndNotify(target, *buff);
    // The growth began before the buff joined the unit: the model follows it from now.
    RefreshUnitScale(target);
}

bool AbilityAblo::IsAutocastTargetAcceptable(Unit& unit) {
    if (!IsFreeAutocastTarget(unit)) return false;
    if (FindAbility(unit, BuffBblo::kTypeCode, false, false, true, true) != nullptr) return false;
    const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
    Unit* const fighting = attack != nullptr ? attack->CurrentTarget() : nullptr;
    if (fighting == nullptr) return false;
    const Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr || IsUnitAllyOf(*caster, *fighting)) return false;
    const Real maximum = unit.life.GetMaximum();
    // A maximum of zero gives a share of 0, which the next test rejects, and avoids the division.
    const Real share = maximum > kRealZero ? unit.GetLife() / maximum : kRealZero;
    if (!(share > kLeastLife)) return false;
    // With 30 of 100 life the share is 0.3, so the unit passes only when the caster's mana is
    // full; at exactly 0.5 mana no longer matters.
    return !(share < kLowLife) || !(caster->mana.GetValue() < caster->mana.GetMaximum());
}

// --- "Bblo". ---

ScaleEffect* BuffBblo::Scale() const {
    return dynamic_cast<ScaleEffect*>(ResolveHandle(boostScaleEffect.Handle()));
}

bool BuffBblo::ModelScaleGrowth(Real& growth) const {
    const ScaleEffect* const scale = Scale();
    return scale != nullptr && scale->ScaleEffectGrowth(growth);
}

void BuffBblo::BloAttach(Unit& target, const Real duration, const Real move, const Real rate,
                         const Real growth) {
    // Must precede SpeedBuffAttach: setting the expiry reads this value in BuffSetExpiry.
    boostShrinkTime.SetValue(kShrinkTime);
    SpeedBuffAttach(target, duration, move, rate);
    boostGrowth.SetValue(growth);
    // Set before BoostGrowthNow is read below, which would otherwise give 0 and a scale object
    // with no growth.
    flags |= kFlagGrown;
    if (auto* const scale = dynamic_cast<ScaleEffect*>(CreateAgent(ScaleEffect::kTypeCode))) {
        scale->ScaleEffectInit(target, BoostGrowthNow());
        SetToLiveAgent(boostScaleEffect, scale);
        scale->ScaleEffectAnimate(true);
    }
    // A buff of a second or less found no model to shrink when its expiry was set: it shrinks
    // now, right after growing.
    if (!boostShrinkTimer.IsScheduled()) Shrink();
}

void BuffBblo::BuffSetExpiry(const Real time, const bool replay) {
    BuffBSPD::BuffSetExpiry(time, replay);
    const Real shrinkAt = boostShrinkTime.Value();
    // A time of 5 puts the shrink at 4; a time within a thousandth of shrinkAt counts as equal and
    // shrinks at once.
    if (!RealNearlyEqual(time, shrinkAt, kOneThousandth) && time > shrinkAt) {
        boostShrinkTimer.Start(time - shrinkAt, kShrinkEvent, this, false, false);
    } else {
        boostShrinkTimer.Cancel();
        Shrink();
    }
}

void BuffBblo::Shrink() {
    // BoostGrowthNow drops to 0 here, though the model still takes up to a second to come back.
    flags &= ~kFlagGrown;
    if (ScaleEffect* const scale = Scale()) scale->ScaleEffectAnimate(false);
}

void BuffBblo::OnPaused() {
    BuffBSPD::OnPaused();
    // The shrink waits with the expiry; the resume sets both again.
    boostShrinkTimer.Cancel();
    if (ScaleEffect* const scale = Scale()) scale->ScaleEffectStop();
}

void BuffBblo::OnResumed() {
    BuffBSPD::OnResumed();
    // Runs on from the scale where the pause left it, so a growth stopped half-way needs only the
    // other half second.
    if (ScaleEffect* const scale = Scale()) scale->ScaleEffectRepeat();
}

void BuffBblo::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kShrinkEvent) {
        BuffBSPD::DeliverEvent(event);
        return;
    }
    if ((flags & kFlagGrown) != 0) Shrink();
    boostShrinkTimer.Cancel();
}

void BuffBblo::RemoveBuff() {
    if (ScaleEffect* const scale = Scale()) {
        // Release comes before the removal, while the object can still reach the unit and put its
        // scale back.
        scale->ScaleEffectRelease();
        RemoveAgent(scale);
    }
    boostScaleEffect.Set(nullptr, 0);
    flags &= ~kFlagGrown;
    boostShrinkTimer.Cancel();
    BuffBSPD::RemoveBuff();
}

TESSERA_BIND_CLASS(AbilityAblo, "Ablo")
TESSERA_BIND_CLASS(BuffBblo, "Bblo")

}  // namespace tessera
