#pragma once
// "Blsh" (below "buff"): while it stays on its carrier it damages the units around the carrier
// every interval. Each unit a tick damages gets the marker "Blsa" for one interval, so that a unit
// inside several such areas is hit once an interval; the hit unit's abilities are told which
// ability caused the hit. The mana-draining buffs ("BEim") are built on it and mark units their
// own way.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBlsh : public AgentClass<BuffBlsh, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Blsh");
    static constexpr const char* kClassName = "Blsh";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr TypeCode kMarkerCode = CodeFromString("Blsa");

    // Attached for the lifetime (BlshAttach) or until it is removed (BlshAttachLevel); its ticks
    // start one interval later. A source that is no live agent is kept as none.
    void BlshAttach(Unit& target, Real lifetime, Real interval, Real radius, Real amount,
                    std::uint32_t hitFlags, std::int32_t player, std::uint32_t hitEvent, Agent* source);
    void BlshAttachLevel(Unit& target, Real interval, Real radius, Real amount, std::uint32_t hitFlags,
                         std::int32_t player, std::uint32_t hitEvent, Agent* source);
    // A cast on a unit that carries the buff only renews its lifetime.
    void BlshRenew(Real lifetime) { BuffSetExpiry(lifetime, false); }
    // The buff's removal, then no more ticks.
    void RemoveBuff() override;
    // Paused, the ticks stop with the lifetime; resumed, both go on.
    void OnPaused() override;
    void OnResumed() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // One tick: the units around a live carrier are hurt, each only when BlshMarkTarget lets it.
    virtual void BlshTick();
    // The per-unit step of a tick: true damages the unit.
    virtual bool BlshMarkTarget(Unit& unit);
    virtual std::uint32_t BlshDamageKind() const { return 0x400; }

    // The buff's items, then the ones below in this order.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sourcePlayer", self.sourcePlayer);
        v("areaRadius", self.areaRadius);
        v("tickInterval", self.tickInterval);
        v("tickAmount", self.tickAmount);
        v("hitEventId", self.hitEventId);
        v("sourceHandle", self.sourceHandle);
    }
    // The buff's state, then the tick timer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.tickTimer);
    }

    // The player the buff was applied for.
    std::int32_t sourcePlayer = 0;
    RealMember areaRadius;
    // Seconds between ticks; also each marker's lifetime.
    RealMember tickInterval;
    RealMember tickAmount;
    // What the abilities of a hit unit are told: the applying ability's order id.
    std::uint32_t hitEventId = 0;
    // The agent that applied the buff.
    AgentHandleField sourceHandle;
    TimerMember tickTimer;

  protected:
    void SetUpTicks(Real interval, Real radius, Real amount, std::uint32_t hitFlags, std::int32_t player,
                    std::uint32_t hitEvent, Agent* source);
    // The carrier's abilities are told of the hit, unless the unit is the carrier itself.
    void TellHitUnit(Unit& unit);
};

}  // namespace tessera
