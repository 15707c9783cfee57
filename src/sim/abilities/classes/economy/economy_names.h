#pragma once
// The game constants the gathering classes read (listed in data/README.md).

namespace tessera::economy_names {

inline constexpr const char* kEconomySection = "Misc";
// Seconds a mine stays claimed by a player after the last of its workers came out.
inline constexpr const char* kMineReleaseDelayKey = "GoldMineReleaseDelay";
// A mine with this much gold left or less warns its workers' player (once, as it passes).
inline constexpr const char* kLowGoldWarningKey = "GoldMineLowWarning";

// The look of the amount a credited load floats over its worker: one set of keys for gold and
// one for lumber (text size, drift velocity, lifetime, colour, when the fading starts).
struct ResourceTextKeys {
    const char* size;
    const char* velocity;
    const char* lifetime;
    const char* color;
    const char* fadeStart;
};
inline constexpr ResourceTextKeys kGoldText{"GoldTextSize", "GoldTextVelocity", "GoldTextLifetime",
                                            "GoldTextColor", "GoldTextFadeStart"};
inline constexpr ResourceTextKeys kLumberText{"LumberTextSize", "LumberTextVelocity", "LumberTextLifetime",
                                              "LumberTextColor", "LumberTextFadeStart"};

}  // namespace tessera::economy_names
