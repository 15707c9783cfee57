#pragma once
// The editor's side of the region layer: the region mode's clicks, drags and double clicks go
// through the shared selection gestures, which ask the region layer to pick among overlapping
// regions (repeated clicks step from the smallest to the largest) and to select them. A dragged
// or nudged region moves on the region grid inside the map and records its change; a double
// click on a selected region, or the layer's action command, opens the properties dialog of the
// selection. The regions are drawn as outlines on the ground, the selected ones in the selection
// colour.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/port.h"
#include "editor/document/layer_selection.h"

namespace tessera {

class EditorWorkspace;
class RegionLayer;
class Terrain;
class TerrainOutline;
struct ViewVolume;

// How the layer opens the properties dialog, which lives above the document; without an
// installed opener nothing opens.
class RegionPropertiesOpener {
  public:
    virtual ~RegionPropertiesOpener() = default;
    virtual void Open(EditorWorkspace& /*workspace*/, const std::vector<std::int32_t>& /*indexes*/) const {}
};
using RegionPropertiesOpenerPort = Port<const RegionPropertiesOpener>;

class RegionLayerEditing final : public LayerSelection {
  public:
    RegionLayerEditing(RegionLayer& layer, const Terrain& terrain);
    ~RegionLayerEditing() override;
    RegionLayerEditing(const RegionLayerEditing&) = delete;
    RegionLayerEditing& operator=(const RegionLayerEditing&) = delete;

    void SetWorkspace(EditorWorkspace* workspace) { workspace_ = workspace; }
    RegionLayer& Layer() const { return layer_; }

    // The selected regions in list order.
    std::vector<std::int32_t> SelectedIndexes() const;
    void OpenPropertiesForSelection();

    // Every frame: the outlines follow the regions, then their segments are culled.
    void UpdateView(const ViewVolume& view);
    // Only while the layer is shown.
    void Draw() const;
    // Tests: the outline drawn for a region id, null when none.
    const TerrainOutline* OutlineOf(std::int32_t id) const;

    // --- the editable-layer interface ---
    std::int32_t GetItemCount() const override;
    void SetItemSelected(std::int32_t index, bool on) override;
    bool IsItemSelected(std::int32_t index) const override;
    bool GetItemPosition(std::int32_t index, Vector3& position) const override;
    std::int32_t GetItemId(std::int32_t index) const override;
    std::int32_t GetUndoKind(std::int32_t operation) const override;

  protected:
    std::int32_t PickAt(float x, float y, Vector3& ground, bool dragAllowed) override;
    void ClickItem(std::int32_t index, const Vector3& ground, bool dragAllowed) override;
    bool CanPlaceItem(std::int32_t index, const Vector3& position, std::uint32_t flags) override;
    void ActivateItem(std::int32_t index, CompoundUndoAction* undo) override;
    float GetGridStep(std::int32_t index, bool forSnapping) const override;
    void MoveItem(std::int32_t index, float dx, float dy, CompoundUndoAction* undo) override;
    bool CanRunLayerAction() const override { return true; }
    void RunLayerAction(CompoundUndoAction* undo) override;

  private:
    void RefreshOutlines();

    RegionLayer& layer_;
    const Terrain& terrain_;
    EditorWorkspace* workspace_ = nullptr;
    // By region id.
    std::map<std::int32_t, std::unique_ptr<TerrainOutline>> outlines_;
};

}  // namespace tessera
