/*
 * Works out one colour for each grid point in the asked rectangle and writes it into the caller's
 * pixels. A base colour is chosen first, then water, the map's edge, the selection and the pathing
 * data are laid over it in that order, so a later layer tints the earlier ones. The flags choose
 * the layers, unless they hand that choice to the terrain's own options. Rectangles are in pixels,
 * which are grid points normally and pathing cells when debug flag 1 is set. Pixels without a grid
 * point keep what they held.
 */
#include "world/terrain/terrain_minimap.h"

#include <algorithm>
#include <cmath>

#include "base/debug_flags.h"
#include "base/game_text.h"
#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"
#include "world/editing/terrain_selection.h"

namespace tessera {

namespace names = world_names;

namespace {

std::uint32_t Channel(const std::uint32_t colour, const int shift) {
    return (colour >> shift) & 0xFFu;
}

// Brightens the three colour channels and keeps the alpha. With a factor of a half and an offset
// of 128, a channel of 128 becomes 192. The clamp keeps a channel within its eight bits, so it
// cannot spill into its neighbour when shifted back.
std::uint32_t Highlight(const std::uint32_t c) {
    std::uint32_t out = c & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const float value = static_cast<float>(Channel(c, shift)) * names::kMinimapSelectionFactor +
                            names::kMinimapSelectionOffset;
        out |= static_cast<std::uint32_t>(std::clamp(value, 0.0f, 255.0f)) << shift;
    }
    return out;
}

}  // namespace

// The result is cut off, not rounded: a ground blue of 64 under a blue of 240 with alpha 128 gives
// 120.5 + 31.9 = 152.3, stored as 152. An alpha of 0 in over returns c unchanged.
std::uint32_t BlendMinimapColour(const std::uint32_t c, const std::uint32_t over) {
    const float a = static_cast<float>(over >> 24) / 255.0f;
    std::uint32_t out = c & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const float value =
            a * static_cast<float>(Channel(over, shift)) + (1.0f - a) * static_cast<float>(Channel(c, shift));
        out |= static_cast<std::uint32_t>(std::clamp(value, 0.0f, 255.0f)) << shift;
    }
    return out;
}

// The caller's buffer must hold rect.Width() * rect.Height() pixels, row after row, with the
// rectangle's low corner first.
void Terrain::RenderMinimapImage(const TexelRect& rect, std::uint32_t* const pixels,
                                 const std::uint32_t flags) {
    if (pixels == nullptr || rect.IsEmpty() || grid_.Cells().empty()) return;
    const std::uint32_t edge = StringTable::GetColor(names::kMinimapTextSection, names::kMinimapEdgeColorKey);
    bool tiles = (flags & kMinimapTiles) != 0;
    bool water = (flags & kMinimapWater) != 0;
    bool pathing = (flags & kMinimapPathing) != 0;
    bool blight = (flags & kMinimapBlight) != 0;
    bool highlight = false;
    if ((flags & kMinimapTerrainOptions) != 0) {
        // Under the terrain's options the ground colours depend on the chunks: before any exist,
        // points take the default colour.
        tiles = !grid_.Chunks().empty();
        water = (options_ & kOptionWaterShown) != 0;
        pathing = (options_ & kOptionPathingOverlay) != 0;
        blight = (options_ & kOptionBlightOverlay) != 0;
        highlight = true;
    }
    const bool alternative = (flags & kMinimapAlternative) != 0;
    const std::uint32_t defaultColour =
        alternative ? names::kMinimapAlternativeColour : names::kMinimapDefaultColour;
    // With no water types loaded the colour is 0, whose zero alpha makes the water blend below
    // change nothing.
    const std::uint32_t waterColour = water_.WaterTypes().empty() ? 0 : water_.WaterColourRamp()[0];
    const bool pathingResolution = GetDebugFlag(1) != 0;
    // At pathing resolution a point covers 4 x 4 pixels.
    const std::int32_t scale = pathingResolution ? names::kPathingCellsPerCell : 1;
    // Divides rounding down for negative values too: at scale 4, -5 becomes -(8 / 4) = -2, where
    // plain division would give -1 and lose the point that covers the pixel.
    const auto cellsFrom = [scale](const std::int32_t v) {
        return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
    };
    const std::int32_t row0 = cellsFrom(rect.row0);
    const std::int32_t col0 = cellsFrom(rect.col0);
    // The ends are exclusive and rounded up, so a point covered in part is still drawn: an end of
    // pixel 5 at scale 4 gives (5 + 3) / 4 = 2, points 0 and 1.
    const std::int32_t row1 = cellsFrom(rect.row1 + scale - 1);
    const std::int32_t col1 = cellsFrom(rect.col1 + scale - 1);
    SelectionCells selected;
    if (highlight && selection_ != nullptr) selected = selection_->GetSelectionCells();
    const std::int32_t pitch = rect.Width();
    const auto put = [&](const std::int32_t x, const std::int32_t y, const std::uint32_t colour) {
        // Since the point range was widened to whole points, their blocks can stick out of the
        // rectangle; this test keeps those pixels from being written outside the buffer.
        if (x < rect.col0 || x >= rect.col1 || y < rect.row0 || y >= rect.row1) return;
        pixels[static_cast<std::size_t>(x - rect.col0) + static_cast<std::size_t>(y - rect.row0) * pitch] =
            colour;
    };
    // A pathing colour blends where it asks for it (its top byte set), or always without option 0x200.
    const auto withPathing = [&](const std::uint32_t c, const std::int32_t px, const std::int32_t py) {
        const std::uint32_t colour = pathing_.GetPathingDisplayColor(px, py, names::kMinimapPathingMask);
        if ((colour >> 24) == 0 && alternative) return c;
        return BlendMinimapColour(c, colour);
    };

    for (std::int32_t row = row0; row < row1; ++row) {
        for (std::int32_t col = col0; col < col1; ++col) {
            const TerrainCell* const cell = grid_.GetCellAt(col, row);
            if (cell == nullptr) continue;
            std::uint32_t c = defaultColour;
            std::int32_t squareX = 0;
            std::int32_t squareY = 0;
            // The first match wins: cliff, blight, tile. A ramp point beside a cliff goes on to
            // the other two, and a tile index past the list leaves the default colour.
            if (tiles && FindCliffSquareAtCorner(col, row, squareX, squareY) && !cell->Has(kCellRamp)) {
                int type = 0;
                int variation = 0;
                GetSquareCliffType(squareX, squareY, type, variation);
                c = cliffs_.Colour(type);
            } else if (blight && cell->Has(kCellBlight)) {
                c = blight_.Colour();
            } else if (tiles && cell->TileIndex() < tileList_.Tiles().size()) {
                c = tileList_.Tiles()[cell->TileIndex()].averageColor;
            }
            if (water) {
                // Each depth level lays the same colour over the last result, so deeper water
                // moves closer to it: a blue of 64 becomes 152 after one level and 196 after two.
                for (int n = water_.GetWaterDepthLevels(col, row); n > 0; --n)
                    c = BlendMinimapColour(c, waterColour);
            }
            // A point with both flags is tinted once.
            if (cell->Has(kCellBoundary) || cell->Has(kCellOutsideInset)) c = BlendMinimapColour(c, edge);
            if (highlight && col >= selected.col0 && col < selected.col1 && row >= selected.row0 &&
                row < selected.row1)
                c = Highlight(c);
            if (!pathingResolution) {
                // One pixel stands for the whole point here, so it shows the pathing cell at (col
                // * 4, row * 4) alone; the loops below give each pathing cell a pixel of its own.
                put(col, row, pathing ? withPathing(c, col * 4, row * 4) : c);
                continue;
            }
            for (std::int32_t y = 0; y < scale; ++y) {
                for (std::int32_t x = 0; x < scale; ++x) {
                    const std::int32_t px = col * scale + x;
                    const std::int32_t py = row * scale + y;
                    put(px, py, pathing ? withPathing(c, px, py) : c);
                }
            }
        }
    }
}

}  // namespace tessera
