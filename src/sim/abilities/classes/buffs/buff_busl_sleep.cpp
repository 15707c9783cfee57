#include "sim/abilities/classes/buffs/buff_busl_sleep.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBUsl::ApplyWithSource(Real value, Agent* sourceAgent) {
    GetAbilityServices().BuffApplyValue(*this, value);
    if (sourceAgent != nullptr && GetAgentLink(sourceAgent) != nullptr) {
        const ObjectHandle handle = sourceAgent->Handle();
        source.index = handle.index;
        source.serial = handle.serial;
        return;
    }
    source.index = -1;
    source.serial = -1;
}

void BuffBUsl::OnDamage(const DamageInfo& damage) {
    if (damage.amount == kRealZero) return;
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr || UnitCannotReact(*owner)) return;
    GetAbilityServices().BuffSetDuration(*this, kRealZero, 0);
}

TESSERA_BIND_CLASS(BuffBUsl, "BUsl")

}  // namespace tessera
