/*
 * Raises a unit's attack rate while draining its life for a time. FrenzyUnit restarts the drain on
 * a unit that already carries the buff; otherwise it creates one, attaches it and adds it to the
 * unit's abilities. The bonus given to the attack is noted in frenzyAttackBonus, which RemoveBuff
 * subtracts and ReportBonuses shows.
 */
#include "sim/abilities/classes/debuffs/ability_auhf_frenzy.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The level values the frenzy reads.
constexpr std::int32_t kBonusValue = 1;
constexpr std::int32_t kRateValue = 2;
constexpr std::int32_t kDurationValue = 5;

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

void BuffBuhf::FrenzyAttach(Unit& target, Unit& caster, const Real duration, const Real rate,
                            const Real bonus) {
    frenzyCasterPlayer = caster.OwnerPlayerIndex();
    // Set before the attach, so that the first tick may kill as well.
    flags |= kFlagMayKill;
    DotBuffAttach(target, &caster, duration, rate);
    // The bonus is noted only when an attack received it. A unit without an attack still takes the
    // damage.
    if (AttackAbility* const attack = AttackOf(target)) {
        attack->AttackAddRateDelta(bonus);
        frenzyAttackBonus.SetValue(bonus);
    }
}

void BuffBuhf::RemoveBuff() {
    // Looked up before the base removal, which may cut the link to the owner; the rate is lowered
    // afterwards.
    Unit* const owner = OwnerUnit(*this);
    BuffBlDT::RemoveBuff();
    if (owner == nullptr) return;
    if (AttackAbility* const attack = AttackOf(*owner))
        attack->AttackAddRateDelta(-frenzyAttackBonus.Value());
}

void BuffBuhf::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    AbilityBonusRecord& record = (owner->unitFlags & kUnitFlagSecondRecord) != 0 ? extra : shown;
    for (AbilityBonusRecord::Weapon& weapon : record.weapons) weapon.factorB += frenzyAttackBonus.Value();
}

void AbilityAuhf::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) FrenzyUnit(*target);
}

void AbilityAuhf::FrenzyUnit(Unit& target) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    // There is no separate hero time: 20 with a bonus of 5 gives 25 for a hero as well.
    const Real duration = LevelValue(kDurationValue) + durationBonus.Value();
    const Real rate = LevelValue(kRateValue);
    if (auto* const carried =
            dynamic_cast<BuffBuhf*>(FindAbility(target, BuffBuhf::kTypeCode, false, false, true, true))) {
        // The attack rate is left alone here. Adding 0.5 a second time would leave 0.5 behind,
        // since removal subtracts the bonus once.
        carried->DotBuffRestack(caster, duration, rate, true);
        return;
    }
    auto* const buff = dynamic_cast<BuffBuhf*>(CreateAgent(BuffBuhf::kTypeCode));
    if (buff == nullptr) return;
    buff->FrenzyAttach(target, *caster, duration, rate, LevelValue(kBonusValue));
    AddAbilityAndNotify(target, *buff);
}

TESSERA_BIND_CLASS(AbilityAuhf, "Auhf")
TESSERA_BIND_CLASS(BuffBuhf, "Buhf")

}  // namespace tessera
