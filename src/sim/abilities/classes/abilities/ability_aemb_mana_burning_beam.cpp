#include "sim/abilities/classes/abilities/ability_aemb_mana_burning_beam.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAEmb, "AEmb")

}  // namespace tessera
