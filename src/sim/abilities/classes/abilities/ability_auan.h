#pragma once
// "AUan" (below "AAsm"): its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAUan : public AgentClass<AbilityAUan, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUan");
    static constexpr const char* kClassName = "AUan";
    static constexpr std::uint32_t kOrderId = 0xD00F9;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Nonzero: units of the caster's own player are raised first.
    virtual std::int32_t RaisePrefersOwnUnits() const { return 0; }
    // Nonzero: raised units join the caster's player and come back without their life and mana
    // restored; zero: they come back to their own player whole.
    virtual std::int32_t RaiseForCaster() const { return 0; }

    // AAsm's state, then raiseTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.raiseTimer);
    }

    TimerMember raiseTimer;
};

}  // namespace tessera
