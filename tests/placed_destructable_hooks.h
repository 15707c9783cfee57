#pragma once
// The placed objects' share of a running game's hooks, for tests that start a game on a map
// without the entry's: the world's game start starts the destructable module, and the maker turns
// the map's placed destructables into the game's.

#include "sim/abilities/base/game_modules.h"
#include "sim/units/widgets/destructable.h"
#include "world/map/world_map_load.h"
#include "world/placed/placed_destructables.h"

namespace tessera::testing {

inline void InstallPlacedDestructableHooks() {
    PlacedObjectsGameStartPort::Install(PlacedDestructablesGameStart());
    PlacedDestructablePort::Install(PlacedDestructableMaker());
}

inline void RemovePlacedDestructableHooks() {
    PlacedDestructablePort::TakeBack();
    PlacedObjectsGameStartPort::TakeBack();
}

}  // namespace tessera::testing
