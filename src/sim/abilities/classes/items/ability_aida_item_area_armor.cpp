/*
 * Gives units around the owner a timed armor buff. AreaEffect starts the search, and OnUnitFound
 * handles each unit it finds.
 */
#include "sim/abilities/classes/items/ability_aida_item_area_armor.h"

#include "bit"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/classes/buffs/buff_bdef_armor_bonus.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

void AbilityAIda::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
}

void AbilityAIda::AreaEffect() {
    SearchAroundOwner(*this, GetEffectRadius());
}

std::int32_t AbilityAIda::OnUnitFound(Unit& unit) {
    AbilityServices& services = GetAbilityServices();
    // A nonzero answer means one of the unit's own abilities took the order, so the unit gets no
    // buff.
    if (GetUnitServices().DispatchToAbilities(unit, GetOrderId(), this) != 0) return 1;
    Real time = kRealZero;
    RealAddMember(time, LevelValue(5), durationBonus);
    // A unit that already has the buff only gets its time renewed, so repeated uses do not stack.
    // LevelValue(1) is passed on only when a new buff is made.
    if (Agent* const existing = GetUnitServices().FindAbility(unit, kBuffCode)) {
        if (auto* const buff = dynamic_cast<Buff*>(existing)) services.BuffRefresh(*buff, time);
        return 1;
    }
    auto* const buff = dynamic_cast<BuffBdef*>(CreateAgent(kBuffCode));
    if (buff == nullptr) return 1;
    buff->Apply(unit, time, LevelValue(1));
    GetUnitServices().AddAbilityAndNotify(unit, *buff);
    return 1;
}

TESSERA_BIND_CLASS(AbilityAIda, "AIda")

}  // namespace tessera
