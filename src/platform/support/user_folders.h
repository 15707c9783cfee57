#pragma once
// The user's own folders for this program, by the XDG base-directory rules: the variable when it
// holds an absolute path, else the default below an absolute HOME; empty when neither gives one.

#include <string>

namespace tessera::platform::support {

// $XDG_CONFIG_HOME/tessera, else $HOME/.config/tessera: the settings file.
std::string UserConfigFolder();
// $XDG_STATE_HOME/tessera, else $HOME/.local/state/tessera: the error and definition logs.
std::string UserStateFolder();
// $XDG_DATA_HOME/tessera, else $HOME/.local/share/tessera: the last game's replay, screenshots.
std::string UserDataFolder();

// Makes the folder and every missing folder above it (new ones private to the user). True when
// the folder exists afterwards.
bool MakeFolders(const std::string& folder);

}  // namespace tessera::platform::support
