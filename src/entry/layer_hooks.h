#pragma once

namespace tessera {

class TimeOfDaySource;

// Hands base the implementations of the higher layers it must reach (option effects, display
// hooks, cursor release, game notifications, the object data tables), and takes them back.
void InstallLayerHooks();
void RemoveLayerHooks();
// The console's indicator turns with the running game's clock; 0 while no game runs.
TimeOfDaySource& RunningGameTimeOfDay();

// The network session as the senders' command transport, with its direct messages' preparation:
// installed once the session exists (nothing without one), taken back before it goes.
void InstallSessionHooks();
void RemoveSessionHooks();

// The services of a running game: installed when a game starts, taken back when it ends.
void InstallGameHooks();
void RemoveGameHooks();
// The computer players' ports, for a game on the map whose start locations they read; installed
// after the game's hooks and taken back before them.
void InstallComputerPlayerHooks(const char* mapPath);
void RemoveComputerPlayerHooks();

// The map editor's services while its session runs: the base layer's file dialogs and message
// boxes shown by the toolkit, every document's triggers, the script every save writes, and the
// unit layers' properties dialog.
void InstallEditorHooks();
void RemoveEditorHooks();

}  // namespace tessera
