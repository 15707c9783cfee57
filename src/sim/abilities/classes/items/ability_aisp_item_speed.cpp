#include "sim/abilities/classes/items/ability_aisp_item_speed.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/buffs/buff_bspe_speed.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

void AbilityAIsp::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
}

Real AbilityAIsp::GetLevelSpeed() const {
    return LevelValue(5) + durationBonus.Value();
}

void AbilityAIsp::ApplySpeedToOwner() {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    const Real speed = GetLevelSpeed();
    const Real duration = GetLevelDuration();
    const Real extra = kRealZero;
    AbilityServices& services = GetAbilityServices();
    if (Agent* const existing = GetUnitServices().FindAbility(*owner, kSpeedBuffCode)) {
        services.BuffApplySpeedChange(*existing, speed, duration, extra);
        return;
    }
    // Made through the object model, so that it has a handle: the owner's ability list links its
    // abilities by handle, and one without would cut the list at it.
    const platform::objects::RefPtr<Agent> made(CreateAgent(kSpeedBuffCode));
    if (made == nullptr || !IsA(made->GetTypeCode(), kSpeedBuffCode)) return;
    auto& buff = static_cast<BuffBspe&>(*made);
    buff.AttachSpeed(*owner, speed, *owner, duration, extra);
    GetUnitServices().AddAbilityAndNotify(*owner, buff);
}

TESSERA_BIND_CLASS(AbilityAIsp, "AIsp")

}  // namespace tessera
