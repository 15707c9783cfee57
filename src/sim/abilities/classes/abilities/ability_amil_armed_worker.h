#pragma once
// "Amil" (below "Acal"): the worker's side of the call to arms: the worker takes its armed form
// while it carries "Bmil" and goes back to gathering afterwards. Its field block has 44 items for
// the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_acal_two_order_base.h"

namespace tessera {

class AbilityAmil : public AgentClass<AbilityAmil, AbilityAcal> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amil");
    static constexpr const char* kClassName = "Amil";

    std::uint32_t GetOrderId() const override { return 0xD0068; }
    std::uint32_t GetSecondOrderId() const override { return 0xD0069; }
    std::uint32_t GetThirdOrderId() const override { return 0xD0067; }

    // Whether the owner's typeRecord equals workerType (armedType); false without a widget owner.
    bool OwnerIsTypeA() const;
    bool OwnerIsTypeB() const;
    // The class's order routine with the argument 0 (two operations run it).
    void RunOrderRoutine();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("workerType", self.workerType);
        v("armedType", self.armedType);
    }

    std::uint32_t workerType = 0;
    std::uint32_t armedType = 0;
};

}  // namespace tessera
