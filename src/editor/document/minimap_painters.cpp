/*
 * Draws placed objects and regions into a caller's 32-bit pixel buffer that covers one rectangle
 * of the minimap. Both painters take positions in pathing cells, turn them into minimap cells, and
 * drop whatever falls outside the rectangle. Debug flag 1 selects the finer scale and is read once
 * per call. Objects overwrite pixels as opaque, while regions read what is already there and blend
 * over it, so the buffer must hold valid pixels beforehand and objects painted after regions would
 * cover them.
 */
#include "editor/document/minimap_painters.h"

#include <vector>

#include "base/debug_flags.h"
#include "base/standard_colors.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain_minimap.h"
#include "world/world_names.h"

namespace tessera {

namespace {

// Trees, walls and the other destructables share one colour.
constexpr std::uint32_t kMinimapDestructableColour = 0x3C5A28;
constexpr std::uint32_t kOpaque = 0xFF000000u;
// Must stay non-zero: the region painter takes zero alpha to mean an empty pixel, so overlapping
// regions would otherwise replace each other instead of blending.
constexpr std::uint32_t kRegionAlpha = 0x40000000u;

// Pathing cells (region grid units) become minimap cells: as they are under debug flag 1, else
// the terrain cell they lie in.
std::int32_t ToMinimapCell(const std::int32_t v, const bool fine) {
    if (fine) return v;
    constexpr std::int32_t scale = world_names::kPathingCellsPerCell;
    // Rounds down for negative cells too, where plain division would round towards zero and fold
    // cells on both sides of the origin into cell 0. With a scale of 4, -1 and -4 give -1, and -5
    // gives -2.
    return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
}

// The rectangle is half-open and the buffer starts at its top corner, row by row. With col0 10,
// row0 5 and width 20, cell (12, 6) is pixel 2 + 1 * 20 = 22. Callers must check for null, which
// is how clipping works.
std::uint32_t* PixelAt(const TexelRect& rect, std::uint32_t* const pixels, const std::int32_t x,
                       const std::int32_t y) {
    if (x < rect.col0 || x >= rect.col1 || y < rect.row0 || y >= rect.row1) return nullptr;
    return pixels + static_cast<std::size_t>(x - rect.col0) +
           static_cast<std::size_t>(y - rect.row0) * static_cast<std::size_t>(rect.Width());
}

// Keeps the old pixel's alpha and mixes the three colour channels separately, cutting fractions
// off.
std::uint32_t BlendRegion(const std::uint32_t old, const std::uint32_t colour) {
    std::uint32_t out = old & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const float value = static_cast<float>((old >> shift) & 0xFFu) * (1.0f - kMinimapRegionWeight) +
                            static_cast<float>((colour >> shift) & 0xFFu) * kMinimapRegionWeight;
        out |= (static_cast<std::uint32_t>(value) & 0xFFu) << shift;
    }
    return out;
}

}  // namespace

// The layer's dynamic type decides the rule. On false, colour is left untouched; on true it
// carries no alpha, which the painter adds.
bool PlacedMinimapColour(const PlacedObjectLayer& layer, const PlacedObject& object,
                         const std::uint32_t flags, std::uint32_t& colour) {
    if ((flags & kMinimapPlacedObjects) == 0) return false;
    if (const auto* const units = dynamic_cast<const UnitLayer*>(&layer)) {
        if ((object.flags & (kPlacedItem | kPlacedStartLocation)) != 0) return false;
        colour = GetPlayerColor(units->DisplayPlayer(object), kOpaqueAlphaLevel) & 0xFFFFFFu;
        return true;
    }
    if (const auto* const doodads = dynamic_cast<const DoodadLayer*>(&layer)) {
        if (!doodads->IsDestructable(object)) return false;
        colour = kMinimapDestructableColour;
        return true;
    }
    return false;
}

// Later objects overwrite earlier ones where they share a pixel.
void PaintPlacedObjectsMinimap(const PlacedObjectLayer& layer, const TexelRect& rect,
                               std::uint32_t* const pixels, const std::uint32_t flags) {
    const PlacedObjectTerrain* const terrain = layer.Terrain();
    if (pixels == nullptr || rect.IsEmpty() || terrain == nullptr) return;
    const bool fine = GetDebugFlag(1) != 0;
    const auto paint = [&](const std::int32_t cellX, const std::int32_t cellY, const std::uint32_t colour) {
        if (std::uint32_t* const pixel =
                PixelAt(rect, pixels, ToMinimapCell(cellX, fine), ToMinimapCell(cellY, fine)))
            *pixel = colour | kOpaque;
    };
    std::vector<std::uint32_t> values;
    for (std::int32_t i = 0; i < layer.Count(); ++i) {
        const PlacedObject& object = layer.At(i);
        std::uint32_t colour = 0;
        if (object.IsTemporary() || !PlacedMinimapColour(layer, object, flags, colour)) continue;
        // At the coarse scale several footprint cells share a pixel, and one non-zero cell is
        // enough to colour it.
        if (object.HasFootprint()) {
            PathingCellBox cells;
            layer.FootprintCells(object, cells, &values);
            for (std::int32_t dy = 0; dy < cells.Height(); ++dy) {
                for (std::int32_t dx = 0; dx < cells.Width(); ++dx) {
                    const std::size_t at = static_cast<std::size_t>(dy * cells.Width() + dx);
                    if (at < values.size() && values[at] != 0)
                        paint(cells.minX + dx, cells.minY + dy, colour);
                }
            }
            // An object with a footprint is drawn by it alone, so one whose values are all zero
            // leaves no mark at its position.
            continue;
        }
        std::int32_t cellX = 0;
        std::int32_t cellY = 0;
        terrain->WorldToCell(object.key.x, object.key.y, cellX, cellY);
        paint(cellX, cellY, colour);
    }
}

void PaintRegionsMinimap(const RegionLayer& regions, const TexelRect& rect, std::uint32_t* const pixels,
                         const std::uint32_t flags) {
    if (pixels == nullptr || rect.IsEmpty()) return;
    // With the terrain options flag set, the layer's own shown state decides and the regions flag
    // is ignored.
    const bool asked =
        (flags & kMinimapTerrainOptions) != 0 ? regions.IsShown() : (flags & kMinimapRegions) != 0;
    if (!asked) return;
    const bool fine = GetDebugFlag(1) != 0;
    // Stepping a whole terrain cell at the coarse scale visits a pixel at most once per region;
    // single steps would blend the region with itself repeatedly and deepen its colour.
    const std::int32_t step = fine ? 1 : world_names::kPathingCellsPerCell;
    for (std::int32_t i = 0; i < regions.CountRegions(true); ++i) {
        const Region& region = *regions.GetRegion(i);
        if (region.IsFloating()) continue;
        const std::uint32_t colour = (region.Colour() & 0xFFFFFFu) | kRegionAlpha;
        const RegionGridRect& grid = region.GetRect();
        for (std::int32_t x = grid.x0; x < grid.x1; x += step) {
            for (std::int32_t y = grid.y0; y < grid.y1; y += step) {
                std::uint32_t* const pixel =
                    PixelAt(rect, pixels, ToMinimapCell(x, fine), ToMinimapCell(y, fine));
                // A region may reach past the rectangle. Inside it, an empty pixel takes the
                // region's colour with its partial alpha, while an opaque object pixel is tinted
                // and stays opaque.
                if (pixel == nullptr) continue;
                *pixel = (*pixel >> 24) == 0 ? colour : BlendRegion(*pixel, colour);
            }
        }
    }
}

}  // namespace tessera
