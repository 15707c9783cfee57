#pragma once
// "Brej" (below "buff"): heals its unit by an amount spread over its time, one share a second.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBrej : public AgentClass<BuffBrej, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Brej");
    static constexpr const char* kClassName = "Brej";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr Real kTickInterval = 1.0f;
    // The buff outlives its last tick by this much.
    static constexpr Real kEndMargin = 0.01f;

    std::int32_t QueryBuffC() const override { return 1; }

    // On the target for time + kEndMargin, healing amount / time every second.
    void HealOverTimeApply(Unit& target, Real time, Real amount);
    void DeliverEvent(platform::objects::Event& event) override;
    void OnBuffRemove() override { tickTimer.Cancel(); }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("healRate", self.healRate);
    }

    // The buff's state, then tickTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.tickTimer);
    }

    TimerMember tickTimer;
    RealMember healRate;
};

}  // namespace tessera
