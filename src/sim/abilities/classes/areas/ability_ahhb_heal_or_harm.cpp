#include "sim/abilities/classes/areas/ability_ahhb_heal_or_harm.h"

#include "object/classes/class_binding.h"
#include "platform/objects/ref_object.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

constexpr std::int32_t kAmountValue = 1;
// The classification bit and the race that count as undead.
constexpr std::uint32_t kUndeadClass = 0x2;
constexpr std::int32_t kUndeadRace = 5;

}  // namespace

// enemy, controlled, undead: a living unit of the caster's side is healed, an undead enemy harmed.
const HealOrHarmRules AbilityAHhb::kRules = {HealOrHarm::kHeal,   HealOrHarm::kRefuse, HealOrHarm::kHeal,
                                             HealOrHarm::kRefuse, HealOrHarm::kRefuse, HealOrHarm::kHarm,
                                             HealOrHarm::kRefuse, HealOrHarm::kHarm};

HealOrHarm HealOrHarmFor(const HealOrHarmRules& rules, const Unit& caster, const Unit& target) {
    const int enemy = IsUnitEnemyOf(caster, target) ? 1 : 0;
    const int controlled = UnitOwnerHasRelationB(caster, target) ? 1 : 0;
    const int undead = (target.interfaceBits & kUndeadClass) != 0 ||
                               GetUnitTypeRace(static_cast<TypeCode>(target.typeRecord)) == kUndeadRace
                           ? 1
                           : 0;
    return rules[static_cast<std::size_t>(4 * enemy + 2 * controlled + undead)];
}

std::int32_t AbilityAHhb::CheckUnitTarget(Agent& target) {
    const Unit* const owner = OwnerUnitOfAbility();
    const Unit* const unit = AsUnit(&target);
    if (owner == nullptr || unit == nullptr) return 0;
    switch (HealOrHarmFor(kRules, *owner, *unit)) {
        case HealOrHarm::kHarm:
            return (unit->Flags() & kAgentFlagDamageImmune) != 0 ? kStatusUnharmable : 0;
        case HealOrHarm::kRefuse:
            return kStatusRefused;
        case HealOrHarm::kHeal:
            if ((unit->unitFlags & kUnitFlagSecondRecord) != 0) return kStatusImage;
            return unit->GetLife() < unit->GetLifeMaximum() ? 0 : kStatusLifeFull;
    }
    return 0;
}

void AbilityAHhb::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (owner == nullptr || target == nullptr) return;
    const platform::objects::RefPtr<Agent> keep(target);
    const Real amount = LevelValue(kAmountValue);
    switch (HealOrHarmFor(kRules, *owner, *target)) {
        case HealOrHarm::kHeal:
            target->AddLife(amount);
            return;
        case HealOrHarm::kHarm: {
            if ((target->Flags() & kAgentFlagDamageImmune) != 0) return;
            DamageInfo hit = InitDamageInfo(amount / 2, kHarmKind, owner, 0, 0);
            GetUnitServices().DamageUnit(*target, hit);
            return;
        }
        case HealOrHarm::kRefuse:
            return;
    }
}

TESSERA_BIND_CLASS(AbilityAHhb, "AHhb")

}  // namespace tessera
