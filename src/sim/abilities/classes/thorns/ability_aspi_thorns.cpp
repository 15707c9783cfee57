/*
 * Answers a hit on the owner with damage of a separate kind dealt back to the attacker. The value
 * is loaded from the row or raised later by AddThornsValue, and both paths create the effects once
 * the value is large enough. HandleDamage reads the value afresh at each hit, so a change counts
 * from the next one.
 */
#include "sim/abilities/classes/thorns/ability_aspi_thorns.h"

#include <cmath>

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

// The size decides, not the sign: -7 counts as thorns, and so does a value of exactly kNoThorns.
bool HasThorns(const Real value) {
    return std::fabs(value) >= AbilityAspi::kNoThorns;
}

}  // namespace

void AbilityAspi::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    thornsValue.SetValue(row.GetReal(ability_columns::kDataA[0]));
    if (HasThorns(thornsValue.Value())) AbonCreateEffects(0, true);
    ListenForUnitTypeChange(unit, this, true);
}

void AbilityAspi::OnRemoval() {
    AbonDetach();
    AbilityABon::OnRemoval();
}

void AbilityAspi::HandleDamage(DamageInfo& info) {
    Unit* const attacker = AsUnit(info.source);
    Unit* const owner = OwnerUnitOfAbility();
    if (attacker == nullptr || owner == nullptr || attacker->IsDead()) return;
    if ((info.flags & 1u) != 0 || (info.kind != kAttackKind && info.kind != kSpellAttackKind)) return;
    // The attacker is the target here and the owner the one who judges it, so "enemies" means
    // enemies of the owner.
    if (CheckTargetAllowed(*attacker, targetFlags, owner, owner->OwnerPlayerIndex()) !=
        order_status::kAccepted)
        return;
    const Real value = thornsValue.Value();
    if (!HasThorns(value)) return;
    DamageInfo returned = InitDamageInfo(value, kReturnedKind, owner, 0, 0);
    // The amount is set again without its sign, so a value of -7 deals 7 and does not heal the
    // attacker.
    returned.amount = std::fabs(value);
    GetUnitServices().DamageUnit(*attacker, returned);
}

void AbilityAspi::AddThornsValue(const Real delta) {
    thornsValue.SetValue(thornsValue.Value() + delta);
    const Unit* const owner = OwnerUnitOfAbility();
    // Effects already present are kept and not created twice, however many upgrades arrive.
    if (owner == nullptr || (owner->unitFlags & kUnitFlagNoEffects) != 0 || effects.Count() > 0) return;
    if (HasThorns(thornsValue.Value())) AbonCreateEffects(0, true);
}

TESSERA_BIND_CLASS(AbilityAspi, "Aspi")

}  // namespace tessera
