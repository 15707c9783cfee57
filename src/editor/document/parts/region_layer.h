#pragma once
// The map's regions: the layer owns them in list order (the order the user sees), gives each a
// free id and a name whose global trigger variable no other region has, keeps their draw order
// (0 is the front), deletes them with the user's consent (their variables, and the units that
// lead to them, go along), and reads and writes the region file:
//
//   uint32 version 5, int32 count, then per region: four float32 world corners (left, bottom,
//   right, top), the name, int32 id, uint32 weather code, the sound name, uint32 colour.
//
// Older files are read back: version 0 and 1 store the rectangle as four int32 grid values
// (x0, y0, x1, y1), version 0 has no id, versions below 3 no weather, below 4 no sound name,
// below 5 no colour; a version above 5 is read as 5. Floating regions (pasted, not yet placed)
// are not written, named or counted.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/parts/region.h"
#include "editor/document/parts/region_properties.h"
#include "world/world_rect.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class CompoundUndoAction;
class DocumentTriggers;
class UndoList;
class UnitLayer;

inline constexpr std::uint32_t kRegionFileVersion = 5;

// The global variable of a region of that name.
std::string FormatRegionVariableName(const std::string& name);

class RegionLayer {
  public:
    // The grid's origin is the terrain's minimum corner; triggers and units may be null.
    RegionLayer(float originX, float originY, DocumentTriggers* triggers, UnitLayer* units);
    ~RegionLayer();
    RegionLayer(const RegionLayer&) = delete;
    RegionLayer& operator=(const RegionLayer&) = delete;

    void SetTriggers(DocumentTriggers* triggers) { triggers_ = triggers; }

    // A new region, last in the list and at the front, with the lowest free id and the default
    // name of that id.
    Region& CreateRegion(bool createVariable);
    // Null outside the list.
    Region* GetRegion(std::int32_t index);
    const Region* GetRegion(std::int32_t index) const;
    std::int32_t CountRegions(bool includeFloating) const;
    // A clone (weather shown) with the lowest free id (its own when no lower one is free), at the
    // front; no variable (undo brings that back by itself).
    Region& AddRegionCopy(const Region& region);
    // A floating clone with the lowest free id: not saved, named or counted until committed.
    Region& PasteRegion(const Region& region);
    // A floating region becomes part of the map: a unique name and its variable.
    void CommitFloating(std::int32_t index);

    // 1 when the region may go: a floating one or one outside the layer may; otherwise the
    // triggers that use its variable and the units that lead to it each ask the user.
    bool ConfirmDelete(const Region& region);
    // -1 when no region has that region's id; otherwise it goes with its variable (recorded in
    // the compound) and the units' references to it, and 1.
    std::int32_t DeleteRegion(const Region& region, CompoundUndoAction* undo);
    // The name and the variable's (with every trigger use) change; nothing is checked.
    void RenameRegion(std::int32_t index, const std::string& name);
    // 1 when no other region has the name (in the variable-name sense), else 0 after a message.
    bool CheckNameAvailable(std::int32_t index, const std::string& name);
    // The region of the copy's id takes its rectangle, name, colour, sound name and weather.
    void ReplaceFromCopy(const Region& copy);

    std::int32_t FindIndexOf(const Region& region) const;
    std::int32_t FindById(std::int32_t id) const;
    // Non-floating regions only; names compare by their variable names.
    std::int32_t FindByName(const std::string& name) const;
    std::int32_t FindByVariableName(const std::string& text) const;
    std::string GetVariableName(std::int32_t index) const;
    void CreateVariable(std::int32_t index);
    void BringToFront(std::int32_t index);
    // The smallest id from 0 that no region has.
    std::int32_t LowestFreeId() const;

    // After a map resize whose grid starts at the new origin, columns and rows units to the
    // left and below the old one: every region keeps its place on the ground and is cut to the
    // new grid of width by height units; one left wholly outside is deleted without asking.
    void ShiftAndClamp(std::int32_t columns, std::int32_t rows, float originX, float originY,
                       std::int32_t width, std::int32_t height);

    // --- the properties dialog's exchange (region_layer_properties.cpp) ---
    // One record per index, in the order given; indexes outside the list are left out.
    std::vector<RegionProperties> ReadProperties(const std::vector<std::int32_t>& indexes) const;
    // The dialog's OK: false (after a message, nothing changed) when a single region's name is
    // blank or another region's. Otherwise each region takes its record (the name only when one
    // region is edited) and, with an undo list, the whole edit becomes one undo step.
    bool ApplyProperties(const std::vector<std::int32_t>& indexes,
                         const std::vector<RegionProperties>& records, UndoList* undo);

    // --- editing (region_layer_editing.cpp) ---
    // The region under a ground point that a click picks, -1 for none. Overlapping regions are
    // taken smallest first: with toggle the smallest; with drag allowed a selected one (which the
    // click then leaves selected, so the selection can be dragged) or else the smallest; without
    // drag the one after the first selected one, wrapping, so repeated clicks step through them.
    std::int32_t PickAt(float x, float y, bool dragAllowed, bool toggle);
    // The click that follows PickAt: toggle flips every candidate of the pick together; otherwise
    // the picked region alone is selected and comes to the front.
    void ClickItem(std::int32_t index, bool dragAllowed);
    void SetSelected(std::int32_t index, bool on);
    void DeselectAll();
    std::int32_t CountSelected() const;
    // Only the next (or previous) region is selected, wrapping; the first (or last) when none is.
    void SelectNext(bool previous);
    // The floating group's centre snaps to the region grid and is held where every floating
    // region stays inside the bounds.
    void ComputeFloatingLimits(const WorldRect& bounds);
    // Until the limits are worked out for the group as pasted.
    bool FloatingLimitsStale() const { return floatingLimitsStale_; }
    void MoveFloatingTo(float x, float y);

    bool IsModified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }
    bool IsShown() const { return shown_; }
    void SetShown(bool on) { shown_ = on; }

    // The region file beside the base name; a missing file gives false and changes nothing.
    bool Save(const std::string& baseName);
    bool Load(const char* baseName);
    void WriteStream(platform::objects::MemoryStream& stream);
    // All or nothing: a file that ends early, holds a bad count or two regions of one id is
    // refused (with the reason in the error log) and the layer stays as it was. The regions are
    // appended to the layer's.
    bool ReadStream(platform::objects::MemoryStream& stream);

  private:
    void RegionsChanged();

    float originX_;
    float originY_;
    DocumentTriggers* triggers_;
    UnitLayer* units_;
    std::vector<std::unique_ptr<Region>> regions_;
    bool modified_ = false;
    bool shown_ = false;
    // The regions under the last pick, smallest first, and how its click goes on.
    std::vector<std::int32_t> pickCandidates_;
    bool toggleAtPick_ = false;
    bool selectOnClick_ = true;
    // Where the floating group's centre may go: min y, min x, max y, max x.
    WorldRect floatingLimits_;
    bool floatingLimitsStale_ = false;
};

}  // namespace tessera
