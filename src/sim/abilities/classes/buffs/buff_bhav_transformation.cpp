/*
 * Carries a transformation as amounts added on attach and subtracted on removal. BHavAttach stores
 * the amounts, and ApplyBonuses reads them back with a sign of 1 or -1, so both directions work
 * from the same numbers. PlayChangeOfForm updates the look each way, while HandleOffer answers
 * abilities offered to the unit.
 */
#include "sim/abilities/classes/buffs/buff_bhav_transformation.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/visuals/unit_scale.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

constexpr std::int32_t kLifeModeRaiseBoth = 3;
// One bit for each weapon, all set: a weapon count of 2 gives (1 << 2) - 1 = 3.
constexpr std::uint32_t kAllWeapons = (1u << AttackAbility::kWeapons) - 1;

}  // namespace

void BuffBHav::BHavAttach(Unit& unit, const Real duration, const Real armor, const Real life,
                          const std::int32_t damage) {
    BuffAttach(unit, duration, true);
    barValue.SetValue(duration);
    armorBonus.SetValue(armor);
    lifeBonus.SetValue(life);
    damageBonus = damage;
    // The three amounts must be stored by now, because ApplyBonuses takes them from the members
    // and not from parameters.
    ApplyBonuses(unit, 1);
    // The buff is not in the unit's list yet, so it does not remove itself.
    RemoveBuffsMatching(unit, BuffFilter{.kind = 1, .bySecond = true, .byFirst = true});
    PlayChangeOfForm(unit, true);
}

void BuffBHav::PlayChangeOfForm(Unit& unit, const bool transformed) {
    // The model takes its size anew, and the panels show the new armor, life and damage.
    RefreshUnitScale(unit);
    NotifyUnitInterface(unit, UnitShownPart::kUnitPanels);
    SetUnitMainAnimation(unit, kMorphAnimation, kMorphPlayFlags, true);
    if (transformed) {
        AddUnitAnimTag(unit, kTransformedAnimTag);
    } else {
        RemoveUnitAnimTag(unit, kTransformedAnimTag);
    }
    // Queued behind the morph set above, so that the morph is not replaced at once.
    SetUnitMainAnimationQueued(unit, kStandAnimation, 0, true);
}

void BuffBHav::RemoveBuff() {
    // Without an owner there are no bonuses to take back, but the base removal below still runs.
    if (Unit* const owner = OwnerUnit(*this)) {
        ApplyBonuses(*owner, -1);
        PlayChangeOfForm(*owner, false);
    }
    BuffBBAR::RemoveBuff();
}

void BuffBHav::ApplyBonuses(Unit& unit, const std::int32_t sign) {
    AddUnitArmor(unit, armorBonus.Value() * static_cast<Real>(sign));
    AdjustUnitMaxLife(unit, lifeBonus.Value() * static_cast<Real>(sign), kLifeModeRaiseBoth);
    // A unit without an attack ability gets armor and life only. With a damageBonus of 5, attach
    // passes 5 and removal passes -5.
    if (auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(unit)))
        attack->AttackAddDamageBonusDelta(damageBonus * sign, kAllWeapons);
}

std::int32_t BuffBHav::HandleOffer(const std::uint32_t code, void* const data) {
    const Ability* const incoming = OfferedAbility(code, data);
    return incoming != nullptr && SpellBlockRefuses(*incoming) ? kStatusSpellBlocked : 0;
}

TESSERA_BIND_CLASS(BuffBHav, "BHav")

}  // namespace tessera
