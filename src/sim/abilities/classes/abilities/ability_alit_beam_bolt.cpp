#include "sim/abilities/classes/abilities/ability_alit_beam_bolt.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

TESSERA_BIND_CLASS(AbilityAlit, "Alit")

}  // namespace tessera
