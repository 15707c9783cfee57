#include "ui/game/selection/cargo_hold.h"

#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/core/unit.h"

namespace tessera {
// The transport's cargo hold: its passengers in slot order with their cargo sizes, its capacity
// as the slot count, and one slot for a hold that takes a single passenger.
bool CargoReader::Read(const Unit& transport, CargoHold& hold) const {
    const AbilityAcar* const cargo = FindCargoHold(transport);
    if (cargo == nullptr) return false;
    hold.slotCount = cargo->Capacity();
    hold.fullMode = (cargo->flags & AbilityAcar::kFlagSinglePassenger) != 0;
    for (std::int32_t slot = 0; slot < AbilityAcar::kSlots; ++slot) {
        if (const Unit* const passenger = cargo->Passenger(slot))
            hold.units.push_back({passenger->Handle(), true, GetUnitCargoSize(*passenger)});
    }
    return true;
}

bool ReadCargoHold(const Unit& transport, CargoHold& hold) {
    hold = {};
    return CargoReaderPort::Get().Read(transport, hold);
}

bool UnitHasCargo(const Unit& unit) {
    CargoHold hold;
    return ReadCargoHold(unit, hold) && !hold.units.empty();
}

}  // namespace tessera
