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

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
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
        v("wordA", self.wordA);
        v("wordB", self.wordB);
        v("realA", self.realA);
        v("realB", self.realB);
        v("realC", self.realC);
        v("wordC", self.wordC);
        v("wordD", self.wordD);
        v("wordE", self.wordE);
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

    AgentHandleField ownerHandle;
    std::uint32_t wordA = 0;
    std::uint32_t wordB = 0;
    RealMember realA;
    RealMember realB;
    RealMember realC;
    std::uint32_t wordC = 0;
    std::uint32_t wordD = 0;
    std::uint32_t wordE = 0;
    TimerMember timer;
};

class TargetMissile : public AgentClass<TargetMissile, MissileBase> {
  public:
    static constexpr TypeCode kTypeCode = kTargetMissileCode;
    static constexpr const char* kClassName = "+wbu";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("realD", self.realD);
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
    RealMember realD;
    // Where the flight started and the point it aims at when it has no target (a miss); what the
    // model's flight is drawn from.
    Vector3 launchPoint;
    Vector3 aimPoint;
};

class PointMissile : public AgentClass<PointMissile, MissileBase> {
  public:
    static constexpr TypeCode kTypeCode = kPointMissileCode;
    static constexpr const char* kClassName = "+wbp";

    // path under the next number.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // Not part of the saved state.
    PathPointRef path;
};

// The basic missile's own items, the same over either way of flying (Flight: TargetMissile or
// PointMissile); Derived is the class written over it.
template <typename Derived, typename Flight>
class BasicMissileOver : public AgentClass<Derived, Flight> {
  public:
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleA", self.handleA);
        v("realE", self.realE);
        v("realF", self.realF);
    }

    AgentHandleField handleA;
    RealMember realE;
    RealMember realF;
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
        v("wordF", self.wordF);
        v("wordG", self.wordG);
        v("realG", self.realG);
        v("realH", self.realH);
        v("realI", self.realI);
        v("realJ", self.realJ);
        v("realK", self.realK);
    }

    virtual std::int32_t SplashQuery() const { return 65; }

    std::uint32_t wordF = 0;
    std::uint32_t wordG = 0;
    RealMember realG;
    RealMember realH;
    RealMember realI;
    RealMember realJ;
    RealMember realK;
};

class BounceMissile : public AgentClass<BounceMissile, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = kBounceMissileCode;
    static constexpr const char* kClassName = "B-Mb";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("wordF", self.wordF);
        v("wordG", self.wordG);
        v("wordH", self.wordH);
        v("realG", self.realG);
        v("realH", self.realH);
    }

    std::uint32_t wordF = 0;
    std::uint32_t wordG = 0;
    std::uint32_t wordH = 0;
    RealMember realG;
    RealMember realH;
};

class LineMissile : public AgentClass<LineMissile, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = kLineMissileCode;
    static constexpr const char* kClassName = "B-Ml";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("wordF", self.wordF);
        v("wordG", self.wordG);
        v("wordH", self.wordH);
        v("realG", self.realG);
        v("realH", self.realH);
        v("realI", self.realI);
        v("realJ", self.realJ);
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

    std::uint32_t wordF = 0;
    std::uint32_t wordG = 0;
    std::uint32_t wordH = 0;
    RealMember realG;
    RealMember realH;
    RealMember realI;
    RealMember realJ;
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
        v("realG", self.realG);
        v("wordF", self.wordF);
        v("wordG", self.wordG);
    }

    RealMember realG;
    std::uint32_t wordF = 0;
    std::uint32_t wordG = 0;
};

}  // namespace tessera
