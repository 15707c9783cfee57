#include "game/game_map_start.h"

#include "base/step_trace.h"
#include "game/game.h"
#include "world/world_map_load.h"

namespace tessera {

Game* StartGameOnMap(const char* const mapPath) {
    TraceStep("StartGameOnMap");
    EndGame();
    WorldUnloadMap();
    if (WorldLoadMap(mapPath, 1, 1, 1) == 0) return nullptr;
    // The game sizes its fog grid to the terrain that is now loaded.
    Game* const game = StartGame();
    if (game == nullptr) return nullptr;
    if (WorldLoadPlacedObjects(mapPath, 1, 1, 1) == 0) {
        EndGame();
        return nullptr;
    }
    return game;
}

}  // namespace tessera
