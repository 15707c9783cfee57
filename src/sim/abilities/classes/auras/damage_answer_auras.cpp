/*
 * Answers attack damage in two ways: one buff sends damage from its unit back to the attacker, the
 * other turns part of the damage its unit deals into life. Both filter the hit first, then ask
 * Reachable about the other unit, and only then look at locked abilities, which stop the damage or
 * the healing but not the second effect.
 */
#include "sim/abilities/classes/auras/damage_answer_auras.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/abilities/classes/auras/weapon_kind_auras.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"

namespace tessera {
namespace {

// The order id under which a unit's abilities are asked whether they shield it from an aura.
constexpr std::uint32_t kProtectionQuery = kNoOrderId;

// A unit the buff's answer may reach: it takes effects and none of its abilities shields it.
bool Reachable(Unit& unit, BuffBAUR& buff) {
    // Immunity is tested first, so the abilities of an immune unit are not asked at all. A nonzero
    // answer from them counts as a shield.
    return !IsUnitImmuneToEffects(unit) && DispatchToAbilities(unit, kProtectionQuery, &buff) == 0;
}

}  // namespace

void BuffBEah::HandleDamage(DamageInfo& info) {
    Unit* const attacker = AsUnit(info.source);
    Unit* const unit = OwnerUnit(*this);
    if (attacker == nullptr || unit == nullptr || attacker == unit) return;
    // Returned damage carries kReturnedKind, which fails this kind test, so two units that both
    // have the buff do not bounce damage back and forth endlessly.
    if ((info.flags & 1u) != 0 || info.kind != kAttackKind || attacker->IsDead()) return;
    if (!Reachable(*attacker, *this)) return;
    if (!AbilitiesLocked(*unit)) {
        // The amount is flat and ignores the size of the hit: an amount of 5 returns 5 for a large
        // hit and a small one alike.
        DamageInfo returned = InitDamageInfo(auraAmount.Value(), kReturnedKind, unit, 0, 0);
        GetUnitServices().DamageUnit(*attacker, returned);
    }
    // Shown on the attacker even when nothing was returned.
    if (!attacker->IsDead()) GetAbilityServices().AttachSecondEffectToUnit(*this, *attacker);
}

void BuffBUav::OnAttackDealt(Agent* target, DamageInfo& info, const Real dealt) {
    Unit* const damaged = AsUnit(target);
    Unit* const unit = OwnerUnit(*this);
    if (damaged == nullptr || unit == nullptr || (info.flags & 1u) != 0) return;
    if ((damaged->extraFlags & kGivesNoLife) != 0 || !IsUnitEnemyOf(*unit, *damaged)) return;
    if (!Reachable(*damaged, *this) || dealt <= kRealZero) return;
    // An amount of 0.2 with 50 damage dealt adds 10 life. A lock on either unit prevents this.
    if (!AbilitiesLocked(*unit) && !AbilitiesLocked(*damaged)) unit->AddLife(auraAmount.Value() * dealt);
    GetAbilityServices().AttachSecondEffectToUnit(*this, *unit);
}

std::int32_t AbilityAUav::AuraCheckTarget(Unit& unit) {
    // The base refusal is passed on unchanged, so the weapon test can only narrow what the base
    // accepts.
    if (const std::int32_t status = AuraAbility::AuraCheckTarget(unit); status != 0) return status;
    return UnitHasMeleeWeapon(unit) ? 0 : kStatusRefused;
}

TESSERA_BIND_CLASS(BuffBEah, "BEah")
TESSERA_BIND_CLASS(BuffBUav, "BUav")
TESSERA_BIND_CLASS(AbilityAEah, "AEah")
TESSERA_BIND_CLASS(AbilityAUav, "AUav")

}  // namespace tessera
