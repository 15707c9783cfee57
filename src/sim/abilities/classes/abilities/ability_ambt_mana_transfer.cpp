#include "sim/abilities/classes/abilities/ability_ambt_mana_transfer.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/classes/typed_ref_io.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAmbt, "Ambt")

}  // namespace tessera
