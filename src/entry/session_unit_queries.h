#pragma once
// The running game's answers to the units code's questions of the interface that the session
// knows: whether a replay plays. Installed with the game's hooks, taken back after them.

namespace tessera {

void InstallSessionUnitQueries();
void RemoveSessionUnitQueries();

}  // namespace tessera
