/*
 * Turns a block of pathing cells, given directly or by two world points, into a clamped selection
 * and its outline on the ground. The setters change only the rectangle; Refresh has to follow
 * before the outline shows it, and UpdateView and Draw then pass straight to the outline.
 */
#include "world/editing/grid_selection.h"

#include <algorithm>

#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

GridSelection::GridSelection(const Terrain& terrain) : terrain_(terrain), outline_(terrain) {
    outline_.SetColour(names::kSelectionOutlineColour);
}

void GridSelection::SetPathingRect(const PathingRect& rect) {
    const std::int32_t w = terrain_.Grid().Width() * names::kPathingCellsPerCell;
    const std::int32_t h = terrain_.Grid().Height() * names::kPathingCellsPerCell;
    // The last corner may go down to -1 while the first stops at 0, so a rectangle wholly left of
    // the grid, x -5 to -3, becomes 0 to -1 and stays empty.
    rect_ = {std::clamp(rect.x0, 0, std::max(w - 1, 0)), std::clamp(rect.y0, 0, std::max(h - 1, 0)),
             std::clamp(rect.x1, -1, w - 1), std::clamp(rect.y1, -1, h - 1)};
    if (w == 0 || h == 0) rect_ = PathingRect{};
}

void GridSelection::SelectBounds() {
    SetPathingRect({0, 0, terrain_.Grid().Width() * names::kPathingCellsPerCell - 1,
                    terrain_.Grid().Height() * names::kPathingCellsPerCell - 1});
}

void GridSelection::SetFromPoints(const Vector3& a, const Vector3& b) {
    const PathingCell p = terrain_.Pathing().WorldToCell(a);
    const PathingCell q = terrain_.Pathing().WorldToCell(b);
    // The higher cell is left out: columns 3 and 7 select 3 to 6.
    SetPathingRect({std::min(p.col, q.col), std::min(p.row, q.row), std::max(p.col, q.col) - 1,
                    std::max(p.row, q.row) - 1});
}

WorldRect GridSelection::GetWorldRect() const {
    if (rect_.IsEmpty()) return {};
    const WorldRect& bounds = terrain_.Grid().Bounds();
    const float cell = names::kPathCellSize;
    // The + 1 moves from the last included cell to its far edge, so x0 = x1 = 2 is one cell wide.
    return {bounds.minY + static_cast<float>(rect_.y0) * cell,
            bounds.minX + static_cast<float>(rect_.x0) * cell,
            bounds.minY + static_cast<float>(rect_.y1 + 1) * cell,
            bounds.minX + static_cast<float>(rect_.x1 + 1) * cell};
}

void GridSelection::Refresh() {
    outline_.SetVisible(!rect_.IsEmpty());
    if (!rect_.IsEmpty()) outline_.SetRect(GetWorldRect());
}

void GridSelection::UpdateView(const ViewVolume& view) {
    outline_.UpdateVisibility(view);
}

void GridSelection::Draw(const int pass) {
    if (pass == 0) outline_.Draw();
}

}  // namespace tessera
