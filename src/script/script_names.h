#pragma once
// The fixed names of the script engine and of the scripts the game and the editor compile. Each is
// listed in data/README.md.

namespace tessera {

// The declarations every program starts with: handle kinds, constants and the engine's routines.
// A map script is compiled after it and the map library; a computer player's script after it and
// the computer players' declarations.
inline constexpr const char* kScriptDeclarationsFile = "scripts\\declarations.tsl";
// The second base script of a map: the helper routines that the map script writer calls.
inline constexpr const char* kScriptMapLibraryFile = "scripts\\map_library.tsl";
// The computer players' declarations: their constants and helper routines.
inline constexpr const char* kScriptComputerDeclarationsFile = "scripts\\computer_declarations.tsl";
// The folder a script name is tried in when it is not found as given.
inline constexpr const char* kScriptFolderPrefix = "scripts\\";
// The extension of script files.
inline constexpr const char* kScriptExtension = ".tsl";

// The routine a computer player's main thread starts with.
inline constexpr const char* kScriptComputerEntry = "ComputerMain";
// The entry points of a map script.
inline constexpr const char* kScriptMapConfigurationEntry = "MapConfiguration";
inline constexpr const char* kScriptMapMainEntry = "MapMain";

}  // namespace tessera
