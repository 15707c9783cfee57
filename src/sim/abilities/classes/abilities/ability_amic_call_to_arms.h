#pragma once
// "Amic" (below "Acal"): the building's call to arms: its first order turns its player's workers
// around it into their armed form for a time (buff "Bmil"), its second order turns them back. Its
// field block has 42 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_acal_two_order_base.h"

namespace tessera {

class AbilityAmic : public AgentClass<AbilityAmic, AbilityAcal> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amic");
    static constexpr const char* kClassName = "Amic";

    std::uint32_t GetOrderId() const override { return 0xD0072; }
    std::uint32_t GetSecondOrderId() const override { return 0xD0073; }

    // GameAgent's state, then timer's own record.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timer);
    }

    TimerMember timer;
};

}  // namespace tessera
