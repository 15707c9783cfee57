/*
 * Lets callers tell a missing loader from a failed load.
 */
#include "world/placed/placed_model.h"

namespace tessera {
PlacedModelLoader* GetPlacedModelLoader() {
    return PlacedModelLoaderPort::IsDefault() ? nullptr : &PlacedModelLoaderPort::Get();
}

}  // namespace tessera
