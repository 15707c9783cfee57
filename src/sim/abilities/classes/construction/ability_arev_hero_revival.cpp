#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

bool AbilityArev::IsTargetLive(std::int32_t i) const {
    if (i < 0 || i >= kTargetSlots) return false;
    const AgentHandleField& entry = targets[i];
    if (entry.index == -1 && entry.serial == -1) return false;
    return ResolveHandle(ObjectHandle{entry.index, entry.serial}) != nullptr;
}

TESSERA_BIND_CLASS(AbilityArev, "Arev")

}  // namespace tessera
