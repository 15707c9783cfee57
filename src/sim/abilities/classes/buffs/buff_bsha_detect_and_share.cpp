#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {

void BuffBsha::DetectAndShareAttach(Unit& unit, const std::int32_t player, const Real time) {
    BuffAttach(unit, time, true);
    stunWord = static_cast<std::uint32_t>(player);
    CreateDetectionRecord(unit, player);
    AddUnitShare(unit, player);
    counting = 1;
}

void BuffBsha::OnBuffRemove() {
    BuffBdet::OnBuffRemove();
    Unit* const unit = OwnerUnitOfAbility();
    if (counting == 0 || unit == nullptr) return;
    counting = 0;
    const auto player = static_cast<std::int32_t>(stunWord);
    RemoveUnitDetection(*unit, player);
    RemoveUnitShare(*unit, player);
}

TESSERA_BIND_CLASS(BuffBsha, "Bsha")

}  // namespace tessera
