// The region layer under the user's hands: picking among overlapping regions, the selection, and
// the pasted group that follows the pointer on the region grid.

#include <algorithm>
#include <cmath>

#include "editor/document/parts/region_layer.h"

namespace tessera {

namespace {

// Rounds to the nearest multiple of the grid unit, halves upwards: with a unit of 32, 47 gives 32,
// 48 gives 64 and -16 gives 0.
float SnapToGrid(const float value) {
    return kRegionGridUnit * std::floor(value / kRegionGridUnit + 0.5f);
}

}  // namespace

// Rebuilds the candidate list and leaves two flags for the ClickItem that follows, so the two are
// called as a pair. The candidates are list indexes and hold only as long as the list keeps its
// order.
std::int32_t RegionLayer::PickAt(const float x, const float y, const bool dragAllowed, const bool toggle) {
    pickCandidates_.clear();
    // The floor matters left of or below the origin: a plain cast would turn -0.5 into unit 0 and
    // pick a region the point lies outside of.
    const auto gridX = static_cast<std::int32_t>(std::floor((x - originX_) / kRegionGridUnit));
    const auto gridY = static_cast<std::int32_t>(std::floor((y - originY_) / kRegionGridUnit));
    for (std::int32_t i = 0; i < CountRegions(true); ++i) {
        if (regions_[static_cast<std::size_t>(i)]->ContainsGridPoint(gridX, gridY))
            pickCandidates_.push_back(i);
    }
    if (pickCandidates_.empty()) return -1;
    // The stable sort keeps regions of equal area in list order, so repeated clicks step through
    // them in the same order.
    std::stable_sort(pickCandidates_.begin(), pickCandidates_.end(),
                     [this](const std::int32_t a, const std::int32_t b) {
                         return regions_[static_cast<std::size_t>(a)]->GetArea() <
                                regions_[static_cast<std::size_t>(b)]->GetArea();
                     });
    toggleAtPick_ = toggle;
    selectOnClick_ = true;
    if (toggle) return pickCandidates_.front();
    const auto selected = std::find_if(
        pickCandidates_.begin(), pickCandidates_.end(),
        [this](const std::int32_t i) { return regions_[static_cast<std::size_t>(i)]->IsHighlighted(); });
    if (dragAllowed) {
        if (selected == pickCandidates_.end()) return pickCandidates_.front();
        // Tells ClickItem to leave the selection alone, otherwise a press meant to drag several
        // selected regions would reduce them to one.
        selectOnClick_ = false;
        return *selected;
    }
    // With candidates 5, 2, 7 from smallest to largest, a selected 2 gives 7, and a selected 7, or
    // none selected, gives 5.
    if (selected == pickCandidates_.end() || selected + 1 == pickCandidates_.end())
        return pickCandidates_.front();
    return *(selected + 1);
}

void RegionLayer::ClickItem(const std::int32_t index, const bool dragAllowed) {
    if (dragAllowed && !selectOnClick_) return;
    // An empty candidate list counts as all selected, so a click after a pick that hit nothing
    // changes nothing. An index that has left the list counts as not selected.
    const bool allSelected =
        std::all_of(pickCandidates_.begin(), pickCandidates_.end(), [this](const std::int32_t i) {
            const Region* const region = GetRegion(i);
            return region != nullptr && region->IsHighlighted();
        });
    if (toggleAtPick_) {
        // A mixed group becomes wholly selected first; only a group already selected throughout is
        // cleared.
        for (const std::int32_t i : pickCandidates_) SetSelected(i, !allSelected);
        return;
    }
    if (allSelected) return;
    DeselectAll();
    SetSelected(index, true);
    BringToFront(index);
}

void RegionLayer::SetSelected(const std::int32_t index, const bool on) {
    if (Region* const region = GetRegion(index)) region->SetHighlighted(on);
}

void RegionLayer::DeselectAll() {
    for (const auto& region : regions_) region->SetHighlighted(false);
}

std::int32_t RegionLayer::CountSelected() const {
    return static_cast<std::int32_t>(std::count_if(
        regions_.begin(), regions_.end(), [](const auto& region) { return region->IsHighlighted(); }));
}

// With several regions selected, the first in list order is the starting point. The draw order
// stays as it is, unlike after a click.
void RegionLayer::SelectNext(const bool previous) {
    const std::int32_t count = CountRegions(true);
    if (count == 0) return;
    std::int32_t current = -1;
    for (std::int32_t i = 0; i < count && current < 0; ++i) {
        if (regions_[static_cast<std::size_t>(i)]->IsHighlighted()) current = i;
    }
    std::int32_t next = 0;
    if (current < 0) {
        next = previous ? count - 1 : 0;
    } else {
        // Adding count - 1 steps back without a negative remainder: from 0 of 3, (0 + 2) % 3 is 2.
        next = (current + (previous ? count - 1 : 1)) % count;
    }
    DeselectAll();
    SetSelected(next, true);
}

// Works in two passes, because the offsets and the group's reach are measured from a centre that
// is known only after the first. MoveFloatingTo relies on both results.
void RegionLayer::ComputeFloatingLimits(const WorldRect& bounds) {
    float sumX = 0.0f;
    float sumY = 0.0f;
    std::int32_t floating = 0;
    for (const auto& region : regions_) {
        if (!region->IsFloating()) continue;
        float x = 0.0f;
        float y = 0.0f;
        region->GetWorldCentre(x, y);
        sumX += x;
        sumY += y;
        ++floating;
    }
    // Without floating regions there is no mean to divide out, and the limits and the stale flag
    // keep their values.
    if (floating == 0) return;
    const float centreX = SnapToGrid(sumX / static_cast<float>(floating));
    const float centreY = SnapToGrid(sumY / static_cast<float>(floating));
    WorldRect reach;
    for (const auto& region : regions_) {
        if (!region->IsFloating()) continue;
        float x = 0.0f;
        float y = 0.0f;
        region->GetWorldCentre(x, y);
        // Centres at 112 and 208 give a group centre of 160 and offsets of -48 and 48, which keep
        // the group's shape while it moves.
        region->SetFloatOffset(x - centreX, y - centreY);
        const WorldRect world = region->GetWorldRect();
        reach.minX = std::min(reach.minX, world.minX - centreX);
        reach.minY = std::min(reach.minY, world.minY - centreY);
        reach.maxX = std::max(reach.maxX, world.maxX - centreX);
        reach.maxY = std::max(reach.maxY, world.maxY - centreY);
    }
    floatingLimitsStale_ = false;
    // A group reaching 64 to the left of its centre, over bounds that start at 0, gets 0 - (-64) =
    // 64 as its lowest centre x. The y values come first in the braces.
    floatingLimits_ = {bounds.minY - reach.minY, bounds.minX - reach.minX, bounds.maxY - reach.maxY,
                       bounds.maxX - reach.maxX};
}

void RegionLayer::MoveFloatingTo(const float x, const float y) {
    // A group wider than the map has no place inside it: its centre stays at the lower limit.
    const float targetX = std::max(floatingLimits_.minX, std::min(SnapToGrid(x), floatingLimits_.maxX));
    const float targetY = std::max(floatingLimits_.minY, std::min(SnapToGrid(y), floatingLimits_.maxY));
    for (const auto& region : regions_) {
        if (!region->IsFloating()) continue;
        // The sum is snapped again because the centre of a region an odd number of units wide lies
        // half a unit off the grid.
        const float toX = SnapToGrid(targetX + region->FloatOffsetX());
        const float toY = SnapToGrid(targetY + region->FloatOffsetY());
        float atX = 0.0f;
        float atY = 0.0f;
        region->GetWorldCentre(atX, atY);
        if (atX != toX || atY != toY) region->MoveCentreTo(toX, toY);
    }
}

}  // namespace tessera
