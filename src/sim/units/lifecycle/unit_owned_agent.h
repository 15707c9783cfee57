#pragma once
// UnitOwnedAgent ("uref"): an agent that belongs to a unit and sits in one of the unit's lists
// (its ability list for abilities and buffs, its task stack for tasks). The base of every
// ability, buff and task.

#include <cstdint>

#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

class AbilityOperations;

class UnitOwnedAgent : public AgentClass<UnitOwnedAgent, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("uref");
    static constexpr const char* kClassName = "UnitOwnedAgent";

    // Hangs this agent under the owner (Agent::SetOwner) and links it in front of next:
    // nextInOwnerList takes next's link handle when that link is live, else (-1, -1). The extra
    // word is kept.
    void SetOwnerUnit(Agent* owner, const Agent* next);

    // The owning agent's answer (the unit's owner player index); -1 without an owner.
    std::int32_t OwnerPlayerIndex() const override;
    // What the unit's ability list asks of this agent when it is an ability or buff; null for
    // tasks and anything else.
    virtual AbilityOperations* AsAbility() { return nullptr; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("nextInOwnerList", self.nextInOwnerList);
    }

    // The next agent of the owning unit's list.
    AgentHandleField nextInOwnerList;
};

}  // namespace tessera
