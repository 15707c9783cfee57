/*
 * Puts the owner to sleep and wakes it; kFlagAsleep changes before the service call, so the
 * service is handed an ability already in its new state.
 */
#include "sim/abilities/classes/abilities/ability_acsp_structure_sleep.h"

#include "bit"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"

namespace tessera {

void AbilityACsp::Wake() {
    flags &= ~kFlagAsleep;
    GetAbilityServices().SleepWakeUp(*this, 1);
}

void AbilityACsp::Sleep() {
    flags |= kFlagAsleep;
    GetAbilityServices().SleepFallAsleep(*this, 1);
}

TESSERA_BIND_CLASS(AbilityACsp, "ACsp")

}  // namespace tessera
