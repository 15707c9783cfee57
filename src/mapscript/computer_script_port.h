#pragma once
// What the map's script asks of the computer players, which stand above it: a port
// (base/port.h), installed by the entry with the game's hooks. The default starts nothing.

#include <cstdint>

#include "base/port.h"

namespace tessera {

class ComputerScriptStarts {
  public:
    virtual ~ComputerScriptStarts() = default;
    // The named script for the player's computer player; nothing for a player without one, or
    // whose script already runs.
    virtual void StartScript(std::int32_t /*playerIndex*/, const char* /*scriptName*/) {}
};

using ComputerScriptPort = Port<ComputerScriptStarts>;

}  // namespace tessera
