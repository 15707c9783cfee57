/*
 * Lets one player detect and share a unit while the buff is on it. Both attaches end in GiveShare,
 * which stores the player in the inherited stunWord and raises kFlagSharing; RemoveBuff reads both
 * to take back what was given.
 */
#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {

void BuffBsha::ShareAttach(Unit& unit, const std::int32_t player, const Real duration) {
    BuffAttach(unit, duration, true);
    GiveShare(unit, player);
}

void BuffBsha::ShareAttachUntimed(Unit& unit, const std::int32_t player) {
    BuffAttachUntimed(unit, true);
    GiveShare(unit, player);
}

void BuffBsha::GiveShare(Unit& unit, const std::int32_t player) {
    stunWord = static_cast<std::uint32_t>(player);
    CreateDetectionRecord(unit, player);
    AddUnitShare(unit, player);
    flags |= kFlagSharing;
}

void BuffBsha::RemoveBuff() {
    Unit* const owner = OwnerUnit(*this);
    Buff::RemoveBuff();
    if (owner == nullptr || (flags & kFlagSharing) == 0) return;
    // Cleared before the share is taken back, so a second removal finds nothing to undo.
    flags &= ~kFlagSharing;
    const auto player = static_cast<std::int32_t>(stunWord);
    RemoveUnitDetection(*owner, player);
    RemoveUnitShare(*owner, player);
}

TESSERA_BIND_CLASS(BuffBsha, "Bsha")

}  // namespace tessera
