// The flat ground of a chunk, drawn as textured layers: each square is drawn once per distinct
// tile among its corners, lowest tile first; the first layer covers the square, each further one
// only the corners holding its tile, picked from the tile texture's 4 x 4 atlas of corner masks.
// Squares drawn as pieces are left out.

#include <algorithm>

#include "base/standard_colors.h"
#include "gfx/device_facade.h"
#include "gfx/textures.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_render_cache.h"

namespace tessera {

namespace names = world_names;

// One square's layer inside a chunk, before the layers are grouped by texture.
struct GroundEntry {
    int order = 0;
    std::uint8_t tile = 0;
    const platform::objects::RefObject* texture = nullptr;
    // Atlas cell in the low four bits, column in bits 0 and 1 and row in bits 2 and 3, plus the
    // kExtended and kRightHalf flags.
    std::uint32_t code = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

namespace {

// Corner k lies at (kCornerX[k], kCornerY[k]) from the square's low corner. The same k numbers the
// bits of a corner mask and the four vertices of a square, so these tables, the triangles and the
// atlas have to agree.
constexpr std::int32_t kCornerX[4] = {0, 1, 0, 1};
constexpr std::int32_t kCornerY[4] = {0, 0, 1, 1};
constexpr std::uint16_t kSquareTriangles[6] = {0, 1, 2, 2, 1, 3};
constexpr std::int32_t kGroundTag = 3;
// The tile of no layer, and of a corner whose tile the list lacks.
constexpr std::uint8_t kEmptyLayerTile = 240;
constexpr std::uint8_t kUnknownTile = 255;
// Atlas codes: the full tile (two cells of it), the extended texture, and its right half.
constexpr std::uint32_t kFullTile = 15;
constexpr std::uint32_t kExtended = 0x100;
constexpr std::uint32_t kRightHalf = 0x200;

// The corner's tile on the ground: its own, or the one under its cliff.
std::uint8_t GroundTile(const TerrainCell& cell) {
    // The high four bits of tile hold the tile under a cliff; 14 there means none, and the cell's
    // own tile counts.
    const std::uint8_t under = cell.tile >> 4;
    return under == 14 ? cell.TileIndex() : under;
}

std::uint32_t AdjustExtendedTileCode(const std::uint32_t code, const std::uint8_t variation) {
    // A partial mask keeps its cell in the left half of the extended texture. A full one picks
    // from 18 cells: remainders 0 to 15 take the right half, 16 and 17 the two full cells of the
    // left. Variation 20 leaves 2 and gives cell 2 on the right.
    if (code != kFullTile && code != 0) return code + kExtended;
    const int r = variation % 18;
    if (r == 16) return kFullTile | kExtended;
    if (r == 17) return kExtended;
    return static_cast<std::uint32_t>(r) | kExtended | kRightHalf;
}

float TileTexCoordU(const std::uint32_t code, const int dx, const int m, const int deviceKind) {
    // The three parts of the index make kTileBiasU a table of eight entries. The bias is in
    // pixels, since it is added before the division.
    const int bias = (m == 64 ? 2 : 0) + (deviceKind == 1 ? 4 : 0) + dx;
    const float cell = static_cast<float>(m);
    const float u = static_cast<float>(dx) * cell + names::kTileBiasU[bias] +
                    static_cast<float>(code & 3) * cell + ((code & kRightHalf) != 0 ? 4.0f * cell : 0.0f);
    // Code 6 with 64-pixel cells has its far edge at 64 + 128 = 192 pixels before the bias. That
    // is 0.75 of a plain texture and 0.375 of an extended one, which is twice as wide.
    return u / ((code & kExtended) != 0 ? 8.0f * cell : 4.0f * cell);
}

float TileTexCoordV(const std::uint32_t code, const int dy, const int m, const int deviceKind) {
    const int bias = (m == 64 ? 2 : 0) + (deviceKind == 1 ? 4 : 0) + dy;
    const float cell = static_cast<float>(m);
    // Shifting by 2 leaves the cell's row, and the mask drops the two flags, which the shift has
    // moved to bits 6 and 7. Both kinds of texture are four cells high, so the divisor stays the
    // same.
    return (static_cast<float>((code >> 2) & 0x3F) * cell + names::kTileBiasV[bias] +
            static_cast<float>(dy) * cell) /
           (4.0f * cell);
}

}  // namespace

std::array<float, 4> Terrain::GetTileVariationRect(const int variation, const bool extended,
                                                   const int cellPixels) const {
    const int m = cellPixels == -1 ? 64 : cellPixels;
    std::uint32_t code = (variation & 1) != 0 ? kFullTile : 0;
    if (extended) {
        const int r = variation % 18;
        code = r == 16 ? (kFullTile | kExtended) : r == 17 ? kExtended
                                                           : (static_cast<std::uint32_t>(variation) | kExtended | kRightHalf);
    }
    return {TileTexCoordV(code, 0, m, drawing_.deviceKind), TileTexCoordU(code, 0, m, drawing_.deviceKind),
            TileTexCoordV(code, 1, m, drawing_.deviceKind), TileTexCoordU(code, 1, m, drawing_.deviceKind)};
}

void CollectGroundSquareLayers(const TerrainGrid& grid, const std::int32_t x, const std::int32_t y,
                               std::vector<GroundSquareLayer>& out) {
    out.clear();
    std::uint8_t tiles[4];
    // The four corners are dereferenced without a check, so x must be below Width() and y below
    // Height().
    for (int k = 0; k < 4; ++k) tiles[k] = GroundTile(*grid.GetCellAt(x + kCornerX[k], y + kCornerY[k]));
    std::uint8_t sorted[4] = {tiles[0], tiles[1], tiles[2], tiles[3]};
    std::sort(sorted, sorted + 4);
    const std::uint8_t variation = grid.GetCellAt(x, y)->TileVariation();
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && sorted[i] == sorted[i - 1]) continue;
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            if (tiles[k] == sorted[i]) bits |= 1u << k;
        }
        if (bits == 0) continue;
        // Corners 2, 5, 2, 2 give tile 2 the full cell 0 or 15, although its mask is 13, and then
        // give tile 5 the mask 2. The lowest tile fills the whole square so that no gap shows
        // beside the partial ones.
        const std::uint32_t code = out.empty() ? ((variation & 1) != 0 ? kFullTile : 0) : bits;
        out.push_back({sorted[i], code, variation});
    }
}

void Terrain::FillChunkGroundVertices(TerrainChunk& chunk, const bool uploadLayers) {
    RenderCacheSlot* const slot = drawing_.renderCache->Get(chunk.slot);
    if (slot == nullptr) return;
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    slot->positions.clear();
    slot->normals.clear();
    // Each square gets four vertices of its own, squares drawn as pieces included, so square i
    // starts at vertex 4 * i. UploadChunkGroundLayers finds a square's corners by that rule.
    for (std::int32_t y = range.row0; y < range.row1; ++y) {
        for (std::int32_t x = range.col0; x < range.col1; ++x) {
            for (int k = 0; k < 4; ++k) {
                const TerrainCell& cell = *grid_.GetCellAt(x + kCornerX[k], y + kCornerY[k]);
                slot->positions.push_back(
                    {cell.WorldX(), cell.WorldY(), GetCellHeightParts(cell, kHeightFull)});
                slot->normals.push_back(cell.normal);
            }
        }
    }
    slot->texCoords.resize(slot->positions.size());
    drawing_.renderCache->Upload(chunk.slot);
    // The layers hold copies of these positions, so a height change without a rebuild has to be
    // passed on to them. BuildChunkGround passes false because its layers are not built yet.
    if (uploadLayers) UploadChunkGroundLayers(chunk);
}

void Terrain::BuildGroundLayer(TerrainChunk& chunk, GroundLayer& layer,
                               const std::vector<GroundEntry>& entries, const std::size_t first,
                               const std::size_t count) {
    if (layer.slot < 0) layer.slot = drawing_.renderCache->Acquire(kGroundTag);
    RenderCacheSlot& slot = *drawing_.renderCache->Get(layer.slot);
    // Positions and normals are sized here but stay zero until UploadChunkGroundLayers copies them
    // from the ground mesh.
    slot.positions.assign(4 * count, Vector3{});
    slot.normals.assign(4 * count, Vector3{});
    slot.texCoords.resize(4 * count);
    slot.indices.resize(6 * count);
    layer.texture = count == 0
                        ? TextureRef()
                        : TextureRef(const_cast<platform::objects::RefObject*>(entries[first].texture));
    layer.key = count == 0 ? kEmptyLayerTile : entries[first].tile;
    layer.squares.resize(count);
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    const std::int32_t chunkWidth = range.col1 - range.col0;
    // Pixels per atlas cell, halved for each step of textureQuality: 0 gives 64, 2 gives 16, and
    // the clamp stops at 1.
    const int m = 64 >> std::clamp(drawing_.textureQuality, 0, 6);
    for (std::size_t i = 0; i < count; ++i) {
        const GroundEntry& entry = entries[first + i];
        // With col0 = 8, row0 = 4 and a chunk width of 4, the square at (9, 6) gets the number 1 +
        // 2 * 4 = 9.
        layer.squares[i] = entry.x - range.col0 + (entry.y - range.row0) * chunkWidth;
        for (int n = 0; n < 6; ++n)
            slot.indices[6 * i + static_cast<std::size_t>(n)] =
                static_cast<std::uint16_t>(4 * i + kSquareTriangles[n]);
        for (int k = 0; k < 4; ++k) {
            slot.texCoords[4 * i + static_cast<std::size_t>(k)] = {
                TileTexCoordU(entry.code, kCornerX[k], m, drawing_.deviceKind),
                TileTexCoordV(entry.code, kCornerY[k], m, drawing_.deviceKind)};
        }
    }
}

void Terrain::UploadChunkGroundLayers(TerrainChunk& chunk) {
    const RenderCacheSlot* const ground = drawing_.renderCache->Get(chunk.slot);
    if (ground == nullptr) return;
    std::vector<GroundLayer*> layers;
    for (GroundLayer& layer : chunk.groundLayers) layers.push_back(&layer);
    layers.push_back(&chunk.overlayLayer);
    for (GroundLayer* const each : layers) {
        GroundLayer& layer = *each;
        RenderCacheSlot* const slot = drawing_.renderCache->Get(layer.slot);
        if (slot == nullptr) continue;
        for (std::size_t i = 0; i < layer.squares.size(); ++i) {
            // Square 9 takes ground vertices 36 to 39, so the ground mesh has to be filled before
            // this runs.
            const std::size_t from = 4 * static_cast<std::size_t>(layer.squares[i]);
            for (std::size_t k = 0; k < 4 && from + k < ground->positions.size(); ++k) {
                slot->positions[4 * i + k] = ground->positions[from + k];
                slot->normals[4 * i + k] = ground->normals[from + k];
            }
        }
        drawing_.renderCache->Upload(layer.slot);
    }
}

void Terrain::BuildChunkGround(TerrainChunk& chunk) {
    if (chunk.slot < 0) chunk.slot = drawing_.renderCache->Acquire(kGroundTag);
    // Clearing the list discards the layers' slot numbers, so the release comes first. The ground
    // mesh's own slot has to survive it, as it is fetched and dereferenced below.
    ReleaseChunkCacheSlots(chunk, true);
    chunk.groundLayers.clear();
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    const std::size_t squares =
        static_cast<std::size_t>(range.col1 - range.col0) * static_cast<std::size_t>(range.row1 - range.row0);
    RenderCacheSlot& ground = *drawing_.renderCache->Get(chunk.slot);
    ground.indices.resize(6 * squares);
    for (std::size_t i = 0; i < squares; ++i) {
        for (int n = 0; n < 6; ++n)
            ground.indices[6 * i + static_cast<std::size_t>(n)] =
                static_cast<std::uint16_t>(4 * i + kSquareTriangles[n]);
    }
    FillChunkGroundVertices(chunk, false);
    shadows_.BuildChunkShadowCoords(chunk);

    std::vector<GroundEntry> entries;
    std::vector<GroundSquareLayer> layers;
    for (std::int32_t y = range.row0; y < range.row1; ++y) {
        for (std::int32_t x = range.col0; x < range.col1; ++x) {
            if (IsDrawnAsPiece(x, y)) continue;
            CollectGroundSquareLayers(grid_, x, y, layers);
            for (std::size_t order = 0; order < layers.size(); ++order) {
                const GroundSquareLayer& layer = layers[order];
                GroundEntry entry;
                entry.order = static_cast<int>(order);
                entry.x = x;
                entry.y = y;
                if (layer.tile < tileList_.Tiles().size()) {
                    const TerrainTile& tile = tileList_.Tiles()[layer.tile];
                    entry.tile = layer.tile;
                    entry.texture = tile.texture.Get();
                    entry.code =
                        tile.extended ? AdjustExtendedTileCode(layer.code, layer.variation) : layer.code;
                } else {
                    entry.tile = kUnknownTile;
                    entry.texture = drawing_.whiteTexture.Get();
                    entry.code = layer.code;
                }
                entries.push_back(entry);
            }
        }
    }
    // Covering layers come before second layers, so a square's lowest tile lies under its partial
    // ones.
    std::stable_sort(entries.begin(), entries.end(), [](const GroundEntry& a, const GroundEntry& b) {
        return a.order != b.order ? a.order < b.order : a.tile < b.tile;
    });
    for (std::size_t first = 0; first < entries.size();) {
        // A run goes by texture alone and may cross from one order to the next. If square A has
        // tiles 2 and 5 and square B just 5, the sorted entries are A2, B5, A5, and the last two
        // share one layer.
        std::size_t end = first + 1;
        while (end < entries.size() && entries[end].texture == entries[first].texture) ++end;
        GroundLayer layer;
        BuildGroundLayer(chunk, layer, entries, first, end - first);
        chunk.groundLayers.push_back(std::move(layer));
        first = end;
    }
    // The overlay is built before the upload, which fills its positions along with those of the
    // ground layers.
    BuildChunkBlightOverlay(chunk);
    UploadChunkGroundLayers(chunk);
}

void Terrain::BuildChunkBlightOverlay(TerrainChunk& chunk) {
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    const platform::objects::RefObject* const texture =
        blight_.BlightTexture() != nullptr ? blight_.BlightTexture().Get()
                                           : GetCachedColorTexture(names::kBlightStandInColour, 1);
    std::vector<GroundEntry> entries;
    for (std::int32_t x = range.col0; x < range.col1; ++x) {
        for (std::int32_t y = range.row0; y < range.row1; ++y) {
            std::uint32_t mask = 0;
            for (int k = 0; k < 4; ++k)
                mask |= blight_.IsBlighted(x + kCornerX[k], y + kCornerY[k]) != 0 ? 1u << k : 0u;
            if (mask == 0) continue;
            const std::uint8_t variation = grid_.GetCellAt(x, y)->TileVariation();
            // A wholly blighted square picks one of the two full pieces by its variation.
            const std::uint32_t piece = mask == kFullTile && (variation & 1) == 0 ? 0 : mask;
            GroundEntry entry;
            entry.tile = names::kBlightLayerKey;
            entry.texture = texture;
            // A wholly blighted square arrives here as 0 or 15, which the adjustment treats as
            // full and spreads over the 18 cells of a wide texture.
            entry.code = blight_.TextureWide() ? AdjustExtendedTileCode(piece, variation) : piece;
            entry.x = x;
            entry.y = y;
            entries.push_back(entry);
        }
    }
    if (entries.empty()) {
        // The slot goes back before the reset, which would otherwise lose its number.
        drawing_.renderCache->Release(chunk.overlayLayer.slot);
        chunk.overlayLayer = GroundLayer{};
        chunk.overlayLayer.key = kEmptyLayerTile;
        return;
    }
    BuildGroundLayer(chunk, chunk.overlayLayer, entries, 0, entries.size());
}

}  // namespace tessera
