/*
 * Ties an agent to one region shape on the engine's grid and turns the engine's crossing
 * notifications into events for subscribers. The shape is made when the agent is attached, kept
 * only as a handle, and looked up again through RegionObject at every use, so cell edits, queries,
 * saving and removal all cope with a shape that is gone. World coordinates are converted to cells
 * before they reach the grid functions. Saving writes the agent part, the enter and leave
 * subscriptions and then the handle, and loading must read them in that same order.
 */
#include "object/region_agent.h"

#include <vector>

#include "object/agent_link.h"
#include "object/class_pool.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/type_registry.h"
#include "pathing/cell_index.h"
#include "pathing/path_grid.h"
#include "pathing/region_grid.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

// Passed to the grid functions for any nonzero flag; 0 is passed to clear.
constexpr std::uint32_t kCellFlagWord = 0x1000000;

// World to grid to cell: x = 100 gives column 3, as a cell is 32 world units wide.
std::int32_t CellOfWorldX(Real x) {
    return GridToCell(WorldToGridX(x));
}
std::int32_t CellOfWorldY(Real y) {
    return GridToCell(WorldToGridY(y));
}

// Null when there is no registry, so callers must check before use.
WorldEngine* Engine() {
    const TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->Engine() : nullptr;
}

}  // namespace

void RegionAgent::OnAttachedToLink(AgentLink& link) {
    Agent::OnAttachedToLink(link);
    WorldEngine* const engine = Engine();
    // While the engine restores, region_ is left alone here and LoadState fills it from the
    // record. Making a shape at this point would take an extra handle.
    if (engine == nullptr || engine->IsRestoring()) return;
    // The agent's own link, when it resolves; a region made for no link otherwise.
    AgentLink* const own = GetAgentLink(this);
    HandleObject* const owner = own != nullptr && own->category == kCategoryAgentLink ? own : nullptr;
    const Shape* const region = NewRegionShape(*engine, owner);
    // If no shape could be made, the agent carries on without one: edits do nothing and
    // containment answers false.
    region_ = region != nullptr ? ObjectHandle{region->index, region->serial} : kNoHandle;
}

Shape* RegionAgent::RegionObject() const {
    // The serial is checked along with the index, so a slot that has been reused for a newer
    // object does not pass for the old region.
    HandleObject* const object = LookupHandle(region_.index, region_.serial);
    // Only a region object is taken; a handle that names anything else is none.
    if (object == nullptr || object->category != kCategoryShape || object->classCode != kShapeClassCode)
        return nullptr;
    return static_cast<Shape*>(object);
}

void RegionAgent::OnBeforeRemoval() {
    // The shape has to be resolved before the handle is cleared, as the handle is the only way to
    // it. Once cleared, RegionObject answers null, even to a call made during the release.
    Shape* const region = RegionObject();
    region_ = kNoHandle;
    if (region != nullptr) {
        if (PathGrid* const grid = region->Grid()) grid->ReleaseShape(region);
    }
    Agent::OnBeforeRemoval();
}

// Finds the crossing agent through the body's owner: record.source is the body, its owner the
// link, and the link carries the agent. A body with no owner, or a link carrying no agent, raises
// nothing.
void RegionAgent::OnEngineNotification(TypeCode kind, const EngineNotification& record) {
    std::uint32_t code = 0;
    if (kind == kNotifyRegionEnter) {
        code = kEventRegionEnter;
    } else if (kind == kNotifyRegionLeave) {
        code = kEventRegionLeave;
    } else {
        return;
    }
    const HandleObject* const crossing = record.source;
    if (crossing == nullptr) return;
    const HandleObject* const ownerLink = crossing->owner;
    if (ownerLink == nullptr || ownerLink->CarriedAgent() == nullptr) return;
    RegionEvent event(code, ownerLink->CarriedAgent(), this);
    RaiseEvent(code, event);
}

void RegionAgent::SaveState(platform::objects::MemoryStream& stream) {
    Agent::SaveState(stream);
    SaveSubscriptions(stream, kEventRegionEnter, kSubscriptionLimit);
    SaveSubscriptions(stream, kEventRegionLeave, kSubscriptionLimit);
    const Shape* const region = RegionObject();
    // No region is written as the pair -1, -1, so the record has the same length either way and
    // the handle is its last 8 bytes.
    stream.WriteUInt32(static_cast<std::uint32_t>(region != nullptr ? region->index : -1));
    stream.WriteUInt32(static_cast<std::uint32_t>(region != nullptr ? region->serial : -1));
}

void RegionAgent::LoadState(platform::objects::MemoryStream& stream) {
    Agent::LoadState(stream);
    LoadSubscriptions(stream, kEventRegionEnter, kSubscriptionLimit);
    LoadSubscriptions(stream, kEventRegionLeave, kSubscriptionLimit);
    const std::int32_t index = static_cast<std::int32_t>(stream.ReadUInt32());
    const std::int32_t serial = static_cast<std::int32_t>(stream.ReadUInt32());
    // On a failed stream region_ keeps its earlier value, though the agent part and the
    // subscriptions may already have been read.
    if (stream.Failed()) return;
    region_ = ObjectHandle{index, serial};
    // A handle that now names anything but a region object loads as none.
    if (RegionObject() == nullptr) region_ = kNoHandle;
}

void RegionAgent::SubscribeEnter(std::int32_t value, Agent* listener) {
    RegisterSubscription(kEventRegionEnter, value, listener);
}

void RegionAgent::SubscribeLeave(std::int32_t value, Agent* listener) {
    RegisterSubscription(kEventRegionLeave, value, listener);
}

void RegionAgent::UnsubscribeEnter(Agent* listener) {
    platform::objects::GetSubscriptionTable().Remove(this, kEventRegionEnter, listener);
}

void RegionAgent::UnsubscribeLeave(Agent* listener) {
    platform::objects::GetSubscriptionTable().Remove(this, kEventRegionLeave, listener);
}

void RegionAgent::SetCellAt(const Real& x, const Real& y, int flag) {
    Shape* const region = RegionObject();
    if (region == nullptr || region->Grid() == nullptr) return;
    // The column comes first here, whereas RegionSetRect below takes the row first.
    RegionSetCell(*region->Grid(), CellOfWorldX(x), CellOfWorldY(y), *region, flag != 0 ? kCellFlagWord : 0);
}

void RegionAgent::SetCellsInRect(const GridRect& rect, int flag) {
    Shape* const region = RegionObject();
    if (region == nullptr || region->Grid() == nullptr) return;
    // World 130 to 220 covers cells 4 to 6 on either axis. The corners are passed on as given,
    // without sorting.
    const CellSpan rows = CellRange(WorldToGridY(rect.y0), WorldToGridY(rect.y1));
    const CellSpan columns = CellRange(WorldToGridX(rect.x0), WorldToGridX(rect.x1));
    RegionSetRect(*region->Grid(), rows.first, columns.first, rows.end, columns.end, *region,
                  flag != 0 ? kCellFlagWord : 0);
}

bool RegionAgent::ContainsXY(const Real& x, const Real& y) const {
    const Shape* const region = RegionObject();
    if (region == nullptr || region->Grid() == nullptr) return false;
    std::vector<Shape*> regions;
    regions.reserve(32);
    // Regions may overlap, so one cell can list several; the answer is yes only if this agent's
    // own shape is among them. The 32 reserved is a starting capacity, not a limit.
    RegionsAt(*region->Grid(), CellOfWorldX(x), CellOfWorldY(y), regions);
    for (const Shape* shape : regions) {
        if (shape == region) return true;
    }
    return false;
}

bool RegionAgent::ContainsRef(const MovingPointRef& ref) const {
    // Only x and y count; height plays no part in containment.
    const Vector3 p = ref.GetPosition();
    return ContainsXY(p.x, p.y);
}

void RegisterRegionAgentClass() {
    RegisterPooledClass<RegionAgent, 1>(kAgentCode);
}

}  // namespace tessera
