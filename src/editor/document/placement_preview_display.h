#pragma once
// What shows the placement brush's previews in the world view: for every preview a record of the
// object it would place (outside the layer), settled by the layer's placement rules, drawn with
// the type's model tinted white where the spot is free and red where it is not, and its footprint
// outlined on the ground. The records follow the previews every frame; a rebuilt brush, or a new
// variation rolled, loads the model again. It is also what the terrain's pathing display asks
// first, cell by cell: a cell under a preview's footprint shows the footprint's flags there, or
// unusable where the spot is blocked; the cells a footprint leaves or enters are marked for the
// display's redraw.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/placed/placed_object.h"
#include "world/terrain/terrain_pathing.h"

namespace tessera {

class PlacedLayerEditor;
class PlacementBrush;
struct FootprintMark;
class Terrain;
class TerrainOutline;
struct ViewVolume;

// A random placeholder's preview tint multiplied again by its owner's colour, lightened halfway to
// white; the tint's alpha stays.
std::uint32_t TintedByOwner(std::uint32_t tint, std::uint32_t ownerArgb);

class PlacementPreviewDisplay final : public PathingBlockerSource {
  public:
    // The terrain's pathing display asks the display while it lives.
    explicit PlacementPreviewDisplay(Terrain& terrain);
    ~PlacementPreviewDisplay() override;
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
    // The brush's footprint at the pathing cell: its flags there, and a blocker where it is refused.
    bool QueryBlocker(std::int32_t col, std::int32_t row, std::uint8_t& value, bool& blocker) override;

  private:
    struct Shown;
    void Rebuild(PlacementBrush& brush, PlacedLayerEditor& editor, std::int32_t player);
    // The cells of the footprint the shown record covers now, marked for redraw with the ones it
    // covered before when they differ.
    void MarkFootprint(Shown& shown, const FootprintMark& now);
    void UnmarkAll();

    Terrain& terrain_;
    const PlacementBrush* brush_ = nullptr;
    PlacedLayerEditor* editor_ = nullptr;
    std::uint32_t generation_ = 0;
    bool built_ = false;
    bool visible_ = false;
    std::vector<std::unique_ptr<Shown>> shown_;
};

}  // namespace tessera
