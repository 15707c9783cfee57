/*
 * Cuts the border of a world rectangle into short line strips and lays them on the ground. SetRect
 * orders the rectangle and calls Rebuild, which makes the segments flat through AddSegment and
 * then has UpdateHeights give them their z and the height range of their boxes. UpdateVisibility
 * tests those boxes against the view and Draw sends out the segments that passed. The Terrain
 * methods at the end keep one such outline for the playable area in the editor.
 */
#include "world/editing/terrain_outline.h"

#include <algorithm>
#include <cmath>

#include "base/editor_mode.h"
#include "base/render_statistics.h"
#include "base/standard_colors.h"
#include "gfx/device_facade.h"
#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"
#include "world/view/view_volume.h"

namespace tessera {

namespace names = world_names;

void TerrainOutline::SetRect(const WorldRect& rect) {
    // The fields of a WorldRect run minY, minX, maxY, maxX, with Y before X.
    rect_ = {std::min(rect.minY, rect.maxY), std::min(rect.minX, rect.maxX), std::max(rect.minY, rect.maxY),
             std::max(rect.minX, rect.maxX)};
    Rebuild();
}

void TerrainOutline::AddSegment(const bool alongX, const float start, const float end, const float fixed) {
    Segment segment;
    const float length = end - start;
    // At least two points, so that even a very short segment forms a line and the division by
    // count - 1 below is never by zero.
    const int count =
        std::max(2, static_cast<int>(length * names::kOutlinePointFactor / names::kOutlinePointStep) + 1);
    segment.points.reserve(static_cast<std::size_t>(count));
    segment.indices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float along = start + length * static_cast<float>(i) / static_cast<float>(count - 1);
        segment.points.push_back(alongX ? Vector3{along, fixed, 0.0f} : Vector3{fixed, along, 0.0f});
        segment.indices.push_back(static_cast<std::uint16_t>(i));
    }
    const Vector3& first = segment.points.front();
    const Vector3& last = segment.points.back();
    const float margin = names::kOutlineBoxMargin;
    // A segment has no width across its direction; the margin gives its box some. The z range is a
    // placeholder until UpdateHeights fills it.
    segment.boxMin = {std::min(first.x, last.x) - margin, std::min(first.y, last.y) - margin, 0.0f};
    segment.boxMax = {std::max(first.x, last.x) + margin, std::max(first.y, last.y) + margin, 0.0f};
    segments_.push_back(std::move(segment));
}

void TerrainOutline::Rebuild() {
    segments_.clear();
    const float sx = names::kOutlineSpacingX;
    const float sy = names::kOutlineSpacingY;
    // The division is cut down and one is added for the remainder: with a spacing of 512, a side
    // of 1100 gives 2 + 1 segments, the last running from 1024 to 1100. A side shorter than the
    // spacing still gives one.
    const int nx = static_cast<int>((rect_.maxX - rect_.minX) / sx) + 1;
    const int ny = static_cast<int>((rect_.maxY - rect_.minY) / sy) + 1;
    // Every map read in the editor makes the outline anew: its lists are sized once.
    segments_.reserve(2 * static_cast<std::size_t>(std::max(nx, 0) + std::max(ny, 0)));
    // The segment length is the X spacing on both axes, as the segments have always been cut.
    for (const float y : {rect_.minY, rect_.maxY}) {
        for (int i = 0; i < nx; ++i) {
            const float s = rect_.minX + static_cast<float>(i) * sx;
            AddSegment(true, s, std::min(s + sx, rect_.maxX), y);
        }
    }
    for (const float x : {rect_.minX, rect_.maxX}) {
        for (int i = 0; i < ny; ++i) {
            const float s = rect_.minY + static_cast<float>(i) * sy;
            AddSegment(false, s, std::min(s + sx, rect_.maxY), x);
        }
    }
    UpdateHeights();
}

void TerrainOutline::UpdateHeights() {
    for (Segment& segment : segments_) {
        // Started beyond any expected height so that the first point replaces both ends. The x and
        // y of points and boxes stay as AddSegment made them.
        segment.boxMin.z = 1000000.0f;
        segment.boxMax.z = -1000000.0f;
        for (Vector3& point : segment.points) {
            point.z = terrain_.GetCellHeight(point, kHeightFull) + names::kOutlineLift;
            segment.boxMin.z = std::min(segment.boxMin.z, point.z);
            segment.boxMax.z = std::max(segment.boxMax.z, point.z);
        }
    }
}

void TerrainOutline::UpdateVisibility(const ViewVolume& view) {
    // A hidden outline keeps the flags of its last test, so this must run again once it is shown.
    if (!visible_) return;
    for (Segment& segment : segments_) {
        segment.visible = ViewBoxOverlapsVolume(segment.boxMin, segment.boxMax, view) &&
                          ViewVolumeContainsBox(segment.boxMin, segment.boxMax, view) != 0;
    }
}

void TerrainOutline::Draw() const {
    if (!visible_) return;
    SetVertexMode(0);
    SetVertexLayout(3);
    // The texture carries the single colour, so mode, layout and texture are set once for all
    // segments and the strips need positions alone.
    BindTextureForDrawing(GetCachedOpaqueColorTexture(colour_), 0, 0);
    for (const Segment& segment : segments_) {
        if (!segment.visible) continue;
        SetVertexArrays(static_cast<int>(segment.points.size()), segment.points.data(), sizeof(Vector3),
                        nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
        DrawIndexedPrimitives(kPrimitiveLineStrip, static_cast<int>(segment.indices.size()),
                              segment.indices.data());
        ReleaseVertexArrays();
    }
}

// Does nothing outside the editor. The outline is made on the first call and afterwards only given
// a new rectangle, so pointers to it stay good across later calls.
void Terrain::UpdatePlayableOutline() {
    if (GetEditorModeFlag() == 0) return;
    if (playableOutline_ == nullptr) {
        playableOutline_ = std::make_unique<TerrainOutline>(*this);
        playableOutline_->SetColour(names::kPlayableOutlineColour);
        playableOutline_->SetVisible(true);
    }
    // The margins come in the order of the rectangle's fields: the first two move the minimum Y
    // and X inward, the last two the maximum Y and X.
    const std::array<float, 4>& outer = cameraBounds_.OuterMargins();
    playableOutline_->SetRect({grid_.Bounds().minY + outer[0], grid_.Bounds().minX + outer[1], grid_.Bounds().maxY - outer[2],
                               grid_.Bounds().maxX - outer[3]});
}

void Terrain::RefreshOutlineHeights() {
    if (playableOutline_ != nullptr) playableOutline_->UpdateHeights();
}

}  // namespace tessera
