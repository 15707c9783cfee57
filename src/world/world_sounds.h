#pragma once
// The sounds that the world's own objects start: a placed object's ambient loop and a weather
// area's sounds. The program installs the sound manager's named agent sounds
// (`WorldAgentSounds`); without them the world plays nothing and no placed object's loop counts
// as playing.

#include <cstdint>

#include "base/port.h"

namespace tessera {

class WorldSounds {
  public:
    virtual ~WorldSounds() = default;
    // A placed object's ambient loop at its position, switched on or off.
    virtual void PlacedObjectSound(const char* /*name*/, std::int32_t /*on*/, float /*x*/,
                                   float /*y*/) const {}
    // A weather area's sound at the area's centre and size: a loop (loop set) or a one-shot.
    virtual void WeatherSound(const char* /*name*/, std::int32_t /*loop*/, float /*x*/, float /*y*/,
                              float /*width*/, float /*height*/) const {}
};
using WorldSoundPort = Port<const WorldSounds>;

// The sound manager's answers: the weather's loops and placed objects' loops are named agent
// sounds at their place (an ambient loop switched off leaves its set and plays nothing), and the
// weather's one-shots play once there.
const WorldSounds& WorldAgentSounds();

}  // namespace tessera
