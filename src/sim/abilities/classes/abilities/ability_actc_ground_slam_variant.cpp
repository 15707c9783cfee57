/*
 * Counts blocks on the ability and leaves their lowering and the release to the ability services.
 */
#include "sim/abilities/classes/abilities/ability_actc_ground_slam_variant.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"

namespace tessera {

std::int32_t AbilityACtc::AddBlock() {
    const std::int32_t before = blockCount;
    ++blockCount;
    // Going from 0 to 1 refreshes the card; going from 1 to 2 just answers 1.
    if (before != 0) return before;
    return GetAbilityServices().RefreshOwnerCommandCard(*this);
}

// blockCount is not touched here; the service call does the lowering, before the release.
void AbilityACtc::RemoveBlock() {
    AbilityServices& services = GetAbilityServices();
    services.AbilityRemoveBlock(*this);
    services.AbilityRelease(*this);
}

TESSERA_BIND_CLASS(AbilityACtc, "ACtc")

}  // namespace tessera
