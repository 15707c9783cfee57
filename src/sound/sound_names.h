#pragma once
// The literals of the sound data: table file names (read in their table form, so without an
// extension), token separators, the flag keywords of definition rows and the environment names.

#include <cstdint>

namespace tessera::sound_names {

inline constexpr const char* kEnvironmentPresetFile = "sound\\tables\\environments";
inline constexpr const char* kEffectSetFile = "sound\\tables\\effectsets";
inline constexpr const char* kLabelFile = "sound\\tables\\labels";
inline constexpr const char* kStreamFile = "sound\\tables\\streams";
inline constexpr const char* kFileValueFile = "sound\\tables\\filevalues";
// The seven definition files, in the order they are read (a later row of a name wins).
inline constexpr const char* kDefinitionFiles[7] = {
    "sound\\tables\\interface", "sound\\tables\\ambience", "sound\\tables\\combat", "sound\\tables\\units",
    "sound\\tables\\abilities", "sound\\tables\\dialogue", "sound\\tables\\misc",
};
// The environment the start-up applies when a 3D provider opened.
inline constexpr const char* kStartupEnvironment = "default";

// Token lists in cells (files, flags, values).
inline constexpr const char* kTokenSeparators = ",;";
inline constexpr const char* kDirectorySeparator = "\\";

struct FlagKeyword {
    const char* keyword;
    std::uint32_t bit;
};
inline constexpr FlagKeyword kFlagKeywords[19] = {
    {"POSITIONAL", 0x1},         {"LOOP", 0x2},          {"STREAMED", 0x4},        {"HEAD_RELATIVE", 0x8},
    {"NO_DOPPLER", 0x10},        {"FAST_ROLLOFF", 0x20}, {"SLOW_ROLLOFF", 0x40},   {"DROP_WHEN_BUSY", 0x80},
    {"HIGH_QUALITY", 0x100},     {"NO_CACHE", 0x200},    {"PRIORITY_BY_FILE", 0x400}, {"VARY_PITCH", 0x1000},
    {"CINEMATIC", 0x2000},       {"EFFECT_BY_DISTANCE", 0x4000}, {"DELAYED", 0x8000}, {"CONE", 0x10000},
    {"OVERHEAD_VIEW", 0x20000},  {"CLOSE_VIEW", 0x40000}, {"NO_INTERRUPT", 0x80000},
};

inline constexpr const char* kEnvironmentNames[26] = {
    "default",    "small room", "room",    "hall",       "large hall", "cave",       "canyon",
    "forest",     "plain",      "city",    "street",     "tunnel",     "corridor",   "cellar",
    "chapel",     "arena",      "warehouse", "underwater", "swamp",    "mountain",   "ice cave",
    "stone hall", "wooden hall", "crypt",  "field",      "dream",
};

}  // namespace tessera::sound_names
