/*
 * Converts between world and grid coordinates, sizes and loads the path grid, and edits or queries
 * its cells. World coordinates have the map minimum from the type registry subtracted, are divided
 * by 32 and are then cut to cell indices. ReadPathMap stores that minimum and sizes the grid, so
 * it has to run before conversions and cell edits can refer to a given map. Flag edits change cell
 * words only; RefreshPathRegion is the separate step that rebuilds the data derived from them.
 * Without a registry or engine the grid functions return early.
 */
#include "object/map_rect.h"

#include <algorithm>
#include <bit>

#include "base/real_math.h"
#include "object/type_registry.h"
#include "pathing/cell_index.h"
#include "pathing/path_map_reader.h"
#include "pathing/world_engine.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"

namespace tessera {

namespace {

using platform::support::DebugLog;
using platform::support::LogLevel;

using map_rect_detail::kExponentMask;
using map_rect_detail::kExponentStep;
constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kResizeCode = 0x11223344u;
constexpr std::uint32_t kRefreshCode = 0x40000000u;
constexpr Real kCellWorldSize = 32;
// The engine's cell-scale word: 800 world units, handed over in grid units.
constexpr Real kCellScaleWorld = 800;
constexpr Real kArrivalMinimum = 0.49f;
constexpr std::int32_t kLayerLevelLimit = 1 << 30;

// Without a registry the corner counts as 0, so the conversions then only scale.
Real MapMinX() {
    const TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->mapMinX : 0;
}

Real MapMinY() {
    const TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->mapMinY : 0;
}

// The flags live in the top byte of the word: 0x04 becomes 0x04000000, and the low 24 bits are
// left alone. Ignoring null here lets callers pass on the result of CellWord unchecked.
void ApplyCellFlags(std::uint32_t* cell, std::uint8_t flags, bool set) {
    if (cell == nullptr) return;
    const std::uint32_t bits = static_cast<std::uint32_t>(flags) << 24;
    if (set) {
        *cell |= bits;
    } else {
        *cell &= ~bits;
    }
}

// The cell rectangle of a world rectangle, corners in any order: start cells from the minimum
// corner, end cells (exclusive) from the maximum corner.
CellRect CellsOfWorldRect(const GridRect& rect) {
    CellRect cells;
    // A rectangle with a coordinate that is no number covers no cell.
    for (const Real v : {rect.y0, rect.x0, rect.y1, rect.x1}) {
        // This has to come before the min and max calls: comparisons with NaN are false, so their
        // result would depend on the argument order.
        if (!(v == v)) return cells;
    }
    // With the map minimum at 0, {y0 128, x0 96, y1 32, x1 64} gives rows 1 to 4 and columns 2 to
    // 3, ends exclusive.
    cells.row0 = GridToCell(WorldToGridY(std::min(rect.y0, rect.y1)));
    cells.col0 = GridToCell(WorldToGridX(std::min(rect.x0, rect.x1)));
    cells.row1 = GridToCell(WorldToGridY(std::max(rect.y0, rect.y1)));
    cells.col1 = GridToCell(WorldToGridX(std::max(rect.x0, rect.x1)));
    return cells;
}

std::uint8_t LayerValue(const PathGrid& grid, std::int32_t col, std::int32_t row, Real gx, Real gy,
                        const CellLayerQuery& query) {
    if (query.layer < 0 || query.layer > PathGrid::kLayerCount) return 255;
    if (query.layer == 0) {
        // The top bit of the word is masked off: 0x8500003C gives 0x3C | 0x05 = 0x3D.
        const std::uint32_t w = grid.CellWordAt(col, row);
        return static_cast<std::uint8_t>((w & 0xFFu) | ((w >> 24) & 0x7Fu));
    }
    const GridLayer* const layer = grid.Layer(query.layer);
    // A layer has its own scale, so its cell is found from the grid coordinates and not from col
    // and row. At scale 0.5, gx 2.2 falls in layer column 1.
    const GridLayer::Cell* const cell =
        layer->At(GridToCell(gx * layer->scale), GridToCell(gy * layer->scale));
    if (cell == nullptr) return 0;
    // The lower test is strict and the upper one inclusive: a level of exactly -2^30 gives 0,
    // while exactly 2^30 gives the above value.
    if (cell->level < -kLayerLevelLimit) return query.belowValue;
    if (cell->level >= kLayerLevelLimit) return query.aboveValue;
    return 0;
}

}  // namespace

// Divides by 32 by taking 5 off the biased exponent: 96 is 1.5 x 2^6 with exponent 133, which
// becomes 128, or 1.5 x 2^1 = 3. The mantissa is untouched, so the division is exact.
Real WorldToGrid(Real value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    // Infinities and NaN stay what they are (a smaller exponent would make them numbers).
    if ((bits & kExponentMask) == kExponentMask) return value;
    // Biased exponent 5 or less: the quotient would not be a normal float any more.
    if ((bits & kExponentMask) <= kExponentStep) return std::bit_cast<Real>(bits & kSignBit);
    return std::bit_cast<Real>(bits - kExponentStep);
}

Real map_rect_detail::GridToWorldRare(const Real value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t exponent = bits & kExponentMask;
    if (exponent == 0 || exponent == kExponentMask) return value;
    // The limit is biased exponent 249; raised by 5 it gives 254, the highest that still means a
    // finite number.
    if (exponent <= map_rect_detail::kLargestScaled) return std::bit_cast<Real>(bits + kExponentStep);
    // The product is too large for a float, so it becomes infinity of the same sign.
    return std::bit_cast<Real>((bits & kSignBit) | kExponentMask);
}

// The corner comes off in world units, before scaling: with a minimum of -4096, world 0 gives 4096
// / 32 = 128.
Real WorldToGridX(Real x) {
    return WorldToGrid(x - MapMinX());
}

Real WorldToGridY(Real y) {
    return WorldToGrid(y - MapMinY());
}

// The inverse order of WorldToGridX: scale first, then add the corner. The result replaces the
// argument.
void GridToWorldX(Real& g) {
    g = GridToWorld(g) + MapMinX();
}

void GridToWorldY(Real& g) {
    g = GridToWorld(g) + MapMinY();
}

// Looks the map's corner up once, as GridToWorldPoint does.
Vector2 WorldToGridPoint(Vector2 world) {
    const TypeRegistry* const registry = GetTypeRegistry();
    const Real minX = registry != nullptr ? registry->mapMinX : 0;
    const Real minY = registry != nullptr ? registry->mapMinY : 0;
    return {WorldToGrid(world.x - minX), WorldToGrid(world.y - minY)};
}

std::int32_t GridToCell(Real g) {
    return CellTowardZero(g);
}

// The grid is part of the engine, so callers borrow the pointer and must not free it.
PathGrid* GetPathGrid() {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return nullptr;
    return &registry->Engine()->Grid();
}

bool ReadPathMap(const GridRect& bounds, const char* fileName, const Real& a, const Real& b) {
    TypeRegistry* const registry = GetTypeRegistry();
    PathGrid* const grid = GetPathGrid();
    if (registry == nullptr || grid == nullptr) return false;
    // The rectangle and scales are stored before the file is opened, so they stay in force even
    // when the load fails and false is returned.
    registry->mapMinY = bounds.y0;
    registry->mapMinX = bounds.x0;
    registry->mapMaxY = bounds.y1;
    registry->mapMaxX = bounds.x1;
    registry->pathScale = b;
    // With a = 0.49 and b = 2 the derived scale is 2.
    registry->derivedPathScale = a / kArrivalMinimum * b;
    // A partial cell at the far edge is dropped: a width of 1000 gives 31.25 and so 31 columns.
    const Real cellsX = RealIntegerPart((bounds.x1 - bounds.x0) / kCellWorldSize);
    const Real cellsY = RealIntegerPart((bounds.y1 - bounds.y0) / kCellWorldSize);
    // Resizing comes before loading because it clears the cells; the file's flags are only OR-ed
    // in, so old ones would otherwise remain.
    grid->Resize(GridToCell(cellsX), GridToCell(cellsY), kResizeCode);
    grid->SetCellScaleWord(WorldToGrid(kCellScaleWorld));
    if (fileName != nullptr && fileName[0] != '\0') {
        char* data = nullptr;
        std::size_t size = 0;
        if (!platform::support::LoadFile(fileName, &data, &size)) {
            DebugLog(LogLevel::kWarning, "path map \"%s\" cannot be read", fileName);
            return false;
        }
        const PathMapResult result = ReadPathMapBytes(*grid, data, size);
        // Freed before the result is examined, so success and failure both release the buffer.
        platform::support::FreeFileData(data);
        if (result != PathMapResult::kLoaded) {
            DebugLog(LogLevel::kWarning, "path map \"%s\": %s", fileName, PathMapResultText(result));
            return false;
        }
    }
    RefreshPathRegion(nullptr);
    return true;
}

void RefreshPathRegion(const GridRect* worldRect) {
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return;
    if (worldRect == nullptr) {
        grid->RebuildRegions(nullptr, kRefreshCode);
        return;
    }
    CellRect cells = CellsOfWorldRect(*worldRect);
    // The rebuild covers the cell of the maximum corner as well.
    cells.row1 = cells.row1 == INT32_MAX ? cells.row1 : cells.row1 + 1;
    // INT32_MAX is left as it is, since adding 1 would overflow a signed integer and a saturated
    // cell index can reach that value.
    cells.col1 = cells.col1 == INT32_MAX ? cells.col1 : cells.col1 + 1;
    grid->RebuildRegions(&cells, kRefreshCode);
}

void ClampPointToMap(Vector2& point) {
    const TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr) return;
    // The limit is one cell short of the far edge, so a clamped point lies in the last whole cell:
    // on a map from 0 to 1024 x stops at 992, which is column 31 of 32.
    const Real maxX = registry->mapMaxX - kCellWorldSize;
    const Real maxY = registry->mapMaxY - kCellWorldSize;
    // A NaN coordinate fails both comparisons and is left unchanged.
    if (point.x < registry->mapMinX) {
        point.x = registry->mapMinX;
    } else if (point.x > maxX) {
        point.x = maxX;
    }
    if (point.y < registry->mapMinY) {
        point.y = registry->mapMinY;
    } else if (point.y > maxY) {
        point.y = maxY;
    }
}

void SetCellFlags(std::uint32_t* cell, std::uint8_t flags, bool set) {
    ApplyCellFlags(cell, flags, set);
}

void SetCellFlagsAtPoint(Real x, Real y, std::uint8_t flags, bool set) {
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return;
    ApplyCellFlags(grid->CellWord(GridToCell(WorldToGridX(x)), GridToCell(WorldToGridY(y))), flags, set);
}

void SetCellFlagsAt(std::int32_t col, std::int32_t row, std::uint8_t flags, bool set) {
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return;
    ApplyCellFlags(grid->CellWord(col, row), flags, set);
}

void SetCellFlagsInRect(const GridRect& worldRect, std::uint8_t flags, bool set) {
    SetCellFlagsInGridRect(CellsOfWorldRect(worldRect), flags, set);
}

void SetCellFlagsInGridRect(const CellRect& rect, std::uint8_t flags, bool set) {
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return;
    // Corners are sorted and then cut to the grid, so the loops stay within it however large the
    // rectangle is. A rectangle wholly outside ends with start not below end, and nothing is
    // visited.
    const std::int32_t row0 = std::max(std::min(rect.row0, rect.row1), 0);
    const std::int32_t col0 = std::max(std::min(rect.col0, rect.col1), 0);
    const std::int32_t row1 = std::min(std::max(rect.row0, rect.row1), grid->Height());
    const std::int32_t col1 = std::min(std::max(rect.col0, rect.col1), grid->Width());
    for (std::int32_t row = row0; row < row1; ++row) {
        for (std::int32_t col = col0; col < col1; ++col) ApplyCellFlags(grid->CellWord(col, row), flags, set);
    }
}

bool PathGridTestPoint(Vector2 point, const std::uint32_t& mask, GridOccupant* body) {
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return false;
    const std::int32_t col = GridToCell(WorldToGridX(point.x) * grid->Scale());
    const std::int32_t row = GridToCell(WorldToGridY(point.y) * grid->Scale());
    // The switch belongs to the shared grid, so its earlier value is saved and put back rather
    // than reset to a fixed one.
    const int oldSwitch = grid->TestSwitch();
    grid->SetTestSwitch(1);
    // Each lift must be undone after the test; a return added between the two calls would leave
    // the body lifted.
    if (body != nullptr) grid->Lift(*body, true);
    const bool free = grid->TestCell(col, row, mask) == 0;
    if (body != nullptr) grid->Lift(*body, false);
    grid->SetTestSwitch(oldSwitch);
    return free;
}

bool IsPointPathableMasked(Vector2 point, std::uint8_t flags, GridOccupant* body) {
    // Flags 0x82 give mask 0x02000082: the low byte keeps all eight bits, while the copy in the
    // top byte loses bit 7.
    const std::uint32_t mask = ((static_cast<std::uint32_t>(flags) & 0x7Fu) << 24) | flags;
    return PathGridTestPoint(point, mask, body);
}

bool IsPointPathableHigh(Vector2 point, std::uint8_t flags, GridOccupant* body) {
    // Flags 0x82 give 0x02000000. With the low byte empty, occupants listed under those bits do
    // not block.
    const std::uint32_t mask = (static_cast<std::uint32_t>(flags) & 0x7Fu) << 24;
    return PathGridTestPoint(point, mask, body);
}

std::uint8_t GetCellLayerValue(Real x, Real y, const CellLayerQuery& query) {
    const PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return 0;
    const Real gx = WorldToGridX(x);
    const Real gy = WorldToGridY(y);
    // The base cell uses the grid's scale, but gx and gy are passed unscaled because LayerValue
    // applies the layer's own scale to them.
    return LayerValue(*grid, GridToCell(gx * grid->Scale()), GridToCell(gy * grid->Scale()), gx, gy, query);
}

// Dividing by the grid scale turns the cell index back into grid units, as LayerValue expects.
// With grid scale 1 and layer scale 0.5, column 2 leads to layer column 1.
std::uint8_t GetCellLayerValueAtCell(std::int32_t col, std::int32_t row, const CellLayerQuery& query) {
    const PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return 0;
    // The layer cell under the base cell's corner.
    const Real gx = static_cast<Real>(col) / grid->Scale();
    const Real gy = static_cast<Real>(row) / grid->Scale();
    return LayerValue(*grid, col, row, gx, gy, query);
}

}  // namespace tessera
