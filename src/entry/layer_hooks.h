#pragma once

namespace tessera {

// Hands base the implementations of the higher layers it must reach (option effects, display
// hooks, cursor release, game notifications, the object data tables), and takes them back.
void InstallLayerHooks();
void RemoveLayerHooks();

// The services of a running game: installed when a game starts, taken back when it ends.
void InstallGameHooks();
void RemoveGameHooks();

}  // namespace tessera
