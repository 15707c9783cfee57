#pragma once
// The names the in-game command surface looks up: the in-game menu's frame definitions and its
// sound. Listed in data/README.md.

namespace tessera::command_names {

inline constexpr const char* kMenuBackdropDefinition = "InGameMenuBackdrop";
inline constexpr const char* kMenuMainPageDefinition = "InGameMenuMainPage";
inline constexpr const char* kMenuOptionsPageDefinition = "InGameMenuOptionsPage";
inline constexpr const char* kMenuThirdPageDefinition = "InGameMenuThirdPage";
// Played when the menu opens in a game that it pauses.
inline constexpr const char* kMenuOpenSound = "MenuOpen";

}  // namespace tessera::command_names
