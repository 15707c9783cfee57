/*
 * Turns the pixels of a pathing texture into one flag byte per cell and lays that grid on the map
 * at a point and quarter turn. FromTexture hands the values to the constructor, which fixes their
 * number to width times height, the bound LaidValue relies on. SnapPoint, GetRect and ForEachCell
 * swap the sides on odd quarters alike, so rectangle and cells agree. GetRect and ForEachCell do
 * not snap, so a caller that wants whole pathing cells calls SnapPoint first.
 */
#include "sim/units/placement/unit_footprint.h"

#include <cmath>
#include <utility>

#include "gfx/textures.h"
#include "object/map_rect.h"
#include "objectdata/type_ui_records.h"
#include "world/placed/footprint_turn.h"

namespace tessera {

using platform::objects::RefObject;
using platform::objects::RefPtr;

namespace {

// One footprint cell is one pathing cell.
constexpr Real kCellSize = 32.0f;
constexpr Real kHalfCell = 16.0f;

constexpr std::uint8_t kRedFlag = 0x02;
constexpr std::uint8_t kGreenFlag = 0x04;
constexpr std::uint8_t kBlueFlag = 0x08;

bool SwapsSides(const std::int32_t quarter) {
    return (quarter & 1) != 0;
}

// A grid coordinate onto a cell centre (odd side) or the nearest cell line (even side).
Real SnapGrid(const Real g, const std::int32_t side) {
    // Grid coordinate 3.75 gives 3.5 on an odd side and 4 on an even one; 3.25 gives 3.5 and 3.
    return (side & 1) != 0 ? std::floor(g) + 0.5f : std::floor(g + 0.5f);
}

const UnitFootprint* AsFootprint(const FootprintRef& ref) {
    return dynamic_cast<const UnitFootprint*>(ref.Get());
}

}  // namespace

UnitFootprint::UnitFootprint(const std::int32_t width, const std::int32_t height,
                             std::vector<std::uint8_t> values)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), values_(std::move(values)) {
    // Missing values become 0, unmarked, and surplus ones are dropped. Negative sides were turned
    // into 0 above, so the product cannot wrap to a huge size.
    values_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    bool uniform = true;
    for (const std::uint8_t v : values_) {
        if (v == 0) continue;
        if (flagByte_ == 0) flagByte_ = v;
        if (v != flagByte_) uniform = false;
    }
    if (!uniform) flagByte_ = 0;
}

std::uint8_t UnitFootprint::PixelValue(const std::uint32_t pixel) {
    std::uint8_t value = 0;
    // Any non-zero channel counts in full and alpha is ignored: 0xFF010080 gives 0x02 | 0x08 =
    // 0x0A.
    if (((pixel >> 16) & 0xFF) != 0) value |= kRedFlag;
    if (((pixel >> 8) & 0xFF) != 0) value |= kGreenFlag;
    if ((pixel & 0xFF) != 0) value |= kBlueFlag;
    return value;
}

RefPtr<UnitFootprint> UnitFootprint::FromTexture(const char* name) {
    if (name == nullptr || name[0] == '\0') return {};
    const TextureRef loaded = LoadTextureByBaseName(name);
    const auto* image = dynamic_cast<const Texture*>(loaded.Get());
    if (image == nullptr || image->width() <= 0 || image->height() <= 0) return {};
    const std::size_t count =
        static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height());
    // The constructor would pad a short image with unmarked cells; here it is refused, which also
    // keeps the loop below inside the pixels.
    if (image->pixels().size() < count) return {};
    std::vector<std::uint8_t> values(count);
    for (std::size_t i = 0; i < count; ++i) values[i] = PixelValue(image->pixels()[i]);
    return RefPtr<UnitFootprint>(new UnitFootprint(image->width(), image->height(), std::move(values)));
}

std::uint8_t UnitFootprint::LaidValue(const std::int32_t dx, const std::int32_t dy,
                                      const std::int32_t quarter) const {
    return values_[FootprintImageIndex(dx, dy, quarter, width_, height_)];
}

void UnitFootprint::SnapPoint(Real& x, Real& y, const std::int32_t quarter) const {
    const std::int32_t sideX = SwapsSides(quarter) ? height_ : width_;
    const std::int32_t sideY = SwapsSides(quarter) ? width_ : height_;
    Real gx = SnapGrid(WorldToGridX(x), sideX);
    Real gy = SnapGrid(WorldToGridY(y), sideY);
    GridToWorldX(gx);
    GridToWorldY(gy);
    x = gx;
    y = gy;
}

GridRect UnitFootprint::GetRect(const Vector2& point, const std::int32_t quarter) const {
    const std::int32_t sideX = SwapsSides(quarter) ? height_ : width_;
    const std::int32_t sideY = SwapsSides(quarter) ? width_ : height_;
    const Real halfX = static_cast<Real>(sideX) * kHalfCell;
    const Real halfY = static_cast<Real>(sideY) * kHalfCell;
    // GridRect lists y before x. A 3 by 2 footprint at (48, 32) in quarter 0 spans x 0 to 96 and y
    // 0 to 64.
    return GridRect{point.y - halfY, point.x - halfX, point.y + halfY, point.x + halfX};
}

void UnitFootprint::ForEachCell(const Vector2& point, const std::int32_t quarter, const CellCallback callback,
                                void* context) const {
    if (callback == nullptr) return;
    const std::int32_t sideX = SwapsSides(quarter) ? height_ : width_;
    const std::int32_t sideY = SwapsSides(quarter) ? width_ : height_;
    const GridRect rect = GetRect(point, quarter);
    for (std::int32_t dy = 0; dy < sideY; ++dy) {
        for (std::int32_t dx = 0; dx < sideX; ++dx) {
            const Vector2 cell{rect.x0 + static_cast<Real>(dx) * kCellSize + kHalfCell,
                               rect.y0 + static_cast<Real>(dy) * kCellSize + kHalfCell};
            // The side swap needs only the low bit, but the image index gets the quarter folded
            // into 0 to 3, so quarter 5 walks like quarter 1.
            if (callback(cell, LaidValue(dx, dy, quarter & 3), context) == 0) return;
        }
    }
}

RefPtr<RefObject> MakeUnitPathingFootprint(const char* texture, TypeCode /*code*/) {
    return UnitFootprint::FromTexture(texture);
}

const UnitFootprint* GetLivingFootprint(const TypeCode code) {
    const TypeUIRecord* const record = code != 0 ? GetTypeUIRecord(code) : nullptr;
    // The pointer is borrowed from the record's reference, so it must not be kept past a change of
    // the type's footprint.
    return record != nullptr ? AsFootprint(record->pathingFootprint) : nullptr;
}

const UnitFootprint* GetDeadFootprint(const TypeCode code) {
    const TypeUIRecord* const record = code != 0 ? GetTypeUIRecord(code) : nullptr;
    return record != nullptr ? AsFootprint(record->pathingFootprintAlt) : nullptr;
}

}  // namespace tessera
