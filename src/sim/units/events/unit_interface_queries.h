#pragma once
// What the units code asks the in-game interface, which stands above the simulation: questions
// whose answer the caller uses (base/port.h); the defaults answer as a game without an interface
// would. What the units code tells the interface goes out as records on the game's event queue
// (game/simulation_events.h).

#include <cstdint>

#include "base/port.h"

namespace tessera {

class Unit;

class UnitInterfaceQueries {
  public:
    virtual ~UnitInterfaceQueries() = default;
    // Whether the session plays a replay, which the view shows without hovers and sights of its own.
    virtual bool IsReplayPlaying() const { return false; }
    // The packed colour of the circle the viewing player sees around a unit of the owner.
    virtual std::uint32_t SelectionColor(std::int32_t /*viewer*/, std::int32_t /*owner*/) const {
        return 0xFFFFFFFFu;
    }
    // An ability updates its owner's button of the order on the command card: the status the
    // card answers.
    virtual std::int32_t UpdateOwnerCommandButton(Unit& /*owner*/, std::uint32_t /*orderId*/,
                                                  std::uint32_t /*targetKinds*/,
                                                  std::uint32_t /*secondOrderId*/, bool /*usable*/,
                                                  bool /*active*/) {
        return 0;
    }
};
using UnitInterfaceQueryPort = Port<UnitInterfaceQueries>;

inline UnitInterfaceQueries& GetUnitInterfaceQueries() {
    return UnitInterfaceQueryPort::Get();
}

inline bool IsReplayPlaying() {
    return GetUnitInterfaceQueries().IsReplayPlaying();
}

}  // namespace tessera
