/*
 * Runs the repeating strike a field puts on a unit and works out the rate for its healing
 * counterpart. StrikesAttach stores caster, damage and period and starts the delay timer; from
 * then on DeliverEvent drives itself, each event starting the timer for the next. After the delay,
 * cycle events show the effect and impact events deal the damage, in turn, until OnRemoval cancels
 * the timers.
 */
#include "sim/abilities/classes/areas/field_unit_abilities.h"

#include <limits>

#include "base/game_constants.h"
#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

// A period of 0 is answered before any division: 100 over 10 gives 10, while -5 over 0 gives the
// largest Real negated.
Real AbilityAEtr::RateOf(const Real amount, const Real period) {
    if (period != kRealZero) return amount / period;
    if (amount == kRealZero) return 1;
    const Real largest = std::numeric_limits<Real>::max();
    return amount < kRealZero ? -largest : largest;
}

void AbilityAEsd::StrikesAttach(Unit& unit, Unit* const strikeSource, Real amount, const Real strikePeriod,
                                const Real delay) {
    AttachAbilityToOwner(unit);
    // Scaled once here, so the stored damage is final for every later strike.
    if ((unit.unitFlags & Unit::kFlagStructure) != 0) amount *= GetGameConstReal(kScaleSection, kScaleKey);
    SetToLiveAgent(source, strikeSource);
    damage.SetValue(amount);
    period.SetValue(strikePeriod);
    delayTimer.Start(delay, kDelayEvent, this, false, false);
}

void AbilityAEsd::CancelTimers() {
    delayTimer.Cancel();
    impactTimer.Cancel();
    cycleTimer.Cancel();
}

void AbilityAEsd::DeliverEvent(platform::objects::Event& event) {
    const std::uint32_t code = event.code;
    if (code != kDelayEvent && code != kCycleEvent && code != kImpactEvent) return;
    const platform::objects::RefPtr<Agent> keep(this);
    // At most one of the three timers is pending after each event. With period 3 and draws 0.4
    // then 0.7, the impact follows the effect by 0.5 and the next effect comes 2.3 later.
    CancelTimers();
    // One draw for every event of the three, whichever it is.
    const Real r = RandomFloatInRange(kStrikeStream);
    Unit* const unit = OwnerUnitOfAbility();
    if (code == kDelayEvent) {
        cycleTimer.Start(period.Value() - r, kCycleEvent, this, false, false);
        return;
    }
    if (code == kCycleEvent) {
        if (unit != nullptr) GetAbilityServices().AttachAbilityEffectToUnit(*this, *unit);
        impactTimer.Start(r + kImpactLag, kImpactEvent, this, false, false);
        return;
    }
    Unit* const striker = AsUnit(ResolveHandle(source.Handle()));
    if (striker != nullptr && unit != nullptr) RevealAttackerToTarget(*striker, unit, kRealZero);
    // Restarted before the damage, so that a removal set off by the strike cancels this timer too.
    cycleTimer.Start(period.Value() - r, kCycleEvent, this, false, false);
    if (unit == nullptr) return;
    DamageInfo hit = InitDamageInfo(damage.Value(), kStrikeDamageKind, striker, 0, 0);
    GetUnitServices().DamageUnit(*unit, hit);
}

void AbilityAEsd::OnRemoval() {
    CancelTimers();
    AbilityDisableAndStop();
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAEtr, "AEtr")
TESSERA_BIND_CLASS(AbilityAEsd, "AEsd")

}  // namespace tessera
