/*
 * Decides whether a unit may be taken over and, when the spell takes effect, gives it to the
 * caster's player. The target check returns 0 to accept or a status to refuse; the effect does not
 * repeat it.
 */
#include "sim/abilities/classes/owner/ability_aico_take_unit.h"

#include <cmath>

#include "object/classes/class_binding.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

std::int32_t TakeOverRefusal(const Unit& target, const Real levelLimit) {
    const auto type = static_cast<TypeCode>(target.typeRecord);
    // The limit is truncated, so 5.9 counts as 5: level 5 passes and level 6 is refused. Other
    // races skip this test.
    if (GetUnitTypeRace(type) == kLevelLimitedRace &&
        GetUnitTypeLevel(type) > static_cast<std::int32_t>(std::trunc(levelLimit)))
        return kStatusLevelTooHigh;
    // A hold that takes its units by spell or by devouring lets them go with it.
    if (FindAbility(target, CodeFromString("Acar"), true, false, true, false) != nullptr &&
        FindAbility(target, CodeFromString("Amel")) == nullptr &&
        FindAbility(target, CodeFromString("Adev")) == nullptr)
        return kStatusCarriesOthers;
    return 0;
}

std::int32_t AbilityAIco::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    // A target that is no unit is not refused here; SpellEffect does nothing with it.
    if (unit == nullptr) return 0;
    return TakeOverRefusal(*unit, LevelValue(1));
}

void AbilityAIco::SpellEffect() {
    const Unit* const caster = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (caster == nullptr || target == nullptr) return;
    // An image loses its life instead of changing owner.
    if ((target->unitFlags & kUnitFlagImage) != 0) {
        target->SetLife(kRealZero);
        return;
    }
    ChangeUnitOwner(*target, caster->OwnerPlayerIndex(), true);
}

TESSERA_BIND_CLASS(AbilityAIco, "AIco")

}  // namespace tessera
