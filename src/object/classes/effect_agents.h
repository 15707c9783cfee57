#pragma once
// Agents that abilities create and keep:
//   "+ERs"  TwoPointEffect   a point effect with a second moving point, a watcher and three values
//   "Xbli"  BlightSpreader   the spreading agent of the blight ability
//   "B-Ar"  ArcMissile       the attack ability's arcing missile
//   "B-Al"  ArcLineMissile   an arc missile along a line between two path points
//   "+Epr"  ValueTracker     follows an engine value for a subject
//   "Xdis"  TwoListenerTracker  a value tracker with a second listener
// Their numbering operations take n from the agent root, not from their parents, and then number
// every handle-reference member of the object, inherited ones included.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/effect_objects.h"
#include "object/classes/game_agent.h"
#include "object/classes/projectiles.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/value_members.h"
#include "object/linear_value_ref.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr TypeCode kTwoPointEffectCode = CodeFromString("+ERs");
inline constexpr TypeCode kBlightSpreaderCode = CodeFromString("Xbli");
inline constexpr TypeCode kArcMissileCode = CodeFromString("B-Ar");
inline constexpr TypeCode kArcLineMissileCode = CodeFromString("B-Al");
inline constexpr TypeCode kValueTrackerCode = CodeFromString("+Epr");
inline constexpr TypeCode kTwoListenerTrackerCode = CodeFromString("Xdis");

class TwoPointEffect : public AgentClass<TwoPointEffect, PointEffect> {
  public:
    static constexpr TypeCode kTypeCode = kTwoPointEffectCode;
    static constexpr const char* kClassName = "+ERs";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("value1", self.value1);
        v("value2", self.value2);
        v("value3", self.value3);
    }

    // The point effect's state, then watchRef (index and serial, or -1, -1).
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // position, sourcePoint.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    MovingPointRef sourcePoint;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
    RealMember value1;
    RealMember value2;
    RealMember value3;
};

class BlightSpreader : public AgentClass<BlightSpreader, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kBlightSpreaderCode;
    static constexpr const char* kClassName = "BlightSpreader";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("mode", self.mode);
        v("maxRadius", self.maxRadius);
        v("interval", self.interval);
        v("radiusStep", self.radiusStep);
        v("steps", self.steps);
        v("param", self.param);
    }

    // GameAgent's state, then stepTimer.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // center.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // The radius reached: steps x radiusStep.
    Real ReachedRadius() const;

    // Fires the next spreading step.
    TimerMember stepTimer;
    // Passed as true or false to each step.
    std::uint32_t mode = 0;
    // Spreading stops at this radius.
    RealMember maxRadius;
    RealMember interval;
    RealMember radiusStep;
    std::int32_t steps = 0;
    // Its low 16 bits go to each step.
    std::uint32_t param = 0;
    MovingPointRef center;
};

class ArcMissile : public AgentClass<ArcMissile, TargetMissile> {
  public:
    static constexpr TypeCode kTypeCode = kArcMissileCode;
    static constexpr const char* kClassName = "B-Ar";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("word1", self.word1);
        v("target", self.target);
        v("word2", self.word2);
        v("arc1", self.arcs[0]);
        v("arc2", self.arcs[1]);
        v("arc3", self.arcs[2]);
        v("arc4", self.arcs[3]);
        v("arc5", self.arcs[4]);
    }

    // What its launcher asks of it.
    virtual std::int32_t LaunchQuery() const { return 0x49; }

    std::uint32_t word1 = 0;
    AgentHandleField target;
    std::uint32_t word2 = 0;
    RealMember arcs[5];
};

class ArcLineMissile : public AgentClass<ArcLineMissile, ArcMissile> {
  public:
    static constexpr TypeCode kTypeCode = kArcLineMissileCode;
    static constexpr const char* kClassName = "B-Al";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("word3", self.word3);
        v("line1", self.lines[0]);
        v("line2", self.lines[1]);
        v("line3", self.lines[2]);
        v("line4", self.lines[3]);
    }

    // VisibleAgent's state, the missile's timer, watchRef (index and serial, or -1, -1),
    // lineTimer.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // targetRef, pathStart, pathEnd.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    std::uint32_t word3 = 0;
    RealMember lines[4];
    PathPointRef pathStart;
    PathPointRef pathEnd;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
    TimerMember lineTimer;
};

class ValueTracker : public AgentClass<ValueTracker, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kValueTrackerCode;
    static constexpr const char* kClassName = "ValueTracker";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("subject", self.subject);
    }

    // GameAgent's state, then listenerRef (index and serial, or -1, -1).
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // value, with start zero over the whole finite range.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    LinearValueRef value;
    AgentHandleField subject;
    platform::objects::RefPtr<ListenerRef> listenerRef;
};

class TwoListenerTracker : public AgentClass<TwoListenerTracker, ValueTracker> {
  public:
    static constexpr TypeCode kTypeCode = kTwoListenerTrackerCode;
    static constexpr const char* kClassName = "Xdis";

    // The tracker's state, then listenerRef2.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    platform::objects::RefPtr<ListenerRef> listenerRef2;
};

}  // namespace tessera
