#pragma once
// The pure conversions of the Direct3D-8-shaped device: the projection's depth range, the
// viewport in target pixels, the back buffer's pixels for a screenshot, texture pixels to the
// 16-bit formats, and the texture-quality skip of a mip chain.

#include <cstdint>
#include <vector>

#include "base/matrix4.h"
#include "gfx/render_device.h"
#include "platform/d3d8/d3d8_api.h"

namespace tessera::d3d8 {

// The projection as the device wants it: scaled so that element 11 is 1 (when it is neither 0
// nor 1), depth from [-1, 1] to [0, 1], and shrunk to a fifth in the diagnostic view.
Matrix4 ConvertProjection(const Matrix4& matrix, bool normalView);

// The base's viewport (fractions, y up) in pixels of a target, y down.
platform::d3d8::Viewport ConvertViewport(const DeviceViewport& viewport, float width, float height);

// The texture matrix for two-component coordinates: its translation moved to the third row.
platform::d3d8::Matrix ConvertTextureMatrix(const Matrix4& matrix);

// Rows of a locked back buffer as bytes blue, green, red, alpha; an unknown format gives white.
std::vector<std::uint8_t> ConvertBackBuffer(std::uint32_t format, int width, int height, int pitch,
                                            const void* bits);

// One row of 32-bit ARGB pixels to a 16-bit format (R5G6B5, A1R5G5B5 or A4R4G4B4), two pixels per
// 32-bit store while two remain.
void ConvertRowTo16(std::uint32_t format, const void* source, int width, std::uint8_t* destination);

struct TextureLevels {
    // Levels of the full chain and the top levels skipped.
    int levels = 1;
    int skip = 0;
    // The first uploaded level's size and the number of levels created.
    int width = 0;
    int height = 0;
    int created = 1;
};
TextureLevels PlanTextureLevels(int width, int height, std::uint32_t flags, int quality);

}  // namespace tessera::d3d8
