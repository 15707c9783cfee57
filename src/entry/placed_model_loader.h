#pragma once
// The placed-object layers' model loader: doodads, destructables and placed units get their
// models from the model cache. the library start registers it after the model resources; without a model file a record
// stays without a model (the layer then shows its fallback model). Registering also gives the
// model instances the word tables of their sequence and attachment point names.
namespace tessera {

void RegisterPlacedModelLoader();
void UnregisterPlacedModelLoader();

}  // namespace tessera
