#pragma once
// AIGuardPost ("AIgp"): a point where a computer player keeps one unit of a type. The post counts
// the units bound to it; while that count is at most the player's refill limit, a post whose unit
// is gone asks for another of its type.

#include <cstdint>

#include "ai/ai_names.h"
#include "base/port.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

class Unit;

class AIGuardPost : public AgentClass<AIGuardPost, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = ai_names::kGuardPostCode;
    static constexpr const char* kClassName = "AIGuardPost";
    // A unit nearer its post than this is already there.
    static constexpr Real kAtPostRange = 50.0f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("x", self.x);
        v("y", self.y);
        v("unitType", self.unitType);
        v("unit", self.unit);
        v("fillCount", self.fillCount);
        v("next", self.next);
    }

    void BindUnit(Unit& guard);
    // Sends the unit back to the post's point unless it is there.
    void TakeUnit(Unit& guard);
    Unit* Guard() const;
    bool IsWaiting() const { return Guard() == nullptr; }
    void WatchGuard(Unit& guard, bool on);

    // The clean-up before removal: the post stops listening to its unit and forgets it.
    void OnBeforeRemoval() override;

    RealMember x;
    RealMember y;
    std::uint32_t unitType = 0;
    AgentHandleField unit;
    std::int32_t fillCount = 0;
    AgentHandleField next;
};

// The player's computer player lets go of every guard post and the units that hold them; nothing
// without one.
void ClearAIGuardPosts(std::int32_t playerIndex);

// Where a computer player sends a request for a unit or building (the production work): the
// default asks for nothing.
class AIProductionRequests {
  public:
    virtual ~AIProductionRequests() = default;
    // A request for one unit of the type, by the builder (null: any) for the town slot (-1: any);
    // whether an order was given.
    virtual bool PlaceBuilding(std::int32_t /*playerIndex*/, TypeCode /*type*/, Unit* /*builder*/,
                               std::int32_t /*townSlot*/) {
        return false;
    }
};
using AIProductionPort = Port<AIProductionRequests>;

}  // namespace tessera
