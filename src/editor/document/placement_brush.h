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
    void RandomizeAll();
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
    Vector3 ground_;
    std::vector<std::unique_ptr<BrushPreview>> previews_;
};

}  // namespace tessera
