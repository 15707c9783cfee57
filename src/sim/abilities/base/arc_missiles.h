#pragma once
// The attack ability's arcing missiles:
//   "B-Ar"  ArcMissile       a target missile on an arc
//   "B-Al"  ArcLineMissile   an arc missile along a line between two path points
// Their numbering operations take n from the agent root, not from their parents, and then number
// every handle-reference member of the object, inherited ones included.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/value_members.h"
#include "object/linear_value_ref.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

inline constexpr TypeCode kArcMissileCode = CodeFromString("B-Ar");

inline constexpr TypeCode kArcLineMissileCode = CodeFromString("B-Al");

class ArcMissile : public AgentClass<ArcMissile, TargetMissile> {
  public:
    static constexpr TypeCode kTypeCode = kArcMissileCode;
    static constexpr const char* kClassName = "B-Ar";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("areaTargets", self.areaTargets);
        v("target", self.target);
        v("aimYBits", self.aimYBits);
        v("arc1", self.arcs[0]);
        v("arc2", self.arcs[1]);
        v("arc3", self.arcs[2]);
        v("arc4", self.arcs[3]);
        v("arc5", self.arcs[4]);
    }

    // Set at the launch when the shell's own target is handed off: the blast where it lands passes
    // the target over, and the target takes the whole hit wherever it then stands.
    static constexpr std::uint32_t kFlagTargetHandedOff = 0x10;

    // What its launcher asks of it.
    virtual std::int32_t LaunchQuery() const { return 0x49; }
    // The blast it carries lands (attack_missiles.h).
    void MissileArrive() override;

    std::uint32_t areaTargets = 0;
    AgentHandleField target;
    std::uint32_t aimYBits = 0;
    RealMember arcs[5];
};

class ArcLineMissile : public AgentClass<ArcLineMissile, ArcMissile> {
  public:
    static constexpr TypeCode kTypeCode = kArcLineMissileCode;
    static constexpr const char* kClassName = "B-Al";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sourceTypeRecord", self.sourceTypeRecord);
        v("line1", self.lines[0]);
        v("line2", self.lines[1]);
        v("line3", self.lines[2]);
        v("line4", self.lines[3]);
    }

    // VisibleAgent's state, the missile's timer, watchRef (index and serial, or -1, -1),
    // lineTimer.
    using StateBase = MissileBase;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.watchRef);
        v(self.lineTimer);
    }

    // targetRef, pathStart, pathEnd.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    std::uint32_t sourceTypeRecord = 0;
    RealMember lines[4];
    PathPointRef pathStart;
    PathPointRef pathEnd;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
    TimerMember lineTimer;
};

}  // namespace tessera
