#include "sim/abilities/base/buff_base.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"

namespace tessera {

using platform::objects::MemoryStream;

void Buff::ApplyBuffValue(Real value) {
    GetAbilityServices().BuffApplyValue(*this, value);
}

void Buff::ApplyToUnit(Agent& unit, Real duration) {
    GetAbilityServices().ApplyBuffToUnit(*this, unit, duration);
}

void Buff::RemoveBuff() {
    GetAbilityServices().BuffRemove(*this);
}

TESSERA_BIND_CLASS(AbilityABon, "ABon")
TESSERA_BIND_CLASS(Buff, "buff")

}  // namespace tessera
