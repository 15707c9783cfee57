#pragma once
// The textured quads of the interface frames: each quad a rectangle in the frame's own
// coordinates (bottom-left at 0, 0) with texture coordinates at its four corners, one texture and
// blend mode per mesh. File frames and backdrops turn theirs into one procedural model that draws
// like any other; the other frames draw theirs directly over the interface projection.

#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/matrix4.h"
#include "model/model.h"

namespace tessera {

class LayoutFrame;

struct FrameQuad {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    // Bottom-left, bottom-right, top-right, top-left.
    float u[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
};

// The quads of one texture.
struct FrameQuadMesh {
    TextureRef texture;
    std::int32_t blendMode = 0;
    std::vector<FrameQuad> quads;
};

// Draws the meshes inside the frame's rectangle; nothing without a valid rectangle.
void DrawFrameQuads(LayoutFrame& frame, const std::vector<FrameQuadMesh>& meshes, std::uint8_t alpha);

// One procedural model of the meshes at depth z, one model mesh per quad in list order (meshes
// without a texture skipped), unshaded, drawn without depth test or write, its geoset alpha the
// given one. Null when no quad was added.
ModelRef BuildFrameQuadModel(const std::vector<FrameQuadMesh>& meshes, float z, std::uint8_t alpha);

// The device state interface quads draw in: unlit, unfogged, both faces. It stays for what draws
// after them, as the interface's own state.
void SetFrameQuadRenderState();

// The world matrix that puts frame-quad coordinates at the frame's bottom-left corner (identity
// without a valid rectangle).
Matrix4 FrameQuadPlacement(const LayoutFrame& frame);

// A texture of the data files by name; a name of one image kind that is missing is tried once more
// with the other kind's extension, and a name without any extension is looked up by base
// name (a TGA, else a "KVG1" file). Null when none loads.
TextureRef LoadFrameTexture(const char* name, std::uint32_t flags);

}  // namespace tessera
