#pragma once
// The reverberation of the listener's surroundings: the values of each of the 26 environments,
// and how an environment preset's numbered parameters adjust them. Pure values: the device back
// end hands them to the audio library's effect extension where the device has one.

#include <utility>
#include <vector>

namespace tessera::platform::sound {

struct ReverbSettings {
    float density = 1.0f;
    float diffusion = 1.0f;
    float gain = 0.32f;
    float gainHF = 0.89f;
    float decayTime = 1.49f;
    float decayHFRatio = 0.83f;
    float reflectionsGain = 0.05f;
    float reflectionsDelay = 0.007f;
    float lateReverbGain = 1.26f;
    float lateReverbDelay = 0.011f;
    friend bool operator==(const ReverbSettings&, const ReverbSettings&) = default;
};

// The environment's own values; an index outside 0..25 gives the first environment's.
ReverbSettings EnvironmentReverb(int index);

// Preset parameter ids (the columns of the environment presets): 0 the space's size in metres,
// 1 diffusion, 2 room level and 3 its high-frequency level (millibels), 5 decay time (s), 6 the
// high-frequency decay ratio, 8 early reflections (millibels), 9 their delay (s), 10 late
// reverberation (millibels), 11 its delay (s). Ids 4, 7, 12 and 13 (low frequencies and echo)
// have no counterpart in the device's reverberation and are left alone, as is any other id.
// Every value is held to the range the device accepts.
void AdjustReverb(ReverbSettings& settings, const std::vector<std::pair<int, float>>& params);

}  // namespace tessera::platform::sound
