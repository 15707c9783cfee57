/*
 * Binds this AbilityArep to the code "Arep"; the members and the order they are visited in are in
 * its header.
 */
#include "sim/abilities/classes/abilities/ability_arep.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/ability_aaat.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

TESSERA_BIND_CLASS(AbilityArep, "Arep")

}  // namespace tessera
