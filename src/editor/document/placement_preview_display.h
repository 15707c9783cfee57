#pragma once
// What shows the placement brush's previews in the world view: for every preview a record of the
// object it would place (outside the layer), settled by the layer's placement rules, drawn with
// the type's model tinted white where the spot is free and red where it is not, and its footprint
// outlined on the ground. The records follow the previews every frame; a rebuilt brush, or a new
// variation rolled, loads the model again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/placed/placed_object.h"

namespace tessera {

class PlacedLayerEditor;
class PlacementBrush;
class Terrain;
class TerrainOutline;
struct ViewVolume;

class PlacementPreviewDisplay {
  public:
    explicit PlacementPreviewDisplay(const Terrain& terrain);
    ~PlacementPreviewDisplay();
    PlacementPreviewDisplay(const PlacementPreviewDisplay&) = delete;
    PlacementPreviewDisplay& operator=(const PlacementPreviewDisplay&) = delete;

    // After the brush moved: every preview's object is settled where it stands by the layer's
    // rules, and the preview takes the position, facing and validity the rules give, so a click
    // places what shows. The player owns unit previews.
    void Settle(PlacementBrush& brush, PlacedLayerEditor& editor, std::int32_t player);
    // Nothing shows until the next settle.
    void Clear();

    void UpdateView(const ViewVolume& view);
    // The models load on their first draw; they are queued and the queues flushed.
    void DrawModels(float elapsedSeconds);
    void DrawFootprints() const;

    std::size_t Count() const { return shown_.size(); }
    bool IsShown() const { return visible_; }
    // Null outside the list.
    const PlacedObject* Record(std::size_t index) const;
    const TerrainOutline* Footprint(std::size_t index) const;
    std::uint32_t Tint(std::size_t index) const;

  private:
    struct Shown;
    void Rebuild(PlacementBrush& brush, PlacedLayerEditor& editor, std::int32_t player);

    const Terrain& terrain_;
    PlacedLayerEditor* editor_ = nullptr;
    std::uint32_t generation_ = 0;
    bool built_ = false;
    bool visible_ = false;
    std::vector<std::unique_ptr<Shown>> shown_;
};

}  // namespace tessera
