#include "sim/units/core/unit_interface_hooks.h"

#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// A unit the lists show: interface bit 0x10, and neither dead, counted as none nor out of play.
constexpr std::uint32_t kListedInterfaceBit = 0x10;
constexpr std::uint32_t kUnlistedUnitFlags = 0xC0000100;
// A unit the camera may follow.
constexpr std::uint32_t kCameraInterfaceBit = 0x40;
}  // namespace

const UnitInterfaceHooks& GetUnitInterfaceHooks() {
    return UnitInterfacePort::Get();
}

void NotifyUnitListsAndCamera(Unit& unit, const std::int32_t mode) {
    const UnitInterfaceHooks& hooks = GetUnitInterfaceHooks();
    if ((unit.interfaceBits & kListedInterfaceBit) != 0 && (unit.unitFlags & kUnlistedUnitFlags) == 0 &&
        hooks.updateUnitListPanel != nullptr)
        hooks.updateUnitListPanel(unit, mode);
    if ((unit.interfaceBits & kCameraInterfaceBit) != 0 && hooks.trackUnitOnCamera != nullptr)
        hooks.trackUnitOnCamera(unit, mode);
}

void UpdateUnitInWorldView(Unit& unit) {
    const UnitInterfaceHooks& hooks = GetUnitInterfaceHooks();
    if (hooks.updateUnitInWorldView != nullptr) hooks.updateUnitInWorldView(unit);
}

bool IsReplayPlaying() {
    const UnitInterfaceHooks& hooks = GetUnitInterfaceHooks();
    return hooks.isReplayPlaying != nullptr && hooks.isReplayPlaying();
}

}  // namespace tessera
