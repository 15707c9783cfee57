#pragma once
// The game constants of the minimap, in [Minimap] of constants\world.txt (data/README.md).

namespace tessera::minimap_names {

inline constexpr const char* kSection = "Minimap";
inline constexpr const char* kPingDurationKey = "PingDuration";
inline constexpr const char* kPingColourKey = "PingColor";
// A ping in this colour plays its birth before it stands, and lasts the special duration unless
// its caller gives one.
inline constexpr const char* kSpecialPingColourKey = "SpecialPingColor";
inline constexpr const char* kSpecialPingDurationKey = "SpecialPingDuration";
// Alpha, red, green, blue each.
inline constexpr const char* kOwnColourKey = "OwnColor";
inline constexpr const char* kAllyColourKey = "AllyColor";
inline constexpr const char* kEnemyColourKey = "EnemyColor";
inline constexpr const char* kNeutralColourKey = "NeutralColor";
inline constexpr const char* kBorderColourKey = "BorderColor";
// Flashing hero blips while the blink is on.
inline constexpr const char* kBlinkColourKey = "BlinkColor";
// Cells of the tint grid: red and green are masked with it, blue is added.
inline constexpr const char* kTintColourKey = "TintColor";
// The icons' texture names: a gold mine, another marked structure, a circle of power.
inline constexpr const char* kMineIconKey = "MineIcon";
inline constexpr const char* kMarkedIconKey = "MarkedIcon";
inline constexpr const char* kPowerIconKey = "PowerIcon";
// The map's own minimap picture inside its archive: the map part's base name plus this, any
// image extension; 256 x 256, the map area already placed as the margins ask.
inline constexpr const char* kMapPictureSuffix = "_minimap";
// The INI key of the ping marker's model, read from the current section.
inline constexpr const char* kPingModelKey = "MinimapPingModel";
// A ping of a special kind plays this sound.
inline constexpr const char* kPingSound = "MinimapPing";

}  // namespace tessera::minimap_names
