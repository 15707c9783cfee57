/*
 * Connects the region layer to the shared selection gestures and draws the regions' outlines on
 * the ground. Picking, clicking and moving are passed on to the layer, so the selection lives in
 * the regions and no copy of it is stored here. What is kept here is the workspace pointer, which
 * may be null, and a map of outlines by region id. UpdateView has to run before Draw in a frame:
 * it brings that map into line with the layer and culls it, and Draw then shows what the map
 * holds.
 */
#include "editor/document/region_layer_editor.h"

#include <memory>
#include <set>

#include "editor/document/editor_workspace.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_change.h"
#include "editor/document/parts/region_layer.h"
#include "world/editing/terrain_outline.h"
#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"
#include "world/undo_action.h"

namespace tessera {

namespace {

// Standard colours of the outlines: a region, a selected one, a pasted one not yet put down.
constexpr int kRegionOutlineColour = 8;
constexpr int kFloatingRegionOutlineColour = 13;

// Floating is asked first, so a pasted region that is also highlighted still shows the floating
// colour until it is put down.
int OutlineColourOf(const Region& region) {
    if (region.IsFloating()) return kFloatingRegionOutlineColour;
    return region.IsHighlighted() ? world_names::kSelectionOutlineColour : kRegionOutlineColour;
}

}  // namespace

RegionLayerEditing::RegionLayerEditing(RegionLayer& layer, const Terrain& terrain)
    : layer_(layer), terrain_(terrain) {}

// Defined here rather than in the header because destroying the map's unique_ptrs needs the
// complete TerrainOutline, which the header just forward-declares.
RegionLayerEditing::~RegionLayerEditing() = default;

std::vector<std::int32_t> RegionLayerEditing::SelectedIndexes() const {
    std::vector<std::int32_t> indexes;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (IsItemSelected(i)) indexes.push_back(i);
    }
    return indexes;
}

void RegionLayerEditing::OpenPropertiesForSelection() {
    const std::vector<std::int32_t> indexes = SelectedIndexes();
    // An empty selection opens nothing, and without a workspace there is nothing to hand to the
    // opener.
    if (indexes.empty() || workspace_ == nullptr) return;
    RegionPropertiesOpenerPort::Get().Open(*workspace_, indexes);
}

// --- drawing ---------------------------------------------------------------------------------------

void RegionLayerEditing::RefreshOutlines() {
    std::set<std::int32_t> present;
    for (std::int32_t i = 0; i < layer_.CountRegions(true); ++i) {
        const Region& region = *layer_.GetRegion(i);
        present.insert(region.Id());
        // Looking up by id creates an empty entry for a region not seen before, which the null
        // test below fills. The id is the key because an index can change when another region is
        // deleted.
        std::unique_ptr<TerrainOutline>& outline = outlines_[region.Id()];
        const WorldRect rect = region.GetWorldRect();
        if (outline == nullptr) {
            outline = std::make_unique<TerrainOutline>(terrain_);
            outline->SetVisible(true);
            outline->SetRect(rect);
        } else if (outline->Rect().minX != rect.minX || outline->Rect().minY != rect.minY ||
                   outline->Rect().maxX != rect.maxX || outline->Rect().maxY != rect.maxY) {
            outline->SetRect(rect);
        } else {
            // The ground may have moved under it.
            outline->UpdateHeights();
        }
        // Set on every pass, since selecting a region changes its colour without changing its
        // rectangle.
        outline->SetColour(OutlineColourOf(region));
    }
    // Outlines whose id was not met in this pass belong to regions that are gone; without this
    // they would stay on the ground.
    std::erase_if(outlines_, [&present](const auto& entry) { return present.count(entry.first) == 0; });
}

void RegionLayerEditing::UpdateView(const ViewVolume& view) {
    UpdateOutlineView(view);
    // The outlines of a hidden layer are left as they were; the first update after it is shown
    // again catches up before they are drawn.
    if (!layer_.IsShown()) return;
    RefreshOutlines();
    for (const auto& [id, outline] : outlines_) outline->UpdateVisibility(view);
}

void RegionLayerEditing::Draw() const {
    DrawOutline();
    if (!layer_.IsShown()) return;
    for (const auto& [id, outline] : outlines_) outline->Draw();
}

const TerrainOutline* RegionLayerEditing::OutlineOf(const std::int32_t id) const {
    const auto found = outlines_.find(id);
    return found != outlines_.end() ? found->second.get() : nullptr;
}

// --- the editable-layer interface ----------------------------------------------------------------

std::int32_t RegionLayerEditing::GetItemCount() const {
    return layer_.CountRegions(true);
}

void RegionLayerEditing::SetItemSelected(const std::int32_t index, const bool on) {
    const Region* const region = layer_.GetRegion(index);
    // Leaves the layer alone when the state is already right, so SetSelected is reached just for a
    // real change.
    if (region != nullptr && region->IsHighlighted() != on) layer_.SetSelected(index, on);
}

bool RegionLayerEditing::IsItemSelected(const std::int32_t index) const {
    const Region* const region = layer_.GetRegion(index);
    return region != nullptr && region->IsHighlighted();
}

bool RegionLayerEditing::GetItemPosition(const std::int32_t index, Vector3& position) const {
    const Region* const region = layer_.GetRegion(index);
    if (region == nullptr) return false;
    // Clears z as well, since the region fills in x and y alone.
    position = {};
    region->GetWorldCentre(position.x, position.y);
    return true;
}

std::int32_t RegionLayerEditing::GetItemId(const std::int32_t index) const {
    const Region* const region = layer_.GetRegion(index);
    return region != nullptr ? region->Id() : -1;
}

std::int32_t RegionLayerEditing::GetUndoKind(const std::int32_t operation) const {
    return operation == kOperationMove ? kRegionChangedUndoKind : kNoUndoKind;
}

std::int32_t RegionLayerEditing::PickAt(const float x, const float y, Vector3& ground,
                                        const bool dragAllowed) {
    ground = {};
    const LayerView* const view = workspace_ != nullptr ? workspace_->View() : nullptr;
    // -1, the answer for no region, also covers a missing view and a pointer that does not meet
    // the ground.
    if (view == nullptr || !view->ScreenToGround(x, y, ground)) return -1;
    return layer_.PickAt(ground.x, ground.y, dragAllowed, AddModifierHeld());
}

void RegionLayerEditing::ClickItem(const std::int32_t index, const Vector3& /*ground*/,
                                   const bool dragAllowed) {
    layer_.ClickItem(index, dragAllowed);
    NotifySelectionChanged();
}

bool RegionLayerEditing::CanPlaceItem(const std::int32_t index, const Vector3& position,
                                      const std::uint32_t /*flags*/) {
    const Region* const region = layer_.GetRegion(index);
    return region != nullptr && region->CanMoveCentreTo(position.x, position.y, terrain_.Grid().Bounds());
}

// The clicked index is not used: a double click opens the properties of the whole selection, and
// opening them records nothing in the undo action.
void RegionLayerEditing::ActivateItem(const std::int32_t /*index*/, CompoundUndoAction* /*undo*/) {
    RunLayerAction(nullptr);
}

void RegionLayerEditing::RunLayerAction(CompoundUndoAction* /*undo*/) {
    OpenPropertiesForSelection();
}

float RegionLayerEditing::GetGridStep(const std::int32_t /*index*/, const bool /*forSnapping*/) const {
    // Regions move a whole grid unit at a time, whether dragged or nudged.
    return kRegionGridUnit;
}

void RegionLayerEditing::MoveItem(const std::int32_t index, const float dx, const float dy,
                                  CompoundUndoAction* const undo) {
    Region* const region = layer_.GetRegion(index);
    if (region == nullptr) return;
    // The state before the move is cloned because a small step can leave the region equal to what
    // it was; then neither an undo step nor the modified mark results.
    const std::unique_ptr<Region> before = region->Clone(true);
    WorldRect rect = region->GetWorldRect();
    rect.minX += dx;
    rect.maxX += dx;
    rect.minY += dy;
    rect.maxY += dy;
    region->SetRectFromWorldRect(rect);
    if (region->Equals(*before)) return;
    // Moves of a floating region are not recorded, though they still mark the layer modified.
    if (undo != nullptr && !region->IsFloating())
        undo->Add(std::make_unique<RegionChange>(layer_, before.get(), region));
    layer_.SetModified(true);
}

}  // namespace tessera
