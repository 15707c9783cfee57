#pragma once
// "BPSE" (below "buff"): compels its owner towards a source unit while it lasts: the owner is
// ordered at the source (0xD0005) when the first such buff takes hold, and let go when the last
// one ends. A source whose abilities are locked makes the buff inert. Field block: the buff's,
// then compelSource (45 items).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBPSE : public AgentClass<BuffBPSE, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BPSE");
    static constexpr const char* kClassName = "BPSE";
    // Inert: the source is exempt, no order was given.
    static constexpr std::uint32_t kFlagInert = 0x100;
    static constexpr OrderId kCompelOrder = 0xD0005;

    // Holds the unit for the time, or, when it is held already, for at least the time and
    // towards the new source: one hold per unit, however many spells give it.
    static void HoldOrRenew(Unit& target, Real duration, Unit& source);

    void CompelBuffAttach(Unit& target, Real duration, Unit& source);
    // A longer duration, and the new source.
    void CompelBuffChange(Real duration, Unit& source);
    // The normal removal; unless inert the owner is let go, looks home and resumes its plan.
    void RemoveBuff() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("compelSource", self.compelSource);
    }

    // The unit the owner is ordered towards.
    AgentHandleField compelSource;
};

// Whether another compelling buff than except holds the unit (an inert one holds nothing).
bool IsUnitCompelled(const Unit& unit, const BuffBPSE* except);

}  // namespace tessera
