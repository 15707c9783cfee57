/*
 * Works out the slow's time for the cast target, then renews a carried "Bcri" or creates, fills
 * and adds a new one.
 */
#include "sim/abilities/classes/abilities/ability_acri_slowing_spell.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/buffs/buff_bcri_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

void AbilityAcri::SpellEffect() {
    Unit* const target = AsUnit(CastTarget());
    if (target == nullptr) return;
    // A hero's time takes no bonus: with slot 5 at 20, slot 6 at 8 and a bonus of 5, a hero gets
    // 8, others 25.
    const Real time = IsHeroTypeCode(static_cast<TypeCode>(target->typeRecord))
                          ? LevelValue(6)
                          : LevelValue(5) + durationBonus.Value();
    if (auto* const carried =
            dynamic_cast<BuffBcri*>(FindAbility(*target, BuffBcri::kTypeCode, false, false, true, true))) {
        // Only the time is passed on; this cast's fractions are not.
        carried->BuffSetExpiry(time, false);
        return;
    }
    auto* const buff = dynamic_cast<BuffBcri*>(CreateAgent(BuffBcri::kTypeCode));
    if (buff == nullptr) return;
    buff->BcriApply(*target, time, LevelValue(1), LevelValue(2), LevelValue(3));
    AddAbilityAndNotify(*target, *buff);
}

TESSERA_BIND_CLASS(AbilityAcri, "Acri")

}  // namespace tessera
