#pragma once
// What a click of the doodad brush or the unit placement would create, shown under the pointer:
// one preview per position of the brush's pattern, each with the variation, facing and scale the
// click will use and its pathing footprint turned to its facing. The brush follows the palette's
// description; the document reads every preview's values back when the user clicks, so exactly
// what was shown is placed.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/type_code.h"
#include "base/vector3.h"
#include "editor/document/footprint_turn.h"

namespace tessera {

// The palette's current selection as the brush reads it.
struct PlacementDesc {
    // -1 none, 3 doodads and destructables, 4 units and the other unit-layer objects.
    std::int32_t kind = -1;
    // The pattern spans 2 n - 1 positions each way.
    std::int32_t size = 0;
    // 0 round, any other value square.
    std::int32_t shape = 0;
    TypeCode type = 0;
    // Doodads: the variation, -1 random; units: the owning player.
    std::int32_t variationOrPlayer = -1;
    // Doodads: the facing in degrees, -1 random; units: the hold flag.
    std::int32_t facingOrHold = -1;
    // 0 to 4, 5 when the scale below is explicit.
    std::int32_t scaleMode = 0;
    std::int32_t alternate = 0;
    std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
    float extra = 0.0f;

    // The first eight words decide: the explicit scale and the extra value do not.
    bool Equals(const PlacementDesc& other) const;
};

// What the brush needs to know of a type (the document reads it from the object data).
struct PlacementTypeFacts {
    std::int32_t variationCount = 1;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    bool canScale = false;
    // The distance between two positions of the pattern; 0 keeps the brush to one position.
    float spacing = 0.0f;
    // The footprint picture, in pathing cells.
    std::int32_t footprintWidth = 0;
    std::int32_t footprintHeight = 0;
    // Unit descriptions: what the type is placed as (0 unit, 1 building, 2 item, 3 start
    // location), which decides its facing.
    std::int32_t placementKind = 0;
};

// Where a preview's footprint lies on the pathing grid of a map.
struct FootprintGrid {
    float minX = 0.0f;
    float minY = 0.0f;
    float cell = 32.0f;
};

// The pattern of a brush of size n: rows and columns of 2 n - 1 positions, spacing apart around
// the pointer. A round brush (shape 0, n > 1) staggers every other column by half a step and keeps
// the positions inside an ellipse (limit 1.4 for n = 2, 1.2 beyond). One position at the pointer
// for n = 1 or without spacing.
std::vector<Vector3> BrushPatternOffsets(std::int32_t size, bool round, float spacingX, float spacingY);

// Random values in [0, 1): the brush uses the editor's own generator, never a simulation stream.
using BrushRandom = std::function<float()>;

class BrushPreview {
  public:
    explicit BrushPreview(const Vector3& offset) : offset_(offset) {}

    // Takes the description, then rolls its appearance.
    void SetDescription(const PlacementDesc& desc, const PlacementTypeFacts& facts,
                        const BrushRandom& random);
    void RandomizeAppearance(const BrushRandom& random);
    void MoveTo(const Vector3& point);
    // The placement rules' answer at the position: the position and facing they settle on (the
    // footprint turns with the facing), whether the spot is free, and which footprint cells are
    // blocked (one byte per cell, row by row; may be empty).
    void Settle(const Vector3& position, float facing, bool valid, std::vector<std::uint8_t> blocked);
    // The type's footprint picture as the layer loaded it, in pathing cells, and its pixels (row by
    // row; the low byte of each is the cell's pathing flags).
    void SetFootprintSize(std::int32_t width, std::int32_t height);
    void SetFootprintValues(std::vector<std::uint32_t> values) { footprintValues_ = std::move(values); }
    // Without ground under the pointer the preview hides and reports no footprint.
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }
    bool IsValid() const { return valid_; }
    // Semi-transparent white where the spot is free, red where it is not.
    std::uint32_t Tint() const;
    // The footprint's corner cell on the grid.
    void PlaceFootprint(const FootprintGrid& grid);
    std::int32_t FootprintOriginX() const { return originX_; }
    std::int32_t FootprintOriginY() const { return originY_; }
    // Whether the shown footprint covers the pathing cell, the pathing flags it gives the cell
    // (turned with the footprint) and whether it is blocked there; an alternate-state doodad
    // reports none.
    bool GetFootprintCell(std::int32_t x, std::int32_t y, std::uint8_t& flags, bool& blocked) const;

    const Vector3& Offset() const { return offset_; }
    const Vector3& Position() const { return position_; }
    std::int32_t Variation() const { return variation_; }
    // Radians.
    float Facing() const { return facing_; }
    const std::array<float, 3>& Scale() const { return scale_; }
    // Fills in what a click places: units their facing (radians in scale x); doodads the
    // variation, the facing in whole degrees, scale mode 5 and the three scales.
    void GetPlacementParams(PlacementDesc& desc) const;
    const TurnedFootprint& Footprint() const { return footprint_; }

  private:
    void UpdateFootprint();

    Vector3 offset_;
    Vector3 position_;
    bool visible_ = true;
    bool valid_ = true;
    std::vector<std::uint8_t> blocked_;
    std::vector<std::uint32_t> footprintValues_;
    std::int32_t originX_ = 0;
    std::int32_t originY_ = 0;
    PlacementDesc desc_;
    PlacementTypeFacts facts_;
    std::int32_t variation_ = 0;
    float facing_ = 0.0f;
    std::array<float, 3> scale_{1.0f, 1.0f, 1.0f};
    TurnedFootprint footprint_;
};

class PlacementBrush {
  public:
    explicit PlacementBrush(BrushRandom random);

    // A description other than the current one (or the first) lays the previews out anew.
    void Sync(const PlacementDesc& desc, const PlacementTypeFacts& facts);
    const PlacementDesc& Description() const { return desc_; }
    void MoveTo(const Vector3& ground);
    const Vector3& GroundPoint() const { return ground_; }
    // Whether the last pick found ground under the pointer: the previews show only then.
    void SetGroundHit(bool hit);
    bool GroundHit() const { return groundHit_; }
    // The first shown preview whose footprint covers the pathing cell answers.
    bool GetFootprintCell(std::int32_t x, std::int32_t y, std::uint8_t& flags, bool& blocked) const;
    // Counts every rebuild of the previews, so what shows them knows to load them again.
    std::uint32_t Generation() const { return generation_; }
    BrushPreview* MutablePreview(std::int32_t index);
    // Every preview rolls its variation, facing and scale again.
    void RandomizeAll();
    // When the brush's type is among the codes, its previews are made again from the type's new
    // data (model and footprint) at the next sync.
    void OnTypesChanged(const std::vector<TypeCode>& codes);
    void Clear();

    std::int32_t GetPreviewCount() const { return static_cast<std::int32_t>(previews_.size()); }
    const BrushPreview* Preview(std::int32_t index) const;
    // False (desc untouched) for an index outside the brush.
    bool GetPlacementParams(std::int32_t index, PlacementDesc& desc) const;
    // The brush's ground point for an index outside it.
    Vector3 GetPreviewPosition(std::int32_t index) const;

  private:
    BrushRandom random_;
    PlacementDesc desc_;
    bool synced_ = false;
    bool groundHit_ = true;
    std::uint32_t generation_ = 0;
    Vector3 ground_;
    std::vector<std::unique_ptr<BrushPreview>> previews_;
};

}  // namespace tessera
