#pragma once
// Copy-on-write of materials: a clone shares the descriptor set until a change needs its own.
#include "model/model.h"

namespace tessera {

// Copies of the layer states (textures referenced again) over the same descriptor set.
platform::objects::RefPtr<Material> CloneMaterial(const Material& source);
// The material takes its own copy of the descriptors.
void UnshareDescriptors(Material& material);

}  // namespace tessera
