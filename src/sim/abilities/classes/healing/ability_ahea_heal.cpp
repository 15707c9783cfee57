/*
 * Restores life to a target and leaves a timed marker that keeps other healers away.
 * CheckUnitTarget judges a cast, while IsAutocastTargetAcceptable and ChooseAutocastTarget filter
 * and rank candidates for the automatic one. SpellEffect leads to HealUnit, which heals first and
 * then renews or creates the marker, and AbilityCastEnded settles whether the cast repeats.
 */
#include "sim/abilities/classes/healing/ability_ahea_heal.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/healing/buff_bhea_heal_marker.h"
#include "sim/abilities/classes/healing/heal_target.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"

namespace tessera {
namespace {

BuffBhea* MarkerOn(const Unit& unit) {
    return dynamic_cast<BuffBhea*>(FindAbility(unit, BuffBhea::kTypeCode, false, false, true, true));
}

Real LifeFraction(const Unit& unit) {
    const Real most = unit.GetLifeMaximum();
    // A unit with no maximum counts as 0, which ranks it as the weakest.
    return most != kRealZero ? unit.GetLife() / most : kRealZero;
}

}  // namespace

void AbilityAhea::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAat::AbilityLoadData(unit, row);
    // Written after the base class's load, so this value is the one that stands.
    castBackswing.SetValue(row.GetReal(ability_columns::kDataB[0]));
}

std::int32_t AbilityAhea::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    if (unit == nullptr) return 0;
    if ((unit->unitFlags & kUnitFlagRefusesHeals) != 0) return kStatusHealRefused;
    // Less than one missing point is no wound: 99.5 of 100 is refused, 99 of 100 is healed.
    if (unit->GetLifeMaximum() - unit->GetLife() < 1.0f) return kStatusNothingToHeal;
    // A marker whose healer is gone is held by nobody, which is not this owner either.
    if (const BuffBhea* const marker = MarkerOn(*unit);
        marker != nullptr && marker->Healer() != OwnerUnitOfAbility())
        return kStatusOtherHealer;
    return 0;
}

bool AbilityAhea::IsAutocastTargetAcceptable(Unit& unit) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !UnitOwnerHasRelationB(*owner, unit)) return false;
    const BuffBhea* const marker = MarkerOn(unit);
    return marker == nullptr || marker->Healer() == owner;
}

Unit* AbilityAhea::ChooseAutocastTarget(Unit& a, const Real da, Unit& b, const Real db, const Real p) const {
    // A distance equal to p still counts as within.
    const bool aWithin = !(da > p);
    const bool bWithin = !(db > p);
    if (aWithin != bWithin) return aWithin ? &a : &b;
    if (!aWithin) return da < db ? &a : &b;
    // 40 of 100 (0.4) goes before 150 of 300 (0.5), though it lacks fewer points; a tie gives b.
    return LifeFraction(a) < LifeFraction(b) ? &a : &b;
}

void AbilityAhea::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) HealUnit(*target);
}

void AbilityAhea::HealUnit(Unit& target) {
    // The qualifier is needed, as the member of the same name hides the free function.
    tessera::HealUnit(target, LevelValue(1));
    const Real time = castBackswing.Value() + kMarkerMargin;
    if (BuffBhea* const marker = MarkerOn(target)) {
        // Only the expiry changes here; the marker keeps the healer it was made with.
        marker->BuffSetExpiry(time, false);
        return;
    }
    auto* const marker = dynamic_cast<BuffBhea*>(CreateAgent(BuffBhea::kTypeCode));
    if (marker == nullptr) return;
    marker->MarkerApply(target, time, OwnerUnitOfAbility());
    AddAbilityAndNotify(target, *marker);
}

void AbilityAhea::AbilityCastEnded(const bool reachedEnd) {
    // Set before the base class handles the end, so CastsAgain answers for this cast during that
    // call, and cleared after it so that no later question sees it.
    castAgain_ = reachedEnd && (flags & kFlagComputerOwner) == 0 && (flags & kFlagAutocastOrder) == 0;
    AbilityAAat::AbilityCastEnded(reachedEnd);
    castAgain_ = false;
}

// Both classes share the heal above; "Anhe" overrides only the order ids.
TESSERA_BIND_CLASS(AbilityAhea, "Ahea")
TESSERA_BIND_CLASS(AbilityAnhe, "Anhe")

}  // namespace tessera
