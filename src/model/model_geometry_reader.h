#pragma once
// The mesh sets' reader of model files: the geosets, materials and textures of a model file as
// the plain geometry the terrain's cell operations use. StartModelResources registers it.
namespace tessera {

void RegisterModelGeometryReader();
void UnregisterModelGeometryReader();

}  // namespace tessera
