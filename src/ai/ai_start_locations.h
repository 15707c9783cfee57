#pragma once
// Where a player starts on the running game's map: the computer players place their first town
// there when they own no hall yet. The entry installs the map's reader; the default knows none.

#include <cstdint>

#include "base/port.h"
#include "base/real.h"

namespace tessera {

class AIStartLocations {
  public:
    virtual ~AIStartLocations() = default;
    virtual bool StartLocation(std::int32_t /*playerIndex*/, Real& /*x*/, Real& /*y*/) { return false; }
};
using AIStartLocationPort = Port<AIStartLocations>;

}  // namespace tessera
