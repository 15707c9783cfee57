#pragma once
// The light of a portrait model in a model frame: a soft white from the upper left.

namespace tessera {

class ModelFrame;

void LightPortrait(ModelFrame& portrait);

}  // namespace tessera
