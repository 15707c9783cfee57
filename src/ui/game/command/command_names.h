#pragma once
// The names the in-game command surface looks up: the in-game menu's frame definitions and its
// sound, and the text commands' words and reports. Listed in data/README.md.

namespace tessera::command_names {

inline constexpr const char* kMenuBackdropDefinition = "InGameMenuBackdrop";
inline constexpr const char* kMenuMainPageDefinition = "InGameMenuMainPage";
inline constexpr const char* kMenuOptionsPageDefinition = "InGameMenuOptionsPage";
inline constexpr const char* kMenuThirdPageDefinition = "InGameMenuThirdPage";
// Played when the menu opens in a game that it pauses.
inline constexpr const char* kMenuOpenSound = "MenuOpen";

// The text commands: the profile section naming each command's typed word (keys in
// game_flag_commands.cpp), and the two interface strings of their reports.
inline constexpr const char* kTextCommandSection = "TextCommands";
inline constexpr const char* kEnabledTextKey = "TextCommandOn";
inline constexpr const char* kDisabledTextKey = "TextCommandOff";

}  // namespace tessera::command_names
