#pragma once
// A region: a set of map cells that raises an event whenever a body enters or leaves it. The agent
// owns one region object (a shape on the engine's grid), lets other agents subscribe to its two
// events, adds cells to the region and answers whether a point lies inside.

#include <cstdint>

#include "object/agent.h"
#include "object/agent_event.h"
#include "pathing/vector2.h"

namespace tessera {

class MovingPointRef;
class Shape;
struct GridRect;

inline constexpr std::uint32_t kEventRegionEnter = 0x401900C8;
inline constexpr std::uint32_t kEventRegionLeave = 0x401900C9;

// What a region raises: the agent that crossed and the region.
class RegionEvent : public AgentEvent {
  public:
    RegionEvent(std::uint32_t eventCode, Agent* crosser, Agent* regionAgent)
        : AgentEvent(eventCode, crosser), region(regionAgent) {}

    Agent* region;
};

class RegionAgent : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+agr");
    static constexpr const char* kClassName = "RegionAgent";
    static constexpr std::uint32_t kSubscriptionLimit = 1024;

    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }

    void OnAttachedToLink(AgentLink& link) override;
    void OnBeforeRemoval() override;
    void OnEngineNotification(TypeCode kind, const EngineNotification& record) override;
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    void SubscribeEnter(std::int32_t value, Agent* listener);
    void SubscribeLeave(std::int32_t value, Agent* listener);
    void UnsubscribeEnter(Agent* listener);
    void UnsubscribeLeave(Agent* listener);

    // Adds (flag nonzero) or clears the cell of a world point.
    void SetCellAt(const Real& x, const Real& y, int flag);
    // Adds or clears the cells of a world rectangle {y, x, y, x}: from the first corner's cell up
    // to, and including, the second corner's cell.
    void SetCellsInRect(const GridRect& rect, int flag);

    bool ContainsXY(const Real& x, const Real& y) const;
    bool ContainsPoint(const Vector2& point) const { return ContainsXY(point.x, point.y); }
    bool ContainsRef(const MovingPointRef& ref) const;

    // Null before the agent is attached to its link and after its removal. Made when the agent
    // is attached, a fixed point of the simulation, so that asking a region anything never takes
    // a handle. A saved game restores the region's link while the engine restores its objects
    // with their saved handles: none is made then, the record names the saved one.
    Shape* RegionObject() const;

  private:
    // Named by handle: the engine may release the object first (a world reset).
    ObjectHandle region_;
};

void RegisterRegionAgentClass();

}  // namespace tessera
