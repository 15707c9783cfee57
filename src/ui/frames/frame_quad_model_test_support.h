#pragma once
// Test support: the meshes of a model built of frame quads read back as quads.

#include <cstdint>
#include <vector>

#include "model/model.h"
#include "ui/frames/frame_quads.h"

namespace tessera::testing {

struct BuiltQuad {
    FrameQuad quad;
    float z = 0.0f;
    const platform::objects::RefObject* texture = nullptr;
    // The mesh's own blend code and the one its layer draws with now.
    std::int32_t blendCode = 0;
    std::int32_t drawnBlend = 0;
    std::int32_t layerSlot = -1;
    std::uint32_t colour = 0;
};

// Corners bottom-left, bottom-right, top-right, top-left; empty for a null model.
inline std::vector<BuiltQuad> QuadsOf(const Model* model) {
    std::vector<BuiltQuad> out;
    if (model == nullptr) return out;
    for (std::size_t i = 0; i < model->geosets.size(); ++i) {
        const GeosetMesh& mesh = *model->geosets[i].mesh;
        const Material& material = *model->materials[static_cast<std::size_t>(mesh.material)];
        BuiltQuad built;
        built.quad.left = mesh.positions[0][0];
        built.quad.bottom = mesh.positions[0][1];
        built.quad.right = mesh.positions[2][0];
        built.quad.top = mesh.positions[2][1];
        built.z = mesh.positions[0][2];
        for (int k = 0; k < 4; ++k) {
            built.quad.u[k] = mesh.coordinateSets[0][static_cast<std::size_t>(k)][0];
            built.quad.v[k] = mesh.coordinateSets[0][static_cast<std::size_t>(k)][1];
        }
        built.texture = material.layers[0].textures[0].Get();
        built.blendCode = material.descriptors->descriptors[0].blendCode;
        built.drawnBlend = material.layers[0].blend.blendMode;
        built.layerSlot = material.descriptors->descriptors[0].layerSlot;
        built.colour = model->colours[static_cast<std::size_t>(mesh.colourIndex)].colour;
        out.push_back(built);
    }
    return out;
}

}  // namespace tessera::testing
