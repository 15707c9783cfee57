#include "sim/abilities/classes/passives/ability_aivs_fade_spell.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/passives/buff_binv_fading_invisibility.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

constexpr std::int32_t kFadeSlot = 1;
constexpr std::int32_t kDurationSlot = 5;

}  // namespace

void GiveFadeOfSpell(AbilityAAsp& spell, Unit& target) {
    const Real lifetime = spell.LevelValue(kDurationSlot) + spell.durationBonus.Value();
    if (auto* const carried =
            dynamic_cast<BuffBinv*>(FindAbility(target, BuffBinv::kTypeCode, false, false, true, true))) {
        carried->BuffSetExpiry(lifetime, false);
        return;
    }
    auto* const buff = dynamic_cast<BuffBinv*>(CreateAgent(BuffBinv::kTypeCode));
    if (buff == nullptr) return;
    buff->BinvAttach(target, lifetime, spell.LevelValue(kFadeSlot));
    AddAbilityAndNotify(target, *buff);
}

void AbilityAivs::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) GiveFadeOfSpell(*this, *target);
}

TESSERA_BIND_CLASS(AbilityAivs, "Aivs")

}  // namespace tessera
