#pragma once
// The missiles and timed world objects that abilities launch, and a marker that follows an agent:
//   below "BfMi" (SlowMissile):   "Mfro", "Mfre", and "Mens", "Mweb" with one value each
//   below "B-Mi" (BasicMissile):  "MOcl", and "Mmir" (a target, a word, and a word of its state)
//   below "+wbu" (TargetMissile): "Mesn" (two handles around three values)
//   below "B-Ro" (TimedWorldObject): "XOcl" and "MEmb", each with two timers that are not saved
//   below "-det" (DetectorRecord): "Xesn", which holds the agent it follows and a path point
// Each field block is the parent's, then the class's own items in declaration order.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/projectiles.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/small_records.h"
#include "object/classes/typed_ref_io.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"

namespace tessera {

class MissileMfro : public AgentClass<MissileMfro, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mfro");
    static constexpr const char* kClassName = "Mfro";
};

class MissileMfre : public AgentClass<MissileMfre, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mfre");
    static constexpr const char* kClassName = "Mfre";
};

class MissileMens : public AgentClass<MissileMens, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mens");
    static constexpr const char* kClassName = "Mens";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("value", self.value);
    }

    RealMember value;
};

class MissileMweb : public AgentClass<MissileMweb, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mweb");
    static constexpr const char* kClassName = "Mweb";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("value", self.value);
    }

    RealMember value;
};

class MissileMOcl : public AgentClass<MissileMOcl, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MOcl");
    static constexpr const char* kClassName = "MOcl";
};

class MissileMmir : public AgentClass<MissileMmir, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mmir");
    static constexpr const char* kClassName = "Mmir";
    // How high above the ground the image flies.
    static constexpr Real kFlyingHeight = 60.0f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("mirrorHandle", self.mirrorHandle);
        v("mirrorWord", self.mirrorWord);
    }

    // The missile's state (VisibleAgent's, then the timer), then stateWord.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // The current position; with replaceHeight its height is FlyingHeight()'s.
    virtual Vector3 GetMirrorPosition(bool replaceHeight) const;
    // The ground height under the object (the selector picks the ground) plus FlyingHeight().
    virtual Real GetMirrorHeight(std::int32_t groundSelector) const;
    virtual Real FlyingHeight() const { return kFlyingHeight; }
    virtual std::int32_t MirrorQueryA() const { return -1; }
    virtual std::int32_t MirrorQueryB() const { return 0; }

    AgentHandleField mirrorHandle;
    std::uint32_t mirrorWord = 0;
    // Travels in the state; zero from the start so that two runs save the same bytes.
    std::int32_t stateWord = 0;
};

class MissileMesn : public AgentClass<MissileMesn, TargetMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mesn");
    static constexpr const char* kClassName = "Mesn";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleA", self.handleA);
        v("valueA", self.valueA);
        v("valueB", self.valueB);
        v("valueC", self.valueC);
        v("handleB", self.handleB);
    }

    AgentHandleField handleA;
    RealMember valueA;
    RealMember valueB;
    RealMember valueC;
    AgentHandleField handleB;
};

// Timed world objects with two timers of their own; the timers are not part of the saved state.
class TimedObjectXOcl : public AgentClass<TimedObjectXOcl, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XOcl");
    static constexpr const char* kClassName = "XOcl";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleC", self.handleC);
        v("handleD", self.handleD);
    }

    TimerMember timerA;
    TimerMember timerB;
    AgentHandleField handleC;
    AgentHandleField handleD;
};

class TimedObjectMEmb : public AgentClass<TimedObjectMEmb, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MEmb");
    static constexpr const char* kClassName = "MEmb";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleC", self.handleC);
        v("valueD", self.valueD);
    }

    TimerMember timerA;
    TimerMember timerB;
    AgentHandleField handleC;
    RealMember valueD;
};

class MarkerXesn : public AgentClass<MarkerXesn, DetectorRecord> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Xesn");
    static constexpr const char* kClassName = "Xesn";

    // The detector's state, then followed (its link index and serial, or -1, -1).
    void SaveState(platform::objects::MemoryStream& stream) override;
    // A stored handle that names no live agent leaves followed empty.
    void LoadState(platform::objects::MemoryStream& stream) override;

    // pathPoint under the next number; both answer that number plus 1.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    TypedRef<kAgentCode> followed;
    PathPointRef pathPoint;
};

}  // namespace tessera
