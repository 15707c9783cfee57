#pragma once
// The grid of ground cells under a structure being placed: its cells are those of the type's
// pathing footprint, turned by the facing's quarter, and show whether the structure may stand
// there: all red for a refused spot, all green for a spot accepted as a whole, otherwise each
// cell green where the ground takes the structure and red where it does not.

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "base/vector3.h"
#include "object/object_handle.h"
#include "ui/game/placement/ground_cell_grid.h"

namespace tessera {

class UnitFootprint;

class PlacementFootprint final : public GroundCellGrid {
  public:
    static constexpr std::uint32_t kRefusedColour = 0x40F00000u;
    static constexpr std::uint32_t kAllowedColour = 0x4000F000u;

    // builder: the unit that will build (kept only when it is a unit).
    PlacementFootprint(const Vector3& point, TypeCode type, const ObjectHandle& builder,
                       std::int32_t quarter);

    // The type's footprint; null, with one warning, for a type without one.
    const UnitFootprint* GetImage();
    // Keeps the point, snapped to whole cells by the footprint.
    void SetPosition(const Vector3& point);
    // The grid takes the footprint's size, the corners its half extents turned by the quarter.
    void Rebuild();
    // Corners on the ground at the point and every cell coloured by the flags.
    void UpdateCells();

    void SetValid(bool valid) { valid_ = valid; }
    void SetBlocked(bool blocked) { blocked_ = blocked; }
    bool valid() const { return valid_; }
    bool blocked() const { return blocked_; }
    const Vector3& point() const { return point_; }
    std::int32_t quarter() const { return quarter_; }
    TypeCode type() const { return type_; }

  private:
    // The world point of the centre of texel (column, row) for the point and the quarter.
    Vector3 TexelCentre(std::int32_t column, std::int32_t row) const;

    TypeCode type_;
    std::int32_t quarter_;
    ObjectHandle builder_;
    bool valid_ = false;
    bool blocked_ = false;
    bool imageLooked_ = false;
    const UnitFootprint* image_ = nullptr;
    std::uint8_t forbiddenMask_ = 0;
    std::uint8_t requiredMask_ = 0;
    Vector3 point_;
    std::array<Vector3, 4> cornerOffsets_{};
};

}  // namespace tessera
