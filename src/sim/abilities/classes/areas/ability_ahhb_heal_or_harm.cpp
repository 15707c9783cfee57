/*
 * Two unit spells share one decision: an eight-entry table, indexed by how the target stands to
 * the caster and whether it is undead, says heal, harm or refuse. The target check turns that
 * answer into a status code, and the spell effect looks it up again from the state of that moment.
 * One spell applies the result at once, while the other packs it as a signed number into a homing
 * missile that acts on it when it arrives. Both tables must keep the index order used by the
 * lookup.
 */
#include "sim/abilities/classes/areas/ability_ahhb_heal_or_harm.h"

#include "object/classes/class_binding.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"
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

// Neither table depends on the controlled bit: entries 0 and 2, 1 and 3, 4 and 6, and 5 and 7 hold
// the same answer in both, so only enemy and undead decide the outcome.
HealOrHarm HealOrHarmFor(const HealOrHarmRules& rules, const Unit& caster, const Unit& target) {
    const int enemy = IsUnitEnemyOf(caster, target) ? 1 : 0;
    const int controlled = UnitOwnerHasRelationB(caster, target) ? 1 : 0;
    // Either test is enough, so a unit with the classification bit counts as undead whatever its
    // type's race.
    const int undead = (target.interfaceBits & kUndeadClass) != 0 ||
                               GetUnitTypeRace(static_cast<TypeCode>(target.typeRecord)) == kUndeadRace
                           ? 1
                           : 0;
    // An undead enemy outside the player's control gives 4 + 0 + 1 = 5, which is kHarm for "AHhb"
    // and kRefuse for "AUdc".
    return rules[static_cast<std::size_t>(4 * enemy + 2 * controlled + undead)];
}

// 0 means the target is accepted. The refusal code is a parameter because the two spells answer
// differently, 51 and 52, while the other codes are common to both.
std::int32_t HealOrHarmTargetStatus(const HealOrHarmRules& rules, const std::int32_t refused,
                                    const Unit& caster, const Unit& unit) {
    switch (HealOrHarmFor(rules, caster, unit)) {
        case HealOrHarm::kHarm:
            return (unit.Flags() & kAgentFlagDamageImmune) != 0 ? AbilityAHhb::kStatusUnharmable : 0;
        case HealOrHarm::kRefuse:
            return refused;
        case HealOrHarm::kHeal:
            // Tested before life, so an image at full life answers 147 and not 26.
            if ((unit.unitFlags & kUnitFlagSecondRecord) != 0) return AbilityAHhb::kStatusImage;
            return unit.GetLife() < unit.GetLifeMaximum() ? 0 : AbilityAHhb::kStatusLifeFull;
    }
    return 0;
}

std::int32_t AbilityAHhb::CheckUnitTarget(Agent& target) {
    const Unit* const owner = OwnerUnitOfAbility();
    const Unit* const unit = AsUnit(&target);
    if (owner == nullptr || unit == nullptr) return 0;
    return HealOrHarmTargetStatus(kRules, kStatusRefused, *owner, *unit);
}

void AbilityAHhb::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (owner == nullptr || target == nullptr) return;
    // Holds the target until the method returns, since the damage below can end it.
    const platform::objects::RefPtr<Agent> keep(target);
    const Real amount = LevelValue(kAmountValue);
    switch (HealOrHarmFor(kRules, *owner, *target)) {
        case HealOrHarm::kHeal:
            target->AddLife(amount);
            return;
        case HealOrHarm::kHarm: {
            // Immunity is tested again here because the target may have gained it since
            // CheckUnitTarget.
            if ((target->Flags() & kAgentFlagDamageImmune) != 0) return;
            DamageInfo hit = InitDamageInfo(amount / 2, kHarmKind, owner, 0, 0);
            GetUnitServices().DamageUnit(*target, hit);
            return;
        }
        case HealOrHarm::kRefuse:
            return;
    }
}

// enemy, controlled, undead: an undead unit of the caster's side is healed, a living enemy harmed.
const HealOrHarmRules AbilityAUdc::kRules = {HealOrHarm::kRefuse, HealOrHarm::kHeal,  HealOrHarm::kRefuse,
                                             HealOrHarm::kHeal,   HealOrHarm::kHarm,  HealOrHarm::kRefuse,
                                             HealOrHarm::kHarm,   HealOrHarm::kRefuse};

std::int32_t AbilityAUdc::CheckUnitTarget(Agent& target) {
    const Unit* const owner = OwnerUnitOfAbility();
    const Unit* const unit = AsUnit(&target);
    if (owner == nullptr || unit == nullptr) return 0;
    return HealOrHarmTargetStatus(kRules, kStatusRefused, *owner, *unit);
}

void AbilityAUdc::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (owner == nullptr || target == nullptr) return;
    // A failed creation or a wrong type gives null, and the spell then ends without any effect.
    auto* const coil = dynamic_cast<MissileMUdc*>(CreateAgent(MissileMUdc::kTypeCode));
    if (coil == nullptr) return;
    const Real amount = LevelValue(kAmountValue);
    // The sign carries the choice made now to the impact: above 0 a hit, below it a heal.
    Real carried = amount;
    // With an amount of 200, a living enemy makes the coil carry 100 and an undead ally makes it
    // carry -200.
    switch (HealOrHarmFor(kRules, *owner, *target)) {
        case HealOrHarm::kHarm:
            carried = amount / 2;
            break;
        case HealOrHarm::kHeal:
            carried = -amount;
            break;
        case HealOrHarm::kRefuse:
            break;
    }
    MissileLaunchRecord record = SpellMissileRecord(code, *owner, *target, kCoilSpeed);
    record.damageKind = AbilityAHhb::kHarmKind;
    // A heal must not show up as negative damage, so the damage field stops at zero and the signed
    // number travels in firstLaunchValue.
    record.damage = carried > kRealZero ? carried : kRealZero;
    record.firstLaunchValue = carried;
    MissileHomingInit(*coil, record, target);
}

// A positive value takes the ordinary BasicMissile arrival. Otherwise the heal is given here and
// MissileBase is called directly, which passes over BasicMissile's own arrival.
void MissileMUdc::MissileArrive() {
    const Real carried = thirdValue.Value();
    if (carried > kRealZero) {
        BasicMissile::MissileArrive();
        return;
    }
    // The target is looked up on arrival because it may have died or gone during the flight; then
    // nobody is healed, but the base arrival still runs.
    auto* const aimed = dynamic_cast<Unit*>(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    if (aimed != nullptr && !aimed->IsDead()) aimed->AddLife(-carried);
    MissileBase::MissileArrive();
}

TESSERA_BIND_CLASS(AbilityAHhb, "AHhb")
TESSERA_BIND_CLASS(AbilityAUdc, "AUdc")
TESSERA_BIND_CLASS(MissileMUdc, "MUdc")

}  // namespace tessera
