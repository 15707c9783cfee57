#pragma once
// "Afla" (below "AAsm"): a spell cast on a point that reveals the area around it for a time (the
// effect "Xfla"); it has charges, shown on its button, and the last one blocks it. Its field block
// has 59 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAfla : public AgentClass<AbilityAfla, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afla");
    static constexpr const char* kClassName = "Afla";

    std::uint32_t GetOrderId() const override { return 0xD005C; }
    std::uint32_t GetOrderTargetKinds() const override { return 0x4100004; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("flareCharges", self.flareCharges);
    }

    std::uint32_t flareCharges = 0;
};

}  // namespace tessera
