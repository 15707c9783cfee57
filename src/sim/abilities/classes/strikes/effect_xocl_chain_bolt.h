#pragma once
// "XOcl" (below "B-Ro"): one bolt of the chain spell "AOcl": it draws the bolt, deals its damage
// when it arrives, asks the spell for the next jump and removes its picture a second after launch.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/timed_world_object.h"

namespace tessera {

class AbilityAOcl;
class Unit;

class TimedObjectXOcl : public AgentClass<TimedObjectXOcl, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XOcl");
    static constexpr const char* kClassName = "XOcl";
    static constexpr std::uint32_t kHitEvent = 0xD01D2;
    static constexpr std::uint32_t kRemovalEvent = 0xD01D3;
    // The kind of a bolt's damage.
    static constexpr std::uint32_t kBoltDamageKind = 1024;

    // From `from` to `to` for the damage: it keeps who cast it and the spell to ask for the next
    // jump, and strikes after the hit delay.
    void BoltLaunch(const Unit& from, const Unit& to, Real damage, const Unit& castBy,
                    const AbilityAOcl& spell, Real hitDelay, Real removalDelay);
    // The damage to the target while it lives, then the next jump from it.
    void BoltHit();
    void DeliverEvent(platform::objects::Event& event) override;
    // Cancels both timers and removes the bolt (once).
    void BoltRelease();

    // The bolt's source, target, damage kind and damage are the "B-Ro" handles, first word and
    // first Real.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("caster", self.caster);
        v("nextTarget", self.nextTarget);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.hitTimer);
        v(self.removalTimer);
    }

    TimerMember hitTimer;
    TimerMember removalTimer;
    AgentHandleField caster;
    // The spell whose next jump the bolt asks for.
    AgentHandleField nextTarget;
};

}  // namespace tessera
