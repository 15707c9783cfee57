#include "platform/sound/reverb_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/sound_library.h"

namespace tessera::platform::sound {
namespace {

// {density, diffusion, gain, gainHF, decay, HF ratio, reflections, delay, late, delay}, in the
// order of the environment names (default, small room, room, hall, large hall, cave, canyon,
// forest, plain, city, street, tunnel, corridor, cellar, chapel, arena, warehouse, underwater,
// swamp, mountain, ice cave, stone hall, wooden hall, crypt, field, dream).
constexpr ReverbSettings kEnvironments[kEnvironmentCount] = {
    {1.00f, 1.00f, 0.32f, 0.89f, 1.49f, 0.83f, 0.05f, 0.007f, 1.26f, 0.011f},
    {0.50f, 1.00f, 0.32f, 0.59f, 0.50f, 0.50f, 0.15f, 0.002f, 1.10f, 0.003f},
    {0.43f, 1.00f, 0.32f, 0.59f, 0.40f, 0.83f, 0.15f, 0.002f, 1.06f, 0.003f},
    {0.36f, 1.00f, 0.32f, 0.71f, 1.49f, 0.59f, 0.25f, 0.007f, 1.66f, 0.011f},
    {1.00f, 1.00f, 0.32f, 0.56f, 3.92f, 0.70f, 0.24f, 0.020f, 1.00f, 0.029f},
    {1.00f, 1.00f, 0.32f, 1.00f, 2.91f, 1.30f, 0.50f, 0.015f, 0.71f, 0.022f},
    {1.00f, 0.30f, 0.32f, 0.18f, 1.49f, 0.67f, 0.06f, 0.300f, 0.42f, 0.100f},
    {1.00f, 0.30f, 0.32f, 0.02f, 1.49f, 0.54f, 0.05f, 0.162f, 0.77f, 0.088f},
    {0.22f, 0.21f, 0.32f, 0.10f, 1.49f, 0.50f, 0.06f, 0.179f, 0.11f, 0.100f},
    {1.00f, 0.50f, 0.32f, 0.40f, 1.49f, 0.67f, 0.07f, 0.007f, 0.14f, 0.011f},
    {1.00f, 0.30f, 0.32f, 0.73f, 1.49f, 0.86f, 0.25f, 0.007f, 1.00f, 0.011f},
    {0.31f, 0.80f, 0.32f, 0.32f, 2.81f, 0.14f, 1.64f, 0.014f, 3.25f, 0.021f},
    {1.00f, 1.00f, 0.32f, 0.71f, 1.49f, 0.59f, 0.25f, 0.007f, 1.66f, 0.011f},
    {1.00f, 1.00f, 0.32f, 0.71f, 2.70f, 0.79f, 0.45f, 0.013f, 1.58f, 0.020f},
    {1.00f, 0.87f, 0.32f, 0.56f, 4.62f, 0.64f, 0.44f, 0.032f, 1.55f, 0.049f},
    {1.00f, 1.00f, 0.32f, 0.45f, 7.24f, 0.33f, 0.26f, 0.020f, 1.02f, 0.030f},
    {1.00f, 1.00f, 0.32f, 0.32f, 10.05f, 0.23f, 0.50f, 0.020f, 1.26f, 0.030f},
    {0.36f, 1.00f, 0.32f, 0.01f, 1.49f, 0.10f, 0.60f, 0.007f, 7.08f, 0.011f},
    {1.00f, 0.70f, 0.32f, 0.20f, 2.00f, 0.40f, 0.10f, 0.050f, 0.40f, 0.060f},
    {1.00f, 0.27f, 0.32f, 0.04f, 1.49f, 0.56f, 0.04f, 0.300f, 0.19f, 0.100f},
    {1.00f, 0.80f, 0.32f, 0.75f, 4.00f, 1.20f, 0.40f, 0.012f, 1.30f, 0.020f},
    {1.00f, 1.00f, 0.32f, 0.71f, 2.31f, 0.64f, 0.44f, 0.012f, 1.10f, 0.017f},
    {1.00f, 1.00f, 0.32f, 0.50f, 1.80f, 0.50f, 0.30f, 0.010f, 1.10f, 0.015f},
    {1.00f, 1.00f, 0.32f, 0.60f, 3.50f, 0.70f, 0.50f, 0.015f, 1.40f, 0.025f},
    {0.30f, 0.25f, 0.32f, 0.12f, 1.49f, 0.50f, 0.05f, 0.170f, 0.12f, 0.100f},
    {0.43f, 0.50f, 0.32f, 1.00f, 8.39f, 1.39f, 0.88f, 0.002f, 3.11f, 0.030f},
};

// How a preset parameter sets one value: directly or from millibels, times a scale, held to the
// device's range.
struct ParamRule {
    int id;
    float ReverbSettings::*field;
    bool millibels;
    float scale;
    float low;
    float high;
};

constexpr ParamRule kParamRules[] = {
    // A space of 10 m or more has a fully dense late field.
    {0, &ReverbSettings::density, false, 0.1f, 0.0f, 1.0f},
    {1, &ReverbSettings::diffusion, false, 1.0f, 0.0f, 1.0f},
    {2, &ReverbSettings::gain, true, 1.0f, 0.0f, 1.0f},
    {3, &ReverbSettings::gainHF, true, 1.0f, 0.0f, 1.0f},
    {5, &ReverbSettings::decayTime, false, 1.0f, 0.1f, 20.0f},
    {6, &ReverbSettings::decayHFRatio, false, 1.0f, 0.1f, 2.0f},
    {8, &ReverbSettings::reflectionsGain, true, 1.0f, 0.0f, 3.16f},
    {9, &ReverbSettings::reflectionsDelay, false, 1.0f, 0.0f, 0.3f},
    {10, &ReverbSettings::lateReverbGain, true, 1.0f, 0.0f, 10.0f},
    {11, &ReverbSettings::lateReverbDelay, false, 1.0f, 0.0f, 0.1f},
};

}  // namespace

ReverbSettings EnvironmentReverb(const int index) {
    return kEnvironments[index >= 0 && index < kEnvironmentCount ? index : 0];
}

void AdjustReverb(ReverbSettings& settings, const std::vector<std::pair<int, float>>& params) {
    for (const auto& [id, value] : params) {
        if (!std::isfinite(value)) continue;
        for (const ParamRule& rule : kParamRules) {
            if (rule.id != id) continue;
            const float v = rule.millibels ? std::pow(10.0f, value / 2000.0f) : value * rule.scale;
            settings.*rule.field = std::clamp(v, rule.low, rule.high);
        }
    }
}

}  // namespace tessera::platform::sound
