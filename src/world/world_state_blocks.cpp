/*
 * Deformation and weather state take up no bytes in a save: each function leaves the stream
 * untouched and returns 1, keeping saving and loading in step.
 */
#include "world/world_state_blocks.h"

#include "platform/objects/memory_stream.h"

namespace tessera {

int SaveDeformationState(platform::objects::MemoryStream& /*stream*/) {
    return 1;
}

int LoadDeformationState(platform::objects::MemoryStream& /*stream*/) {
    return 1;
}

int SaveWeatherState(platform::objects::MemoryStream& /*stream*/) {
    return 1;
}

int LoadWeatherState(platform::objects::MemoryStream& /*stream*/) {
    return 1;
}

}  // namespace tessera
