// The camera bounds' corners, their margins and the editor's outline of them.

#include "world/terrain/terrain_camera_bounds.h"

#include <algorithm>
#include <cmath>

#include "base/editor_mode.h"
#include "base/game_constants.h"
#include "base/shared_constants.h"
#include "base/vector3.h"
#include "pathing/cell_index.h"
#include "world/terrain/terrain.h"
#include "world/view/camera_bounds_display.h"
#include "world/world_names.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;

// Measured in the ground plane; the point's z plays no part.
float Distance(const std::array<float, 2>& corner, const Vector3& point) {
    const float dx = corner[0] - point.x;
    const float dy = corner[1] - point.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Gives the corners in the order of CameraCorners, so that 0 and 3 are opposite each other.
// GetCameraBoundsBox and PointInQuad depend on that.
CameraCorners CornersOfBox(const WorldRect& box) {
    return {{{box.minX, box.minY}, {box.maxX, box.minY}, {box.minX, box.maxY}, {box.maxX, box.maxY}}};
}

// The constants are whole cells and the result is world units. The keys' order must match the
// indices used in this file: 0 bottom, 1 left, 2 top, 3 right.
void ReadMargins(const char* const section, std::array<float, 4>& out) {
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<float>(GetGameConstInt(section, names::kMarginKeys[i])) * kCell;
}

}  // namespace

// Projects the point onto the two edges that leave a corner and accepts it when both fractions lie
// from 0 to 1. With corners (0, 0), (10, 0), (0, 10), (10, 10) the point (10, 4) gives u = 1 and v
// = 0.4, so it is inside. This is done from corner 0 and from the opposite corner 3, and either
// may accept; for a rectangle they agree, after a corner drag they can differ.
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
        // An edge of no length would mean dividing by zero. Corners that all coincide, as they do
        // before the first reset, therefore contain no point.
        if (aa == 0.0f || bb == 0.0f) return false;
        const float u = (ax * px + ay * py) / aa;
        const float v = (bx * px + by * py) / bb;
        return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
    };
    return inside(c[0], c[1], c[2]) || inside(c[3], c[2], c[1]);
}

// Only the reference is stored, so the terrain must outlive this object.
TerrainCameraBounds::TerrainCameraBounds(Terrain& terrain) : terrain_(terrain) {}
// Defined here because the header only declares CameraBoundsDisplay, and the unique_ptr needs the
// full type to delete it.
TerrainCameraBounds::~TerrainCameraBounds() = default;

// The corners do not move yet: the new values count from the next ResetCameraBounds.
void TerrainCameraBounds::ReadOuterMargins() {
    ReadMargins(names::kOuterMarginSection, outerMargins_);
}

// Writes the corners directly, without the comparison in SetCorners, and does not itself call
// MarkOutsideCells or UpdateAllPathing. With the left bound at -8192, no outer margin and a camera
// margin of 128, the left edge comes to -8064.
void TerrainCameraBounds::ResetCameraBounds() {
    const WorldRect& bounds = terrain_.Grid().Bounds();
    ReadMargins(names::kCameraMarginSection, margins_);
    const float left = bounds.minX + outerMargins_[1] + margins_[1];
    const float bottom = bounds.minY + outerMargins_[0] + margins_[0];
    const float right = bounds.maxX - outerMargins_[3] - margins_[3];
    const float top = bounds.maxY - margins_[2] - outerMargins_[2];
    corners_ = {{{left, bottom}, {right, bottom}, {left, top}, {right, top}}};
    // Must come before the update, which does nothing while this is false.
    displayOn_ = true;
    UpdateBoundsDisplay();
    terrain_.UpdatePlayableOutline();
}

// The reference is to the stored corner, so it shows later moves; copy it to keep the old
// position.
const std::array<float, 2>& TerrainCameraBounds::GetCameraBoundsCorner(const int n) const {
    return corners_[n >= 0 && n < 4 ? static_cast<std::size_t>(n) : 0];
}

// Built from corners 0 and 3 alone, so dragging corner 1 or 2 leaves the box as it was.
WorldRect TerrainCameraBounds::GetCameraBoundsBox() const {
    return {corners_[0][1], corners_[0][0], corners_[3][1], corners_[3][0]};
}

// Uses the camera margins from the last reset and leaves the outer margins out. Four cells on the
// left with a margin of 128 give 4 * 128 + 128 = 640 units from the bound.
bool TerrainCameraBounds::SetCameraBoundsInset(const std::array<std::int32_t, 4>& cells,
                                               const bool markModified) {
    const WorldRect& bounds = terrain_.Grid().Bounds();
    WorldRect box;
    box.minY = bounds.minY + kCell * static_cast<float>(cells[0]) + margins_[0];
    box.minX = bounds.minX + kCell * static_cast<float>(cells[1]) + margins_[1];
    box.maxY = bounds.maxY - kCell * static_cast<float>(cells[2]) - margins_[2];
    box.maxX = bounds.maxX - kCell * static_cast<float>(cells[3]) - margins_[3];
    return SetCameraBounds(CornersOfBox(box), markModified);
}

// The corners are stored first because the followers read them back from here. The terrain counts
// as modified only if a corner really moved.
bool TerrainCameraBounds::SetCameraBounds(const CameraCorners& corners, const bool markModified) {
    if (!SetCorners(corners)) return false;
    BoundsChanged();
    if (markModified) terrain_.SetModified(true);
    return true;
}

bool TerrainCameraBounds::SetCameraBoundsRect(const WorldRect& box, const bool markModified) {
    return SetCameraBounds(CornersOfBox(box), markModified);
}

// Each corner is compared with its stored position, so a slow drift is taken once it adds up to
// the epsilon. One coordinate reaching it is enough to take both.
bool TerrainCameraBounds::SetCorners(const CameraCorners& corners) {
    bool changed = false;
    for (std::size_t k = 0; k < 4; ++k) {
        if (std::fabs(corners[k][0] - corners_[k][0]) >= names::kCameraCornerEpsilon ||
            std::fabs(corners[k][1] - corners_[k][1]) >= names::kCameraCornerEpsilon) {
            corners_[k] = corners[k];
            changed = true;
        }
    }
    return changed;
}

// Shared by SetCameraBounds and MoveCameraBoundsCorner. It goes over the whole map, so call it
// once after the last corner is stored; setting the modified flag is left to the caller.
void TerrainCameraBounds::BoundsChanged() {
    UpdateBoundsDisplay();
    MarkOutsideCells();
    terrain_.Pathing().UpdateAllPathing();
}

bool TerrainCameraBounds::IsInCameraBounds(const Vector3& point) const {
    return PointInQuad(point.x, point.y, corners_);
}

// Widens the box and not the quad, so unlike IsInCameraBounds it takes no notice of a dragged
// corner 1 or 2.
bool TerrainCameraBounds::IsInMarginBounds(const Vector3& point) const {
    WorldRect box = GetCameraBoundsBox();
    box.minY -= margins_[0];
    box.minX -= margins_[1];
    box.maxY += margins_[2];
    box.maxX += margins_[3];
    return PointInQuad(point.x, point.y, CornersOfBox(box));
}

// std::clamp needs its lower limit not to exceed the upper one, and dragged corners can cross. The
// max keeps that rule: with minX 100 and maxX 40, both limits become 100 and any x gives 100.
Vector3 TerrainCameraBounds::ClampToCameraBounds(const Vector3& point) const {
    const WorldRect box = GetCameraBoundsBox();
    return {std::clamp(point.x, box.minX, std::max(box.minX, box.maxX)),
            std::clamp(point.y, box.minY, std::max(box.minY, box.maxY)), point.z};
}

// The low bit of the corner number steps a column and the high bit a row: (0, 0), (1, 0), (0, 1),
// (1, 1). A point missing from the grid counts as outside, so a cell that reaches past the edge
// cannot pass with all set.
bool TerrainCameraBounds::IsCellInCameraBounds(const std::int32_t col, const std::int32_t row,
                                               const bool all) const {
    int inside = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const TerrainCell* const cell = terrain_.Grid().GetCellAt(col + (corner & 1), row + (corner >> 1));
        if (cell != nullptr && PointInQuad(cell->WorldX(), cell->WorldY(), corners_)) ++inside;
    }
    return all ? inside == 4 : inside > 0;
}

// The clamp matters when the camera bounds lie closer to the terrain's edge than the margins are
// wide.
WorldRect TerrainCameraBounds::InsetArea(const WorldRect& bounds) const {
    const WorldRect box = GetCameraBoundsBox();
    return {std::clamp(box.minY - margins_[0], bounds.minY, bounds.maxY),
            std::clamp(box.minX - margins_[1], bounds.minX, bounds.maxX),
            std::clamp(box.maxY + margins_[2], bounds.minY, bounds.maxY),
            std::clamp(box.maxX + margins_[3], bounds.minX, bounds.maxX)};
}

TerrainCellRect TerrainCameraBounds::GetInsetBounds() const {
    const WorldRect& bounds = terrain_.Grid().Bounds();
    const WorldRect area = InsetArea(bounds);
    // The half is added so that flooring gives the nearest grid point, and a small float error
    // cannot drop a column: 512 units are 4 cells, and 4.5 floors to 4.
    const auto units = [](const float v) { return CellFloor(v / kCell + kHalf); };
    return {units(area.minY - bounds.minY), units(area.minX - bounds.minX), units(area.maxY - bounds.minY),
            units(area.maxX - bounds.minX)};
}

// Clears the mark as well as setting it, so it can be run again after any change. The upper limits
// are exclusive: on a side of 32 with an inset of 4 they are 28, and cells 4 to 27 stay unmarked.
// The last row and column of points start no cell and are not visited.
void TerrainCameraBounds::MarkOutsideCells() {
    TerrainGrid& grid = terrain_.Grid();
    if (grid.Width() == 0 || grid.Height() == 0) return;
    const TerrainCellRect inset = GetInsetBounds();
    for (std::int32_t row = 0; row < grid.Height(); ++row) {
        for (std::int32_t col = 0; col < grid.Width(); ++col) {
            const bool outside =
                col < inset.minCol || col >= inset.maxCol || row < inset.minRow || row >= inset.maxRow;
            grid.GetCellAt(col, row)->SetFlag(kCellOutsideInset, outside);
        }
    }
    terrain_.MarkAllShadingTargetsStale();
}

// The first loop finds a corner within reach, the last one if there are several; the second gives
// up if any other corner is within the wider blocking distance. This keeps a drag from picking
// between corners of a small area.
void TerrainCameraBounds::MoveCameraBoundsCorner(const Vector3& point) {
    int chosen = -1;
    for (int k = 0; k < 4; ++k) {
        if (Distance(corners_[static_cast<std::size_t>(k)], point) < names::kCornerGrabDistance) chosen = k;
    }
    if (chosen < 0) return;
    for (int k = 0; k < 4; ++k) {
        if (k != chosen && Distance(corners_[static_cast<std::size_t>(k)], point) <
                               names::kCornerBlockFactor * names::kCornerGrabDistance) {
            return;
        }
    }
    // Stored without the epsilon test, so even a tiny drag counts, and the terrain is not marked
    // as modified.
    corners_[static_cast<std::size_t>(chosen)] = {point.x, point.y};
    BoundsChanged();
}

// --- The editor's outline ----------------------------------------------------------------------------

void TerrainCameraBounds::UpdateBoundsDisplay() {
    // Returning here leaves an outline that already exists with its old box.
    if (!displayOn_ || GetEditorModeFlag() == 0) return;
    // The line kind and visibility are set only on creation; later updates change just the box.
    if (display_ == nullptr) {
        display_ = std::make_unique<CameraBoundsDisplay>(terrain_);
        display_->SetLineKind(names::kBoundsDisplayLineKind);
        display_->SetVisible(true);
    }
    display_->SetBox(GetCameraBoundsBox());
}

void TerrainCameraBounds::RefreshBoundsDisplay() {
    if (display_ != nullptr) display_->Refresh();
}

void TerrainCameraBounds::UpdateBoundsDisplayView(const ViewVolume& view) {
    if (display_ != nullptr) display_->UpdateView(view);
}

void TerrainCameraBounds::DrawBoundsDisplay() {
    // The option is tested at each draw, so switching it off hides the outline without freeing it.
    if ((terrain_.Options() & kOptionBoundsDisplay) != 0 && display_ != nullptr) display_->Draw();
}

// displayOn_ stays set, so the next update in editor mode makes a new outline. Pointers from
// BoundsDisplay() are invalid after this.
void TerrainCameraBounds::FreeDisplay() {
    display_.reset();
}

}  // namespace tessera
