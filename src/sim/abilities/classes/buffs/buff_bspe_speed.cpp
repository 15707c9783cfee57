/*
 * Hands the speed attach to the ability services, passing the buff itself first and then the
 * caller's five values in the order they came.
 */
#include "sim/abilities/classes/buffs/buff_bspe_speed.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"

namespace tessera {

void BuffBspe::AttachSpeed(Agent& target, Real speed, Agent& source, Real duration, Real extra) {
    GetAbilityServices().BuffAttachSpeed(*this, target, speed, source, duration, extra);
}

TESSERA_BIND_CLASS(BuffBspe, "Bspe")

}  // namespace tessera
