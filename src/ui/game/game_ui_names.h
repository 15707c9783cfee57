#pragma once
// The game constants the in-game interface reads: its section, and the nine keys of the menu
// functions (the menus, the alliance, quest and message dialogs, and the menu bar's toggles).
// Also the attack warnings' and the word filter's constants. Listed in data/README.md.

namespace tessera::game_ui_names {

inline constexpr const char* kInterfaceSection = "Interface";
inline constexpr const char* kMenuKeys[9] = {
    "MenuKeyGameMenu", "MenuKeyAllies", "MenuKeyQuests",   "MenuKeyMessageLog", "MenuKeySignal",
    "MenuKeyOptions",  "MenuKeyHelp",   "MenuKeySaveGame", "MenuKeyLoadGame",
};

// The keys (with Alt) of the minimap's terrain picture and player colours toggles.
inline constexpr const char* kMinimapTerrainKey = "MenuKeyMinimapTerrain";
inline constexpr const char* kMinimapColoursKey = "MenuKeyMinimapColours";

// The frame definitions the root is built from: the console, whose panels join it, and the
// panel that shows transmissions while the interface is hidden.
inline constexpr const char* kConsoleDefinition = "GameConsole";
inline constexpr const char* kCinematicDefinition = "TransmissionFrame";
// The layered hosts whose layered objects the root places: the console's, and the screen's with
// the edge scrolling.
inline constexpr const char* kConsoleLayersDefinition = "GameConsoleLayers";
inline constexpr const char* kScreenLayersDefinition = "GameScreenLayers";
inline constexpr const char* kEdgeScrollDefinition = "EdgeScrollFrame";
// The bars the root puts on the console: resources at the top right, the menu buttons at the
// top left.
inline constexpr const char* kResourceBarDefinition = "ResourceBar";
inline constexpr const char* kMenuBarDefinition = "MenuButtonBar";
// The idle workers' button, on the console's left.
inline constexpr const char* kUnitListDefinition = "UnitListPanel";

// The attack warnings: the range around the camera's target within which none is given, and
// the interval of a kind's warnings (seconds).
inline constexpr const char* kWarningSection = "Interface";
inline constexpr const char* kWarningRangeKey = "AttackWarningRange";
inline constexpr const char* kWarningIntervalKey = "AttackWarningInterval";
// The minimap pings' colours of an attack warning and of a unit's warning ping.
inline constexpr const char* kWarningPingColourKey = "AttackWarningPingColor";
inline constexpr const char* kUnitPingColourKey = "UnitWarningPingColor";

// The words the chat filter overwrites, one per index.
inline constexpr const char* kWordFilterSection = "Interface";
inline constexpr const char* kWordFilterKey = "FilteredWord";

}  // namespace tessera::game_ui_names
