/*
 * Converts between world positions, grid points and chunks. Points are stored row by row with
 * width + 1 to a row, chunks row by row with ChunkColumns() to a row, and the lookups build their
 * indices on that layout. World lookups subtract the low corner held in bounds_, which Assign and
 * Allocate leave alone, so the bounds have to be set after new points arrive and before positions
 * are asked about. Point lookups answer -1 or null off the grid, whereas the chunk lookup by
 * position clamps to the nearest edge chunk.
 */
#include "world/terrain/terrain_grid.h"

#include <algorithm>
#include <cmath>

#include "base/shared_constants.h"
#include "model/procedural_model.h"
#include "pathing/cell_index.h"
#include "world/world_names.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;

}  // namespace

TerrainChunk::TerrainChunk() = default;
TerrainChunk::TerrainChunk(TerrainChunk&&) noexcept = default;
TerrainChunk& TerrainChunk::operator=(TerrainChunk&&) noexcept = default;
TerrainChunk::~TerrainChunk() = default;

void TerrainChunk::GetBounds(Vector3& minimum, Vector3& maximum) const {
    minimum = {originX - kCell, originY - kCell, lowest};
    maximum = {originX + names::kChunkWorldSize + kCell, originY + names::kChunkWorldSize + kCell, highest};
}

void TerrainChunk::GetBoundingSphere(Vector3& centre, float& sphereRadius) const {
    const float half = names::kChunkWorldSize * kHalf;
    centre = {originX + half, originY + half, (lowest + highest) * kHalf};
    sphereRadius = radius;
}

void TerrainGrid::Assign(const std::int32_t width, const std::int32_t height, std::vector<TerrainCell> points) {
    // The vector has to hold (width + 1) x (height + 1) points, since GetCellAt checks column and
    // row against the sizes and then indexes without looking at the vector's length.
    width_ = width;
    height_ = height;
    cells_ = std::move(points);
}

void TerrainGrid::Allocate(const std::int32_t width, const std::int32_t height) {
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(height + 1), TerrainCell{});
}

void TerrainGrid::Clear() {
    std::vector<TerrainCell>().swap(cells_);
    // A resize keeps the chunk array's storage for the next layout; a clear frees it.
    std::vector<TerrainChunk>().swap(chunks_);
    width_ = 0;
    height_ = 0;
    bounds_ = WorldRect{};
}

std::int32_t TerrainGrid::GetNearestCellIndex(const Vector3& point) const {
    if (cells_.empty()) return -1;
    // Adding half a cell before truncating rounds to the nearest point: 1.6 cells from the low
    // edge gives 2.1 and column 2, while 1.4 gives 1.9 and column 1.
    const std::int32_t col = CellTowardZero((point.x - bounds_.minX) / kCell + kHalf);
    const std::int32_t row = CellTowardZero((point.y - bounds_.minY) / kCell + kHalf);
    const TerrainCell* const cell = GetCellAt(col, row);
    return cell != nullptr ? static_cast<std::int32_t>(cell->Number()) : -1;
}

std::int32_t TerrainGrid::GetCellIndexAt(const Vector3& point) const {
    if (cells_.empty()) return -1;
    const std::int32_t col = CellTowardZero((point.x - bounds_.minX) / kCell);
    const std::int32_t row = CellTowardZero((point.y - bounds_.minY) / kCell);
    const TerrainCell* const cell = GetCellAt(col, row);
    return cell != nullptr ? static_cast<std::int32_t>(cell->Number()) : -1;
}

std::int32_t TerrainGrid::GetChunkIndexAt(const Vector3& point) const {
    if (chunks_.empty()) return -1;
    // The upper limit equals ChunkColumns() - 1, so a position off the grid lands in an edge chunk
    // and the index stays inside chunks_.
    const std::int32_t col = std::clamp(CellTowardZero((point.x - bounds_.minX) / names::kChunkWorldSize), 0,
                                        (width_ - 1) / names::kChunkCells);
    const std::int32_t row = std::clamp(CellTowardZero((point.y - bounds_.minY) / names::kChunkWorldSize), 0,
                                        (height_ - 1) / names::kChunkCells);
    return col + row * ChunkColumns();
}

TerrainChunk* TerrainGrid::GetChunkAtCell(const std::int32_t col, const std::int32_t row) {
    const std::int32_t chunkCol = col / names::kChunkCells;
    const std::int32_t chunkRow = row / names::kChunkCells;
    // The sign is tested on col and row themselves, because -1 / kChunkCells is 0 in integer
    // division and would pass for the first chunk.
    if (col < 0 || row < 0 || chunkCol >= ChunkColumns() || chunkRow >= ChunkRows()) return nullptr;
    return &chunks_[static_cast<std::size_t>(chunkCol + chunkRow * ChunkColumns())];
}

ChunkCellRange TerrainGrid::GetChunkCellRange(const TerrainChunk& chunk) const {
    ChunkCellRange range;
    range.col0 = chunk.column * names::kChunkCells;
    range.row0 = chunk.row * names::kChunkCells;
    // The last chunk is cut at the grid's edge: with 4 cells to a chunk and a width of 10, chunk
    // column 2 runs from 8 to 10. As a cell the end is excluded, but as a point col1 still exists.
    range.col1 = std::min(range.col0 + names::kChunkCells, width_);
    range.row1 = std::min(range.row0 + names::kChunkCells, height_);
    return range;
}

TerrainCellRect TerrainGrid::GetCellRectOfArea(const WorldRect& area) const {
    const auto column = [this](const float x) {
        return std::clamp(CellFloor((x - bounds_.minX) / kCell + kHalf), 0, width_);
    };
    const auto row = [this](const float y) {
        return std::clamp(CellFloor((y - bounds_.minY) / kCell + kHalf), 0, height_);
    };
    return {row(area.minY), column(area.minX), row(area.maxY), column(area.maxX)};
}

void TerrainGrid::CollectChunksAroundCell(const std::int32_t point, std::vector<TerrainChunk*>& list,
                                      const int n) {
    const TerrainCell* const cell = CellAt(point);
    if (cell == nullptr || chunks_.empty()) return;
    // The extra unit carries the corners across a chunk border, so that n = 0 on a border point
    // still finds the chunks on both sides.
    const float reach = kCell * static_cast<float>(n) + 1.0f;
    const float x = cell->WorldX();
    const float y = cell->WorldY();
    const Vector3 corners[4] = {{x - reach, y - reach, 0},
                                {x + reach, y - reach, 0},
                                {x - reach, y + reach, 0},
                                {x + reach, y + reach, 0}};
    for (const Vector3& corner : corners) {
        TerrainChunk* const chunk = &chunks_[static_cast<std::size_t>(GetChunkIndexAt(corner))];
        if (std::find(list.begin(), list.end(), chunk) == list.end()) list.push_back(chunk);
    }
}

void TerrainGrid::GetNeighbourCells(const std::int32_t col, const std::int32_t row,
                                const TerrainCell* out[9]) const {
    for (int dc = 0; dc < 3; ++dc) {
        for (int dr = 0; dr < 3; ++dr) out[dc * 3 + dr] = GetCellAt(col + dc - 1, row + dr - 1);
    }
}

// --- Bounds ------------------------------------------------------------------------------------------

void TerrainGrid::SetBoundsFromCells() {
    if (cells_.empty()) {
        SetBounds(WorldRect{});
        return;
    }
    // Points are stored row by row, so the first and the last are opposite corners. The rectangle
    // takes y before x.
    const TerrainCell& first = cells_.front();
    const TerrainCell& last = cells_.back();
    SetBounds({first.WorldY(), first.WorldX(), last.WorldY(), last.WorldX()});
}

void TerrainGrid::GetBoundsReal(Real out[4]) const {
    // The second term is made once, as the simulation's own constant.
    static const Real kIndexOffset = static_cast<Real>(-98304);
    const auto toReal = [](const std::uint32_t index) {
        // An index of 256 gives 65536 + 32768 = 98304, which the offset brings to 0; index 0 gives
        // -32768.
        return static_cast<Real>(static_cast<std::int32_t>(65536 + 128 * index)) + kIndexOffset;
    };
    if (cells_.empty()) {
        for (int i = 0; i < 4; ++i) out[i] = 0;
        return;
    }
    const TerrainCell& first = cells_.front();
    const TerrainCell& last = cells_.back();
    out[0] = toReal(first.YIndex());
    out[1] = toReal(first.XIndex());
    out[2] = toReal(last.YIndex());
    out[3] = toReal(last.XIndex());
}

Vector3 TerrainGrid::GetCentre() const {
    return {(bounds_.minX + bounds_.maxX) * kHalf, (bounds_.minY + bounds_.maxY) * kHalf, 0.0f};
}

bool TerrainGrid::CollectBrushPoints(const Vector3& position, const int size, const bool round,
                                     std::vector<BrushPoint>& out) const {
    out.clear();
    const TerrainCell* const centre = CellAt(GetNearestCellIndex(position));
    if (centre == nullptr) return false;
    // This relies on Number() being the point's index in row order.
    const auto c = static_cast<std::int32_t>(centre->Number() % static_cast<std::uint32_t>(Width() + 1));
    const auto r = static_cast<std::int32_t>(centre->Number() / static_cast<std::uint32_t>(Width() + 1));
    // Size 1 reaches just the centre point, and size 3 reaches two points out, a 5 x 5 square.
    const std::int32_t reach = std::max(size, 1) - 1;
    for (std::int32_t col = std::max(0, c - reach); col <= std::min(c + reach, Width()); ++col) {
        for (std::int32_t row = std::max(0, r - reach); row <= std::min(r + reach, Height()); ++row) {
            const auto dc = static_cast<float>(col - c);
            const auto dr = static_cast<float>(row - r);
            float distance = std::sqrt(dc * dc + dr * dr);
            // With size 3, an offset of (2, 0) has distance 1 and stays in a round brush, while
            // (2, 1) has 2.236 / 2 = 1.118 and is dropped. Size 1 is not divided, as size - 1
            // would be 0.
            if (size > 1) distance /= static_cast<float>(size - 1);
            if (round && distance > 1.0f) continue;
            out.push_back({col, row, distance});
        }
    }
    return true;
}

}  // namespace tessera
