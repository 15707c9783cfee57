#include "sim/abilities/classes/abilities/ability_asla_night_sleep.h"

#include "bit"
#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/typed_ref_array.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

void AbilityAsla::OnDisturbed() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    if (UnitCannotReact(*owner)) return;
    GetAbilityServices().SleepWakeUp(*this, 1);
}

void AbilityAsla::OnWoken() {
    GetAbilityServices().SleepWakeUp(*this, 1);
}

TESSERA_BIND_CLASS(AbilityAsla, "Asla")

}  // namespace tessera
