#pragma once
// The walkable platforms of the world (bridges and the like): widgets whose type carries a
// walkable top. While one stands, the pathing cells under it take its level, the ground height
// under it is its surface and world picks can hit its model. The widget code registers and
// removes platforms (SetPlatform); the world facade asks the list.
//
// What the world needs of a widget (its type, position, facing and level offset, its type's
// pathing footprint and the ray test of its model) comes through PlatformWidgetServices, which the
// units code registers; without them a widget has no footprint and its model is never hit.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/port.h"
#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "object/classes/game_agent.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class PlatformWidgetServices {
  public:
    virtual ~PlatformWidgetServices() = default;
    virtual TypeCode TypeOf(const VisibleAgent& widget) const;
    virtual Vector3 PositionOf(const VisibleAgent& widget) const;
    virtual Real FacingOf(const VisibleAgent& widget) const;
    // Extra levels of the widget's walkable top: its type's level value plus its height above the
    // ground in levels, rounded.
    virtual std::int32_t LevelOffsetOf(const VisibleAgent& widget) const;
    // The footprint's size in pathing cells (columns, rows); false for none.
    virtual bool FootprintSize(const platform::objects::RefObject& footprint, std::int32_t& width,
                               std::int32_t& height) const;
    // The footprint's world rectangle at the position and orientation (0 to 3): first row
    // coordinate, first column coordinate, last row coordinate, last column coordinate.
    virtual bool FootprintRect(const platform::objects::RefObject& footprint, float x, float y,
                               int orientation, Real out[4]) const;
    // One call per footprint cell: its world point and whether it is part of the walkable top.
    using CellVisitor = std::function<void(float x, float y, bool top)>;
    virtual void WalkFootprint(const platform::objects::RefObject& footprint, float x, float y,
                               int orientation, const CellVisitor& visit) const;
    // Whether the segment from start to end hits the model; distance from start.
    virtual bool ModelRayTest(ModelInstance& model, const Vector3& start, const Vector3& end,
                              float& distance) const;
};
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
using PlatformWidgetPort = Port<PlatformWidgetServices>;
PlatformWidgetServices& GetPlatformWidgetServices();

struct PlatformEntry {
    platform::objects::RefPtr<VisibleAgent> widget;
    std::int32_t baseLevel = 0;
    std::int32_t topBonus = 0;
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;
    // One level per covered pathing cell, row by row.
    std::vector<std::int32_t> levels;
};

// The orientation of a facing: 0, 1 or 2 within the tolerance of no turn, a quarter turn or a
// half turn; 3 for anything else.
int PlatformOrientation(Real facing);

class PlatformList {
  public:
    virtual ~PlatformList() = default;
    // Registers (add) or removes the widget. A widget already listed is not recomputed; removing
    // moves the last entry into the gap.
    void SetPlatform(platform::objects::RefPtr<VisibleAgent> widget, std::int32_t add);
    const std::vector<PlatformEntry>& Entries() const { return entries_; }

    // The highest platform surface under (x, y).
    virtual bool GetPlatformHeight(float x, float y, float& height) const;
    // The largest level of the platforms covering a pathing cell.
    virtual bool GetPlatformCellLevel(std::int32_t col, std::int32_t row, std::int32_t& level) const;
    // The nearest platform model hit of the ray from start to end.
    virtual bool RayTest(const Vector3& start, const Vector3& end, float& distance) const;

  private:
    void UpdateEntry(PlatformEntry& entry) const;
    std::vector<PlatformEntry> entries_;
};

}  // namespace tessera
