#pragma once
// An effect at a point that keeps the units standing within a radius of it under watch: after an
// optional start delay it has the engine report the units that come within range, lets the
// derived class accept or ignore each one, keeps the accepted ones attached until they leave, and
// ends a little after its duration. Derived effect classes say what entering and leaving do; the
// class itself is abstract and has no class code of its own.

#include <cstdint>

#include "base/real.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

class Unit;

// The effect's own events: the start after the delay, a unit come within range, a watched unit
// gone out of it, and the end.
inline constexpr std::uint32_t kEventAreaWatchStart = 0xD01C1;
inline constexpr std::uint32_t kEventAreaWatchEnter = 0xD01C8;
inline constexpr std::uint32_t kEventAreaWatchLeave = 0xD01CB;
inline constexpr std::uint32_t kEventAreaWatchEnd = 0xD019F;
// The end comes this long after the duration.
inline constexpr Real kAreaWatchEndDelay = 0.1f;

class AreaWatchEffect : public AgentClass<AreaWatchEffect, PointEffect> {
  public:
    // Derived classes give their own code and name.
    static constexpr TypeCode kTypeCode = kPointEffectCode;
    static constexpr const char* kClassName = "+EIP";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("listenValue", self.listenValue);
        v("radius", self.radius);
        v("duration", self.duration);
    }
    // The point effect's state, then the start timer and the listener.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.startTimer);
        v(self.watch);
    }

    // True keeps the unit under watch.
    virtual bool OnUnitEnter(Unit& unit) = 0;
    virtual void OnUnitLeave(Unit& unit) = 0;

    // Sets the effect up at (x, y) and starts the watch at once or after the start delay.
    void InitAreaWatch(const Real& x, const Real& y, const Real& duration, const Real& listenValue,
                       const Real& radius, const Real& startDelay);
    // Every watched unit leaves and the listener goes.
    void EndAreaWatch();
    // While watching, every watched unit leaves and the engine's listener is marked.
    void FreezeAreaWatch();

    void DeliverEvent(platform::objects::Event& event) override;

    TimerMember startTimer;
    RealMember listenValue;
    RealMember radius;
    RealMember duration;
    // The engine listener holding the watched units; null before the start.
    platform::objects::RefPtr<ListenerRef> watch;

  private:
    void StartWatch();
    void LeaveAll();
};

}  // namespace tessera
