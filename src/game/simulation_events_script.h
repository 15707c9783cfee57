#pragma once
// What a map script shows and plays.
// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser
// includes this header and game/simulation_events_raise.h.

#include <cstdint>
#include <string>

#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

// A map script's text for the players of the mask (bit p: player p), shown for the duration.
struct ScriptTextShown {
    std::uint16_t players = 0;
    std::string text;
    Real duration = 0;
    friend bool operator==(const ScriptTextShown&, const ScriptTextShown&) = default;
};
// A map script's sound plays its file at its volume (0 to 127) and pitch, a positional one at
// the point.
struct ScriptSoundDue {
    std::string path;
    bool positional = false;
    Vector3 point;
    std::int32_t volume = 127;
    Real pitch = 1;
    friend bool operator==(const ScriptSoundDue&, const ScriptSoundDue&) = default;
};
// The game cameras of the players of the mask pan to the point.
struct CameraPanDue {
    std::uint16_t players = 0;
    Real x = 0;
    Real y = 0;
    friend bool operator==(const CameraPanDue&, const CameraPanDue&) = default;
};

}  // namespace tessera
