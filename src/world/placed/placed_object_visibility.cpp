// The view's two passes over a placed-object layer: the visibility pass fills the visible list
// from the objects of the cells under the view volume, the draw pass animates and draws them.
#include <algorithm>
#include <cmath>

#include "world/placed/placed_object_layer.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;

constexpr float kSecondsToMilliseconds = 1000.0f;
constexpr float kLargeDrawScale = 1.5f;

}  // namespace

// Orders the corners that WorldBounds returns on each axis, since the view tests below take a true
// minimum and maximum.
void PlacedObjectLayer::VisibilityBounds(const PlacedObject& record, Vector3& minimum,
                                         Vector3& maximum) const {
    Vector3 a;
    Vector3 b;
    WorldBounds(record, a, b);
    minimum = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    maximum = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

std::int32_t PlacedObjectLayer::UnseenFrameLimit() const {
    return names::kUnseenModelFrames;
}

// Fills visible_ with record indices for DrawVisibleObjects and UpdateVisibleModels, which read
// the list as the last call left it. Only grid cells under the view's bounds are walked, so the
// cost follows the view and not the number of objects.
void PlacedObjectLayer::UpdateVisibility(const ViewVolume& volume) {
    BeginVisibilityPass();
    // Plain variables, not structured bindings: the walks below capture them in lambdas.
    const auto first = GridCellOf(volume.minimum.x, volume.minimum.y);
    const auto last = GridCellOf(volume.maximum.x, volume.maximum.y);
    std::int32_t firstColumn = first.first;
    std::int32_t firstRow = first.second;
    std::int32_t lastColumn = last.first;
    std::int32_t lastRow = last.second;
    if (terrain_ != nullptr) {
        // Clamped to the cells of the map (the last cell holds objects on the far edge).
        const auto [minColumn, minRow] = GridCellOf(terrain_->MinX(), terrain_->MinY());
        const auto [maxColumn, maxRow] = GridCellOf(terrain_->MaxX(), terrain_->MaxY());
        // Both ends are clamped, so a view beyond the map still walks the border cells: with map
        // columns 0 to 7, a view over 9 to 12 becomes 7 to 7, and the box test below turns its
        // objects away.
        firstColumn = std::clamp(firstColumn, minColumn, maxColumn);
        lastColumn = std::clamp(lastColumn, minColumn, maxColumn);
        firstRow = std::clamp(firstRow, minRow, maxRow);
        lastRow = std::clamp(lastRow, minRow, maxRow);
    }
    visible_.clear();
    // Objects the view no longer reaches are not visited below: none stays pickable from before.
    for (PlacedObject& record : objects_) record.flags &= ~kPlacedPickable;
    const float cellSize = names::kObjectGridCellSize;
    auto forEachCell = [&](auto&& visit) {
        for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
            for (std::int32_t row = firstRow; row <= lastRow; ++row) {
                const std::vector<std::int32_t>* const cell = GridCellList(column, row);
                if (cell != nullptr) visit(column, row, *cell);
            }
        }
    };
    // This walk must end before the next begins. An object can be listed in several cells, and
    // clearing its mark cell by cell within one walk would wipe a mark just set and list the
    // object twice.
    forEachCell([&](std::int32_t, std::int32_t, const std::vector<std::int32_t>& cell) {
        for (const std::int32_t index : cell) At(index).flags &= ~kPlacedVisiblePass;
    });
    forEachCell(
        [&](const std::int32_t column, const std::int32_t row, const std::vector<std::int32_t>& cell) {
            const float centreX = (static_cast<float>(column) + 0.5f) * cellSize;
            const float centreY = (static_cast<float>(row) + 0.5f) * cellSize;
            // Returns before the pass mark is set, so an object that also lies in a seen cell is
            // still handled there. Otherwise it keeps its kPlacedDrawn bit from earlier but isn't
            // in visible_.
            if (terrain_ != nullptr && !terrain_->IsChunkVisibleAt(centreX, centreY)) return;
            for (const std::int32_t index : cell) {
                PlacedObject& record = At(index);
                if ((record.flags & kPlacedVisiblePass) != 0) continue;
                record.flags |= kPlacedVisiblePass;
                if (!MayDraw(record)) {
                    record.flags &= ~(kPlacedDrawn | kPlacedPickable);
                    continue;
                }
                Vector3 minimum;
                Vector3 maximum;
                VisibilityBounds(record, minimum, maximum);
                if (!ViewBoxOverlapsVolume(minimum, maximum, volume)) {
                    record.flags &= ~(kPlacedDrawn | kPlacedPickable);
                    // With a limit of 100, a model last seen in frame 10 is released in frame 111,
                    // not 110. Objects in cells this walk doesn't reach aren't tested, so their
                    // models stay loaded.
                    if (modelFreeing_ && visibilityFrame_ - record.lastSeenFrame > UnseenFrameLimit())
                        ReleaseModel(record);
                    continue;
                }
                // Loading waits until the box overlaps the view, and it also brings back a model
                // released earlier.
                LoadModel(record, true);
                if (record.model == nullptr) {
                    record.flags &= ~(kPlacedDrawn | kPlacedPickable);
                    continue;
                }
                record.lastSeenFrame = visibilityFrame_;
                // What the view shows, wholly or in part, the editor's pointer may pick.
                record.flags |= kPlacedPickable;
                // Overlap alone makes an object pickable; this second test decides whether it's
                // listed for drawing.
                if (ViewVolumeContainsBox(minimum, maximum, volume) != 0) {
                    record.flags |= kPlacedDrawn;
                    visible_.push_back(index);
                } else {
                    record.flags &= ~kPlacedDrawn;
                }
            }
        });
    // Advanced last, so that every record seen in one pass carries the same frame number.
    ++visibilityFrame_;
}

void PlacedObjectLayer::DrawVisibleObjects(const Vector3& cameraPosition, const Vector3& cameraDirection,
                                           const float elapsedSeconds) {
    cameraPosition_ = cameraPosition;
    cameraDirection_ = cameraDirection;
    const float ms = elapsedSeconds * kSecondsToMilliseconds;
    // Negative, NaN and infinite times become 0, as converting them to an unsigned integer would
    // be undefined. Fractions are cut off: 0.0167 seconds gives 16.
    const auto milliseconds = ms > 0.0f && std::isfinite(ms) ? static_cast<std::uint32_t>(ms) : 0u;
    for (const std::int32_t index : visible_) {
        PlacedObject& record = At(index);
        if (record.model == nullptr) continue;
        // Stops the animation only: a hidden object that is in the list is still drawn, in its
        // last pose.
        const bool frozen =
            (record.flags & kPlacedHidden) != 0 && (record.flags & kPlacedAnimatedHidden) == 0;
        if (!frozen) record.model->Advance(milliseconds);
        const float scale = (record.flags & kPlacedLargeDraw) != 0 ? kLargeDrawScale : 1.0f;
        record.model->Draw(record.transform, scale, drawParamsA_, drawParamsB_);
        // Attachments use their own transform but the owner's draw scale.
        for (PlacedObjectAttachment& attachment : record.attachments) {
            if (attachment.model != nullptr)
                attachment.model->Draw(attachment.transform, scale, drawParamsA_, drawParamsB_);
        }
    }
    AfterDraw(cameraPosition, cameraDirection, elapsedSeconds);
}

// Handles either the temporary records or the others, as the argument selects, so covering both
// takes two calls.
void PlacedObjectLayer::UpdateVisibleModels(const bool unsaved) {
    if (hiddenWord_ != 0 || !IsShown()) return;
    for (const std::int32_t index : visible_) {
        PlacedObject& record = At(index);
        if (record.IsTemporary() != unsaved || record.model == nullptr) continue;
        record.model->Update();
        for (PlacedObjectAttachment& attachment : record.attachments) {
            if (attachment.model != nullptr) attachment.model->Update();
        }
    }
}

}  // namespace tessera
