/*
 * Each bonus reaches its carrier as a signed change: ApplyBonus adds the amount and RemoveBonus
 * sends the negated amount down the same path. ItemBonus calls these steps, the first once
 * bonusAmount has been read from the row, the second before the holder is detached. ReportBonuses
 * changes nothing on the unit; it adds the amount to whichever card record the carrier's lock flag
 * selects.
 */
#include "sim/abilities/classes/bonuses/item_stat_bonuses.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

namespace {

// The carrier's life or mana keeps its share of the maximum.
constexpr std::int32_t kKeepsShare = 1;

}  // namespace

// Null both for a unit without an attack ability and for one whose attack is of another class, so
// callers test the result before using it.
AttackAbility* OwnerAttack(const Unit& owner) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(owner));
}

std::uint32_t ItemDamageWeapons(const Unit& owner) {
    const AttackAbility* const attack = OwnerAttack(owner);
    if (attack == nullptr || (owner.unitFlags & kUnitFlagSecondRecord) != 0) return 0;
    return attack->AttackWeaponFlags(true, true, false, false);
}

void AbilityAIat::ApplyBonus(Unit& owner) {
    AttackAbility* const attack = OwnerAttack(owner);
    // Nothing was added, so the removal takes nothing back.
    if (attack == nullptr) {
        // If the carrier gained an attack later, the removal would lower it by damage it never
        // received; with the amount at 0 that change is 0 as well.
        bonusAmount.SetValue(kRealZero);
        return;
    }
    attack->AttackAddDamageBonusDelta(RealToInt32(bonusAmount.Value()), ItemDamageWeapons(owner));
}

void AbilityAIat::RemoveBonus(Unit& owner) {
    // The amount is converted first and negated afterwards, so the integer passed here mirrors the
    // one ApplyBonus passed, however the conversion rounds.
    if (AttackAbility* const attack = OwnerAttack(owner))
        attack->AttackAddDamageBonusDelta(-RealToInt32(bonusAmount.Value()), ItemDamageWeapons(owner));
}

void AbilityAIat::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    AbilityBonusRecord& record = RecordFor(*owner, shown, extra);
    const std::uint32_t weapons = ItemDamageWeapons(*owner);
    for (std::int32_t w = 0; w < 2; ++w) {
        // Bit w stands for weapons[w]: a mask of 2 adds to weapons[1] alone, and the 0 of a locked
        // carrier adds to neither.
        if ((weapons & (1u << w)) != 0) record.weapons[w].amount += RealToInt32(GetBonusValue());
    }
}

void AbilityAIas::AddRate(Unit& owner, const Real delta) {
    if (AttackAbility* const attack = OwnerAttack(owner)) attack->AttackAddRateDelta(delta);
}

void AbilityAIas::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // Both weapons get the rate without a look at the attack or its weapon mask, unlike the damage
    // report above.
    for (AbilityBonusRecord::Weapon& weapon : RecordFor(*owner, shown, extra).weapons)
        weapon.factorB += bonusAmount.Value();
}

void AbilityAIde::ApplyBonus(Unit& owner) {
    AddUnitArmor(owner, bonusAmount.Value());
}

void AbilityAIde::RemoveBonus(Unit& owner) {
    AddUnitArmor(owner, -bonusAmount.Value());
}

void AbilityAIde::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    if (const Unit* const owner = OwnerUnitOfAbility())
        RecordFor(*owner, shown, extra).armor += bonusAmount.Value();
}

void AbilityAIsi::ApplyBonus(Unit& owner) {
    GetUnitServices().StartUnitValueRamp(owner, bonusAmount.Value());
}

void AbilityAIsi::RemoveBonus(Unit& owner) {
    GetUnitServices().StartUnitValueRamp(owner, -bonusAmount.Value());
}

// Keeping the share means that a carrier at 200 of 400 life who gains 100 maximum stands at 250 of
// 500.
void AbilityAIml::ApplyBonus(Unit& owner) {
    GetUnitServices().AdjustUnitMaxLife(owner, bonusAmount.Value(), kKeepsShare);
}

void AbilityAIml::RemoveBonus(Unit& owner) {
    GetUnitServices().AdjustUnitMaxLife(owner, -bonusAmount.Value(), kKeepsShare);
}

void AbilityAImm::ApplyBonus(Unit& owner) {
    AdjustUnitTimedValue(owner, bonusAmount.Value(), kPoolKeepsFraction);
}

void AbilityAImm::RemoveBonus(Unit& owner) {
    AdjustUnitTimedValue(owner, -bonusAmount.Value(), kPoolKeepsFraction);
}

// Both signs pass through the same cast, so a carrier without an AbilityAmov is skipped on load
// and on removal alike.
void AbilityAIms::AddSpeed(Unit& owner, const Real delta) {
    if (auto* const move = dynamic_cast<AbilityAmov*>(UnitMoveAbility(owner))) move->AddMoveSpeedBase(delta);
}

void AbilityAIms::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    if (const Unit* const owner = OwnerUnitOfAbility())
        RecordFor(*owner, shown, extra).moveSpeed += bonusAmount.Value();
}

TESSERA_BIND_CLASS(AbilityAIat, "AIat")
TESSERA_BIND_CLASS(AbilityAIas, "AIas")
TESSERA_BIND_CLASS(AbilityAIde, "AIde")
TESSERA_BIND_CLASS(AbilityAIsi, "AIsi")
TESSERA_BIND_CLASS(AbilityAIml, "AIml")
TESSERA_BIND_CLASS(AbilityAImm, "AImm")
TESSERA_BIND_CLASS(AbilityAIms, "AIms")

}  // namespace tessera
