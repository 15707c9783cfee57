/*
 * Gives a unit a timed "Binv" or renews the one it carries. GiveFadeOfSpell is a free function on
 * the common spell base, so "AIvi" shares it without deriving from "Aivs".
 */
#include "sim/abilities/classes/passives/ability_aivs_fade_spell.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/buffs/renewed_buff.h"
#include "sim/abilities/classes/passives/buff_binv_fading_invisibility.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

constexpr std::int32_t kFadeSlot = 1;
constexpr std::int32_t kDurationSlot = 5;

}  // namespace

void GiveFadeOfSpell(AbilityAAsp& spell, Unit& target) {
    const Real lifetime = spell.LevelValue(kDurationSlot) + spell.durationBonus.Value();
    const Real fade = spell.LevelValue(kFadeSlot);
    // The attach callback is the only user of the fade time: a renewed buff gets the new lifetime
    // alone.
    RenewOrGiveBuff<BuffBinv>(target, lifetime,
                              [&](BuffBinv& buff) { buff.BinvAttach(target, lifetime, fade); });
}

void AbilityAivs::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) GiveFadeOfSpell(*this, *target);
}

TESSERA_BIND_CLASS(AbilityAivs, "Aivs")

}  // namespace tessera
