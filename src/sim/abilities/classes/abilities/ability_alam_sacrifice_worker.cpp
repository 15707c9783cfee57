#include "sim/abilities/classes/abilities/ability_alam_sacrifice_worker.h"

#include "bit"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

std::int32_t AbilityAlam::GetOrderRank(std::uint32_t orderId) const {
    if (orderId == 0xD0002) return 2;
    if (orderId == 0xD0003) return 11;
    return 0;
}

TESSERA_BIND_CLASS(AbilityAlam, "Alam")

}  // namespace tessera
