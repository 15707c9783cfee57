#pragma once
// The undo record of a region's creation (an after copy only), deletion (a before copy only) or
// change (both): undo and redo find the region again by the copies' id. The copies never show
// weather. An undo or redo that would delete a region asks as a deletion by hand does; a refusal
// leaves the layer as it is.

#include <cstdint>
#include <memory>

#include "world/undo_action.h"

namespace tessera {

class Region;
class RegionLayer;

inline constexpr std::int32_t kRegionCreatedUndoKind = 6;
inline constexpr std::int32_t kRegionDeletedUndoKind = 10;
inline constexpr std::int32_t kRegionChangedUndoKind = 18;

class RegionChange final : public UndoAction {
  public:
    RegionChange(RegionLayer& layer, const Region* before, const Region* after);
    ~RegionChange() override;
    // The after copy taken again (a change ends after the record was made).
    void SetAfter(const Region& region);

    bool Undo() override;
    bool Redo() override;
    bool IsEmpty() const override;
    std::int32_t Kind() const override;
    std::size_t MemorySize() const override;

  private:
    // False when the user keeps the region.
    bool Delete(const Region& copy);

    RegionLayer& layer_;
    std::unique_ptr<Region> before_;
    std::unique_ptr<Region> after_;
};

}  // namespace tessera
