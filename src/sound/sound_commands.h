#pragma once
// The sound manager's console commands: reload the tables, play a file, read or empty the local
// definitions, switch features on and off, set a channel volume, apply an environment.

namespace tessera {

void RegisterSoundCommands();
void UnregisterSoundCommands();

}  // namespace tessera
