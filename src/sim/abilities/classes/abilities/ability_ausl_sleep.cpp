/*
 * Puts the cast's target to sleep and then guards that sleep with a short stun. SpellEffect passes
 * a unit target on to SleepUnit, which for both buffs first looks for one already on the unit and
 * prolongs it, and creates a new one only if there is none, so repeated casts don't stack buffs.
 */
#include "sim/abilities/classes/abilities/ability_ausl_sleep.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/buffs/buff_busl_sleep.h"
#include "sim/abilities/classes/buffs/buff_bust_sleep_stun.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

namespace {

// The level values the sleep reads.
constexpr std::int32_t kGuardValue = 1;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kHeroDurationValue = 6;

}  // namespace

void AbilityAUsl::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) SleepUnit(*target);
}

void AbilityAUsl::SleepUnit(Unit& target) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr || target.RefusesOrders() != 0) return;
    // The bonus counts for units other than heroes only: with values of 20 and 5 and a bonus of 3,
    // a hero sleeps 5 and another unit 23.
    const Real duration = IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord))
                              ? LevelValue(kHeroDurationValue)
                              : LevelValue(kDurationValue) + durationBonus.Value();
    if (auto* const asleep =
            dynamic_cast<BuffBUsl*>(FindAbility(target, BuffBUsl::kTypeCode, false, false, true, true))) {
        // The caster is passed along, so the renewed sleep is told who cast it last.
        asleep->SleepRenew(duration, caster);
    } else if (auto* const buff = dynamic_cast<BuffBUsl*>(CreateAgent(BuffBUsl::kTypeCode))) {
        buff->SleepAttach(target, duration, caster);
        AddAbilityAndNotify(target, *buff);
    }
    const Real guard = LevelValue(kGuardValue);
    // A level with a guard of zero or less gives the sleep without a stun.
    if (!(guard > kRealZero)) return;
    if (auto* const stunned =
            dynamic_cast<BuffBUst*>(FindAbility(target, BuffBUst::kTypeCode, false, false, true, true))) {
        stunned->BuffExtendTo(guard);
    } else if (auto* const stun = dynamic_cast<BuffBUst*>(CreateAgent(BuffBUst::kTypeCode))) {
        // The sleep has taken the abilities already: the stun only stands guard.
        stun->StunBuffAttach(target, caster, guard, false, false, false, false);
        AddAbilityAndNotify(target, *stun);
    }
}

TESSERA_BIND_CLASS(AbilityAUsl, "AUsl")

}  // namespace tessera
