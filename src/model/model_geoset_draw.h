#pragma once
// The geoset draw paths behind the queues and the immediate draw: set-up (lights, matrices),
// layer colour, texture-stage matrices, vertex arrays, and the single-layer, shared-pass and
// separate-pass draws. The flush keeps which arrays are bound across its entries.
#include <cstdint>

#include "model/model.h"

namespace tessera {

// Texture-stage matrices kept as identity are not set again; forced resets set every stage.
void ResetTextureStageMatrices(bool force);

// The arrays of the layer queue's current batch.
struct BoundArrays {
    bool bound = false;
    const GeosetMesh* mesh = nullptr;
    std::int32_t layer = -1;
    void Release();
};

// One queued opaque layer alone.
void DrawSingleLayer(GeosetHolder& holder, std::int32_t layer, bool bindArrays, bool setBlend, BoundArrays& arrays);
// Every visible layer of a geoset, in one shared pass when they allow it.
void DrawAllLayers(GeosetHolder& holder, BoundArrays& arrays);
// The immediate form of DrawAllLayers (kind-0 sorted entries and Model::DrawImmediate).
void DrawGeosetImmediate(GeosetHolder& holder);

// (C byte x T byte + 255) >> 8 per colour channel, alpha = layer alpha x C alpha / 255.
std::uint32_t LayerColour(const GeosetColor& colour, std::uint8_t layerAlpha);
std::uint8_t LayerAlphaByte(const Model& model, const LayerDescriptor& descriptor);
const GeosetColor& ColourOf(const Model& model, const GeosetMesh& mesh);
bool GeosetIsDrawn(const Model& model, const GeosetHolder& holder);

}  // namespace tessera
