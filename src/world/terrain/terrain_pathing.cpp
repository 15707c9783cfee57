// The pathing grid part of the terrain (terrain_pathing.h).

#include "world/terrain/terrain_pathing.h"

#include <algorithm>

#include "base/desktop_files.h"
#include "base/editor_mode.h"
#include "base/editor_support/wait_panels.h"
#include "base/standard_colors.h"
#include "gfx/device_facade.h"
#include "gfx/textures.h"
#include "model/procedural_model.h"
#include "pathing/cell_index.h"
#include "pathing/path_map_reader.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_pathing_kinds.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kPathCell = names::kPathCellSize;

// Selector bit and shift of each layer byte in a pathing word.
struct LayerRow {
    int selector;
    int shift;
};
// The lowest byte is the terrain's own and the next two are rebuilt from the blocker counters. A
// selector is a mask and may name several layers at once; -1 names all four.
constexpr LayerRow kLayers[4] = {{1, 0}, {2, 8}, {4, 16}, {8, 24}};
constexpr int kTerrainLayer = 1;
constexpr int kBlockerLayerA = 2;

// Set in any selected layer, this bit makes GetPathingFlags leave the terrain byte out. It is also
// one of the counted blocker bits, so it can come and go with the blockers.
constexpr std::uint8_t kTerrainOverride = 0x40;
constexpr std::uint8_t kUnusable = 0x80;
// Layer bits a blocker rewrite keeps.
constexpr std::uint8_t kKeptLayerBits = 0x08 | kUnusable;

constexpr int kKindCount = 6;
// Kind k refused: bit kKindBits[k] of a layer byte.
constexpr std::uint8_t kKindBits[kKindCount] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20};
// The six kind bits together. SetTerrainKinds replaces just these, so 0x40 and 0x80 of the terrain
// byte survive an update.
constexpr std::uint8_t kAllKindBits = 0x3F;
// The path map byte of each kind: walking, flying and building where the path service reads them
// (0x02, 0x04, 0x08) and blight at 0x20, the game's blighted-ground flag; the two water kinds in
// bits the reader skips, so that land never reads as blight.
constexpr std::uint8_t kKindFileBits[kKindCount] = {0x02, 0x04, 0x08, 0x20, 0x40, 0x10};
// The overlay's display bits of each kind (water kinds show only through the water classes).
constexpr int kKindDisplayBits[kKindCount] = {1, 2, 4, 8, 0, 0};
// Classes 0 to 15 are combinations of the display bits 1, 2, 4 and 8; the special classes start
// above them.
constexpr int kClassUnusable = 16;
constexpr int kClassWater = 17;
constexpr int kClassDeepWater = 18;
constexpr int kClassBothWater = 19;
constexpr int kDisplayClasses = 20;
// Standard colour index and alpha level of each display class.
// The overlay blends over the ground.
constexpr std::int32_t kOverlayBlendCode = 2;

constexpr int kClassColors[kDisplayClasses][2] = {
    {0, 0},  {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},  {9, 1},
    {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 2}, {17, 1}, {18, 1}, {19, 1},
};

// The six counted blocker bits of a counter word, 5 bits each.
constexpr std::uint8_t kCounterBits[6] = {0x01, 0x02, 0x04, 0x10, 0x20, 0x40};
// The largest count of a 5-bit field. Six fields take 30 bits, so one 32-bit word holds a cell's
// counts for one blocker layer.
constexpr std::uint32_t kCounterMax = 31;

std::uint8_t LayerByte(const std::uint32_t word, const LayerRow& layer) {
    return static_cast<std::uint8_t>(word >> layer.shift);
}

}  // namespace

// --- The grid ----------------------------------------------------------------------------------------

void TerrainPathing::ResizePathingGrid() {
    width_ = terrain_.Grid().Width() * names::kPathingCellsPerCell;
    height_ = terrain_.Grid().Height() * names::kPathingCellsPerCell;
    // Outside editor mode only the dimensions are kept. The empty words_ then makes a whole build
    // return at once and ExtendPathingGrid stop after updating the size.
    if (GetEditorModeFlag() == 0) return;
    const std::size_t count =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    words_.assign(count, 0);
    counters_.assign(count, {0, 0});
    overflow_.clear();
}

// The four numbers are cells added at the bottom, left, top and right, and negative ones cut the
// grid back. With four pathing cells to a cell, 2 cells added on the left move old column 0 to
// column 8.
void TerrainPathing::ExtendPathingGrid(const std::array<std::int32_t, 4>& cells) {
    const std::int32_t perCell = names::kPathingCellsPerCell;
    const std::int32_t oldWidth = width_;
    const std::int32_t oldHeight = height_;
    const std::int32_t left = perCell * cells[1];
    const std::int32_t bottom = perCell * cells[0];
    width_ = std::max(oldWidth + perCell * (cells[1] + cells[3]), 0);
    height_ = std::max(oldHeight + perCell * (cells[0] + cells[2]), 0);
    if (words_.empty()) return;
    const std::size_t count =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // The contents are copied into new arrays, because a changed width gives nearly every cell
    // another index.
    std::vector<std::uint32_t> words(count, 0);
    std::vector<std::array<std::uint32_t, 2>> counters(count, {0, 0});
    std::unordered_map<std::uint64_t, std::uint32_t> overflow;
    for (std::int32_t row = 0; row < height_; ++row) {
        for (std::int32_t col = 0; col < width_; ++col) {
            const std::int32_t oldCol = col - left;
            const std::int32_t oldRow = row - bottom;
            if (oldCol < 0 || oldRow < 0 || oldCol >= oldWidth || oldRow >= oldHeight) continue;
            // The old index is worked out by hand from the old width, since width_ already holds
            // the new one, which Index uses for the target.
            const std::size_t from = static_cast<std::size_t>(oldCol) +
                                     static_cast<std::size_t>(oldRow) * static_cast<std::size_t>(oldWidth);
            const std::size_t to = Index(col, row);
            words[to] = words_[from];
            counters[to] = counters_[from];
        }
    }
    // The keys contain the cell index, so they must be rebuilt too. The low four bits, naming the
    // counter, are carried over, and entries of cells that were cut off are dropped.
    for (const auto& [key, extra] : overflow_) {
        const auto from = static_cast<std::int64_t>(key >> 4);
        const std::int32_t col = static_cast<std::int32_t>(from % oldWidth) + left;
        const std::int32_t row = static_cast<std::int32_t>(from / oldWidth) + bottom;
        if (!InGrid(col, row)) continue;
        overflow[(static_cast<std::uint64_t>(Index(col, row)) << 4) | (key & 0x0F)] = extra;
    }
    words_ = std::move(words);
    counters_ = std::move(counters);
    overflow_ = std::move(overflow);
}

void TerrainPathing::FreePathingGrid() {
    // Swapping with an empty vector releases the memory, where clear() would keep the capacity.
    std::vector<std::uint32_t>().swap(words_);
    std::vector<std::array<std::uint32_t, 2>>().swap(counters_);
    overflow_.clear();
    std::vector<std::uint8_t>().swap(pathMapBytes_);
}

std::uint8_t TerrainPathing::GetPathingFlags(const std::int32_t col, const std::int32_t row,
                                             int selector) const {
    if (!HasCell(col, row)) return 0;
    const std::uint32_t word = words_[Index(col, row)];
    // The override is looked for in all selected layers first, because it may sit in a byte after
    // the terrain's. With a terrain byte of 0x02 and a second byte of 0x41, selector 3 gives 0x41,
    // while selector 1 gives 0x02.
    for (const LayerRow& layer : kLayers) {
        if ((selector & layer.selector) != 0 && (LayerByte(word, layer) & kTerrainOverride) != 0) {
            selector &= ~kTerrainLayer;
        }
    }
    std::uint8_t flags = 0;
    for (const LayerRow& layer : kLayers) {
        if ((selector & layer.selector) != 0) flags |= LayerByte(word, layer);
    }
    return flags;
}

// Changes the bits in every selected layer but leaves the blocker counters alone. In the two
// counted layers a later RewriteBlockerLayer replaces all bits except 0x08 and 0x80 with what the
// counters say.
void TerrainPathing::SetPathingFlags(const std::int32_t col, const std::int32_t row, const int selector,
                                     const std::uint8_t bits, const bool set) {
    if (!HasCell(col, row)) return;
    std::uint32_t& word = words_[Index(col, row)];
    for (const LayerRow& layer : kLayers) {
        if ((selector & layer.selector) == 0) continue;
        const std::uint32_t mask = static_cast<std::uint32_t>(bits) << layer.shift;
        word = set ? word | mask : word & ~mask;
    }
}

// Looks at the raw bytes: unlike in GetPathingFlags, a terrain bit still matches when another
// layer overrides the terrain.
bool TerrainPathing::TestPathingFlags(const std::int32_t col, const std::int32_t row, const int selector,
                                      const std::uint8_t bits) const {
    if (!HasCell(col, row)) return false;
    const std::uint32_t word = words_[Index(col, row)];
    for (const LayerRow& layer : kLayers) {
        if ((selector & layer.selector) != 0 && (LayerByte(word, layer) & bits) != 0) return true;
    }
    return false;
}

void TerrainPathing::SetPathingLayerByte(const std::int32_t col, const std::int32_t row, const int selector,
                                         const std::uint8_t value) {
    if (!HasCell(col, row)) return;
    std::uint32_t& word = words_[Index(col, row)];
    for (const LayerRow& layer : kLayers) {
        if ((selector & layer.selector) == 0) continue;
        word = (word & ~(0xFFu << layer.shift)) | (static_cast<std::uint32_t>(value) << layer.shift);
        // Only the first selected layer is written: selector 6 changes the byte of selector 2 and
        // leaves that of selector 4.
        return;
    }
}

// Counts blockers per bit, so that overlapping ones can come and go in any order; a bit stays set
// until its last blocker has left.
void TerrainPathing::ChangeBlockerCount(const std::int32_t col, const std::int32_t row, const int kind,
                                 const std::uint8_t bits, const bool up) {
    if (!HasCell(col, row)) return;
    const std::size_t cell = Index(col, row);
    // Kind 2 uses the first counter word and every other kind the second. RewriteBlockerLayer
    // makes the same choice, and the two must agree.
    const std::size_t which = kind == 2 ? 0 : 1;
    std::uint32_t& counters = counters_[cell][which];
    for (int i = 0; i < 6; ++i) {
        if ((bits & kCounterBits[i]) == 0) continue;
        const int shift = 5 * i;
        // The key below packs the cell from bit 4 up, the counter word in bit 3 and the field in
        // bits 0 to 2. Cell 10, word 1 and field 2 give 160 + 8 + 2 = 170.
        std::uint32_t value = (counters >> shift) & kCounterMax;
        // Counts beyond the packed field are kept aside, so the bit clears once every blocker left.
        const std::uint64_t key =
            (static_cast<std::uint64_t>(cell) << 4) | (which << 3) | static_cast<std::uint64_t>(i);
        // With 33 blockers the field stands at 31 and the map holds 2. The first two removals use
        // up the map's entry, and the third lowers the field to 30.
        if (up) {
            if (value < kCounterMax) {
                ++value;
            } else {
                ++overflow_[key];
            }
        } else if (value == kCounterMax && overflow_.contains(key)) {
            // An entry is erased when it reaches 0, so its presence means that there are extra
            // blockers to take off first.
            if (--overflow_[key] == 0) overflow_.erase(key);
        } else if (value > 0) {
            // A removal at count 0 changes nothing, so the field cannot run below zero into its
            // neighbours.
            --value;
        }
        counters = (counters & ~(kCounterMax << shift)) | (value << shift);
    }
    RewriteBlockerLayer(col, row, kind);
}

// Rebuilds the layer byte from the counters. It does no range check, so the caller must have made
// sure the cell exists.
void TerrainPathing::RewriteBlockerLayer(const std::int32_t col, const std::int32_t row, const int kind) {
    const std::size_t cell = Index(col, row);
    const std::uint32_t counters = counters_[cell][kind == 2 ? 0 : 1];
    const LayerRow& layer = kLayers[kind == 2 ? 1 : 2];
    std::uint32_t& word = words_[cell];
    // 0x08 and 0x80 have no counter, so they are taken over from the old byte instead of being
    // lost.
    std::uint8_t value = LayerByte(word, layer) & kKeptLayerBits;
    for (int i = 0; i < 6; ++i) {
        if (((counters >> (5 * i)) & kCounterMax) != 0) value |= kCounterBits[i];
    }
    word = (word & ~(0xFFu << layer.shift)) | (static_cast<std::uint32_t>(value) << layer.shift);
}

// --- Coordinates -------------------------------------------------------------------------------------

PathingCell TerrainPathing::PathingToCellCorner(const std::int32_t col, const std::int32_t row) {
    // Rounds to the nearest cell corner, with the halfway point going up: pathing column 5 gives
    // corner 1, and column 6 gives corner 2.
    return {col / 4 + (col % 4 >= 2 ? 1 : 0), row / 4 + (row % 4 >= 2 ? 1 : 0)};
}

// The result is not held to the grid, so callers must expect cells outside it; TestPathingArea
// does its own clamping.
PathingCell TerrainPathing::WorldToCell(const Vector3& point) const {
    return {CellTowardZero((point.x - terrain_.Grid().Bounds().minX) / kPathCell),
            CellTowardZero((point.y - terrain_.Grid().Bounds().minY) / kPathCell)};
}

std::int32_t TerrainPathing::GetCellLevelAt(const std::int32_t col, const std::int32_t row) const {
    // A return of -1 means either a pathing cell outside the grid or a corner without a cell.
    if (!InGrid(col, row)) return -1;
    const PathingCell corner = PathingToCellCorner(col, row);
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(corner.col, corner.row);
    return cell != nullptr ? cell->Level() : -1;
}

// --- Kind tests --------------------------------------------------------------------------------------

bool TerrainPathing::IsPathingKindAllowed(const std::int32_t col, const std::int32_t row,
                                          const int kind) const {
    // An unknown kind counts as allowed. A known one is worked out afresh from the terrain, not
    // read from the stored word.
    if (kind < 0 || kind >= kKindCount) return true;
    return (PathingKindTests(terrain_).RefusedKinds(col, row) & kKindBits[kind]) == 0;
}

// Stores the refused kinds and tells whether the byte changed. A byte of 0x82 with refused kinds
// 0x05 becomes 0x85, as 0x80 is kept. There is no range check here, so callers test HasCell first.
bool TerrainPathing::SetTerrainKinds(const std::int32_t col, const std::int32_t row,
                                     const std::uint8_t refused) {
    std::uint32_t& word = words_[Index(col, row)];
    const std::uint8_t before = LayerByte(word, kLayers[0]);
    const std::uint8_t value = static_cast<std::uint8_t>((before & ~kAllKindBits) | refused);
    word = (word & ~0xFFu) | value;
    return value != before;
}

bool TerrainPathing::UpdatePathingCell(const std::int32_t col, const std::int32_t row) {
    if (!HasCell(col, row)) return false;
    return SetTerrainKinds(col, row, PathingKindTests(terrain_).RefusedKinds(col, row));
}

// Recomputes the chunk's terrain bytes, updates its change mask and returns that mask. Blocker
// layers are not touched.
std::uint16_t TerrainPathing::UpdateChunkPathing(TerrainChunk& chunk) {
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    bool changed = false;
    // The chunk's cells at once: a cell's facts serve its sixteen pathing cells, a grid point's the
    // cells around it.
    const std::vector<std::array<std::uint8_t, 16>> cells =
        PathingKindTests(terrain_).RefusedKindsInCells(range.col0, range.row0, range.col1, range.row1);
    // The results are consumed in sequence, so these loops must visit the cells in the order in
    // which RefusedKindsInCells lists them, row by row.
    std::size_t next = 0;
    for (std::int32_t cellRow = range.row0; cellRow < range.row1; ++cellRow) {
        for (std::int32_t cellCol = range.col0; cellCol < range.col1; ++cellCol) {
            const std::array<std::uint8_t, 16>& refused = cells[next++];
            for (int i = 0; i < 16; ++i) {
                // Entry i runs along a row of four first: entry 6 is column 2, row 1 within the
                // cell.
                const std::int32_t col = 4 * cellCol + i % 4;
                const std::int32_t row = 4 * cellRow + i / 4;
                if (HasCell(col, row))
                    changed |= SetTerrainKinds(col, row, refused[static_cast<std::size_t>(i)]);
            }
        }
    }
    // The stale flag goes even when nothing differed, because the chunk is now up to date. The
    // changed flag is added only when a byte really took another value.
    chunk.changeMask &= static_cast<std::uint16_t>(~kChangePathingStale);
    if (changed) {
        chunk.changeMask |= kChangePathingChanged;
        if (terrain_.UnitLayer() != nullptr) {
            Vector3 minimum;
            Vector3 maximum;
            chunk.GetBounds(minimum, maximum);
            terrain_.UnitLayer()->PathingChanged({minimum.y, minimum.x, maximum.y, maximum.x});
        }
    }
    return chunk.changeMask;
}

// Updates each chunk, then reports the joined area once, whether or not a byte changed. The placed
// object manager hears of changes only here, not from UpdateChunkPathing.
void TerrainPathing::UpdatePathingInList(const std::vector<TerrainChunk*>& chunks) {
    // Starts inside out so that the first chunk's bounds replace all four sides. An empty list
    // would leave it that way, hence the return before it is passed on.
    WorldRect area{1.0e30f, 1.0e30f, -1.0e30f, -1.0e30f};
    for (TerrainChunk* const chunk : chunks) {
        UpdateChunkPathing(*chunk);
        Vector3 minimum;
        Vector3 maximum;
        chunk->GetBounds(minimum, maximum);
        area = {std::min(area.minY, minimum.y), std::min(area.minX, minimum.x),
                std::max(area.maxY, maximum.y), std::max(area.maxX, maximum.x)};
    }
    if (chunks.empty()) return;
    if (terrain_.UnitLayer() != nullptr) terrain_.UnitLayer()->PathingChanged(area);
    if (terrain_.PlacedObjectManager() != nullptr) terrain_.PlacedObjectManager()->PathingChanged(area);
}

void TerrainPathing::UpdatePathingInRect(const TerrainCellRect& rect) {
    // Reaches one cell beyond the rectangle on each side: rows 3 to 5 give pathing rows 8 to 24.
    // Parts outside the grid are passed over in the loop. No change mask is set and nobody is
    // notified.
    for (std::int32_t row = 4 * rect.minRow - 4; row <= 4 * rect.maxRow + 4; ++row) {
        for (std::int32_t col = 4 * rect.minCol - 4; col <= 4 * rect.maxCol + 4; ++col) {
            if (InGrid(col, row)) UpdatePathingCell(col, row);
        }
    }
}

void TerrainPathing::UpdateAllPathing() {
    if (words_.empty()) return;
    // While builds are held, the request is only noted, and ReleaseWholeBuilds carries it out.
    if (buildHolds_ > 0) {
        buildWaiting_ = true;
        return;
    }
    // The whole build changes no level or ramp flag: the ramp letters its tests read are worked
    // out once for the grid.
    const Terrain::SettledGridPass settled(terrain_);
    std::vector<TerrainChunk>& chunks = terrain_.Grid().Chunks();
    const std::size_t count = chunks.size();
    LoadingProgress(names::kPathingProgressTitle, 0, "");
    for (std::size_t i = 0; i < count; ++i) {
        UpdateChunkPathing(chunks[i]);
        // Progress is reported for every 32nd chunk: with 256 chunks, chunk 64 reports 25. An
        // empty grid never gets here, so the division by count cannot be by zero.
        if (i % 32 == 0) LoadingProgress(names::kPathingProgressTitle, static_cast<int>(100 * i / count), "");
    }
    LoadingProgress(names::kPathingProgressTitle, 100, "");
}

// Holds nest, and each needs its own release. However many whole builds are asked for meanwhile, a
// single one runs after the last release.
void TerrainPathing::HoldWholeBuilds() {
    ++buildHolds_;
}

void TerrainPathing::ReleaseWholeBuilds() {
    // The order of the tests matters: a release without a hold stops before the decrement, and an
    // outer hold still open stops before the waiting flag is looked at.
    if (buildHolds_ == 0 || --buildHolds_ > 0 || !buildWaiting_) return;
    // Cleared before the build, which runs at once because the hold count is now 0.
    buildWaiting_ = false;
    UpdateAllPathing();
}

void TerrainPathing::MarkPathingCellChanged(const std::int32_t col, const std::int32_t row) {
    const PathingCell corner = PathingToCellCorner(col, row);
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(corner.col, corner.row);
    if (cell != nullptr)
        terrain_.MarkCellChanged(static_cast<std::int32_t>(cell->Number()), kChangeEverything);
}

bool TerrainPathing::TestPathingArea(const WorldRect& area, const PathingQuery& query,
                                     std::vector<std::uint8_t>* mask) const {
    // Without a mask, the first matching cell ends the search. With one, the mask is replaced by a
    // byte per cell of the area, and the result tells whether any matched.
    const PathingCell low = WorldToCell({area.minX, area.minY, 0.0f});
    const PathingCell high = WorldToCell({area.maxX, area.maxY, 0.0f});
    // The sides are computed in 64 bits because cells far outside the grid could overflow a 32-bit
    // difference. Both ends count, and an inverted area gives 0.
    const std::int64_t columns = std::max<std::int64_t>(static_cast<std::int64_t>(high.col) - low.col + 1, 0);
    const std::int64_t rows = std::max<std::int64_t>(static_cast<std::int64_t>(high.row) - low.row + 1, 0);
    // Sides are at most 2^32 each, so the product fits; a side beyond the grid makes no mask.
    const std::int64_t cells = columns > INT32_MAX || rows > INT32_MAX ? INT64_MAX : columns * rows;
    const auto matches = [this, &query](const std::int32_t col, const std::int32_t row) {
        switch (query.kind) {
            case 0:
                return TestPathingFlags(col, row, query.selector, query.value);
            case 1: {
                // Kind 1 asks about the cell that holds the pathing cell, while kind 2 goes by the
                // nearest corner. The lookup is dereferenced unchecked, so col and row must
                // already be within the grid, as the clamped loops ensure.
                const PathingCell cell = PathingToCell(col, row);
                return terrain_.IsCliffQuad(cell.col, cell.row) ||
                       terrain_.Ramps().IsRampSquare(cell.col, cell.row) ||
                       terrain_.Grid().GetCellAt(cell.col, cell.row)->Has(kCellShaped);
            }
            case 2: {
                const PathingCell corner = PathingToCellCorner(col, row);
                return terrain_.Water().GetWaterDepthClass(corner.col, corner.row) != 0;
            }
            default:
                return false;
        }
    };
    // Only the cells inside the grid are looked at, however large the area.
    const std::int32_t col0 = std::max(low.col, 0);
    const std::int32_t row0 = std::max(low.row, 0);
    // An area wholly off the grid makes the first index larger than the last, so the loops do not
    // run.
    const std::int32_t col1 = std::min(high.col, width_ - 1);
    const std::int32_t row1 = std::min(high.row, height_ - 1);
    if (mask == nullptr) {
        for (std::int32_t row = row0; row <= row1; ++row) {
            for (std::int32_t col = col0; col <= col1; ++col) {
                if (matches(col, row)) return true;
            }
        }
        return false;
    }
    // A mask holds one byte per cell of the area; an area larger than the whole grid gets none.
    const std::int64_t gridCells = static_cast<std::int64_t>(width_) * height_;
    if (cells > gridCells) {
        mask->clear();
        return false;
    }
    // A mask that already has the area's size narrows the search: a cell must be set there and
    // match as well. Passing one mask through two queries therefore leaves the cells that satisfy
    // both. A mask of another size is ignored and replaced.
    const bool filter = static_cast<std::int64_t>(mask->size()) == cells;
    std::vector<std::uint8_t> result(static_cast<std::size_t>(cells), 0);
    bool any = false;
    for (std::int32_t row = row0; row <= row1; ++row) {
        for (std::int32_t col = col0; col <= col1; ++col) {
            // The index counts from the area's own corner, not from the clamped start. With low at
            // (-2, 0) and 5 columns, cell (0, 1) is entry 1 x 5 + 2 = 7, and the bytes of cells
            // off the grid stay 0.
            const auto i = static_cast<std::size_t>((static_cast<std::int64_t>(row) - low.row) * columns +
                                                    (col - low.col));
            if (filter && (*mask)[i] == 0) continue;
            if (matches(col, row)) {
                result[i] = 255;
                any = true;
            }
        }
    }
    *mask = std::move(result);
    return any;
}

void* TerrainPathing::SetPathMapSourceContext(void* context) {
    // The previous context is returned so that the caller can put it back.
    void* const previous = pathMapContext_;
    pathMapContext_ = context;
    return previous;
}

// --- Overlay -----------------------------------------------------------------------------------------

int TerrainPathing::GetPathingDisplayClass(const std::int32_t col, const std::int32_t row,
                                           const bool askBlockerSource, int selector) const {
    std::uint8_t value = 0;
    if (askBlockerSource && blockerSource_ != nullptr) {
        bool blocker = false;
        // A cell the source itself calls a blocker shows as unusable, whatever is stored for it.
        // Otherwise the source's flags are merged with the stored ones below.
        if (blockerSource_->QueryBlocker(col, row, value, blocker) && blocker) return kClassUnusable;
    }
    // An override from the source drops the terrain byte here, because GetPathingFlags sees only
    // the stored layers.
    if ((value & kTerrainOverride) != 0) selector &= ~kTerrainLayer;
    const std::uint8_t flags = GetPathingFlags(col, row, selector) | value;
    // The order sets the priority: unusable hides everything, then come the water classes if they
    // are displayed, then the combined kinds.
    if ((flags & kUnusable) != 0) return kClassUnusable;
    if (names::kPathingWaterDisplay) {
        if ((flags & 0x10) != 0) return (flags & 0x20) != 0 ? kClassBothWater : kClassWater;
        if ((flags & 0x20) != 0) return kClassDeepWater;
    }
    int displayClass = -1;
    for (int kind = 0; kind < kKindCount; ++kind) {
        // -1 stands for nothing to show, so it is raised to 0 before bits are added: flags 0x05
        // give 1 | 4 = 5. A kind without a display bit still leaves class 0 instead of -1.
        if ((flags & kKindBits[kind]) != 0) displayClass = std::max(displayClass, 0) | kKindDisplayBits[kind];
    }
    return displayClass;
}

std::uint32_t TerrainPathing::GetPathingDisplayColor(const std::int32_t col, const std::int32_t row,
                                                     const int selector) const {
    const int displayClass = GetPathingDisplayClass(col, row, true, selector);
    if (displayClass < 0 || displayClass >= kDisplayClasses) return 0;
    return GetStandardColor(kClassColors[displayClass][0], kClassColors[displayClass][1]);
}

// Does for a path map byte what GetPathingDisplayClass does for stored flags, but without unusable
// or water classes: 0x0A holds 0x02 and 0x08 and gives 1 | 4 = 5.
int TerrainPathing::GetPathMapDisplayClass(const std::uint8_t value) {
    int displayClass = -1;
    for (int kind = 0; kind < kKindCount; ++kind) {
        if ((value & kKindFileBits[kind]) != 0)
            displayClass = std::max(displayClass, 0) | kKindDisplayBits[kind];
    }
    return displayClass;
}

// Replaces the chunk's overlay with a new model. The old one goes first, so a chunk with nothing
// to show, or with the option off, is left without any.
void TerrainPathing::BuildPathingOverlay(TerrainChunk& chunk) {
    chunk.pathingOverlay.Reset();
    if ((terrain_.Options() & kOptionPathingOverlay) == 0) return;
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    const std::int32_t col0 = 4 * range.col0;
    const std::int32_t row0 = 4 * range.row0;
    const std::int32_t columns = 4 * (range.col1 - range.col0);
    const std::int32_t rows = 4 * (range.row1 - range.row0);
    // The scratch buffer is a member, so its memory is reused from one chunk to the next.
    overlayScratch_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), -1);
    bool any = false;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            const std::int32_t col = col0 + c;
            const std::int32_t row = row0 + r;
            int displayClass = -1;
            // A path map source replaces the stored pathing entirely. Until PollPathMapSource has
            // filled the bytes, no cell shows anything.
            if (pathMapSource_ != nullptr) {
                if (!pathMapBytes_.empty() && InGrid(col, row)) {
                    displayClass = GetPathMapDisplayClass(pathMapBytes_[Index(col, row)]);
                }
            } else {
                displayClass = GetPathingDisplayClass(col, row, true, -1);
            }
            overlayScratch_[static_cast<std::size_t>(c + r * columns)] = displayClass;
            any |= displayClass >= 0;
        }
    }
    if (!any) return;
    // One grid of points shared by every class's mesh; each class draws its own cells.
    std::vector<float> positions, normals, texCoords;
    // One more point than cells is needed each way. The indices are 16-bit, so (rows + 1) x
    // (columns + 1) must not exceed 65536.
    for (std::int32_t r = 0; r <= rows; ++r) {
        for (std::int32_t c = 0; c <= columns; ++c) {
            const std::int32_t col = col0 + c;
            const std::int32_t row = row0 + r;
            // On the far edges this is the grid point beyond the chunk's last cell, with a
            // remainder of 0, so that point has to exist.
            const TerrainCell& point = *terrain_.Grid().GetCellAt(col / 4, row / 4);
            const Vector3 position{point.WorldX() + kPathCell * static_cast<float>(col % 4),
                                   point.WorldY() + kPathCell * static_cast<float>(row % 4), 0.0f};
            positions.insert(positions.end(),
                             {position.x, position.y,
                              terrain_.GetCellHeight(position, kHeightFull) + names::kPathingOverlayLift});
            normals.insert(normals.end(), {point.normal.x, point.normal.y, point.normal.z});
            texCoords.insert(texCoords.end(), {0.0f, 0.0f});
        }
    }
    std::vector<std::uint16_t> byClass[kDisplayClasses];
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            const int displayClass = overlayScratch_[static_cast<std::size_t>(c + r * columns)];
            if (displayClass < 0 || displayClass >= kDisplayClasses) continue;
            // v is the cell's first corner and w the one a row further. With 16 columns, cell (2,
            // 1) has v = 2 + 17 = 19 and w = 36, giving the triangles 19, 20, 36 and 36, 20, 37.
            const auto v = static_cast<std::uint16_t>(c + r * (columns + 1));
            const auto w = static_cast<std::uint16_t>(v + columns + 1);
            byClass[displayClass].insert(
                byClass[displayClass].end(),
                {v, static_cast<std::uint16_t>(v + 1), w, w, static_cast<std::uint16_t>(v + 1),
                 static_cast<std::uint16_t>(w + 1)});
        }
    }
    // White under each class's colour, which is the geoset's, unshaded and blended.
    const TextureRef white = GetSolidColorTexture(0xFFFFFFFFu);
    ModelRef model = CreateProceduralModel(kDisplayClasses);
    for (int k = 0; k < kDisplayClasses; ++k) {
        // Classes without cells add no mesh, so the number of meshes follows the classes in use.
        if (byClass[k].empty()) continue;
        ProceduralMeshArrays arrays;
        arrays.vertexCount = (rows + 1) * (columns + 1);
        arrays.positions = positions.data();
        arrays.normals = normals.data();
        arrays.texCoords = texCoords.data();
        arrays.indices = byClass[k].data();
        arrays.indexCount = static_cast<std::int32_t>(byClass[k].size());
        ProceduralModel::AddMesh(*model, arrays, white, kOverlayBlendCode, kLayerUnshaded,
                                 GetStandardColor(kClassColors[k][0], kClassColors[k][1]), 0);
    }
    chunk.pathingOverlay = std::move(model);
}

void TerrainPathing::FreePathingOverlay(TerrainChunk& chunk) {
    // A missing overlay is built again by the next DrawPathingOverlay that finds the chunk
    // visible, so freeing it also serves to refresh it.
    chunk.pathingOverlay.Reset();
}

void TerrainPathing::FreeAllPathingOverlays() {
    for (TerrainChunk& chunk : terrain_.Grid().Chunks()) FreePathingOverlay(chunk);
}

void TerrainPathing::DrawPathingOverlay() {
    if ((terrain_.Options() & kOptionPathingOverlay) == 0) return;
    // Unshaded layers emit their colour through the lighting, whatever the ground pass left on.
    const bool lit = IsRenderFlagSet(kRenderFlagLighting);
    // The flag's former state is read first and put back after the loop, so later drawing is not
    // affected.
    SetRenderFlag(kRenderFlagLighting, true);
    for (TerrainChunk* const chunk : terrain_.Drawing().visibleChunks) {
        if (chunk->pathingOverlay == nullptr) BuildPathingOverlay(*chunk);
        // Drawn here, with the ground, rather than queued: the model queues flush after the
        // shadows and doodads, which the overlay must lie under.
        if (chunk->pathingOverlay != nullptr) chunk->pathingOverlay->DrawImmediate();
    }
    SetRenderFlag(kRenderFlagLighting, lit);
}

// Samples the source for each pathing cell of the chunk. It indexes pathMapBytes_ directly, so
// PollPathMapSource must have sized the array before.
void TerrainPathing::PollPathMapChunk(TerrainChunk& chunk) {
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    bool changed = false;
    for (std::int32_t row = 4 * range.row0; row < 4 * range.row1; ++row) {
        for (std::int32_t col = 4 * range.col0; col < 4 * range.col1; ++col) {
            // The half cell moves the sample to the pathing cell's centre, away from borders: the
            // fourth column is read at 3.5 pathing cells from the chunk's origin.
            const float x =
                chunk.originX + kPathCell * static_cast<float>(col - 4 * range.col0) + kPathCell * 0.5f;
            const float y =
                chunk.originY + kPathCell * static_cast<float>(row - 4 * range.row0) + kPathCell * 0.5f;
            const std::uint8_t value = pathMapSource_(pathMapContext_, x, y);
            std::uint8_t& stored = pathMapBytes_[Index(col, row)];
            if (stored != value) {
                stored = value;
                changed = true;
            }
        }
    }
    // The mesh is rebuilt only when a byte differs, so an unchanged map costs just the sampling.
    if (changed) BuildPathingOverlay(chunk);
}

void TerrainPathing::PollPathMapSource(const std::uint32_t nowMs) {
    if (pathMapSource_ == nullptr || (terrain_.Options() & kOptionPathingOverlay) == 0) return;
    // Unsigned subtraction keeps the interval right across a wrap of the clock.
    if (nowMs - lastPathMapPoll_ < names::kPathMapPollInterval) return;
    lastPathMapPoll_ = nowMs;
    const std::size_t count =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // After a change of grid size the old bytes belong to other cells, so all start again from 0
    // and the visible chunks are sampled anew.
    if (pathMapBytes_.size() != count) pathMapBytes_.assign(count, 0);
    for (TerrainChunk* const chunk : terrain_.Drawing().visibleChunks) PollPathMapChunk(*chunk);
}

// --- The path map file -------------------------------------------------------------------------------

void TerrainPathing::WritePathMap(platform::objects::MemoryStream& stream) const {
    // The magic is a code in text order, so the little-endian word lays down "Q5PM".
    stream.WriteUInt32(kPathMapMagic);
    // The header is four 32-bit values, 16 bytes in all, followed by one byte per pathing cell,
    // row by row from row 0. A grid of 128 by 128 makes 16 + 16384 = 16400 bytes.
    stream.WriteUInt32(names::kPathMapFileVersion);
    stream.WriteInt32(width_);
    stream.WriteInt32(height_);
    for (std::int32_t row = 0; row < height_; ++row) {
        for (std::int32_t col = 0; col < width_; ++col) {
            // Only the terrain and the first blocker layer reach the file, and the override
            // between them is already applied here.
            const std::uint8_t flags = GetPathingFlags(col, row, kTerrainLayer | kBlockerLayerA);
            std::uint8_t value = 0;
            for (int kind = 0; kind < kKindCount; ++kind) {
                // Each kind is moved to its file bit: flags 0x05 become 0x02 | 0x08 = 0x0A. The
                // override and unusable bits are not kinds and are not written.
                if ((flags & kKindBits[kind]) != 0) value |= kKindFileBits[kind];
            }
            stream.WriteUInt8(value);
        }
    }
}

// The map is put together in memory first and then written in one go; the file call's result is
// returned as it is.
int TerrainPathing::SavePathMap(const char* fileName) const {
    platform::objects::MemoryStream stream;
    WritePathMap(stream);
    return WriteStreamToFile(fileName, stream);
}

std::uint64_t TerrainPathing::MemoryBytes() const {
    // Vectors count by capacity, so reserved memory is included. The overflow map counts keys and
    // values only, without its own bookkeeping, which makes the sum an estimate.
    return words_.capacity() * sizeof(std::uint32_t) + counters_.capacity() * sizeof(counters_[0]) +
           overflow_.size() * (sizeof(std::uint64_t) + sizeof(std::uint32_t)) +
           overlayScratch_.capacity() * sizeof(std::int32_t) + pathMapBytes_.capacity();
}

}  // namespace tessera
