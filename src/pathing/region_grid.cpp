#include "pathing/region_grid.h"

#include <algorithm>

#include "pathing/cell_index.h"
#include "pathing/handle_slots.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"

namespace tessera {

namespace {

bool IsRegion(const Shape& shape) {
    return (shape.FlagWord() & kRegionShapeBit) != 0;
}

// The shape a remembered handle still names, or null.
Shape* FindShape(const WorldEngine& engine, const PathBody::RegionHandle& handle) {
    return tessera::FindShape(engine, handle.index, handle.serial);
}

void Notify(Shape& region, TypeCode kind, PathBody& body) {
    if (region.owner == nullptr || region.owner->IsDead()) return;
    EngineNotification record;
    record.kind = kind;
    record.source = &body;
    region.owner->OnEngineNotification(kind, record);
}

}  // namespace

Shape* NewRegionShape(WorldEngine& engine, HandleObject* ownerLink) {
    Shape* const shape = engine.Grid().NewShape(ownerLink);
    if (shape != nullptr) shape->SetFlagWord(shape->FlagWord() | kRegionShapeBit);
    return shape;
}

void RegionSetCell(PathGrid& grid, std::int32_t col, std::int32_t row, Shape& region,
                   std::uint32_t flagWord) {
    grid.SetShapeCell(col, row, region, (flagWord & Shape::kCreatedBit) != 0);
}

void RegionSetRect(PathGrid& grid, std::int32_t row0, std::int32_t col0, std::int32_t row1, std::int32_t col1,
                   Shape& region, std::uint32_t flagWord) {
    const bool set = (flagWord & Shape::kCreatedBit) != 0;
    for (std::int32_t row = row0; row < row1; ++row) {
        for (std::int32_t col = col0; col < col1; ++col) {
            if (grid.Contains(col, row)) grid.SetShapeCell(col, row, region, set);
        }
    }
}

void RegionsAt(const PathGrid& grid, std::int32_t col, std::int32_t row, std::vector<Shape*>& out) {
    grid.ShapesAt(col, row, out);
    out.erase(std::remove_if(out.begin(), out.end(), [](const Shape* s) { return !IsRegion(*s); }),
              out.end());
}

void UpdateRegionCrossings(WorldEngine& engine) {
    PathGrid& grid = engine.Grid();
    // Without a shape on the grid no body stands in a region: only a body that stood in one can
    // cross (out of it), and none ever did.
    if (!grid.ListsShapes() && !engine.BodiesHaveBeenInRegions()) return;
    // Handles first: a notification may remove bodies or regions, so each is found again.
    std::vector<PathBody::RegionHandle> bodies;
    for (const PathBody* body : BodiesInHandleOrder(engine)) bodies.push_back({body->index, body->serial});
    std::vector<Shape*> now;
    const auto contains = [](const std::vector<PathBody::RegionHandle>& list,
                             const PathBody::RegionHandle& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    for (const PathBody::RegionHandle& self : bodies) {
        PathBody* body = FindPathBody(engine, self.index, self.serial);
        if (body == nullptr) continue;
        // Most bodies stand in no region and stood in none: nothing to compare. Without a shape on
        // the grid no body stands in a region, and its place need not be asked.
        if (!grid.ListsShapes() && body->regionsInside.empty()) continue;
        const Vector2 p = body->CurrentPosition();
        RegionsAt(grid, CellFloor(p.x), CellFloor(p.y), now);
        if (now.empty() && body->regionsInside.empty()) continue;
        std::vector<PathBody::RegionHandle> inside;
        inside.reserve(now.size());
        for (const Shape* shape : now) inside.push_back({shape->index, shape->serial});
        if (body->regionsInside == inside) continue;
        const std::vector<PathBody::RegionHandle> before = body->regionsInside;
        body->regionsInside = inside;
        if (!inside.empty()) engine.NoteBodyInRegion();
        for (const PathBody::RegionHandle& h : before) {
            if (contains(inside, h)) continue;
            Shape* const region = FindShape(engine, h);
            body = FindPathBody(engine, self.index, self.serial);
            if (region != nullptr && body != nullptr) Notify(*region, kNotifyRegionLeave, *body);
        }
        for (const PathBody::RegionHandle& h : inside) {
            if (contains(before, h)) continue;
            Shape* const region = FindShape(engine, h);
            body = FindPathBody(engine, self.index, self.serial);
            if (region != nullptr && body != nullptr) Notify(*region, kNotifyRegionEnter, *body);
        }
    }
}

}  // namespace tessera
