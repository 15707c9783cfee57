/*
 * Composes the minimap picture in memory, on a fixed buffer of pixels with an untouched copy of
 * the terrain beside it. Restoring the map area from that copy wipes earlier drawing, after which
 * squares, icons, tint, fog and borders change the pixels in place, so the order of the calls
 * decides what covers what. Fog and tint walk pixels and map cells together in whole-number steps
 * of 1/65536 cell.
 */
#include "ui/game/minimap/minimap_image.h"

#include <algorithm>

namespace tessera {

bool MinimapImage::SetTerrain(const std::vector<std::uint32_t>& terrain) {
    if (terrain.size() != pixels_.size()) return false;
    terrain_ = terrain;
    pixels_ = terrain;
    return true;
}

void MinimapImage::RestoreMapArea(const MinimapLayout& layout, const bool showTerrain) {
    // With a margin of 32 the rows 32 to 223 are restored, over the full width; the bands above
    // and below keep their pixels.
    const int last = kMinimapSize - 1 - layout.marginY();
    for (int row = layout.marginY(); row <= last; ++row) {
        for (int column = 0; column < kMinimapSize; ++column) {
            const std::size_t i = Index(column, row);
            pixels_[i] = showTerrain && !terrain_.empty() ? terrain_[i] : 0xFF000000u;
        }
    }
}

// Near an edge the square is moved inward, not cut: size 3 at column 0 covers 0 to 2, at column
// 255 it covers 253 to 255. The size must not exceed the image, or the clamp's limits would cross.
void MinimapImage::FillSquare(const int column, const int row, const int size, const std::uint32_t colour) {
    const int left = std::clamp(column - size / 2, 0, kMinimapSize - size);
    const int top = std::clamp(row - size / 2, 0, kMinimapSize - size);
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) pixels_[Index(x, y)] = colour;
    }
}

void MinimapImage::StampIcon(const int column, const int row, const std::vector<std::uint32_t>& icon,
                             const int maxCorner) {
    if (icon.size() != static_cast<std::size_t>(kMinimapIconSize) * kMinimapIconSize) return;
    // An icon corner beyond 240 would run past the image, whatever limit the caller gives; that
    // limit must not be negative.
    const int highest = std::min(maxCorner, kMinimapSize - kMinimapIconSize);
    const int left = std::clamp(column, 0, highest);
    const int top = std::clamp(row, 0, highest);
    for (int y = 0; y < kMinimapIconSize; ++y) {
        for (int x = 0; x < kMinimapIconSize; ++x) {
            const std::uint32_t source = icon[static_cast<std::size_t>(y) * kMinimapIconSize + x];
            const std::uint32_t alpha = source >> 24;
            // The alpha selects bits and is not a blend factor. With alpha F0, an icon byte AB
            // over an image byte 35 gives A0 | 05 = A5.
            const std::uint32_t mask = alpha | (alpha << 8) | (alpha << 16);
            std::uint32_t& pixel = pixels_[Index(left + x, top + y)];
            pixel = (pixel & 0xFF000000u) | (source & mask) | (pixel & ~mask & 0x00FFFFFFu);
        }
    }
}

void MinimapImage::DrawBorders(const MinimapLayout& layout, const std::uint32_t colour) {
    if (layout.fracX() == layout.fracY()) return;
    const auto line = [&](const int at, const bool column) {
        if (at < 0 || at >= kMinimapSize) return;
        for (int i = 0; i < kMinimapSize; ++i) pixels_[column ? Index(at, i) : Index(i, at)] = colour;
    };
    if (layout.fracX() < layout.fracY()) {
        const int m = layout.marginX();
        // Two columns on each side: a margin of 32 gives 31, 32, 222 and 223. With no margin the
        // outer ones fall off the image and are skipped.
        for (const int at : {m - 1, m, 254 - m, 255 - m}) line(at, true);
    } else {
        const int m = layout.marginY();
        for (const int at : {m - 1, m, 255 - m, 256 - m}) line(at, false);
    }
}

void MinimapImage::ApplyFog(const MinimapLayout& layout,
                            const std::function<int(std::int32_t, std::int32_t)>& level,
                            const std::uint8_t alphas[3]) {
    const MinimapCellBounds& cells = layout.cells();
    const int mx = layout.marginX();
    const int my = layout.marginY();
    const std::int64_t spanX = std::max(255 - 2 * mx, 1);
    const std::int64_t spanY = std::max(255 - 2 * my, 1);
    // Cells per pixel, scaled by 65536. For 64 cells and no margin it is 64 * 65536 / 255 = 16448,
    // about a quarter of a cell, so each cell covers about four pixels.
    const std::int64_t stepX =
        static_cast<std::int64_t>(std::max(cells.maxX - cells.minX, 1)) * 65536 / spanX;
    const std::int64_t stepY =
        static_cast<std::int64_t>(std::max(cells.maxY - cells.minY, 1)) * 65536 / spanY;
    std::int32_t cy = cells.minY;
    std::int64_t accY = 0;
    // Goes from the bottom row upwards, because cell y grows upwards while row 0 is the top.
    for (int row = 255 - my; row >= my; --row) {
        std::int32_t cx = cells.minX;
        // Starting one full cell ahead makes the first pixel read a cell at once instead of
        // keeping the 0.
        std::int64_t accX = 65536;
        // The alpha of the previous cell: 0 at the start of each row.
        int previous = 0;
        int value = 0;
        for (int column = mx; column <= 254 - mx; ++column) {
            // Every cell the step passes counts; the pixel keeps the last one's value.
            for (accX += stepX; accX >= 65536; accX -= 65536, ++cx) {
                const int current = alphas[std::clamp(level(cx, cy), 0, 2)];
                // Softens the edge between fog levels: going from 128 to 255, the first pixels get
                // 191 and the next cell's get 255.
                value = current != previous ? (current + previous) / 2 : current;
                previous = current;
            }
            std::uint32_t& pixel = pixels_[Index(column, row)];
            // Only the alpha byte changes, so the terrain and unit colours stay beneath the fog.
            pixel = (pixel & 0x00FFFFFFu) | (static_cast<std::uint32_t>(value) << 24);
        }
        for (accY += stepY; accY >= 65536; accY -= 65536) ++cy;
    }
}

void MinimapImage::ApplyCellTint(const MinimapLayout& layout,
                                 const std::function<bool(std::int32_t, std::int32_t)>& tinted,
                                 const std::uint32_t tint) {
    const MinimapCellBounds& cells = layout.cells();
    const int mx = layout.marginX();
    const int my = layout.marginY();
    // The same column steps as the fog, so both read the same cell for a given column.
    const std::int64_t stepX =
        static_cast<std::int64_t>(std::max(cells.maxX - cells.minX, 1)) * 65536 / std::max(255 - 2 * mx, 1);
    const std::int64_t stepY =
        static_cast<std::int64_t>(std::max(cells.maxY - cells.minY, 1)) * 65536 / std::max(255 - 2 * my, 1);
    // Leaves alpha and blue whole and cuts red and green down to the bits set in the tint.
    const std::uint32_t keep = 0xFF000000u | (tint & 0x00FFFF00u) | 0xFFu;
    const std::uint32_t add = tint & 0xFFu;
    // The row's cell starts one above the lowest, so that the cell below it is still a cell.
    std::int32_t cy = cells.minY + 1;
    std::int64_t accY = 0;
    for (int row = 255 - my; row > my; --row) {
        std::int32_t next = cells.minX;
        std::int32_t cx = next;
        std::int64_t accX = 65536;
        for (int column = mx; column <= 254 - mx; ++column) {
            // The pixel reads the last cell its step passed.
            for (accX += stepX; accX >= 65536; accX -= 65536) cx = next++;
            // The first column asks about the cell left of the lowest x, so the callback must
            // accept a cell outside the bounds.
            if (tinted(cx, cy) && tinted(cx - 1, cy) && tinted(cx, cy - 1) && tinted(cx - 1, cy - 1)) {
                std::uint32_t& pixel = pixels_[Index(column, row)];
                pixel = (pixel & keep) | add;
            }
        }
        for (accY += stepY; accY >= 65536; accY -= 65536) ++cy;
    }
}

}  // namespace tessera
