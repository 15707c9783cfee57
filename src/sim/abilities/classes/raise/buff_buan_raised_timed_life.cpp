/*
 * Puts a raised unit on a timed life with most of its abilities disabled, and kills it when the
 * buff is removed. AttachRaised and OnBuffRemove are a pair: the state counter raised in the first
 * is lowered in the second, so each attach needs its one removal.
 */
#include "sim/abilities/classes/raise/buff_buan_raised_timed_life.h"

#include <array>

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/abilities/ability_auan_raise_dead.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

struct KeptAbility {
    TypeCode code;
    bool orDerived;
};

// What a raised unit keeps: its attack, its move, hiding at night, and two passives.
constexpr std::array<KeptAbility, 5> kKeptAbilities = {{
    {CodeFromString("Aatk"), false},
    {CodeFromString("Amov"), false},
    {CodeFromString("Ashm"), false},
    {CodeFromString("Amim"), false},
    {CodeFromString("Apiv"), true},
}};

}  // namespace

void BuffBUan::AttachRaised(Unit& unit, const Real life) {
    TimedLifeAttach(unit, life);
    unit.extraFlags |= kExtraFlagsRaised;
    UnitRaiseStateCounterB(unit);
    // Lowered once here, raised once with every other ability below: these stay as they were.
    for (const KeptAbility& kept : kKeptAbilities) {
        // A kept ability goes down by 1 here and up by 1 in the unit-wide change, ending where it
        // began; one the unit lacks is skipped.
        UnitOwnedAgent* const ability = FindAbility(unit, kept.code, kept.orDerived, false, true, true);
        if (ability == nullptr) continue;
        if (AbilityOperations* const operations = ability->AsAbility())
            operations->AbilityRemoveDisable(true, 1);
    }
    // The buff lowers its own count too, so that the unit-wide change does not leave it disabled.
    AbilityRemoveDisable(true, 1);
    ChangeAbilityDisableCount(unit, 1, false, true);
}

void BuffBUan::OnBuffRemove() {
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr) return;
    if ((unit->Flags() & kAgentFlagOutOfWorld) == 0) {
        const Vector3 at = unit->GetPositionRef()->GetPosition();
        GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
    }
    // Both bits are set before the kill, so the death already sees a unit that was raised before
    // and whose corpse does not decay.
    unit->unitFlags = (unit->unitFlags | AbilityAUan::kUnitFlagRaisedBefore) & ~kUnitFlagCorpseDecays;
    KillUnit(*unit);
    UnitLowerStateCounterB(*unit);
}

TESSERA_BIND_CLASS(BuffBUan, "BUan")

}  // namespace tessera
