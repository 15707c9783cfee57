/*
 * Moves a unit's model scale between two ends at a constant speed and tells the unit to refresh at
 * each turn. ScaleEffectInit must come first, as it makes the value and both ends;
 * ScaleEffectAnimate then gives the value a rate and sets goalTimer for the moment it arrives. The
 * timer's event lands in DeliverEvent, which fixes the value on the end that kFlagGrowing names.
 * ScaleEffectRelease finishes the use by restoring the normal scale and dropping the unit.
 */
#include "sim/abilities/classes/growth/scale_effect.h"

#include <algorithm>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_scale.h"

namespace tessera {

void ScaleEffect::ScaleEffectInit(Unit& unit, const Real growth) {
    const Real s0 = UnitTypeModelScale(unit);
    const Real s1 = s0 + growth;
    ScaleEffectStop();
    // The engine value is made with the effect's first set-up (a saved game brings its own back).
    if (scaleValue.ResolveValue() == nullptr) {
        // The ends are sorted because a negative growth puts the grown scale below the normal one.
        scaleValue.Create(this, s0, kRealZero, std::min(s0, s1), std::max(s0, s1));
    } else {
        scaleValue.SetRange(std::min(s0, s1), std::max(s0, s1));
        scaleValue.SetValue(s0);
    }
    baseScale.SetValue(s0);
    grownScale.SetValue(s1);
    SetToLiveAgent(scaleTarget, &unit);
}

void ScaleEffect::ScaleEffectAnimate(const bool grow) {
    if (grow) {
        // The direction is kept even when no run starts below, since ScaleEffectRepeat and
        // DeliverEvent read it.
        flags |= kFlagGrowing;
    } else {
        flags &= ~kFlagGrowing;
    }
    ScaleEffectStop();
    const Real now = scaleValue.GetValue();
    // Turning back at 1.25 between 1.0 and 1.5 gives d = -0.25 and span = 0.5, so t is 0.5 seconds
    // and the rate -0.5 a second.
    const Real d = (grow ? grownScale.Value() : baseScale.Value()) - now;
    const Real span = grownScale.Value() - baseScale.Value();
    // The time for the way left at the speed of a whole change; none when already there.
    const Real t = span != kRealZero ? RealAbs(d / (span / kFullChangeSeconds)) : kRealZero;
    if (t > kRealZero) {
        scaleValue.SetRate(d / t);
        goalTimer.Start(t, kEventGoalReached, this, false, false);
    }
    if (Unit* const unit = TargetUnit()) RefreshUnitScale(*unit);
}

void ScaleEffect::ScaleEffectStop() {
    // ScaleEffectInit calls this before the value exists, hence the test.
    if (scaleValue.ResolveValue() != nullptr) scaleValue.SetRate(kRealZero);
    goalTimer.Cancel();
}

void ScaleEffect::ScaleEffectRelease() {
    ScaleEffectStop();
    scaleValue.SetValue(baseScale.Value());
    Unit* const unit = TargetUnit();
    // Cleared before the refresh, so that ScaleEffectGrowth already answers false when the unit's
    // scale is worked out again.
    scaleTarget.Set(nullptr, 0);
    if (unit != nullptr) RefreshUnitScale(*unit);
}

Real ScaleEffect::ScaleEffectGetValue() const {
    return scaleValue.ResolveValue() != nullptr ? scaleValue.GetValue() : baseScale.Value();
}

bool ScaleEffect::ScaleEffectGrowth(Real& growth) const {
    if (TargetUnit() == nullptr) return false;
    growth = ScaleEffectGetValue() - baseScale.Value();
    // A run that has just begun counts even while its growth is still 0.
    return Changing() || growth != kRealZero;
}

Real ScaleEffect::RemainingChangeTime() const {
    return goalTimer.IsScheduled() ? goalTimer.GetRemaining() : kRealZero;
}

Unit* ScaleEffect::TargetUnit() const {
    return AsUnit(ResolveHandle(scaleTarget.Handle()));
}

void ScaleEffect::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventGoalReached) {
        GameAgent::DeliverEvent(event);
        return;
    }
    // The run ends exactly on its end, whatever the last step left over.
    scaleValue.SetRate(kRealZero);
    scaleValue.SetValue((flags & kFlagGrowing) != 0 ? grownScale.Value() : baseScale.Value());
    if (Unit* const unit = TargetUnit()) RefreshUnitScale(*unit);
}

std::int32_t ScaleEffect::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = GameAgent::ListRefMembers(context);
    // The value takes the first number after the base class's members; VisitRefMembers must use
    // the same number, and n + 1 is where a derived class goes on.
    RegisterLinearValueMember(scaleValue, n, context, kRealZero, kRealLowest, kRealHighest, 0);
    return n + 1;
}

std::int32_t ScaleEffect::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = GameAgent::VisitRefMembers(context);
    VisitRefMember(scaleValue, n, context);
    return n + 1;
}

TESSERA_BIND_CLASS(ScaleEffect, "scal")

}  // namespace tessera
