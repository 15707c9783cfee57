#pragma once
// "BTAR" (below "buff"): a target restriction: while it lasts, the agent it names may not pick
// its owner as a target. Field block: the buff's, then targetSource (45 items).

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Agent;
class Unit;

class BuffBTAR : public AgentClass<BuffBTAR, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BTAR");
    static constexpr const char* kClassName = "BTAR";

    // Attached without a time; source null names none.
    void TargetBuffAttach(Unit& target, const Agent* source);
    // The source test: without a source, true for any unit; otherwise true for every unit but the
    // source. Null is never passed.
    bool TargetBuffSourceDiffers(const Agent* unit) const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("targetSource", self.targetSource);
    }

    AgentHandleField targetSource;
};

// Whether source may pick the unit as a target: the source test of the unit's first target
// restriction decides; a unit without one may be targeted by anyone.
bool UnitMayBeTargetedBy(const Unit& unit, const Agent* source);
// A new target restriction on the unit that names source, added to the unit's list (its command
// card is refreshed). Null when the class cannot be made.
BuffBTAR* AttachTargetRestriction(const Agent* source, Unit& unit);
// Every live restriction that names the agent is taken off its owner (in handle order).
void DropTargetRestrictionsNaming(Agent& agent);
// The removal of an agent that restrictions may name: its restrictions go
// (DropTargetRestrictionsNaming), then the agent itself goes through its link.
void DropTargetRestrictionsOf(Agent& agent);

}  // namespace tessera
