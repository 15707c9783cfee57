#pragma once
// "ddmg" (DelayedAreaDamage, below GameAgent): an area-damage request held until its delay has
// run out (area_damage.h). Init fills the bands, the point, the damage words and the source and
// starts the timer; when it fires the bands are dealt and the object removes itself. Its field
// block is GameAgent's; everything else travels in its state.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/units/combat/area_damage.h"

namespace tessera {

class DumpSink;
class Unit;

class DelayedAreaDamage : public AgentClass<DelayedAreaDamage, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ddmg");
    static constexpr const char* kClassName = "ddmg";
    // The timer event that deals the damage.
    static constexpr std::uint32_t kFireEvent = 0xD01C1;

    // Sets the first count (at most 4) bands through their members, the point and the words,
    // names the source while it is live (the player becomes its owner's index) and starts the
    // one-shot timer on itself.
    void Init(Real delay, Real atX, Real atY, const DamageBand* bands, std::int32_t bandCount,
              std::uint32_t hitKind, std::uint32_t hitFlags, std::int32_t hitAttackType, std::uint32_t mask,
              Unit* sourceUnit, std::int32_t sourcePlayer);

    // The fire event deals the damage (without a source when it died meanwhile) and
    // removes the object; other events are not handled.
    void DeliverEvent(platform::objects::Event& event) override;
    // The timer goes with the object.
    void OnBeforeRemoval() override;

    // GameAgent's state (with the order-id blocks), then the items below. A stored band array
    // longer than four fails the stream and its values are not read.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timer);
        v(self.x);
        v(self.y);
        v(self.radii);
        v(self.amounts);
        v(self.count);
        v(self.kind);
        v(self.damageFlags);
        v(self.attackType);
        v(self.targetMask);
        v(self.source);
        v(self.player);
    }
    // The agent word, the point, all four radii and amounts, the five words, the source and the
    // player: more lines than the field block counts.
    void DumpFields(DumpSink& sink) const override;

    TimerMember timer;
    RealMember x;
    RealMember y;
    CountedArray<RealMember, kMaxDamageBands> radii;
    CountedArray<RealMember, kMaxDamageBands> amounts;
    std::int32_t count = 0;
    std::uint32_t kind = 0;
    // Not the agent's own flag word.
    std::uint32_t damageFlags = 0;
    std::int32_t attackType = 0;
    std::uint32_t targetMask = 0;
    AgentHandleField source;
    std::int32_t player = 0;
};

}  // namespace tessera
