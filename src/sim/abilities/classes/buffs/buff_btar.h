#pragma once
// "BTAR" (below "buff"): a target restriction: while it lasts, only the unit it names passes its
// source test (the target checks of the shared helpers ask it). Field block: the buff's, then
// targetSource (45 items).

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBTAR : public AgentClass<BuffBTAR, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BTAR");
    static constexpr const char* kClassName = "BTAR";

    // Attached without a time; source null names none.
    void TargetBuffAttach(Unit& target, const Unit* source);
    // Without a source: true for any unit; otherwise true for every unit but the source.
    bool TargetBuffSourceDiffers(const Agent* unit) const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("targetSource", self.targetSource);
    }

    AgentHandleField targetSource;
};

}  // namespace tessera
