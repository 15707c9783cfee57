#include "game/game_map_start.h"

#include "base/step_trace.h"
#include "game/game.h"
#include "game/vision_grid_marker.h"
#include "object/type_registry.h"
#include "world/map/world_map_load.h"

namespace tessera {

Game* StartGameOnMap(const char* const mapPath) {
    TraceStep("StartGameOnMap");
    EndGame();
    WorldUnloadMap();
    // The registry stays from game to game but its world does not: a new game's objects get the
    // handles, timers and clocks the first game's got, so every game on a map plays alike. The
    // class a game registers on its first start is registered before the world is cleared, as
    // a registration makes its class's record object there.
    RegisterRevealMarkerClass();
    ResetObjectWorld(nullptr);
    // Chunk geometry is render data, built when the view first reaches a chunk: a game that is
    // never drawn (the server, a headless host) builds none.
    if (WorldLoadMap(mapPath, 0, 1, 1) == 0) return nullptr;
    // The game sizes its fog grid to the terrain that is now loaded.
    Game* const game = StartGame();
    if (game == nullptr) return nullptr;
    if (WorldLoadPlacedObjects(mapPath, 1, 1, 1) == 0) {
        EndGame();
        return nullptr;
    }
    return game;
}

void EndGameOnMap() {
    TraceStep("EndGameOnMap");
    ResetObjectWorld(nullptr);
    EndGame();
    WorldUnloadMap();
}

}  // namespace tessera
