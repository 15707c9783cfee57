#include "sim/abilities/classes/abilities/ability_arep_repair.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

TESSERA_BIND_CLASS(AbilityArep, "Arep")

}  // namespace tessera
