#pragma once
// "Asta" (below "AAsm") and its ward's buff "Bstt" (below "BTLF"): a trap ward of type "otot" set
// on a point for the caster's player. After its arming delay the ward hides and watches a radius;
// the first enemy on the ground that comes within it, or shows itself there, sets it off: a second
// later every unit the spell may target within the trigger area is held by "BPSE" for the pause
// duration (heroes for their own), and the ward dies. Until it is armed nothing sets it off.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

// What the ward is given when it is set.
struct TrapSettings {
    Real duration = 0;
    Real armingDelay = 0;
    Real detectionRadius = 0;
    std::uint32_t targetFlags = 0;
    Real triggerArea = 0;
    Real pauseDuration = 0;
    Real heroPauseDuration = 0;
};

class BuffBstt : public AgentClass<BuffBstt, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bstt");
    static constexpr const char* kClassName = "Bstt";
    static constexpr std::uint32_t kArmingEvent = 0xD01C1;
    static constexpr std::uint32_t kGoingOffEvent = 0xD01B0;
    static constexpr std::uint32_t kUnitNearEvent = 0xD01C8;
    static constexpr std::uint32_t kWatchedBodyEvent = 0xD01A6;
    // The ward's flag word bit while it is armed.
    static constexpr std::uint32_t kFlagArmed = 0x100;
    // Who may set the ward off: enemies on the ground.
    static constexpr std::uint32_t kTriggerTargets = 0x10002;
    // The order an ability claims to make its unit immune to traps.
    static constexpr std::uint32_t kImmunityOrder = 0xD0092;
    static constexpr Real kGoingOffDelay = 1;
    static constexpr std::uint32_t kAnimTagTriggered = 19;
    static constexpr std::uint32_t kAnimTagSprung = 11;

    // Attached for the duration; the arming starts.
    void TrapAttach(Unit& ward, const TrapSettings& settings);
    bool Armed() const { return (flags & kFlagArmed) != 0; }
    void DeliverEvent(platform::objects::Event& event) override;
    void OnBuffRemove() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("firstValue", self.firstValue);
        v("detectionRadius", self.detectionRadius);
        v("triggerArea", self.triggerArea);
        v("pauseDuration", self.pauseDuration);
        v("heroPauseDuration", self.heroPauseDuration);
    }
    // The watch's handle and the timer follow the buff's own state; a ward loaded before it armed
    // arms on time, one loaded armed watches on.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.watcher);
        v(self.timer);
    }

    RealMember firstValue;
    RealMember detectionRadius;
    RealMember triggerArea;
    RealMember pauseDuration;
    RealMember heroPauseDuration;
    platform::objects::RefPtr<ListenerRef> watcher;
    TimerMember timer;

  private:
    void Arm(Unit& ward);
    // The candidate check, and when it passes the ward shows itself and goes off a second later.
    void Consider(Unit& ward, Unit& unit);
    void GoOff(Unit& ward);
    void StopWatching(Unit& ward);
    bool Immune(Unit& unit);
};

class AbilityAsta : public AgentClass<AbilityAsta, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asta");
    static constexpr const char* kClassName = "Asta";
    static constexpr std::uint32_t kOrderId = 0xD0092;
    static constexpr std::uint32_t kTargetKinds = 0x1100004;
    static constexpr TypeCode kWardType = CodeFromString("otot");
    static constexpr std::int32_t kStatusUnpathable = 58;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The targeted base's checks, then 58 where the point cannot carry the ward.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    void SpellEffect() override;
    // The ward for the caster's player at the point, armed after the level's delay; null when
    // none could be made.
    Unit* SetWard(Real x, Real y);
    TrapSettings LevelSettings() const;
};

}  // namespace tessera
