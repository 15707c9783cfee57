/*
 * Connects destructables with the world's platform list in both directions.
 * SetDestructablePlatform pushes changes: it passes over types that are not walkable, takes the
 * widget out of the list and, if it stands, puts it back. RegisterDestructablePlatformServices
 * installs the object through which the list asks back for position, facing, level, footprint
 * cells and model hits. Those answers get base references and cast them down, so an object of
 * another class gives a zero value, false or no visits.
 */
#include "sim/units/widgets/destructable_platforms.h"

#include "model/model_instance_list.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"
#include "world/placed/walkable_platforms.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

// The destructable data's walkable flag; a footprint cell without the unwalkable path flag is
// part of the walkable top.
constexpr const char* kWalkableColumn = "walkable";
constexpr std::uint8_t kUnwalkableCell = 0x02;

bool IsWalkableType(const TypeCode code) {
    // Without a table no type counts as walkable, and SetDestructablePlatform then leaves the list
    // alone.
    const DestructableDataTable* const table = GetDestructableDataTable();
    return table != nullptr && table->GetIntFieldByName(code, kWalkableColumn, 0) != 0;
}

const Destructable* AsDestructable(const VisibleAgent& widget) {
    return dynamic_cast<const Destructable*>(&widget);
}

const UnitFootprint* AsFootprint(const platform::objects::RefObject& footprint) {
    return dynamic_cast<const UnitFootprint*>(&footprint);
}

class DestructablePlatformServices final : public PlatformWidgetServices {
  public:
    TypeCode TypeOf(const VisibleAgent& widget) const override {
        const Destructable* const d = AsDestructable(widget);
        return d != nullptr ? d->typeRecord : 0;
    }
    Vector3 PositionOf(const VisibleAgent& widget) const override {
        const Destructable* const d = AsDestructable(widget);
        return d != nullptr ? d->GetPosition().GetPosition() : Vector3{};
    }
    Real FacingOf(const VisibleAgent& widget) const override {
        const Destructable* const d = AsDestructable(widget);
        return d != nullptr ? d->facing : kRealZero;
    }
    std::int32_t LevelOffsetOf(const VisibleAgent& widget) const override {
        const Destructable* const d = AsDestructable(widget);
        return d != nullptr ? GetDestructableHeightLevel(*d) : 0;
    }
    bool FootprintSize(const platform::objects::RefObject& footprint, std::int32_t& width,
                       std::int32_t& height) const override {
        const UnitFootprint* const f = AsFootprint(footprint);
        if (f == nullptr) return false;
        width = f->Width();
        height = f->Height();
        return true;
    }
    bool FootprintRect(const platform::objects::RefObject& footprint, const float x, const float y,
                       const int orientation, Real out[4]) const override {
        const UnitFootprint* const f = AsFootprint(footprint);
        if (f == nullptr) return false;
        const GridRect rect = f->GetRect({x, y}, orientation);
        // The values go out with y ahead of x, as y0, x0, y1, x1; a caller that reads them x first
        // swaps the axes.
        out[0] = rect.y0;
        out[1] = rect.x0;
        out[2] = rect.y1;
        out[3] = rect.x1;
        return true;
    }
    void WalkFootprint(const platform::objects::RefObject& footprint, const float x, const float y,
                       const int orientation, const CellVisitor& visit) const override {
        const UnitFootprint* const f = AsFootprint(footprint);
        if (f == nullptr) return;
        // The visitor travels through the void pointer because a lambda handed over as a plain
        // callback can capture nothing. The const_cast only fits the parameter's type, and the
        // lambda casts back to const. The visitor gets true for a walkable cell: 0x00 and 0x01
        // give true, 0x02 and 0x03 give false.
        f->ForEachCell(
            {x, y}, orientation,
            [](const Vector2& cell, const std::uint8_t value, void* const context) -> std::int32_t {
                (*static_cast<const CellVisitor*>(context))(cell.x, cell.y, (value & kUnwalkableCell) == 0);
                return 1;
            },
            const_cast<CellVisitor*>(&visit));
    }
    bool ModelRayTest(ModelInstance& model, const Vector3& start, const Vector3& end,
                      float& distance) const override {
        return GetModelInstanceScene().HitTestSegment(model, start, end, 0, &distance);
    }
};

}  // namespace

void SetDestructablePlatform(Destructable& destructable, const bool standing) {
    PlatformList* const platforms = GetPlatformHelper();
    if (platforms == nullptr || !IsWalkableType(destructable.typeRecord)) return;
    const platform::objects::RefPtr<VisibleAgent> widget(&destructable);
    // A listed platform is not worked out again by adding it: a moved one is taken out first.
    platforms->SetPlatform(widget, 0);
    // When it no longer stands, the removal above is the whole job.
    if (standing) platforms->SetPlatform(widget, 1);
}

void RegisterDestructablePlatformServices(const bool on) {
    // A function-local static lives until the program ends, so the pointer kept by the port stays
    // valid until this is called with false.
    static DestructablePlatformServices services;
    PlatformWidgetPort::Set(on ? &services : nullptr);
}

}  // namespace tessera
