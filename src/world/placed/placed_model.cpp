#include "world/placed/placed_model.h"

namespace tessera {
namespace {

PlacedModelLoader*& Loader() {
    static PlacedModelLoader* loader = nullptr;
    return loader;
}

}  // namespace

void SetPlacedModelLoader(PlacedModelLoader* loader) {
    Loader() = loader;
}

PlacedModelLoader* GetPlacedModelLoader() {
    return Loader();
}

}  // namespace tessera
