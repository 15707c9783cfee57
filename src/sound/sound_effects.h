#pragma once
// Effect parameters read from table files: environment presets (an acoustic environment of 14
// numbered parameters and a base environment) and per-sound effect sets, which a definition names
// and which go to the sound library with each play of it.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

class DataTableFile;
struct NamedSoundEntry;

struct EffectParam {
    std::int32_t id = 0;
    float value = 0.0f;
    std::int32_t intValue = 0;
};

inline constexpr int kEffectParamCount = 14;

struct EnvironmentPreset {
    std::int32_t environmentIndex = -1;
    std::vector<EffectParam> params;
};

struct SoundEffectSet {
    std::vector<EffectParam> params;
    float level = 0.0f;
    float secondValue = 0.0f;
    float fixedEffectAmount = 0.0f;
    std::int32_t integerValue = 0;
    float distanceAmount = 1.0f;
};

// What goes to the sound library with a play.
struct SoundPlayParams {
    enum Flag : std::uint32_t {
        kDistances = 0x1,
        kPosition = 0x2,
        kSecondVector = 0x4,
        kConeAngles = 0x8,
        kConeOrientation = 0x10,
        kLevel = 0x20,
        kSecondValue = 0x40,
        kEffectAmount = 0x80,
        kIntegerValue = 0x100,
    };
    std::uint32_t flags = 0;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float position[3] = {};
    float secondVector[3] = {};
    float coneInside = 0.0f;
    float coneOutside = 0.0f;
    std::int32_t coneOutsideVolume = 0;
    float coneOrientation[3] = {};
    float level = 0.0f;
    float secondValue = 0.0f;
    float effectAmount = 0.0f;
    std::int32_t integerValue = 0;
    std::vector<EffectParam> effectParams;
};

// 0..25, or -1 for a name not among the environments.
int EnvironmentIndexByName(const char* name);
// The preset or effect set of a row; the name is column 0 and read by the caller.
EnvironmentPreset ReadEnvironmentPresetRow(const DataTableFile& table, int row);
SoundEffectSet ReadSoundEffectSetRow(const DataTableFile& table, int row);

// Writes the definition's effect set into the parameters. distanceEffectAllowed says whether the
// provider in use scales the effect by distance; listener is the listener position.
void ApplySoundEffectSet(SoundPlayParams& params, const NamedSoundEntry& definition, bool distanceEffectAllowed,
                         const float listener[3]);

}  // namespace tessera
