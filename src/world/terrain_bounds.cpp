// The terrain's three nested areas: its bounds (the grid points' extent), the camera bounds (a
// four-corner area inside them, outside of which no pathing kind is allowed) and the inset bounds
// (the camera bounds widened by the margins, outside of which grid points are marked); the editor's
// outline of the camera bounds; and the editor's resize of the grid.

#include <algorithm>
#include <cmath>

#include "base/c_random.h"
#include "base/editor_mode.h"
#include "base/game_constants.h"
#include "base/shared_constants.h"
#include "pathing/cell_index.h"
#include "world/camera_bounds_display.h"
#include "world/map_info.h"
#include "world/terrain.h"
#include "world/terrain_weather.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;

// Plan distance only; the point's height does not count.
float Distance(const std::array<float, 2>& corner, const Vector3& point) {
    const float dx = corner[0] - point.x;
    const float dy = corner[1] - point.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Sets the corner order used throughout: 0 lower left, 1 lower right, 2 upper left, 3 upper right.
// PointInQuad and GetCameraBoundsBox rely on 0 and 3 being diagonally opposite.
CameraCorners CornersOfBox(const WorldRect& box) {
    return {{{box.minX, box.minY}, {box.maxX, box.minY}, {box.minX, box.maxY}, {box.maxX, box.maxY}}};
}

// A grid side within the map size limits, in whole multiples of the map size step (so that every
// chunk stays whole). The side grows to the next multiple, never shrinks to one: a resize then
// keeps every cell asked for, and the extra cells come at the far side.
std::int32_t FitSide(const std::int32_t side) {
    const std::int32_t m = names::kMapSizeMultiple;
    std::int32_t smallest = std::max(GetMinMapSide(), m);
    std::int32_t largest = GetMaxMapSide();
    // A configured limit that is zero, negative or above the grid's own maximum counts as that
    // maximum.
    if (largest <= 0 || largest > names::kMaxGridSide) largest = names::kMaxGridSide;
    // The lower limit is rounded up and the upper one down to a multiple, and the last step keeps
    // smallest <= largest, which std::clamp requires. With a step of 32 and limits of 32 to 480, a
    // side of 69 becomes 96 and one of 500 becomes 480.
    smallest = (smallest + m - 1) / m * m;
    largest = std::max(largest / m * m, m);
    smallest = std::min(smallest, largest);
    const std::int32_t clamped = std::clamp(side, smallest, largest);
    return std::min((clamped + m - 1) / m * m, largest);
}

}  // namespace

// Projects the point onto the two edges that leave corner 0, then onto the two that leave corner
// 3; it is inside when both fractions of either pair lie in 0 to 1, borders included. Along an
// edge from (0, 0) to (10, 0), a point with x 5 gives 50 / 100 = 0.5. For an axis-aligned box both
// pairs describe the same area; once a corner is moved on its own they can differ, and either is
// enough.
bool PointInQuad(const float x, const float y, const CameraCorners& c) {
    const auto inside = [x, y](const std::array<float, 2>& origin, const std::array<float, 2>& a,
                               const std::array<float, 2>& b) {
        const float ax = a[0] - origin[0];
        const float ay = a[1] - origin[1];
        const float bx = b[0] - origin[0];
        const float by = b[1] - origin[1];
        const float px = x - origin[0];
        const float py = y - origin[1];
        const float aa = ax * ax + ay * ay;
        const float bb = bx * bx + by * by;
        // An edge of no length has no direction to project on and would divide by zero, so that
        // corner's test fails.
        if (aa == 0.0f || bb == 0.0f) return false;
        const float u = (ax * px + ay * py) / aa;
        const float v = (bx * px + by * py) / bb;
        return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
    };
    return inside(c[0], c[1], c[2]) || inside(c[3], c[2], c[1]);
}

// --- Bounds ------------------------------------------------------------------------------------------

void Terrain::SetBoundsFromCells() {
    if (cells_.empty()) {
        bounds_ = WorldRect{};
        return;
    }
    // Points are stored row by row from the lower left, so the first and last hold the extremes.
    // WorldRect is filled in the order minY, minX, maxY, maxX.
    const TerrainCell& first = cells_.front();
    const TerrainCell& last = cells_.back();
    bounds_ = {first.WorldY(), first.WorldX(), last.WorldY(), last.WorldX()};
}

// Fills minY, minX, maxY, maxX from the point indices, without going through the float bounds_; an
// empty grid gives four zeros.
void Terrain::GetBoundsReal(Real out[4]) const {
    // The second term is made once, as the simulation's own constant.
    static const Real kIndexOffset = static_cast<Real>(-98304);
    // Works out to 128 * (index - 256): index 256 gives 0, index 0 gives -32768 and index 511
    // gives 32640.
    const auto toReal = [](const std::uint32_t index) {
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

Vector3 Terrain::GetCentre() const {
    return {(bounds_.minX + bounds_.maxX) * kHalf, (bounds_.minY + bounds_.maxY) * kHalf, 0.0f};
}

// --- Camera bounds -----------------------------------------------------------------------------------

void Terrain::ResetCameraBounds() {
    for (int i = 0; i < 4; ++i) {
        margins_[static_cast<std::size_t>(i)] =
            static_cast<float>(GetGameConstInt(names::kCameraMarginSection, names::kMarginKeys[i])) * kCell;
    }
    const float left = bounds_.minX + outerMargins_[1] + margins_[1];
    const float bottom = bounds_.minY + outerMargins_[0] + margins_[0];
    const float right = bounds_.maxX - outerMargins_[3] - margins_[3];
    const float top = bounds_.maxY - margins_[2] - outerMargins_[2];
    cameraBounds_ = {{{left, bottom}, {right, bottom}, {left, top}, {right, top}}};
    // Must be set before the next call, which returns at once while it is off.
    boundsDisplayOn_ = true;
    UpdateBoundsDisplay();
    UpdatePlayableOutline();
}

// An index outside 0 to 3 yields corner 0 instead of reading past the array.
const std::array<float, 2>& Terrain::GetCameraBoundsCorner(const int n) const {
    return cameraBounds_[n >= 0 && n < 4 ? static_cast<std::size_t>(n) : 0];
}

// Spanned by corners 0 and 3 alone, so it matches the camera area only while the four corners form
// a rectangle.
WorldRect Terrain::GetCameraBoundsBox() const {
    return {cameraBounds_[0][1], cameraBounds_[0][0], cameraBounds_[3][1], cameraBounds_[3][0]};
}

// The cell counts are measured inward from the margins, not from the grid edge: a count of 0 on a
// side leaves just that side's margin.
bool Terrain::SetCameraBoundsInset(const std::array<std::int32_t, 4>& cells, const bool markModified) {
    WorldRect box;
    box.minY = bounds_.minY + kCell * static_cast<float>(cells[0]) + margins_[0];
    box.minX = bounds_.minX + kCell * static_cast<float>(cells[1]) + margins_[1];
    box.maxY = bounds_.maxY - kCell * static_cast<float>(cells[2]) - margins_[2];
    box.maxX = bounds_.maxX - kCell * static_cast<float>(cells[3]) - margins_[3];
    return SetCameraBounds(CornersOfBox(box), markModified);
}

bool Terrain::SetCameraBounds(const CameraCorners& corners, const bool markModified) {
    bool changed = false;
    for (std::size_t k = 0; k < 4; ++k) {
        // A corner that moved less than the epsilon on both axes keeps its old value, so rounding
        // noise does not set off the refresh of marks and pathing below.
        if (std::fabs(corners[k][0] - cameraBounds_[k][0]) >= names::kCameraCornerEpsilon ||
            std::fabs(corners[k][1] - cameraBounds_[k][1]) >= names::kCameraCornerEpsilon) {
            cameraBounds_[k] = corners[k];
            changed = true;
        }
    }
    if (!changed) return false;
    BoundsChanged();
    if (markModified) modified_ = 1;
    return true;
}

bool Terrain::SetCameraBoundsRect(const WorldRect& box, const bool markModified) {
    return SetCameraBounds(CornersOfBox(box), markModified);
}

// Redoes what depends on the corners, so cameraBounds_ must already hold its new values when this
// is called.
void Terrain::BoundsChanged() {
    UpdateBoundsDisplay();
    MarkOutsideCells();
    UpdateAllPathing();
}

bool Terrain::IsInCameraBounds(const Vector3& point) const {
    return PointInQuad(point.x, point.y, cameraBounds_);
}

// Widens the box of corners 0 and 3, and unlike GetInsetBounds does not cut the result off at the
// terrain's edge.
bool Terrain::IsInMarginBounds(const Vector3& point) const {
    WorldRect box = GetCameraBoundsBox();
    box.minY -= margins_[0];
    box.minX -= margins_[1];
    box.maxY += margins_[2];
    box.maxX += margins_[3];
    return PointInQuad(point.x, point.y, CornersOfBox(box));
}

Vector3 Terrain::ClampToCameraBounds(const Vector3& point) const {
    const WorldRect box = GetCameraBoundsBox();
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A box with minX 100 and maxX 50 puts every point at x 100.
    return {std::clamp(point.x, box.minX, std::max(box.minX, box.maxX)),
            std::clamp(point.y, box.minY, std::max(box.minY, box.maxY)), point.z};
}

bool Terrain::IsCellInCameraBounds(const std::int32_t col, const std::int32_t row, const bool all) const {
    int inside = 0;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of corner steps the column and bit 1 the row, giving the square's four points. A
        // point off the grid counts as outside, so a square that lacks one can't pass with all
        // set.
        const TerrainCell* const cell = GetCellAt(col + (corner & 1), row + (corner >> 1));
        if (cell != nullptr && PointInQuad(cell->WorldX(), cell->WorldY(), cameraBounds_)) ++inside;
    }
    return all ? inside == 4 : inside > 0;
}

TerrainCellRect Terrain::GetInsetBounds() const {
    const WorldRect box = GetCameraBoundsBox();
    const float bottom = std::clamp(box.minY - margins_[0], bounds_.minY, bounds_.maxY);
    const float left = std::clamp(box.minX - margins_[1], bounds_.minX, bounds_.maxX);
    const float top = std::clamp(box.maxY + margins_[2], bounds_.minY, bounds_.maxY);
    const float right = std::clamp(box.maxX + margins_[3], bounds_.minX, bounds_.maxX);
    // Adding a half before the floor rounds to the nearest grid line: an offset of 2.6 cells
    // becomes 3.1 and then 3.
    const auto units = [](const float v) { return CellFloor(v / kCell + kHalf); };
    return {units(bottom - bounds_.minY), units(left - bounds_.minX), units(top - bounds_.minY),
            units(right - bounds_.minX)};
}

void Terrain::MarkOutsideCells() {
    if (width_ == 0 || height_ == 0) return;
    const TerrainCellRect inset = GetInsetBounds();
    for (std::int32_t row = 0; row < height_; ++row) {
        for (std::int32_t col = 0; col < width_; ++col) {
            // The upper limits are exclusive: with columns 2 to 6, columns 0, 1 and 6 onward are
            // marked. The loops stop before width_ and height_, so the far row and column of
            // points, where no square starts, keep their flag.
            const bool outside =
                col < inset.minCol || col >= inset.maxCol || row < inset.minRow || row >= inset.maxRow;
            GetCellAt(col, row)->SetFlag(kCellOutsideInset, outside);
        }
    }
    MarkAllShadingTargetsStale();
}

// The point both picks the corner and becomes its new position, so one call moves a corner by less
// than the grab distance. If several corners are in reach, the one with the highest index is
// taken. Only that corner moves, so the area need not stay a rectangle.
void Terrain::MoveCameraBoundsCorner(const Vector3& point) {
    int chosen = -1;
    for (int k = 0; k < 4; ++k) {
        if (Distance(cameraBounds_[static_cast<std::size_t>(k)], point) < names::kCornerGrabDistance)
            chosen = k;
    }
    if (chosen < 0) return;
    for (int k = 0; k < 4; ++k) {
        // Any other corner this close to the target cancels the move, which keeps corners from
        // being dropped onto each other.
        if (k != chosen && Distance(cameraBounds_[static_cast<std::size_t>(k)], point) <
                               names::kCornerBlockFactor * names::kCornerGrabDistance) {
            return;
        }
    }
    cameraBounds_[static_cast<std::size_t>(chosen)] = {point.x, point.y};
    BoundsChanged();
}

// --- The editor's outline ----------------------------------------------------------------------------

void Terrain::UpdateBoundsDisplay() {
    if (!boundsDisplayOn_ || GetEditorModeFlag() == 0) return;
    // Created on first use and only in editor mode, which is why the other display methods test
    // for null.
    if (boundsDisplay_ == nullptr) {
        boundsDisplay_ = std::make_unique<CameraBoundsDisplay>(*this);
        boundsDisplay_->SetLineKind(names::kBoundsDisplayLineKind);
        boundsDisplay_->SetVisible(true);
    }
    boundsDisplay_->SetBox(GetCameraBoundsBox());
}

void Terrain::RefreshBoundsDisplay() {
    if (boundsDisplay_ != nullptr) boundsDisplay_->Refresh();
}

void Terrain::UpdateBoundsDisplayView(const ViewVolume& view) {
    if (boundsDisplay_ != nullptr) boundsDisplay_->UpdateView(view);
}

void Terrain::DrawBoundsDisplay() {
    if (boundsDisplay_ != nullptr && (options_ & kOptionBoundsDisplay) != 0) boundsDisplay_->Draw();
}

// --- Resize ------------------------------------------------------------------------------------------

int Terrain::Resize(const std::array<std::int32_t, 4>& cells) {
    if (cells_.empty()) return 0;
    const std::int32_t bottom = cells[0];
    const std::int32_t left = cells[1];
    const std::int32_t newWidth = FitSide(width_ + left + cells[3]);
    const std::int32_t newHeight = FitSide(height_ + bottom + cells[2]);
    // The points keep their world positions: the grid grows toward lower indices on the left and
    // bottom, and every index must still fit its 9 bits.
    const std::int64_t firstX = static_cast<std::int64_t>(cells_.front().XIndex()) - left;
    const std::int64_t firstY = static_cast<std::int64_t>(cells_.front().YIndex()) - bottom;
    if (firstX < 0 || firstY < 0 || firstX + newWidth > 511 || firstY + newHeight > 511) return 0;

    // A side of n cells has n + 1 points.
    std::vector<TerrainCell> points(static_cast<std::size_t>(newWidth + 1) *
                                    static_cast<std::size_t>(newHeight + 1));
    std::uint32_t number = 0;
    for (std::int32_t row = 0; row <= newHeight; ++row) {
        for (std::int32_t col = 0; col <= newWidth; ++col, ++number) {
            // With left = 2, new column 2 takes old column 0, while columns 0 and 1 map to -2 and
            // -1 and are clamped to the old edge. With left = -2, new column 0 takes old column 2.
            const std::int32_t sourceCol = col - left;
            const std::int32_t sourceRow = row - bottom;
            const std::int32_t c = std::clamp(sourceCol, 0, width_);
            const std::int32_t r = std::clamp(sourceRow, 0, height_);
            TerrainCell& point = points[number];
            InitCell(point);
            point = *GetCellAt(c, r);
            if (c != sourceCol || r != sourceRow) {
                // A new point: a copy of the nearest edge point with variations of its own.
                const auto tileVariation = static_cast<std::uint8_t>(PickTileVariation() & 0x1F);
                const auto cliffVariation = static_cast<std::uint8_t>(CRandomIntInRange(0, 3) << 5);
                // The tile variation fills the low five bits and the cliff variation sits above
                // it: tile 7 with cliff 2 gives 7 + 64 = 71.
                point.variation = static_cast<std::uint8_t>(tileVariation | cliffVariation);
            }
            // The copy brought along the source point's indices and number, so both are replaced
            // by those of the new place.
            point.SetIndices(static_cast<std::uint32_t>(firstX + col),
                             static_cast<std::uint32_t>(firstY + row));
            point.SetNumber(number);
            point.depth = 0;
        }
    }

    ReleaseChunks();
    // Taken before width_ and height_ change. Top and right are what remains after rounding: width
    // 64 with 3 asked for on the left and 2 on the right, fitted to 96, gives 29 on the right.
    const std::array<std::int32_t, 4> added{bottom, left, newHeight - height_ - bottom,
                                            newWidth - width_ - left};
    cells_ = std::move(points);
    width_ = newWidth;
    height_ = newHeight;

    // Reads the new cells_, and must precede MarkOutsideCells, which measures from bounds_.
    SetBoundsFromCells();
    BuildChunks();
    ExtendPathingGrid(added);
    ResizeShadowMap(added);
    if (weather_ != nullptr) weather_->UpdateBounds();
    AllocShadingMaps();
    UpdateNormals(0, 0, -1, -1);
    BuildHeightLayers(true, 3);
    // The camera corners keep their world positions while columns and rows may have shifted, and
    // new points copied their neighbour's flag, so the marks are made afresh.
    MarkOutsideCells();
    RefreshBoundsDisplay();
    modified_ = 1;
    return 1;
}

}  // namespace tessera
