#include "sim/abilities/classes/ability_amov.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

std::int32_t AbilityAmov::GetOrderRank(std::uint32_t orderId) const {
    switch (orderId) {
        case 0xD0002:
            return 3;
        case 0xD0003:
            return 14;
        case 0xD000F:
        case 0xD0012:
            return 1;
        case 0xD00BD:
            return 12;
        default:
            return 0;
    }
}

TESSERA_BIND_CLASS(AbilityAmov, "Amov")

}  // namespace tessera
