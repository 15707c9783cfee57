/*
 * Keeps one pixel per ground cell and draws the cells as a single flat textured quad. SetOrigin
 * snaps the corner to a cell line and SetGridSize sizes the buffer; UpdateGeometry then places the
 * corners and has ColourCell fill each pixel, and Draw makes the texture if needed and issues the
 * quad. The device reads the pixels through SupplyTexels straight from this object's buffer, so
 * the texture must be let go before that buffer is resized or freed. UpdateGeometry does not
 * itself call InvalidateTexture, which tells the device that pixels changed.
 */
#include "ui/game/placement/ground_cell_grid.h"

#include <algorithm>

#include "base/graphics_hooks.h"
#include "base/render_statistics.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "object/type_registry.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// Corners are numbered as in positions_: 0 the origin, 1 along x, 2 along y, 3 opposite. The two
// triangles share the diagonal from 1 to 2.
constexpr std::uint16_t kIndices[6] = {2, 1, 0, 3, 2, 1};
constexpr std::uint32_t kVertexColour = 0xFFFFFFFFu;
constexpr std::int32_t kBlendMode = 2;
constexpr std::uint32_t kStateFlags = 31;
// The ground under the origin, without the local player's deformations.
constexpr int kGridGroundSelector = 2;

// Cut toward zero, then down to a cell line toward zero.
std::int32_t CellLine(const float value) {
    // With cells of 32, 70.9 is cut to 70 and gives 64; -70.9 gives -64, because the remainder
    // takes the sign of the dividend.
    const auto whole = static_cast<std::int32_t>(value);
    return whole - whole % static_cast<std::int32_t>(GroundCellGrid::kCellSize);
}

}  // namespace

GroundCellGrid::GroundCellGrid(const Vector3& point, const std::int32_t width, const std::int32_t height) {
    SetOrigin(point);
    SetGridSize(width, height);
}

GroundCellGrid::~GroundCellGrid() {
    // The destructor body runs before the members are destroyed, so the texture lets go of the
    // pixels while they still exist.
    DestroyTexture();
}

std::int32_t GroundCellGrid::CeilPowerOfTwo(const std::int32_t n) {
    // Never below 8: 5 gives 8, 9 gives 16 and 64 stays 64. The bound in the loop keeps the shift
    // from overflowing.
    std::int32_t power = 8;
    while (power < n && power < (1 << 30)) power <<= 1;
    return power;
}

void GroundCellGrid::SetOrigin(const Vector3& point) {
    float x = point.x;
    float y = point.y;
    // Clamping needs a lower bound that is not above the upper one, so empty map bounds leave the
    // point as it is. Only the origin is held inside the map; the grid may reach past its far
    // edge.
    if (const TypeRegistry* const registry = GetTypeRegistry(); registry != nullptr &&
                                                                registry->mapMaxX > registry->mapMinX &&
                                                                registry->mapMaxY > registry->mapMinY) {
        x = std::clamp(x, static_cast<float>(registry->mapMinX), static_cast<float>(registry->mapMaxX));
        y = std::clamp(y, static_cast<float>(registry->mapMinY), static_cast<float>(registry->mapMaxY));
    }
    const std::int32_t cellX = CellLine(x);
    const std::int32_t cellY = CellLine(y);
    origin_ = {static_cast<float>(cellX), static_cast<float>(cellY), point.z};
    // Exact, since the line is a multiple of the cell size; the column is negative left of the
    // world's zero.
    column_ = cellX / static_cast<std::int32_t>(kCellSize);
    row_ = cellY / static_cast<std::int32_t>(kCellSize);
}

void GroundCellGrid::SetGridSize(const std::int32_t width, const std::int32_t height) {
    // Must come first: the assignment below may move the pixels a live texture reads.
    DestroyTexture();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    textureWidth_ = CeilPowerOfTwo(width_);
    textureHeight_ = CeilPowerOfTwo(height_);
    pixels_.assign(static_cast<std::size_t>(textureWidth_) * static_cast<std::size_t>(textureHeight_),
                   kClearPixel);
    // The quad has no area until UpdateGeometry runs again.
    positions_ = {};
    // The texture is padded up to a power of two, so the quad shows only the used part: a width of
    // 20 lies in a texture of 32 and u is 0.625.
    const float u = static_cast<float>(width_) / static_cast<float>(textureWidth_);
    const float v = static_cast<float>(height_) / static_cast<float>(textureHeight_);
    texCoords_ = {{{0.0f, 0.0f}, {u, 0.0f}, {0.0f, v}, {u, v}}};
}

void GroundCellGrid::SetWidth(const std::int32_t width) {
    SetGridSize(width, height_);
    // The texture is already gone after SetGridSize, so this only raises the count; the next Draw
    // that needs a texture makes a new one.
    InvalidateTexture();
}

void GroundCellGrid::SetHeight(const std::int32_t height) {
    SetGridSize(width_, height);
    InvalidateTexture();
}

void GroundCellGrid::InvalidateTexture() {
    ++invalidations_;
    // A texture of an older device generation is no longer valid and must not be passed to the
    // device.
    if (texture_ != nullptr && textureGeneration_ == GetDeviceGeneration() && GetRenderDevice() != nullptr)
        InvalidateTextureRect(texture_, 0, 0, 0, 0);
}

std::uint32_t GroundCellGrid::PixelAt(const std::int32_t column, const std::int32_t row) const {
    // The limits are those of the texture, not of the grid, so the padding can be read too.
    if (column < 0 || row < 0 || column >= textureWidth_ || row >= textureHeight_) return 0;
    return pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(textureWidth_) +
                   static_cast<std::size_t>(column)];
}

void GroundCellGrid::ColourCell(const Vector3& /*centre*/, std::int32_t /*column*/, std::int32_t /*row*/,
                                std::uint32_t& pixel) {
    pixel = 0xFFFFFFFFu;
}

void GroundCellGrid::UpdateGeometry() {
    // The ground is sampled once, at the origin, so the whole quad lies at that height and does
    // not follow slopes.
    const float z = GetGroundHeight(kGridGroundSelector, nullptr, origin_.x, origin_.y, 0) + zOffset_;
    const float spanX = static_cast<float>(width_) * kCellSize;
    const float spanY = static_cast<float>(height_) * kCellSize;
    positions_ = {{{origin_.x, origin_.y, z},
                   {origin_.x + spanX, origin_.y, z},
                   {origin_.x, origin_.y + spanY, z},
                   {origin_.x + spanX, origin_.y + spanY, z}}};
    for (std::int32_t row = 0; row < height_; ++row) {
        for (std::int32_t column = 0; column < width_; ++column) {
            // Half a cell leads to the middle: with cells of 32 and an origin at 64, column 2 has
            // its centre at 144.
            const Vector3 centre{origin_.x + kCellSize / 2 + kCellSize * static_cast<float>(column),
                                 origin_.y + kCellSize / 2 + kCellSize * static_cast<float>(row), z};
            // ColourCell gets the cell's place in the world, while the buffer is indexed from the
            // grid's corner and steps by the texture's width, as its rows include the padding.
            ColourCell(centre, column_ + column, row_ + row,
                       pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(textureWidth_) +
                               static_cast<std::size_t>(column)]);
        }
    }
}

void GroundCellGrid::SupplyTexels(const int phase, int, int, int, void* const userData, int* const pitch,
                                  const void** const pixels) {
    // The null test covers a texture whose source DestroyTexture has cleared. Otherwise the device
    // gets a pointer into pixels_, not a copy, with 4 bytes per pixel: a row of 32 takes 128.
    if (phase != kFillLevel || userData == nullptr) return;
    const auto* const grid = static_cast<const GroundCellGrid*>(userData);
    *pitch = grid->textureWidth_ * 4;
    *pixels = grid->pixels_.data();
}

bool GroundCellGrid::EnsureTexture() {
    if (GetRenderDevice() == nullptr) return false;
    // A new device generation lost the old texture.
    if (texture_ != nullptr && textureGeneration_ != GetDeviceGeneration()) texture_ = nullptr;
    if (texture_ != nullptr) return true;
    DeviceTexture* created = nullptr;
    const int format = textureWidth_ & ~0x3F;
    if (!CreateDeviceTexture(textureWidth_, textureHeight_, format, kTextureSingleLevel, this, SupplyTexels,
                             &created) ||
        created == nullptr) {
        return false;
    }
    texture_ = created;
    textureGeneration_ = GetDeviceGeneration();
    return true;
}

void GroundCellGrid::DestroyTexture() {
    // A texture from a lost generation is not destroyed, only forgotten.
    if (texture_ != nullptr && textureGeneration_ == GetDeviceGeneration() && GetRenderDevice() != nullptr) {
        // The device may still hold the texture past this frame: it must not read the freed pixels.
        SetTextureSource(texture_, nullptr, nullptr);
        QueueDeviceTextureDestroy(texture_);
    }
    texture_ = nullptr;
}

void GroundCellGrid::Draw() {
    // The size is tested first, so an empty grid never creates a texture.
    if (width_ <= 0 || height_ <= 0 || !EnsureTexture()) return;
    static constexpr float kNormals[4][3] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    SetVertexMode(0);
    SetVertexLayout(3);
    // The single colour is passed with a stride of 0, so all four vertices read the same one.
    SetVertexArrays(4, positions_.data(), sizeof(Vector3), kNormals, 12, &kVertexColour, 0, nullptr, 0,
                    texCoords_.data(), 8, nullptr, 0);
    BindTextureHandleForDrawing(texture_, kStateFlags, kBlendMode);
    DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kIndices);
    ReleaseVertexArrays();
}

}  // namespace tessera
