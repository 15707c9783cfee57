/*
 * Builds, clears and edits the ground as a whole, while the parts that the terrain owns keep their
 * own state. SetUpGrid lays out a flat grid and then has the parts derive their data from it;
 * Clear takes all of it down again, with the grid itself last. An edit goes from SetCellWithUndo
 * through SetCell to MarkCellChanged, which leaves dirty bits on the chunks instead of rebuilding
 * them on the spot. GetCellHeightParts is where the stored height, cliff level, ramp lift and
 * deformation are added up, and the normals take their ramp heights from it. The limits read by
 * ReadGameConstants have to be in place before a grid is set up.
 */
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/terrain/terrain_splats.h"
#include "world/terrain/terrain_weather.h"

#include <algorithm>
#include <cstdio>

#include "base/desktop_files.h"
#include "base/editor_mode.h"
#include "base/editor_support/editor_preferences.h"
#include "base/game_constants.h"
#include "base/real_math.h"
#include "base/shared_constants.h"
#include "gfx/device_facade.h"
#include "gfx/textures.h"
#include "model/procedural_model.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "pathing/cell_index.h"
#include "world/editing/terrain_console.h"
#include "world/editing/terrain_grid_overlay.h"
#include "world/editing/terrain_outline.h"
#include "world/terrain/terrain_render_cache.h"
#include "world/editing/terrain_selection.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;
// The editor preference that chooses the display mode, and the one that with option 0x8000 forces
// ground drawing on and diagnostic drawing off.
constexpr int kDisplayModePreference = 8;
constexpr int kOverridePreference = 11;
// Display mode by editor preference 1 to 22.
constexpr int kDisplayModes[22] = {1, 0, 6,  2,  3, 4,  8,  10, 13, 20, 21,
                                   9, 7, 11, 12, 5, 14, 15, 16, 17, 18, 19};
// Marking these kinds also marks the chunk's pathing stale.
constexpr std::uint16_t kPathingChanges = 0x8017;

// Integer division drops the remainder, so m - 1 is added first: with a multiple of 32, 33 becomes
// 64 / 32 * 32 = 64 and 32 stays 32. Zero or a negative side gives one multiple rather than an
// empty grid.
std::int32_t RoundUpSide(const std::int32_t side) {
    const std::int32_t m = names::kMapSizeMultiple;
    const std::int32_t rounded = side <= 0 ? m : (side + m - 1) / m * m;
    return std::min(rounded, names::kMaxGridSide);
}

}  // namespace

// Stored heights count quarter units above a bias, so anything finer than 0.25 is lost. The clamp
// pins heights outside the range to 0 or to the mask, where masking alone would wrap a high peak
// round to a low value.
std::uint32_t EncodeHeight(const float height) {
    const std::int32_t raw = CellTowardZero((height + (names::kHeightBias - 4096.0f)) * 4.0f);
    return static_cast<std::uint32_t>(
        std::clamp<std::int32_t>(raw, 0, static_cast<std::int32_t>(kRawHeightMask)));
}

// World coordinate -32768 is index 0 and each cell size further adds one. Coordinates outside the
// world are held at 0 or 511 instead of giving an index out of range.
std::uint32_t WorldToIndex(const float world) {
    const std::int32_t index = CellTowardZero((world + 32768.0f) / kCell);
    return static_cast<std::uint32_t>(std::clamp(index, 0, 511));
}

// --- Free helpers ------------------------------------------------------------------------------------

// The ramps are filled for every terrain made, so the channels are written out and an empty span
// (one entry, the first colour) is settled before the loop.
void FillColorRamp32(std::uint32_t* colors, const int start, const std::uint32_t c0, const int end,
                     const std::uint32_t c1) {
    const int span = end - start;
    if (span == 0) {
        colors[start] = c0;
        return;
    }
    // The channels are worked out as signed ints so that a falling ramp works too: from 0 to 255
    // over a span of 4, step 1 gives 63; from 255 to 0 it gives 255 - 63 = 192.
    const auto channel = [c0, c1, span](const int shift, const int step) {
        const int a = static_cast<int>((c0 >> shift) & 0xFF);
        const int b = static_cast<int>((c1 >> shift) & 0xFF);
        return static_cast<std::uint32_t>((a + (b - a) * step / span) & 0xFF) << shift;
    };
    // The end entry is written as well, so the array needs at least end + 1 entries, and the last
    // one is exactly c1.
    for (int i = start; i <= end; ++i) {
        const int step = i - start;
        colors[i] = channel(0, step) | channel(8, step) | channel(16, step) | channel(24, step);
    }
}

void FillColorRamp16(std::uint16_t* colors, const int start, const std::uint32_t c0, const int end,
                     const std::uint32_t c1) {
    const int span = end - start;
    // Channel n (alpha first) from the top byte down, rounded up by half a step of four bits.
    const auto channel = [c0, c1, span](const int n, const int step) {
        // Channel 0 is read from bits 24 to 31 and lands in bits 12 to 15; channel 3 is read from
        // bits 0 to 7 and lands in bits 0 to 3.
        const int shift = 24 - 8 * n;
        const int a = static_cast<int>((c0 >> shift) & 0xFF);
        const int b = static_cast<int>((c1 >> shift) & 0xFF);
        int v = span == 0 ? a : a + (b - a) * step / span;
        // Adding 8 before the shift rounds to the nearest step: 23 gives 31 >> 4 = 1, 24 gives 32
        // >> 4 = 2. From 247 up the top nibble is 15 already, and adding to 248 would reach 256,
        // whose nibble is masked to 0: full brightness would turn black.
        if (v < 247) v += 8;
        return static_cast<std::uint16_t>(((v >> 4) & 0xF) << (12 - 4 * n));
    };
    for (int i = start; i <= end; ++i) {
        const int step = i - start;
        colors[i] = static_cast<std::uint16_t>(channel(0, step) | channel(1, step) | channel(2, step) |
                                               channel(3, step));
    }
}

// The tile table is looked up at each use: the data tables can be released and made again
// while the terrain lives (a game's caches, a test's data), and a kept pointer would dangle.
const TileDataTable* Terrain::TileTable() const {
    return GetTileDataTable();
}

// --- Construction ------------------------------------------------------------------------------------

Terrain::Terrain() {
    Prepare(kOptionChunkLayersKept);
    ReadDisplayMode();
    ReadGameConstants();
    shadows_.SetUpSunDirection();
    drawing_.textureQuality = GetTextureQuality();
    drawing_.deviceKind = GetDeviceKind();
    InitSelection();
    drawing_.whiteTexture = GetSolidColorTexture(0xFFFFFFFFu);
    tileList_.LoadVariationWeights();
    InitShading();
}

Terrain::~Terrain() {
    // Only forgotten: the console's registry may be gone already when a terrain outlives it.
    ForgetConsoleTerrain(*this);
    Clear();
}

void Terrain::ReadDisplayMode() {
    const int preference = GetEditorPrefInt(kDisplayModePreference, false);
    // The preference counts from 1 and the table from 0, so preference 3 reads entry 2, which is
    // mode 6. Anything outside 1 to 22 means no mode, -1.
    displayMode_ = preference >= 1 && preference <= 22 ? kDisplayModes[preference - 1] : -1;
}

void Terrain::ReadGameConstants() {
    const char* const section = names::kTerrainSection;
    maxSlopeAngle_ = GetGameConstFloat(section, names::kMaxSlopeAngleKey);
    const float radians = maxSlopeAngle_ * kDegreesToRadians;
    const float cosine = RealCos(radians);
    // The slope limit is kept as a tangent as well, height gained per unit of distance, so it can
    // be compared with height differences directly. A cosine of exactly zero would divide by zero
    // and gives 0 instead.
    slopeTangent_ = cosine != 0.0f ? RealSin(radians) / cosine : 0.0f;
    maxHeight_ = GetGameConstFloat(section, names::kMaxHeightKey);
    minHeight_ = GetGameConstFloat(section, names::kMinHeightKey);
    // The highest cliff level whose base still lies within the height limit; the fraction is
    // dropped, so a level that only partly fits does not count. SetUpGrid tests water levels
    // against it.
    maxLayer_ = CellTowardZero((maxHeight_ - names::kLayerBase) / names::kLayerHeight);
    for (int i = 0; i < 4; ++i)
        smoothing_[static_cast<std::size_t>(i)] = GetGameConstFloat(section, names::kSmoothingKey, i);
    water_.ReadDeepWaterDepth();
    cameraBounds_.ReadOuterMargins();
}

void Terrain::ReleaseChunks() {
    shadows_.FreeShadowTextures();
    // Geometry is freed while the chunk records still exist, because the records are what leads to
    // it. Clearing the array first would leave this loop nothing to walk.
    for (TerrainChunk& chunk : grid_.Chunks()) FreeChunkGeometry(chunk);
    drawing_.visibleChunks.clear();
    drawing_.layerQueue.Clear();
    grid_.Chunks().clear();
}

void Terrain::Clear() {
    // The preview's records name points of the grid that goes now.
    if (selection_ != nullptr) selection_->DiscardPastePreview();
    if (gridOverlay_ != nullptr) gridOverlay_->FreeAllGridOverlays();
    DestroyTimedSplats();
    decals_.DestroyDecals();
    // What was registered in the set goes with it, so the deformation kinds must be registered
    // again before the next map starts one. From here on GetCellHeightParts sees a null pointer
    // and adds no deformation.
    deformations_.reset();
    weather_.reset();
    ReleaseChunks();
    shadows_.Clear();
    shadows_.ClearShadowStampCache();
    occluders_.Clear();
    tileList_.ClearTileList();
    water_.FreeWaterTypes();
    blight_.FreeBlight();
    cameraBounds_.FreeDisplay();
    playableOutline_.reset();
    shading_.Clear();
    shadingChunks_.clear();
    shadingTexels_.clear();
    combinedArea_ = TexelRect{};
    dirtyArea_ = TexelRect{};
    cliffs_.Clear();
    shaping_.Clear();
    tileList_.RestoreTileset(tileList_.TilesetLetter(), 0);
    pathing_.FreePathingGrid();
    heightGrids_.Clear();
    pathing_.ClearSides();
    // Last, after everything above that was derived from the grid or refers to its points.
    grid_.Clear();
}

// Order matters here: the points must be numbered and placed before bounds, normals, chunks and
// pathing are taken from them, and the layers at the end must see the final heights.
void Terrain::SetUpGrid(const GridParams& params) {
    ReleaseChunks();
    grid_.Allocate(RoundUpSide(params.width), RoundUpSide(params.height));

    std::int32_t baseLevel = params.baseLevel & 0x0F;
    const bool water = params.waterOffset != 0;
    float waterHeight = 0.0f;
    if (water) {
        // Water above the top level pushes the ground down instead: with maxLayer_ 14, base level
        // 13 and offset 2 would put the water at 15, so the base drops to 11 and the water stands
        // at 13. The clamp on the next line catches an offset larger than the base level, which
        // would leave the base negative.
        if (baseLevel + params.waterOffset > maxLayer_) baseLevel -= params.waterOffset;
        baseLevel = std::clamp(baseLevel, 0, 15);
        waterHeight =
            static_cast<float>(baseLevel + params.waterOffset) * names::kLayerHeight + names::kLayerBase;
    }
    // Without water this encodes height 0; the points still carry the value, but their water flag
    // stays off.
    const std::uint32_t rawWater = EncodeHeight(waterHeight);
    std::uint32_t number = 0;
    // Both loops include the far edge, since a row of n cells has n + 1 points. The running number
    // therefore equals col + row * (Width() + 1), which other code relies on to get the column and
    // row back.
    for (std::int32_t row = 0; row <= grid_.Height(); ++row) {
        for (std::int32_t col = 0; col <= grid_.Width(); ++col, ++number) {
            TerrainCell& cell = grid_.Cells()[number];
            cell = TerrainCell{};
            cell.normal = {};
            cell.SetNumber(number);
            // Centres the grid on the world origin: with a width of 32, column 16 gets the centre
            // index and column 0 gets the centre index less 16.
            cell.SetIndices(static_cast<std::uint32_t>(col + names::kWorldIndexCentre - grid_.Width() / 2),
                            static_cast<std::uint32_t>(row + names::kWorldIndexCentre - grid_.Height() / 2));
            cell.SetRawHeight(names::kResetRawHeight);
            cell.SetLevel(static_cast<std::uint8_t>(baseLevel));
            cell.SetFlag(kCellWater, water);
            cell.SetRawWater(rawWater);
        }
    }

    tileList_.SetTileset(params.tileset, 0);
    grid_.SetBoundsFromCells();
    pathing_.ResizePathingGrid();
    SetChunkBuildLevel(2);
    options_ |= kOptionBoundsDisplay;
    // -1 stands for the last column and row, so this covers the whole grid.
    UpdateNormals(0, 0, -1, -1);
    cameraBounds_.ResetCameraBounds();
    for (TerrainCell& cell : grid_.Cells()) {
        cell.SetTileIndex(params.defaultTile);
        cell.variation = 0;
    }
    BuildChunks();
    water_.SetUpWater(true);
    if (params.randomize != 0) {
        RandomHeightParams random;
        random.randomize = 1;
        random.amountPercent = names::kSetUpRandomAmount;
        random.smoothingPasses = names::kSetUpRandomPasses;
        RandomizeHeights(random);
    }
    blight_.SetUpBlight();
    shadows_.ResetShadowMap();
    AllocShadingMaps();
    // Comes after the optional random heights, so that the averaged layers and the surface grid
    // describe the ground as it will stand.
    BuildHeightLayers(true, 0);
    cameraBounds_.MarkOutsideCells();
    pathing_.UpdateAllPathing();
    // Cleared at the very end because the steps above may write points through the editing path,
    // which sets it. A freshly made grid counts as unmodified.
    modified_ = 0;
}

// --- Cell records ------------------------------------------------------------------------------------

void Terrain::SetCell(const std::int32_t point, const TerrainCell& record, const std::uint16_t changeBits) {
    TerrainCell* const cell = grid_.CellAt(point);
    if (cell == nullptr) return;
    // The depth mark belongs to the point, not to the record. The slope repair uses it to avoid
    // going over a point again, so a write in the middle of a repair must not replace it with the
    // mark from a copied record.
    const std::uint8_t depth = cell->depth;
    *cell = record;
    cell->depth = depth;
    MarkCellChanged(point, changeBits);
}

int Terrain::SetCellWithUndo(const std::int32_t point, const TerrainCell& record, TerrainUndoAction* action,
                             const std::uint16_t changeBits) {
    const TerrainCell* const cell = grid_.CellAt(point);
    // An edit that changes nothing adds no undo entry, marks no chunk and leaves the modified flag
    // alone. A point outside the grid is treated the same way.
    if (cell == nullptr || cell->SameRecord(record)) return 0;
    // Has to come before SetCell: cell refers to the live record, which holds the old values only
    // until then. Without an action the write still happens but cannot be undone.
    if (action != nullptr) action->AddChange(std::make_unique<TerrainCellChange>(*this, *cell, record));
    SetCell(point, record, changeBits);
    modified_ = 1;
    return 1;
}

void Terrain::MarkCellChanged(const std::int32_t point, std::uint16_t bits) {
    // 0x8017 is heights, water, tiles, blight and whole-record changes. Boundary, art and
    // height-layer marks leave the pathing as it is.
    if ((bits & kPathingChanges) != 0) bits |= kChangePathingStale;
    // The chunks under the corners of the square of one cell around the point, as
    // CollectChunksAroundCell finds them, marked without a list: a map read that limits its level
    // steps marks many points, and a chunk marked twice is marked the same.
    const TerrainCell* const cell = grid_.CellAt(point);
    if (cell != nullptr && !grid_.Chunks().empty()) {
        // One cell plus one unit lands just past the neighbouring point. With chunks of 4 cells,
        // column 3 lies inside the first chunk, but the probe reaches beyond column 4 and so marks
        // the second chunk too. That chunk needs it, because the normals on its edge are worked
        // out from column 3.
        const float reach = kCell + 1.0f;
        for (const float dy : {-reach, reach}) {
            for (const float dx : {-reach, reach}) {
                const Vector3 corner{cell->WorldX() + dx, cell->WorldY() + dy, 0};
                grid_.Chunks()[static_cast<std::size_t>(grid_.GetChunkIndexAt(corner))].changeMask |= bits;
            }
        }
    }
    if ((bits & (kChangeEverything | kChangeBlight)) != 0 && placedObjects_ != nullptr) {
        placedObjects_->RefreshObjectsAtPoint(point);
    }
}

void Terrain::MarkCellChangedAt(const Vector3& point, const std::uint16_t bits) {
    // A negative index means no grid point was found, and nothing is marked.
    const std::int32_t index = grid_.GetNearestCellIndex(point);
    if (index >= 0) MarkCellChanged(index, bits);
}

float Terrain::GetCellHeightParts(const TerrainCell& cell, const int parts) const {
    float height = cell.Height();
    // The layer base is added along with the level, so even a level 0 point differs from its bare
    // height by that base.
    if ((parts & kHeightLevel) != 0)
        height += static_cast<float>(cell.Level()) * names::kLayerHeight + names::kLayerBase;
    if ((parts & kHeightRamp) != 0 && cell.Has(kCellRamp)) {
        // The point number is split into column and row: with a width of 32 a row has 33 points,
        // so number 70 is column 4, row 2. This holds only while numbers match the present grid.
        const auto point = static_cast<std::int32_t>(cell.Number());
        height +=
            Ramps().GetRampHeightOffset(point % (grid_.Width() + 1), point / (grid_.Width() + 1), false);
    }
    if ((parts & kHeightDeformation) != 0 && deformations_ != nullptr && deformations_->ActiveCount() > 0) {
        const auto point = static_cast<std::int32_t>(cell.Number());
        height += deformations_->GetOffset(point % (grid_.Width() + 1), point / (grid_.Width() + 1));
    }
    return height;
}

void Terrain::ComputeCellNormal(const std::int32_t col, const std::int32_t row) {
    ComputeCellNormalWith(col, row,
                          [this](const TerrainCell& cell) { return GetCellHeightParts(cell, kHeightFull); });
}

// Slopes come from the neighbours on either side of the point, not from the point's own height.
// For an ordinary point only bare heights count, so a cliff step beside it does not tilt its
// normal.
template <typename FullHeight>
void Terrain::ComputeCellNormalWith(const std::int32_t col, const std::int32_t row,
                                    const FullHeight& fullHeight) {
    TerrainCell* const centre = grid_.GetCellAt(col, row);
    if (centre == nullptr) return;
    const bool ramp = centre->Has(kCellRamp);
    const auto height = [centre, ramp, &fullHeight](const TerrainCell& cell) {
        float h = cell.Height();
        if (ramp) {
            // Around a ramp point each neighbour is raised by its own lift, or by the centre's
            // lift when it is not a ramp point, so the ramp's edge does not show up as a sudden
            // step. It also means fullHeight is asked for ramp points only, which UpdateNormals
            // depends on.
            const TerrainCell& source = cell.Has(kCellRamp) ? cell : *centre;
            h += fullHeight(source) - source.Height();
        }
        return h;
    };
    const TerrainCell* const left = grid_.GetCellAt(col - 1, row);
    const TerrainCell* const right = grid_.GetCellAt(col + 1, row);
    const TerrainCell* const below = grid_.GetCellAt(col, row - 1);
    const TerrainCell* const above = grid_.GetCellAt(col, row + 1);
    // On the grid's edge one neighbour is missing. The distance of 1 and rise of 0 then stay,
    // which treats the ground as level along that axis.
    float dx = 1.0f;
    float dzx = 0.0f;
    if (left != nullptr && right != nullptr) {
        dx = right->WorldX() - left->WorldX();
        dzx = height(*right) - height(*left);
    }
    float dy = 1.0f;
    float dzy = 0.0f;
    if (below != nullptr && above != nullptr) {
        dy = above->WorldY() - below->WorldY();
        dzy = height(*above) - height(*below);
    }
    // The cross product of (dx, 0, dzx) and (0, dy, dzy). With dx = dy = 256, a rise of 256 along
    // x and none along y, it is (-65536, 0, 65536), or about (-0.71, 0, 0.71) at unit length: it
    // leans away from the higher side.
    const Vector3 n{-dzx * dy, -dzy * dx, dx * dy};
    const float length = RealSqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    centre->normal =
        length > 0.0f ? Vector3{n.x / length, n.y / length, n.z / length} : Vector3{0.0f, 0.0f, 1.0f};
}

// Only the points in the range get new normals. A changed height also alters the normals of the
// points next to it, so a caller needs to pass a range one point wider than its edit on each side.
void Terrain::UpdateNormals(const std::int32_t col0, const std::int32_t row0, std::int32_t col1,
                            std::int32_t row1) {
    if (grid_.Cells().empty()) return;
    if (col1 == -1) col1 = grid_.Width();
    if (row1 == -1) row1 = grid_.Height();
    const std::int32_t firstCol = std::max(col0, 0);
    const std::int32_t firstRow = std::max(row0, 0);
    const std::int32_t lastCol = std::min(col1, grid_.Width());
    const std::int32_t lastRow = std::min(row1, grid_.Height());
    if (firstCol > lastCol || firstRow > lastRow) return;
    // A ramp point's full height reads the points around it, and up to four normals ask for it:
    // the ramp points of the range and its border are worked out once.
    const std::int32_t left = std::max(firstCol - 1, 0);
    const std::int32_t bottom = std::max(firstRow - 1, 0);
    // The range plus one point on each side, cut off at the grid's edge: columns 5 to 8 of a wide
    // grid give left 4 and a stride of 9 - 4 + 1 = 6.
    const std::size_t stride = static_cast<std::size_t>(std::min(lastCol + 1, grid_.Width()) - left + 1);
    const std::size_t lines = static_cast<std::size_t>(std::min(lastRow + 1, grid_.Height()) - bottom + 1);
    std::vector<float> rampHeights(stride * lines, 0.0f);
    for (std::size_t r = 0; r < lines; ++r) {
        for (std::size_t c = 0; c < stride; ++c) {
            const TerrainCell& cell =
                *grid_.GetCellAt(left + static_cast<std::int32_t>(c), bottom + static_cast<std::int32_t>(r));
            // Other points keep 0 in the table. That value is never used, because the normal asks
            // for the full height of ramp points alone.
            if (cell.Has(kCellRamp)) rampHeights[c + r * stride] = GetCellHeightParts(cell, kHeightFull);
        }
    }
    const std::size_t columns = static_cast<std::size_t>(grid_.Width()) + 1;
    const auto fullHeight = [&](const TerrainCell& cell) {
        // Cells of the grid only: their place follows from where they lie in it.
        const std::size_t at = static_cast<std::size_t>(&cell - grid_.Cells().data());
        const std::int32_t c = static_cast<std::int32_t>(at % columns) - left;
        const std::int32_t r = static_cast<std::int32_t>(at / columns) - bottom;
        return rampHeights[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * stride];
    };
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        for (std::int32_t col = firstCol; col <= lastCol; ++col) ComputeCellNormalWith(col, row, fullHeight);
    }
}

// --- Options -----------------------------------------------------------------------------------------

void Terrain::SetOption(const std::uint32_t bit, const bool on) {
    // Changes the bit and nothing else. Prepare reads the bit as it stands, so it has to be called
    // after this for the change to take effect on what depends on it.
    options_ = on ? options_ | bit : options_ & ~bit;
}

int Terrain::Prepare(const std::uint32_t bit) {
    switch (bit) {
        case kOptionChunkLayersKept:
            if ((options_ & bit) == 0) {
                for (TerrainChunk& chunk : grid_.Chunks()) {
                    for (GroundLayer& layer : chunk.groundLayers) {
                        drawing_.renderCache->Release(layer.slot);
                        // -1 marks the layer as holding no cache slot, so the released slot is not
                        // used again.
                        layer.slot = -1;
                    }
                }
            }
            return 0;
        case kOptionPathingOverlay:
            if ((options_ & bit) == 0) {
                pathing_.FreeAllPathingOverlays();
                // With the editor mode on, the pathing grid is kept and only the overlays go.
                if (GetEditorModeFlag() == 0) pathing_.FreePathingGrid();
            }
            return 0;
        case kOptionWeather:
            // A missing weather grid is not created just to be switched off or on; the call
            // returns 0 and has no effect.
            if (weather_ == nullptr) return 0;
            weather_->SetEnabled((options_ & bit) != 0);
            return 1;
        default:
            return 1;
    }
}

bool Terrain::IsGroundDrawn() const {
    // The preference counts only while the override option is set, and the default options leave
    // that bit clear. IsDiagnosticDrawing tests the same pair, so the override turns one on and
    // the other off together.
    if ((options_ & kOptionEditorOverride) != 0 && GetEditorPrefBool(kOverridePreference, false) != 0)
        return true;
    return (options_ & kOptionGroundDrawn) != 0;
}

bool Terrain::IsDiagnosticDrawing() const {
    if ((options_ & kOptionEditorOverride) != 0 && GetEditorPrefBool(kOverridePreference, false) != 0)
        return false;
    return (options_ & kOptionDiagnostic) != 0;
}

std::uint64_t Terrain::ReportMemoryUsage(const int destination, const char* fileName) const {
    struct Category {
        const char* label;
        std::uint64_t bytes;
    };
    // Capacity is counted rather than size, so memory reserved but not in use is included.
    std::uint64_t chunkBytes = grid_.Chunks().capacity() * sizeof(TerrainChunk);
    std::uint64_t overlayBytes = 0;
    for (const TerrainChunk& chunk : grid_.Chunks()) {
        chunkBytes += chunk.groundLayers.capacity() * sizeof(GroundLayer);
        // Overlays hang on the chunks but are reported under pathing, so they are summed apart
        // from the chunk bytes and not counted twice.
        if (chunk.pathingOverlay != nullptr) overlayBytes += GetGeosetMemorySize(*chunk.pathingOverlay);
    }
    const std::uint64_t heightBytes = heightGrids_.MemoryBytes();
    const std::uint64_t pathingBytes = pathing_.MemoryBytes() + overlayBytes;
    const Category categories[] = {
        {"cells", grid_.Cells().capacity() * sizeof(TerrainCell)},
        {"chunks", chunkBytes},
        {"render cache", drawing_.renderCache->GetCapacityBytes()},
        {"pathing", pathingBytes},
        {"height layers", heightBytes},
    };
    std::uint64_t total = 0;
    for (const Category& category : categories) total += category.bytes;
    // -1 asks for the sum alone, and no report line is written.
    if (destination == -1) return total;
    char line[260];
    WriteReportLine(names::kMemoryReportHeading, destination, fileName);
    for (const Category& category : categories) {
        // An empty terrain can total 0 bytes, and the test avoids dividing by it. Otherwise 25
        // bytes out of 200 are reported as 12.5.
        const double share =
            total == 0 ? 0.0 : 100.0 * static_cast<double>(category.bytes) / static_cast<double>(total);
        std::snprintf(line, sizeof line, names::kMemoryReportLineFormat, category.label,
                      static_cast<unsigned>(category.bytes), share);
        WriteReportLine(line, destination, fileName);
    }
    std::snprintf(line, sizeof line, names::kMemoryReportTotalFormat, names::kMemoryReportTotalLabel,
                  static_cast<unsigned>(total));
    WriteReportLine(line, destination, fileName);
    return total;
}

}  // namespace tessera
