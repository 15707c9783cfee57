#pragma once
// The pathing footprint of a unit type: a grid of cell values made from the type's pathing
// texture (one 32-unit pathing cell per pixel; red, green and blue mark path flags 0x2, 0x4 and
// 0x8), laid at a point in one of four quarter turns. Buildings snap to it, stamp its cells into
// the path grid's stamp layers and measure their ground with its rectangle.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "pathing/path_grid.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class UnitFootprint : public platform::objects::RefObject {
  public:
    // A cell's world centre and value; answers 0 to stop the walk.
    using CellCallback = std::int32_t (*)(const Vector2& cell, std::uint8_t value, void* context);

    // Cell values row by row from the top row of the image, as the texture stores them.
    UnitFootprint(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> values);

    // The footprint of a pathing texture (found by its base name); null when the texture cannot
    // be read or is empty.
    static platform::objects::RefPtr<UnitFootprint> FromTexture(const char* name);
    // The cell value of a texture pixel (0xAARRGGBB): one path flag per colour channel.
    static std::uint8_t PixelValue(std::uint32_t pixel);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Whether one flag byte describes the footprint: every marked cell has the same value.
    bool HasCellFlags() const { return flagByte_ != 0; }
    // That value (0 when the cells differ or none is marked).
    std::uint8_t FirstFlagByte() const { return flagByte_; }

    // Moves the point so that the footprint laid there in the quarter (0 to 3; odd quarters swap
    // width and height) covers whole pathing cells: onto a cell line along an even side, onto a
    // cell centre along an odd one.
    void SnapPoint(Real& x, Real& y, std::int32_t quarter) const;
    // The world rectangle {min y, min x, max y, max x} of the footprint laid at the point.
    GridRect GetRect(const Vector2& point, std::int32_t quarter) const;
    // Calls back for every cell of the footprint laid at the point, rows from the lowest, with
    // the cell's value turned with the footprint; stops when the callback answers 0.
    void ForEachCell(const Vector2& point, std::int32_t quarter, CellCallback callback, void* context) const;

  private:
    // The value of laid cell (dx, dy), counted from the lowest corner, in the quarter.
    std::uint8_t LaidValue(std::int32_t dx, std::int32_t dy, std::int32_t quarter) const;

    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint8_t> values_;
    std::uint8_t flagByte_ = 0;
};

// What the object-type data calls to make a type's footprint from its texture.
platform::objects::RefPtr<platform::objects::RefObject> MakeUnitPathingFootprint(const char* texture,
                                                                                 TypeCode code);

// A type's living footprint (the primary slot of its interface record) and the one it keeps when
// dead (the secondary slot); null when the type has none.
const UnitFootprint* GetLivingFootprint(TypeCode code);
const UnitFootprint* GetDeadFootprint(TypeCode code);

}  // namespace tessera
