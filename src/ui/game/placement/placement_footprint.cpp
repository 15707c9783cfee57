/*
 * Colours the ground cells under a structure being placed and turns them with it. The constructor
 * looks up the type's footprint, snaps the point and sizes the grid; after that SetPosition moves
 * the point, and UpdateCells writes corners and texels from the valid and blocked flags. The
 * texels stay in the footprint's unturned layout: the texture coordinates from Rebuild and the
 * world points from TexelCentre each apply the quarter, so the two must agree. UpdateCells does
 * not mark the texture for upload; that is left to the caller.
 */
#include "ui/game/placement/placement_footprint.h"

#include <utility>

#include "base/type_code.h"
#include "game/game.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_grid.h"
#include "pathing/vector2.h"
#include "platform/support/debug_log.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/spawn_position.h"
#include "sim/units/placement/unit_footprint.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// Footprint cell values that take part in the test (a cell without them is outside the shape).
constexpr std::uint8_t kShapeCellFlags = 0x2 | 0x8;
constexpr int kCursorGroundSelector = -1;
// How far around the footprint standing structures are looked for (their footprints may reach in).
constexpr float kStructureSearchMargin = 512.0f;

}  // namespace

PlacementFootprint::PlacementFootprint(const Vector3& point, const TypeCode type, const ObjectHandle& builder,
                                       const std::int32_t quarter)
    : GroundCellGrid(point, 0, 0), type_(type), quarter_(quarter & 3) {
    if (AsUnit(ResolveHandle(builder)) != nullptr) builder_ = builder;
    if (const TypeUIRecord* const record = GetTypeUIRecord(type)) {
        forbiddenMask_ = record->forbiddenPathMask;
        requiredMask_ = record->requiredPathMask;
    }
    // The image comes first: SetPosition snaps with it and Rebuild takes the size from it, and
    // both treat a null image as a type without a footprint.
    GetImage();
    SetPosition(point);
    Rebuild();
}

const UnitFootprint* PlacementFootprint::GetImage() {
    // The flag remembers a failed lookup too, so a type without a footprint is neither searched
    // for nor logged again.
    if (imageLooked_) return image_;
    imageLooked_ = true;
    image_ = GetLivingFootprint(type_);
    if (image_ == nullptr) {
        char text[kTypeCodeTextSize] = {};
        CodeToString(type_, text);
        platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                    "placement: type %s has no footprint", text);
    }
    return image_;
}

void PlacementFootprint::SetPosition(const Vector3& point) {
    point_ = point;
    if (image_ != nullptr) image_->SnapPoint(point_.x, point_.y, quarter_);
}

void PlacementFootprint::Rebuild() {
    if (image_ == nullptr) {
        SetGridSize(0, 0);
        return;
    }
    SetGridSize(image_->Width(), image_->Height());
    float hx = static_cast<float>(image_->Width()) * kCellSize / 2;
    float hy = static_cast<float>(image_->Height()) * kCellSize / 2;
    // An odd quarter swaps the extents on the ground while the texture keeps its size. A 4 by 2
    // footprint has hx 64 and hy 32; at quarter 1 it covers 32 to each side in x and 64 in y.
    if ((quarter_ & 1) != 0) std::swap(hx, hy);
    cornerOffsets_ = {{{-hx, -hy, 0.0f}, {hx, -hy, 0.0f}, {-hx, hy, 0.0f}, {hx, hy, 0.0f}}};
    const float u = static_cast<float>(width()) / static_cast<float>(textureWidth());
    const float v = static_cast<float>(height()) / static_cast<float>(textureHeight());
    // Per corner in the order of the offsets: the texture turns with the structure.
    const std::array<std::array<std::array<float, 2>, 4>, 4> byQuarter = {{
        {{{0, 0}, {u, 0}, {0, v}, {u, v}}},
        {{{0, v}, {0, 0}, {u, v}, {u, 0}}},
        {{{u, v}, {0, v}, {u, 0}, {0, 0}}},
        {{{u, 0}, {u, v}, {0, 0}, {0, v}}},
    }};
    texCoords() = byQuarter[static_cast<std::size_t>(quarter_)];
}

// Must match the corner table in Rebuild, or a cell's colour would show on other ground than was
// tested. At quarter 1, u grows with y and v grows against x: for a 4 by 2 footprint, texel (0, 0)
// lies at x + 32 - 16 and y - 64 + 16, so 16 right of the point and 48 below it.
Vector3 PlacementFootprint::TexelCentre(const std::int32_t column, const std::int32_t row) const {
    const float hx = cornerOffsets_[3].x;
    const float hy = cornerOffsets_[3].y;
    const float along = kCellSize * static_cast<float>(column) + kCellSize / 2;
    const float across = kCellSize * static_cast<float>(row) + kCellSize / 2;
    // Texture u and v run along the directions the texture coordinates of the corners give them.
    switch (quarter_) {
        case 1:
            return {point_.x + hx - across, point_.y - hy + along, point_.z};
        case 2:
            return {point_.x + hx - along, point_.y + hy - across, point_.z};
        case 3:
            return {point_.x - hx + across, point_.y + hy - along, point_.z};
        default:
            return {point_.x - hx + along, point_.y - hy + across, point_.z};
    }
}

void PlacementFootprint::UpdateCells() {
    if (image_ == nullptr) return;
    std::int32_t onPlatform = 0;
    // The height is taken once, at the point, so the rectangle lies flat even where the ground
    // under it slopes.
    const float z = GetGroundHeight(kCursorGroundSelector, &onPlatform, point_.x, point_.y, 1) + zOffset();
    for (std::size_t i = 0; i < 4; ++i) {
        positions()[i] = {point_.x + cornerOffsets_[i].x, point_.y + cornerOffsets_[i].y, z};
    }
    std::vector<std::uint32_t>& texels = pixels();
    const auto stride = static_cast<std::size_t>(textureWidth());
    // One colour is enough here: red when not valid, green when valid and blocked. The fill also
    // covers cells outside the footprint's shape, which the cell-by-cell path leaves clear.
    if (!valid_ || blocked_) {
        const std::uint32_t colour = valid_ ? kAllowedColour : kRefusedColour;
        for (std::int32_t row = 0; row < height(); ++row) {
            for (std::int32_t column = 0; column < width(); ++column)
                texels[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)] = colour;
        }
        return;
    }
    // The footprint's rows run from the top of its image: texel row 0 is its lowest row.
    const std::vector<std::uint8_t> cells = [this] {
        std::vector<std::uint8_t> out;
        out.reserve(static_cast<std::size_t>(width() * height()));
        struct Context {
            std::vector<std::uint8_t>* out;
        } context{&out};
        // The cells are gathered unturned, in the same layout as the texels, since TexelCentre
        // does the turning.
        image_->ForEachCell(
            {0.0f, 0.0f}, 0,
            [](const Vector2&, const std::uint8_t value, void* raw) -> std::int32_t {
                static_cast<Context*>(raw)->out->push_back(value);
                return 1;
            },
            &context);
        return out;
    }();
    // The structures standing around, as the local player has seen them: their cells refuse.
    GridRect area = image_->GetRect({point_.x, point_.y}, quarter_);
    area = {area.y0 - kStructureSearchMargin, area.x0 - kStructureSearchMargin,
            area.y1 + kStructureSearchMargin, area.x1 + kStructureSearchMargin};
    const Game* const game = GetGame();
    const std::vector<GridRect> structures = StandingStructureRects(
        area, AsUnit(ResolveHandle(builder_)), game != nullptr ? game->LocalPlayerIndex() : 0);
    for (std::int32_t row = 0; row < height(); ++row) {
        for (std::int32_t column = 0; column < width(); ++column) {
            // The cell list is packed by the grid's width while the texels are spaced by the
            // texture's. With width 5 and texture width 8, column 2 of row 1 is cell 7 but texel
            // 10.
            const std::size_t at = static_cast<std::size_t>(row * width() + column);
            std::uint32_t& texel =
                texels[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)];
            if (at >= cells.size() || (cells[at] & kShapeCellFlags) == 0) {
                texel = kClearPixel;
                continue;
            }
            const Vector3 centre = TexelCentre(column, row);
            const Vector2 p{centre.x, centre.y};
            // The two masks read the same query in opposite senses: a false answer refuses the
            // cell for the forbidden mask, a true answer refuses it for the required one. A mask
            // of 0 skips its test.
            const bool forbidden = forbiddenMask_ != 0 && !IsPointPathableMasked(p, forbiddenMask_, nullptr);
            const bool missing = requiredMask_ != 0 && IsPointPathableMasked(p, requiredMask_, nullptr);
            const bool taken = InsideAnyRect(structures, p.x, p.y);
            texel = forbidden || missing || taken ? kRefusedColour : kAllowedColour;
        }
    }
}

}  // namespace tessera
