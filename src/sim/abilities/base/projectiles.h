#pragma once
// Projectiles: visible agents that fly from a source to a target object or to a point.
//   "+q5B"  MissileBase          owner, words, values and the flight timer
//   "+wbu"  TargetMissile        follows a target object (targetRef, a reference member), from
//           its launch point (saved in the state)
//   "+wbp"  PointMissile         follows a path point (path, not saved)
//   "B-Mi"  BasicMissile         "B-Mp" BasicPointMissile (the same members over PointMissile,
//           from BasicMissileOver)
//   "B-Ms"  SplashMissile        "B-Mb" BounceMissile   "B-Ml" LineMissile   "BfMi" SlowMissile
// Each field block is its parent's, then its own items in declaration order; the timers travel in
// the state (MissileBase::SaveState: VisibleAgent's state, then timer).

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr TypeCode kMissileBaseCode = CodeFromString("+q5B");
inline constexpr TypeCode kTargetMissileCode = CodeFromString("+wbu");
inline constexpr TypeCode kPointMissileCode = CodeFromString("+wbp");
inline constexpr TypeCode kBasicMissileCode = CodeFromString("B-Mi");
inline constexpr TypeCode kBasicPointMissileCode = CodeFromString("B-Mp");
inline constexpr TypeCode kSplashMissileCode = CodeFromString("B-Ms");
inline constexpr TypeCode kBounceMissileCode = CodeFromString("B-Mb");
inline constexpr TypeCode kLineMissileCode = CodeFromString("B-Ml");
inline constexpr TypeCode kSlowMissileCode = CodeFromString("BfMi");

class MissileBase : public AgentClass<MissileBase, VisibleAgent> {
  public:
    static constexpr TypeCode kTypeCode = kMissileBaseCode;
    static constexpr const char* kClassName = "MissileBase";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("ownerHandle", self.ownerHandle);
        v("damageKind", self.damageKind);
        v("bonusKind", self.bonusKind);
        v("damage", self.damage);
        v("bonusDamage", self.bonusDamage);
        v("thirdValue", self.thirdValue);
        v("extraValue", self.extraValue);
        v("attackType", self.attackType);
        v("damageFlags", self.damageFlags);
    }

    // VisibleAgent's state, then timer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timer);
    }

    // The missile range's events go through MissileOnEvent (missile_operations.h).
    void DeliverEvent(platform::objects::Event& event) override;
    // The flight has ended; a missile that carries nothing of its own just goes.
    virtual void MissileArrive();

    // Three zeros.
    virtual void GetMissileVector(Vector3& out) const;
    virtual std::int32_t MissileQuery() const { return 1; }

    // The hit it carries (MissileInit): the source, the kinds and amounts of the damage and of its
    // bonus, the launch's first value, the damage record's extra value, attack type and flags.
    AgentHandleField ownerHandle;
    std::uint32_t damageKind = 0;
    std::uint32_t bonusKind = 0;
    RealMember damage;
    RealMember bonusDamage;
    RealMember thirdValue;
    std::uint32_t extraValue = 0;
    std::uint32_t attackType = 0;
    std::uint32_t damageFlags = 0;
    TimerMember timer;
};

class TargetMissile : public AgentClass<TargetMissile, MissileBase> {
  public:
    static constexpr TypeCode kTypeCode = kTargetMissileCode;
    static constexpr const char* kClassName = "+wbu";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("speed", self.speed);
    }

    // MissileBase's state, then the flight's two ends: a missile loaded in flight is drawn on its
    // way again.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.launchPoint.x);
        v(self.launchPoint.y);
        v(self.launchPoint.z);
        v(self.aimPoint.x);
        v(self.aimPoint.y);
        v(self.aimPoint.z);
    }
    void LoadState(platform::objects::MemoryStream& stream) override;

    // The world position of the object targetRef names ((0, 0, 0) when it names none).
    virtual void GetTargetPosition(Vector3& out) const;

    // targetRef under the next number.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // Not part of the saved state.
    ObjectHandleMember targetRef;
    // The flight's speed; an arc missile keeps its aim point's x here instead (it flies by its
    // timer alone).
    RealMember speed;
    // Where the flight started and the point it aims at when it has no target (a miss); what the
    // model's flight is drawn from.
    Vector3 launchPoint;
    Vector3 aimPoint;
};

// The points a path missile flies through, its launch point first. Saved as the count, then x,
// y and z of each point; a stored count beyond the room fails the load.
struct MissileRoute {
    static constexpr std::int32_t kCapacity = 16;

    std::int32_t count = 0;
    std::array<Vector3, kCapacity> points{};

    void Save(platform::objects::MemoryStream& stream) const;
    void Load(platform::objects::MemoryStream& stream);
};

class PointMissile : public AgentClass<PointMissile, MissileBase> {
  public:
    static constexpr TypeCode kTypeCode = kPointMissileCode;
    static constexpr const char* kClassName = "+wbp";

    // MissileBase's state, then the flight along the route: the step timer, the speed, the leg
    // flown now and the route. A missile saved on its way flies on to the same end.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.stepTimer);
        v(self.routeSpeed);
        v(self.leg);
        v(self.route);
    }

    // The path's own events first (path_missiles.h), then the missile range's.
    void DeliverEvent(platform::objects::Event& event) override;
    // A path missile loaded on its way (or landed) is drawn on its route again.
    void LoadState(platform::objects::MemoryStream& stream) override;

    // path under the next number.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // Not part of the saved state.
    PathPointRef path;
    // Runs each leg of the route: the next leg's step, or the route's end after the last.
    TimerMember stepTimer;
    Real routeSpeed = 0;
    // The leg flown now, from route point leg to route point leg + 1.
    std::int32_t leg = 0;
    MissileRoute route;
};

// The basic missile's own items, the same over either way of flying (Flight: TargetMissile or
// PointMissile); Derived is the class written over it.
template <typename Derived, typename Flight>
class BasicMissileOver : public AgentClass<Derived, Flight> {
  public:
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("keptUnit", self.keptUnit);
        v("aimX", self.aimX);
        v("aimY", self.aimY);
    }

    // A unit the missile keeps (the one a bouncing missile last hit and leaves from, the one an
    // image missile brings to its place); the point a splash missile aims at.
    AgentHandleField keptUnit;
    RealMember aimX;
    RealMember aimY;
};

class BasicMissile : public BasicMissileOver<BasicMissile, TargetMissile> {
  public:
    static constexpr TypeCode kTypeCode = kBasicMissileCode;
    static constexpr const char* kClassName = "B-Mi";

    // The hit it carries lands (attack_missiles.h).
    void MissileArrive() override;
};

class BasicPointMissile : public BasicMissileOver<BasicPointMissile, PointMissile> {
  public:
    static constexpr TypeCode kTypeCode = kBasicPointMissileCode;
    static constexpr const char* kClassName = "B-Mp";
};

class SplashMissile : public AgentClass<SplashMissile, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = kSplashMissileCode;
    static constexpr const char* kClassName = "B-Ms";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("areaTargets", self.areaTargets);
        v("reservedWord", self.reservedWord);
        v("fullRadius", self.fullRadius);
        v("mediumRadius", self.mediumRadius);
        v("smallRadius", self.smallRadius);
        v("mediumFactor", self.mediumFactor);
        v("smallFactor", self.smallFactor);
    }

    virtual std::int32_t SplashQuery() const { return 65; }

    // The target mask and the bands of the area its landing hurts. reservedWord is saved and
    // never set.
    std::uint32_t areaTargets = 0;
    std::uint32_t reservedWord = 0;
    RealMember fullRadius;
    RealMember mediumRadius;
    RealMember smallRadius;
    RealMember mediumFactor;
    RealMember smallFactor;
};

class BounceMissile : public AgentClass<BounceMissile, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = kBounceMissileCode;
    static constexpr const char* kClassName = "B-Mb";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("bouncesLeft", self.bouncesLeft);
        v("bounceTargets", self.bounceTargets);
        v("weapon", self.weapon);
        v("bounceRadius", self.bounceRadius);
        v("bounceFactor", self.bounceFactor);
    }

    std::uint32_t bouncesLeft = 0;
    std::uint32_t bounceTargets = 0;
    std::uint32_t weapon = 0;
    RealMember bounceRadius;
    RealMember bounceFactor;
};

class LineMissile : public AgentClass<LineMissile, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = kLineMissileCode;
    static constexpr const char* kClassName = "B-Ml";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("areaTargets", self.areaTargets);
        v("reservedWordA", self.reservedWordA);
        v("reservedWordB", self.reservedWordB);
        v("lineSpeed", self.lineSpeed);
        v("spillDistance", self.spillDistance);
        v("spillRadius", self.spillRadius);
        v("reservedValue", self.reservedValue);
    }

    // VisibleAgent's state, timer, watchRef (index and serial, or -1, -1), timerB, then the
    // flight's two ends as a followed missile keeps them.
    using StateBase = MissileBase;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.watchRef);
        v(self.timerB);
        TargetMissile::OwnState(self, v);
    }
    // A line missile loaded in flight is drawn on its way again.
    void LoadState(platform::objects::MemoryStream& stream) override;

    // targetRef, pathA, pathB under the next three numbers after the root's.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // The target mask, the speed and the two shape values of the line; the reserved ones are
    // saved and never set.
    std::uint32_t areaTargets = 0;
    std::uint32_t reservedWordA = 0;
    std::uint32_t reservedWordB = 0;
    RealMember lineSpeed;
    RealMember spillDistance;
    RealMember spillRadius;
    RealMember reservedValue;
    PathPointRef pathA;
    PathPointRef pathB;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
    TimerMember timerB;
};

class SlowMissile : public AgentClass<SlowMissile, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = kSlowMissileCode;
    static constexpr const char* kClassName = "BfMi";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buffDuration", self.buffDuration);
        v("buffFlags", self.buffFlags);
        v("reservedWord", self.reservedWord);
    }

    // The buff its hit puts on (its time and flags); reservedWord is saved and never set.
    RealMember buffDuration;
    std::uint32_t buffFlags = 0;
    std::uint32_t reservedWord = 0;
};

}  // namespace tessera
