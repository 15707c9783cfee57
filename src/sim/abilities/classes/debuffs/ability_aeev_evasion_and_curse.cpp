/*
 * Lets attacks miss from two sides: a chance held by the unit attacked, and a curse carried by the
 * attacker. CheckA answers only the target's miss test and CheckB only the attacker's, both
 * drawing from the same random stream. AbilityAcrs lays the curse as a buff that holds its own
 * copy of the chance, so the test asks nothing of the caster.
 */
#include "sim/abilities/classes/debuffs/ability_aeev_evasion_and_curse.h"

#include <cmath>

#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/damage_info_helpers.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"

namespace tessera {

namespace {

// The level values the two read.
constexpr std::int32_t kChanceValue = 1;
constexpr std::int32_t kDurationValue = 5;

BuffBcrs* CarriedCurse(const Unit& unit) {
    return dynamic_cast<BuffBcrs*>(FindAbility(unit, BuffBcrs::kTypeCode, false, false, true, true));
}

}  // namespace

bool AbilityAEev::CheckA(const std::uint32_t asked, std::uint32_t /*unused*/) {
    // Both tests stand before the draw, so a question meant for others or a cost that cannot be
    // met does not advance the random stream.
    if (asked != kMissTestOfTarget || !AbilityCostCheck(nullptr)) return false;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    // The comparison is strict: with a chance of 0.2 a draw of 0.19 evades and one of 0.2 does
    // not.
    if (!(RandomFloatInRange(kEvasionStream) < LevelValue(kChanceValue))) return false;
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
    return true;
}

void BuffBcrs::CurseAttach(Unit& unit, const Real duration, const Real chance, const Unit& source) {
    BuffAttach(unit, duration, true);
    // The chance is fixed at this moment; a level the caster gains later does not change a curse
    // already laid.
    curseMissChance.SetValue(chance);
    curseSourcePlayer = source.OwnerPlayerIndex();
}

// A draw within kChanceTolerance of the chance, on either side, counts as equal and is no miss.
// With a chance of 0.33, a draw of 0.33 therefore hits.
bool BuffBcrs::Misses(const Real draw, const Real chance) {
    if (std::fabs(draw - chance) <= kChanceTolerance) return false;
    return draw < chance;
}

bool BuffBcrs::CheckB(const std::uint32_t asked, std::uint32_t /*unused*/) {
    if (asked != kMissTestOfAttacker) return false;
    return Misses(RandomFloatInRange(kEvasionStream), curseMissChance.Value());
}

void AbilityAcrs::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) CurseUnit(*target);
}

void AbilityAcrs::CurseUnit(Unit& target) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const Real duration = LevelValue(kDurationValue) + durationBonus.Value();
    if (BuffBcrs* const carried = CarriedCurse(target)) {
        // Only the expiry is renewed. A carried curse of 0.2 stays at 0.2 when a caster with 0.3
        // casts again, and the source player stays the first one.
        carried->BuffSetExpiry(duration, carried->ReplaysEffects());
        return;
    }
    auto* const buff = dynamic_cast<BuffBcrs*>(CreateAgent(BuffBcrs::kTypeCode));
    if (buff == nullptr) return;
    buff->CurseAttach(target, duration, LevelValue(kChanceValue), *caster);
    AddAbilityAndNotify(target, *buff);
}

bool AbilityAcrs::IsAutocastTargetAcceptable(Unit& unit) {
    if (!IsFreeAutocastTarget(unit) || CarriedCurse(unit) != nullptr) return false;
    // A curse matters only to a unit that attacks, so one with no attack ability or no current
    // target ends with a null here and is passed over.
    const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
    const Unit* const fighting = attack != nullptr ? attack->CurrentTarget() : nullptr;
    const Unit* const caster = OwnerUnitOfAbility();
    // The relation is asked about the owner of the unit being fought, not the owner of the unit to
    // be cursed.
    return fighting != nullptr && caster != nullptr &&
           UnitOwnerHasRelationC(*caster, fighting->OwnerPlayerIndex());
}

TESSERA_BIND_CLASS(AbilityAEev, "AEev")
TESSERA_BIND_CLASS(AbilityAcrs, "Acrs")
TESSERA_BIND_CLASS(BuffBcrs, "Bcrs")

}  // namespace tessera
