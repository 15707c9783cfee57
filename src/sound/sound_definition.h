#pragma once
// A sound definition: the files it may play (one chosen per play), volume, pitch and its random
// variation, priority, channel, distances, cone, effect set and flags; read from the definition
// table files. Also the two small records that hang off definitions by name: sound labels (a
// four-character code to a definition name) and per-file values.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"

namespace tessera {

class DataTableFile;
class RandomStream;
class SoundNameBlocks;
struct SoundEffectSet;

// Definition flags that the sound code tests.
inline constexpr std::uint32_t kSoundPositional = 0x1;
inline constexpr std::uint32_t kSoundLooping = 0x2;
inline constexpr std::uint32_t kSoundPriorityByFile = 0x400;
inline constexpr std::uint32_t kSoundVaryPitch = 0x1000;
inline constexpr std::uint32_t kSoundCinematicOnly = 0x2000;
inline constexpr std::uint32_t kSoundEffectByDistance = 0x4000;
inline constexpr std::uint32_t kSoundHasCone = 0x10000;

// PickFile modes.
inline constexpr int kPickByIndex = 0x1;
inline constexpr int kPickNextInOrder = 0x4;
// Draws of a random pick, the last kept whatever it is.
inline constexpr int kMaxRandomPickDraws = 11;
// The longest path of a file, directory and separator included.
inline constexpr std::size_t kSoundPathLength = 259;

struct NamedSoundEntry {
    const char* name = nullptr;
    // Full paths, in the name store of the global definitions.
    std::vector<const char*> files;
    std::int32_t volume = 127;
    float pitch = 1.0f;
    float pitchVariance = 0.0f;
    std::int32_t priority = 100;
    std::int32_t channel = 0;
    std::uint32_t flags = 0;
    float minDistance = 1000.0f;
    float maxDistance = 10000.0f;
    float cutoffDistance = 1000.0f;
    float cutoffDistanceSquared = 1000000.0f;
    float coneInside = 0.0f;
    float coneOutside = 0.0f;
    std::int32_t coneOutsideVolume = 127;
    float coneOrientation[3] = {};
    const SoundEffectSet* effectSet = nullptr;
    std::int32_t lastChosenFile = -1;

    // False when the path (directory, separator, file) is longer than kSoundPathLength or the
    // store has no room for it; nothing is added then.
    bool AddFile(const char* directory, const char* file, SoundNameBlocks& store);
    void SetSingleFile(const char* path, SoundNameBlocks& store);
    // Copies the chosen path into out (bounded); out is empty when nothing is chosen.
    void PickFile(char* out, std::size_t size, int mode, int index, RandomStream& random);
    float GetPitch(RandomStream& random) const;
};

// The flags the sound library is handed for a definition's flags.
std::uint32_t SoundLibraryFlags(std::uint32_t definitionFlags);
// The or of the bits of every keyword token of a flags cell.
std::uint32_t ParseSoundFlags(const char* text);

// Reads one definition row into entry (files into store). False, with the reason logged, when the
// row is refused: a file path or name too long for its field, or a channel out of range.
using FindEffectSetFn = const SoundEffectSet* (*)(const char* name);
bool ReadSoundDefinitionRow(const DataTableFile& table, int row, NamedSoundEntry& entry, SoundNameBlocks& store,
                            FindEffectSetFn findEffectSet);

struct SoundLabel {
    std::string definitionName;
};

struct SoundFileValues {
    std::string name;
    std::vector<std::int32_t> ints;
    std::vector<float> floats;
};

}  // namespace tessera
