/*
 * Saves and loads the terrain deformations and the weather grid of the world that GetWorld
 * returns, passing the stream straight to their own Save and Load. With no world a function leaves
 * the stream untouched and returns 0.
 */
#include "world/map/world_state_blocks.h"

#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/terrain/terrain_weather.h"
#include "world/world_facade.h"

namespace tessera {

int SaveDeformationState(platform::objects::MemoryStream& stream) {
    Terrain* const world = GetWorld();
    if (world == nullptr) return 0;
    world->GetDeformations().Save(stream);
    return 1;
}

// 0 covers both a missing world and a Load that reports failure; the caller can't tell them apart.
int LoadDeformationState(platform::objects::MemoryStream& stream) {
    Terrain* const world = GetWorld();
    return world != nullptr && world->GetDeformations().Load(stream) ? 1 : 0;
}

int SaveWeatherState(platform::objects::MemoryStream& stream) {
    Terrain* const world = GetWorld();
    if (world == nullptr) return 0;
    world->GetWeatherGrid().Save(stream);
    return 1;
}

int LoadWeatherState(platform::objects::MemoryStream& stream) {
    Terrain* const world = GetWorld();
    return world != nullptr && world->GetWeatherGrid().Load(stream) ? 1 : 0;
}

}  // namespace tessera
