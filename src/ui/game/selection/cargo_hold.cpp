#include "ui/game/selection/cargo_hold.h"

namespace tessera {
namespace {

CargoReader& Reader() {
    static CargoReader reader = nullptr;
    return reader;
}

}  // namespace

void SetCargoReader(const CargoReader reader) {
    Reader() = reader;
}

bool ReadCargoHold(const Unit& transport, CargoHold& hold) {
    hold = {};
    return Reader() != nullptr && Reader()(transport, hold);
}

bool UnitHasCargo(const Unit& unit) {
    CargoHold hold;
    return ReadCargoHold(unit, hold) && !hold.units.empty();
}

}  // namespace tessera
