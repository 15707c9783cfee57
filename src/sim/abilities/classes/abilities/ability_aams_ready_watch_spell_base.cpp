#include "sim/abilities/classes/abilities/ability_aams_ready_watch_spell_base.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAAms, "AAms")

}  // namespace tessera
