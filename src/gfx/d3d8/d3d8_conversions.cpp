/*
 * Translates matrices, viewports, pixels and texture sizes into the forms Direct3D 8 takes, and
 * back-buffer pixels out of them. The functions keep no state between calls and do not depend on
 * one another, except that ConvertRowTo16 packs its pixels through To16.
 */
#include "gfx/d3d8/d3d8_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessera::d3d8 {
namespace {

namespace api = platform::d3d8;

constexpr float kEpsilon = 1e-4f;
constexpr float kDiagnosticScale = 0.2f;

// Keeps the top bits of each channel, without rounding: 0xFF8040C0 becomes 0x8218 in R5G6B5. A
// format without a case of its own is packed with four bits per channel, alpha highest.
std::uint16_t To16(const std::uint32_t format, const std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    const std::uint32_t r = argb >> 16 & 0xFFu;
    const std::uint32_t g = argb >> 8 & 0xFFu;
    const std::uint32_t b = argb & 0xFFu;
    switch (format) {
        case api::kFormatR5G6B5:
            return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        case api::kFormatA1R5G5B5:
            return static_cast<std::uint16_t>((a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        default:
            return static_cast<std::uint16_t>((a >> 4) << 12 | (r >> 4) << 8 | (g & 0xF0u) | b >> 4);
    }
}

}  // namespace

// Rewrites only the depth terms, from OpenGL's -1..1 range to Direct3D's 0..1, by recovering the
// near and far planes from the matrix and building the terms anew from them.
Matrix4 ConvertProjection(const Matrix4& matrix, const bool normalView) {
    Matrix4 m = matrix;
    // The perspective formulas below hold only for an m[11] of 1, so another value is scaled to
    // it; one near zero has no perspective term and must not be divided by.
    if (std::fabs(m.m[11] - 1.0f) >= kEpsilon && std::fabs(m.m[11]) >= kEpsilon) m.Divide(m.m[11]);
    if (m.m[15] != 0.0f) {
        // Without perspective, depth is m[10] * z + m[14], solved here for 1 and -1. Terms 0.5 and
        // -1.5 give planes 5 and 1, and become 0.25 and -0.25.
        const float zf = (1.0f - m.m[14]) / m.m[10];
        const float zn = (-1.0f - m.m[14]) / m.m[10];
        m.m[10] = 1.0f / (zf - zn);
        m.m[14] = zn / (zn - zf);
    } else {
        // With perspective, depth is also divided by z. Terms 2 and -3 give planes 3 and 1, and
        // become 1.5 and -1.5, which puts z = 1 at 0 and z = 3 at 1.
        const float farZ = -m.m[14] / (m.m[10] - 1.0f);
        const float nearZ = -m.m[14] / (m.m[10] + 1.0f);
        m.m[10] = farZ / (farZ - nearZ);
        m.m[14] = nearZ * farZ / (nearZ - farZ);
    }
    if (!normalView && m.m[15] != 1.0f) {
        Matrix4 shrink = Matrix4::Identity();
        shrink.m[0] = shrink.m[5] = shrink.m[10] = kDiagnosticScale;
        m.Multiply(shrink);
    }
    return m;
}

api::Viewport ConvertViewport(const DeviceViewport& viewport, const float width, const float height) {
    api::Viewport out;
    const auto x = static_cast<std::int32_t>(viewport.left * width);
    // The rows are found from the bottom edge, as the OpenGL device finds them, and then counted
    // from the top: truncating from the top instead moves some viewports by a row.
    const auto lowest = static_cast<std::int32_t>(viewport.top * height);
    // The viewport's top is its lower edge, as a fraction from the bottom. For a height of 600,
    // top 0 and bottom 0.25 give 150 rows starting at y = 450.
    const auto rows = static_cast<std::int32_t>(viewport.bottom * height - static_cast<float>(lowest));
    const std::int32_t y = static_cast<std::int32_t>(height) - lowest - rows;
    out.x = static_cast<std::uint32_t>(std::max(x, 0));
    out.y = static_cast<std::uint32_t>(std::max(y, 0));
    out.width = static_cast<std::uint32_t>(std::max(static_cast<std::int32_t>(viewport.right * width - static_cast<float>(x)), 0));
    out.height = static_cast<std::uint32_t>(std::max(rows, 0));
    out.minZ = viewport.nearZ;
    out.maxZ = viewport.farZ;
    return out;
}

// Two-dimensional texture coordinates reach the matrix as (u, v, 1), so the translation moves from
// the fourth row to the third, whose own values are dropped.
api::Matrix ConvertTextureMatrix(const Matrix4& m) {
    api::Matrix out;
    const float rows[16] = {m.m[0],  m.m[1],  m.m[2],  0.0f, m.m[4], m.m[5], m.m[6], 0.0f,
                            m.m[12], m.m[13], m.m[14], 0.0f, 0.0f,   0.0f,   0.0f,   1.0f};
    std::memcpy(out.m, rows, sizeof rows);
    return out;
}

// Returns tightly packed rows of four bytes per pixel in blue, green, red, alpha order, whatever
// the pitch. An unknown format or null bits leave every byte 0xFF, which is opaque white.
std::vector<std::uint8_t> ConvertBackBuffer(const std::uint32_t format, const int width, const int height,
                                            const int pitch, const void* const bits) {
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(width, 0)) * 4;
    std::vector<std::uint8_t> out(rowBytes * static_cast<std::size_t>(std::max(height, 0)), 0xFF);
    const bool known = format == api::kFormatR5G6B5 || format == api::kFormatX1R5G5B5 ||
                       format == api::kFormatA1R5G5B5 || format == api::kFormatA8R8G8B8 ||
                       format == api::kFormatX8R8G8B8;
    if (!known || bits == nullptr) return out;
    for (int y = 0; y < height; ++y) {
        const auto* const row = static_cast<const std::uint8_t*>(bits) + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint8_t* const target = out.data() + static_cast<std::size_t>(y) * rowBytes;
        if (format == api::kFormatA8R8G8B8 || format == api::kFormatX8R8G8B8) {
            std::memcpy(target, row, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            std::uint16_t value = 0;
            std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 2, 2);
            std::uint8_t* const pixel = target + static_cast<std::size_t>(x) * 4;
            // Channels are shifted up without filling their low bits, so a full five-bit channel
            // gives 248 and a full six-bit green 252.
            pixel[0] = static_cast<std::uint8_t>((value & 0x1F) * 8);
            if (format == api::kFormatR5G6B5) {
                pixel[1] = static_cast<std::uint8_t>((value >> 3) & 0xFC);
                pixel[2] = static_cast<std::uint8_t>((value >> 8) & 0xF8);
            } else {
                pixel[1] = static_cast<std::uint8_t>((value >> 2) & 0xF8);
                pixel[2] = static_cast<std::uint8_t>((value >> 7) & 0xF8);
            }
            pixel[3] = 0xFF;
        }
    }
    return out;
}

void ConvertRowTo16(const std::uint32_t format, const void* const source, const int width,
                    std::uint8_t* const destination) {
    const auto pixel = [source](const int x) {
        std::uint32_t argb = 0;
        std::memcpy(&argb, static_cast<const std::uint8_t*>(source) + static_cast<std::ptrdiff_t>(x) * 4, 4);
        return argb;
    };
    int x = 0;
    for (; x + 2 <= width; x += 2) {
        // The first pixel takes the low half, which little-endian memory stores first. An odd last
        // pixel is written alone below, so a width of 5 fills exactly 10 bytes.
        const std::uint32_t pair = static_cast<std::uint32_t>(To16(format, pixel(x))) |
                                   static_cast<std::uint32_t>(To16(format, pixel(x + 1))) << 16;
        std::memcpy(destination + static_cast<std::ptrdiff_t>(x) * 2, &pair, 4);
    }
    if (x < width) {
        const std::uint16_t single = To16(format, pixel(x));
        std::memcpy(destination + static_cast<std::ptrdiff_t>(x) * 2, &single, 2);
    }
}

TextureLevels PlanTextureLevels(const int width, const int height, const std::uint32_t flags, const int quality) {
    TextureLevels plan;
    plan.width = width;
    plan.height = height;
    const int filter = static_cast<int>(flags & kTextureFilterMask);
    // Without mipmap filtering or the single-level flag the quality is ignored, and the texture
    // keeps its full size.
    if (filter < 2 && (flags & kTextureSingleLevel) == 0) return plan;
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side >>= 1) ++levels;
    // Quality drops that many of the largest levels but leaves at least one. A mipmapped 256 x 64
    // texture has 9 levels; quality 1 skips one, giving 128 x 32 and 8 created.
    plan.skip = std::clamp(quality, 0, levels - 1);
    // Counting the skipped levels here makes the subtraction below give exactly one created level
    // for a single-level texture.
    plan.levels = (flags & kTextureSingleLevel) != 0 ? plan.skip + 1 : levels;
    plan.width = std::max(width >> plan.skip, 1);
    plan.height = std::max(height >> plan.skip, 1);
    plan.created = plan.levels - plan.skip;
    return plan;
}

}  // namespace tessera::d3d8
