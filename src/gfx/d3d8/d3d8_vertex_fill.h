#pragma once
// Interleaving the base's separate vertex arrays into the device's vertex layouts, optionally
// moving each vertex by its own bone matrix. The general path serves every layout; for the packed
// layout 2 (position, normal, one texture coordinate set) there are SSE and MMX paths that give the
// same bytes.

#include <cstdint>

#include "base/matrix4.h"
#include "gfx/render_device.h"

namespace tessera::d3d8 {

// Processor feature bits of the base.
inline constexpr std::uint32_t kFeatureMmx = 0x2;
inline constexpr std::uint32_t kFeatureSse = 0x4;

// Where the vertices come from: every pointer set (missing arrays point at constants).
using VertexSources = VertexArrays;

// The bone palette of vertex mode 1; an index outside it moves nothing.
struct BonePalette {
    const Matrix4* bones = nullptr;
    int count = 0;
    const float* Get(int index) const;
};

// Bytes of a vertex of layout 0 to 5; 0 for any other.
int LayoutVertexSize(int layout);
std::uint32_t LayoutVertexFormat(int layout);

void FillVerticesGeneral(std::uint8_t* destination, const VertexSources& sources, int layout, int vertexMode,
                         const BonePalette& palette);
// Layout 2 with position and normal strides 12 and texture-coordinate stride 8; the destination
// 16-byte aligned for the SSE paths, 8-byte aligned for the MMX one.
void FillVerticesMmx(std::uint8_t* destination, const VertexSources& sources);
void FillVerticesSse(std::uint8_t* destination, const VertexSources& sources);
// As FillVerticesSse, each vertex moved by its bone; bone-index stride 1.
void FillSkinnedVerticesSse(std::uint8_t* destination, const VertexSources& sources, const BonePalette& palette);

// Picks a fast path where it applies, else the general one.
void D3d8FillVertices(std::uint8_t* destination, const VertexSources& sources, int layout, int vertexMode,
                      const BonePalette& palette, std::uint32_t processorFeatures);

}  // namespace tessera::d3d8
