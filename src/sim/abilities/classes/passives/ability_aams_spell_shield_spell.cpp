/*
 * Strips a unit's removable buffs and then shields it with a timed "Bams". The work sits in
 * ShieldUnit, apart from the choice of unit, so that "Aami" can run it on its owner.
 */
#include "sim/abilities/classes/passives/ability_aams_spell_shield_spell.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/buffs/renewed_buff.h"
#include "sim/abilities/classes/passives/buff_bams_spell_shield.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

constexpr std::int32_t kDurationSlot = 5;
// The removable buffs a spell-blocker strips when it takes hold.
constexpr BuffFilter kStrippedBuffs{.kind = 1, .bySecond = true, .byFirst = true};

}  // namespace

void AbilityAams::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) ShieldUnit(*target);
}

void AbilityAams::ShieldUnit(Unit& target) {
    const Real lifetime = LevelValue(kDurationSlot) + durationBonus.Value();
    // The strip comes before the shield, so a newly given "Bams" is not among the buffs it goes
    // through. A recast strips again, even when it only renews.
    RemoveBuffsMatching(target, kStrippedBuffs);
    RenewOrGiveBuff<BuffBams>(target, lifetime,
                              [&](BuffBams& shield) { shield.BamsAttach(target, lifetime); });
}

TESSERA_BIND_CLASS(AbilityAams, "Aams")

}  // namespace tessera
