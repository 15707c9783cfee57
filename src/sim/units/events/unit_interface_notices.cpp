#include "sim/units/events/unit_interface_notices.h"

#include "game/game.h"
#include "game/simulation_events_raise.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// A unit the lists show: interface bit 0x10, and neither dead, counted as none nor out of play.
constexpr std::uint32_t kListedInterfaceBit = 0x10;
constexpr std::uint32_t kUnlistedUnitFlags = 0xC0000100;
// A unit the camera may follow.
constexpr std::uint32_t kCameraInterfaceBit = 0x40;
}  // namespace

void NotifyUnitInterface(const Unit& unit, const UnitShownPart part, const std::int32_t mode) {
    AppendGameEvent(UnitInterfaceRefreshDue{unit.Handle(), part, mode});
}

bool IsUnitListed(const Unit& unit) {
    return (unit.interfaceBits & kListedInterfaceBit) != 0 && (unit.unitFlags & kUnlistedUnitFlags) == 0;
}

bool MayCameraFollowUnit(const Unit& unit) {
    return (unit.interfaceBits & kCameraInterfaceBit) != 0;
}

void NotifyUnitListsAndCamera(const Unit& unit, const std::int32_t mode) {
    // Which lists show the unit is read now: by the drain its flags may have changed.
    if (IsUnitListed(unit)) NotifyUnitInterface(unit, UnitShownPart::kListPanel, mode);
    if (MayCameraFollowUnit(unit)) NotifyUnitInterface(unit, UnitShownPart::kCameraTracking, mode);
}

void UpdateUnitInWorldView(const Unit& unit) {
    NotifyUnitInterface(unit, UnitShownPart::kWorldView);
}

}  // namespace tessera
