#pragma once
// The colour a model shows from afar: the mean of its layers' named textures.

#include <cstdint>

namespace tessera {

class Model;

// 0xAARRGGBB, alpha 255: each channel the mean of the layers' texture averages, counting every
// layer whose first texture has a name (solid and replaceable placeholders have none); white
// without such a layer or a model. bypassCache decodes a texture without keeping its chain.
std::uint32_t AverageModelTextureColor(const Model* model, bool bypassCache);

}  // namespace tessera
