// The terrain's three nested areas: its bounds (the grid points' extent), the camera bounds (a
// four-corner area inside them, outside of which no pathing kind is allowed; the part of
// terrain_camera_bounds.h) and the inset bounds (the camera bounds widened by the margins, outside
// of which grid points are marked); and the editor's resize of the grid.

#include <algorithm>

#include "base/c_random.h"
#include "base/shared_constants.h"
#include "pathing/cell_index.h"
#include "world/map/map_info.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_weather.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;

// A grid side within the map size limits, in whole multiples of the map size step (so that every
// chunk stays whole). The side grows to the next multiple, never shrinks to one: a resize then
// keeps every cell asked for, and the extra cells come at the far side.
std::int32_t FitSide(const std::int32_t side) {
    const std::int32_t m = names::kMapSizeMultiple;
    std::int32_t smallest = std::max(GetMinMapSide(), m);
    std::int32_t largest = GetMaxMapSide();
    if (largest <= 0 || largest > names::kMaxGridSide) largest = names::kMaxGridSide;
    smallest = (smallest + m - 1) / m * m;
    largest = std::max(largest / m * m, m);
    smallest = std::min(smallest, largest);
    const std::int32_t clamped = std::clamp(side, smallest, largest);
    return std::min((clamped + m - 1) / m * m, largest);
}

}  // namespace

// --- Bounds ------------------------------------------------------------------------------------------

void Terrain::SetBoundsFromCells() {
    if (grid_.Cells().empty()) {
        grid_.SetBounds(WorldRect{});
        return;
    }
    const TerrainCell& first = grid_.Cells().front();
    const TerrainCell& last = grid_.Cells().back();
    grid_.SetBounds({first.WorldY(), first.WorldX(), last.WorldY(), last.WorldX()});
}

void Terrain::GetBoundsReal(Real out[4]) const {
    // The second term is made once, as the simulation's own constant.
    static const Real kIndexOffset = static_cast<Real>(-98304);
    const auto toReal = [](const std::uint32_t index) {
        return static_cast<Real>(static_cast<std::int32_t>(65536 + 128 * index)) + kIndexOffset;
    };
    if (grid_.Cells().empty()) {
        for (int i = 0; i < 4; ++i) out[i] = 0;
        return;
    }
    const TerrainCell& first = grid_.Cells().front();
    const TerrainCell& last = grid_.Cells().back();
    out[0] = toReal(first.YIndex());
    out[1] = toReal(first.XIndex());
    out[2] = toReal(last.YIndex());
    out[3] = toReal(last.XIndex());
}

Vector3 Terrain::GetCentre() const {
    return {(grid_.Bounds().minX + grid_.Bounds().maxX) * kHalf, (grid_.Bounds().minY + grid_.Bounds().maxY) * kHalf, 0.0f};
}

// --- Camera bounds (the part in terrain_camera_bounds.h) ---------------------------------------------

void Terrain::ResetCameraBounds() {
    cameraBounds_.Reset(grid_.Bounds());
    UpdateBoundsDisplay();
    UpdatePlayableOutline();
}

const std::array<float, 2>& Terrain::GetCameraBoundsCorner(const int n) const {
    return cameraBounds_.Corner(n);
}

WorldRect Terrain::GetCameraBoundsBox() const {
    return cameraBounds_.Box();
}

bool Terrain::SetCameraBoundsInset(const std::array<std::int32_t, 4>& cells, const bool markModified) {
    return SetCameraBounds(cameraBounds_.InsetCorners(grid_.Bounds(), cells), markModified);
}

bool Terrain::SetCameraBounds(const CameraCorners& corners, const bool markModified) {
    if (!cameraBounds_.Set(corners)) return false;
    BoundsChanged();
    if (markModified) modified_ = 1;
    return true;
}

bool Terrain::SetCameraBoundsRect(const WorldRect& box, const bool markModified) {
    return SetCameraBounds({{{box.minX, box.minY}, {box.maxX, box.minY}, {box.minX, box.maxY}, {box.maxX, box.maxY}}},
                           markModified);
}

void Terrain::BoundsChanged() {
    UpdateBoundsDisplay();
    MarkOutsideCells();
    pathing_.UpdateAllPathing();
}

bool Terrain::IsInCameraBounds(const Vector3& point) const {
    return cameraBounds_.Contains(point);
}

bool Terrain::IsInMarginBounds(const Vector3& point) const {
    return cameraBounds_.InMargins(point);
}

Vector3 Terrain::ClampToCameraBounds(const Vector3& point) const {
    return cameraBounds_.Clamp(point);
}

bool Terrain::IsCellInCameraBounds(const std::int32_t col, const std::int32_t row, const bool all) const {
    int inside = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const TerrainCell* const cell = grid_.GetCellAt(col + (corner & 1), row + (corner >> 1));
        if (cell != nullptr && PointInQuad(cell->WorldX(), cell->WorldY(), cameraBounds_.Corners())) ++inside;
    }
    return all ? inside == 4 : inside > 0;
}

TerrainCellRect Terrain::GetInsetBounds() const {
    const WorldRect area = cameraBounds_.InsetArea(grid_.Bounds());
    const auto units = [](const float v) { return CellFloor(v / kCell + kHalf); };
    return {units(area.minY - grid_.Bounds().minY), units(area.minX - grid_.Bounds().minX), units(area.maxY - grid_.Bounds().minY),
            units(area.maxX - grid_.Bounds().minX)};
}

void Terrain::MarkOutsideCells() {
    if (grid_.Width() == 0 || grid_.Height() == 0) return;
    const TerrainCellRect inset = GetInsetBounds();
    for (std::int32_t row = 0; row < grid_.Height(); ++row) {
        for (std::int32_t col = 0; col < grid_.Width(); ++col) {
            const bool outside =
                col < inset.minCol || col >= inset.maxCol || row < inset.minRow || row >= inset.maxRow;
            grid_.GetCellAt(col, row)->SetFlag(kCellOutsideInset, outside);
        }
    }
    MarkAllShadingTargetsStale();
}

void Terrain::MoveCameraBoundsCorner(const Vector3& point) {
    if (cameraBounds_.MoveCorner(point)) BoundsChanged();
}

void Terrain::UpdateBoundsDisplay() {
    cameraBounds_.UpdateDisplay(*this);
}

void Terrain::RefreshBoundsDisplay() {
    cameraBounds_.RefreshDisplay();
}

void Terrain::UpdateBoundsDisplayView(const ViewVolume& view) {
    cameraBounds_.UpdateDisplayView(view);
}

void Terrain::DrawBoundsDisplay() {
    if ((options_ & kOptionBoundsDisplay) != 0) cameraBounds_.DrawDisplay();
}

// --- Resize ------------------------------------------------------------------------------------------

int Terrain::Resize(const std::array<std::int32_t, 4>& cells) {
    if (grid_.Cells().empty()) return 0;
    const std::int32_t bottom = cells[0];
    const std::int32_t left = cells[1];
    const std::int32_t newWidth = FitSide(grid_.Width() + left + cells[3]);
    const std::int32_t newHeight = FitSide(grid_.Height() + bottom + cells[2]);
    // The points keep their world positions: the grid grows toward lower indices on the left and
    // bottom, and every index must still fit its 9 bits.
    const std::int64_t firstX = static_cast<std::int64_t>(grid_.Cells().front().XIndex()) - left;
    const std::int64_t firstY = static_cast<std::int64_t>(grid_.Cells().front().YIndex()) - bottom;
    if (firstX < 0 || firstY < 0 || firstX + newWidth > 511 || firstY + newHeight > 511) return 0;

    std::vector<TerrainCell> points(static_cast<std::size_t>(newWidth + 1) *
                                    static_cast<std::size_t>(newHeight + 1));
    std::uint32_t number = 0;
    for (std::int32_t row = 0; row <= newHeight; ++row) {
        for (std::int32_t col = 0; col <= newWidth; ++col, ++number) {
            const std::int32_t sourceCol = col - left;
            const std::int32_t sourceRow = row - bottom;
            const std::int32_t c = std::clamp(sourceCol, 0, grid_.Width());
            const std::int32_t r = std::clamp(sourceRow, 0, grid_.Height());
            TerrainCell& point = points[number];
            InitCell(point);
            point = *grid_.GetCellAt(c, r);
            if (c != sourceCol || r != sourceRow) {
                // A new point: a copy of the nearest edge point with variations of its own.
                const auto tileVariation = static_cast<std::uint8_t>(PickTileVariation() & 0x1F);
                const auto cliffVariation = static_cast<std::uint8_t>(CRandomIntInRange(0, 3) << 5);
                point.variation = static_cast<std::uint8_t>(tileVariation | cliffVariation);
            }
            point.SetIndices(static_cast<std::uint32_t>(firstX + col),
                             static_cast<std::uint32_t>(firstY + row));
            point.SetNumber(number);
            point.depth = 0;
        }
    }

    ReleaseChunks();
    const std::array<std::int32_t, 4> added{bottom, left, newHeight - grid_.Height() - bottom,
                                            newWidth - grid_.Width() - left};
    grid_.Assign(newWidth, newHeight, std::move(points));

    SetBoundsFromCells();
    BuildChunks();
    pathing_.ExtendPathingGrid(added);
    shadows_.ResizeShadowMap(added);
    if (weather_ != nullptr) weather_->UpdateBounds();
    AllocShadingMaps();
    UpdateNormals(0, 0, -1, -1);
    BuildHeightLayers(true, 3);
    MarkOutsideCells();
    RefreshBoundsDisplay();
    modified_ = 1;
    return 1;
}

}  // namespace tessera
