#pragma once
// "Bhea" (below "buff"): the marker a heal leaves on its target for a while: other healers pass
// the unit by until it runs out.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBhea : public AgentClass<BuffBhea, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bhea");
    static constexpr const char* kClassName = "Bhea";

    std::int32_t QueryBuffB() const override { return 0; }
    // Not magic: a mark for the healers, not an effect on the unit.
    std::int32_t AbilityIsKind(std::uint32_t /*kind*/) const override { return 0; }

    // On the target for the time, held by the healer (none when it is gone).
    void MarkerApply(Unit& target, Real time, const Unit* healer);
    // The healer, while it is still there.
    Unit* Healer() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
    }

    AgentHandleField source;
};

}  // namespace tessera
