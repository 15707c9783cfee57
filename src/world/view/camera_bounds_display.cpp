/*
 * Builds a closed line strip around a rectangle, each point raised to the terrain height beneath
 * it, and draws it. SetBox and Refresh rebuild the points, UpdateView stores whether the box is in
 * view, and Draw depends on both results. Ground heights are sampled in Refresh alone, so after a
 * height edit the outline keeps its old shape until Refresh runs again.
 */
#include "world/view/camera_bounds_display.h"

#include <algorithm>

#include "base/render_statistics.h"
#include "base/standard_colors.h"
#include "gfx/device_facade.h"
#include "world/terrain/terrain.h"
#include "world/view/view_volume.h"

namespace tessera {

namespace names = world_names;

void CameraBoundsDisplay::SetBox(const WorldRect& box) {
    box_ = box;
    Refresh();
}

void CameraBoundsDisplay::Refresh() {
    points_.clear();
    indices_.clear();
    if (box_.maxX < box_.minX || box_.maxY < box_.minY) return;
    const float step = names::kTerrainCellSize;
    const auto add = [this](const float x, const float y) {
        const Vector3 point{x, y, 0.0f};
        points_.push_back({x, y, terrain_.GetCellHeight(point, kHeightFull) + names::kBoundsDisplayLift});
    };
    // Bottom left to right, right side up, top right to left, left side down.
    for (float x = box_.minX; x < box_.maxX; x += step) add(x, box_.minY);
    // Each side leaves out its far corner because the next side starts there: with a step of 128,
    // a side from 0 to 300 adds 0, 128 and 256, and the next side adds 300.
    for (float y = box_.minY; y < box_.maxY; y += step) add(box_.maxX, y);
    for (float x = box_.maxX; x > box_.minX; x -= step) add(x, box_.maxY);
    for (float y = box_.maxY; y > box_.minY; y -= step) add(box_.minX, y);
    add(box_.minX, box_.minY);
    // The indices are 16 bits wide, so points beyond the first 65535 are dropped before numbering.
    const std::size_t count = std::min<std::size_t>(points_.size(), 0xFFFF);
    points_.resize(count);
    for (std::size_t i = 0; i < count; ++i) indices_.push_back(static_cast<std::uint16_t>(i));
}

void CameraBoundsDisplay::UpdateView(const ViewVolume& view) {
    // The outline's height varies with the ground, so the tested box spans the terrain's whole
    // height range.
    const Vector3 minimum{box_.minX, box_.minY, terrain_.MinHeight()};
    const Vector3 maximum{box_.maxX, box_.maxY, terrain_.MaxHeight()};
    inView_ = ViewBoxOverlapsVolume(minimum, maximum, view);
}

void CameraBoundsDisplay::Draw() const {
    // A line strip needs at least two points; an inverted box leaves none.
    if (!visible_ || !inView_ || indices_.size() < 2) return;
    BindTextureForDrawing(GetCachedOpaqueColorTexture(lineKind_), 0, 0);
    SetVertexArrays(static_cast<int>(points_.size()), points_.data(), sizeof(Vector3), nullptr, 0, nullptr, 0,
                    nullptr, 0, nullptr, 0, nullptr, 0);
    DrawIndexedPrimitives(kPrimitiveLineStrip, static_cast<int>(indices_.size()), indices_.data());
    ReleaseVertexArrays();
}

}  // namespace tessera
