#pragma once
// Small records that other subsystems create through the class registry and fill themselves:
//   "spla"  AreaRecord         one weapon's area data (a word and five values), kept by the attack
//                              ability in an AreaRecordRef
//   "shft"  ShiftRecord        a target, a word, a value and a timer
//   "CMsk"  MaskRecord         two words and a value
//   "-det"  DetectorRecord     a mask record with a watched source; its own members travel in its
//                              state, not in its field block (whose count stays 4)

#include <cstdint>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr TypeCode kAreaRecordCode = CodeFromString("spla");

inline constexpr TypeCode kShiftRecordCode = CodeFromString("shft");

inline constexpr TypeCode kMaskRecordCode = CodeFromString("CMsk");

inline constexpr TypeCode kDetectorRecordCode = CodeFromString("-det");

class AreaRecord : public AgentClass<AreaRecord, Agent> {
  public:
    static constexpr TypeCode kTypeCode = kAreaRecordCode;
    static constexpr const char* kClassName = "spla";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("areaWord", self.areaWord);
        v("areaRealA", self.areaReals[0]);
        v("areaRealB", self.areaReals[1]);
        v("areaRealC", self.areaReals[2]);
        v("areaRealD", self.areaReals[3]);
        v("areaRealE", self.areaReals[4]);
    }

    std::uint32_t areaWord = 0;
    RealMember areaReals[5];
};

// Accepts only "spla" agents and those below it.
using AreaRecordRef = TypedRef<kAreaRecordCode>;

class ShiftRecord : public AgentClass<ShiftRecord, Agent> {
  public:
    static constexpr TypeCode kTypeCode = kShiftRecordCode;
    static constexpr const char* kClassName = "shft";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("target", self.target);
        v("shiftWord", self.shiftWord);
        v("shiftReal", self.shiftReal);
    }

    // Agent's state, then the timer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timer);
    }

    AgentHandleField target;
    std::uint32_t shiftWord = 0;
    TimerMember timer;
    RealMember shiftReal;
};

class MaskRecord : public AgentClass<MaskRecord, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kMaskRecordCode;
    static constexpr const char* kClassName = "CMsk";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("maskWordA", self.maskWordA);
        v("maskWordB", self.maskWordB);
        v("maskReal", self.maskReal);
    }

    // The agent's link operation, then maskReal back to zero.
    virtual void ResetMask();
    // Three zeros.
    virtual void GetMaskVector(Vector3& out) const;

    std::uint32_t maskWordA = 0;
    std::uint32_t maskWordB = 0;
    RealMember maskReal;
};

class DetectorRecord : public AgentClass<DetectorRecord, MaskRecord> {
  public:
    static constexpr TypeCode kTypeCode = kDetectorRecordCode;
    static constexpr const char* kClassName = "-det";

    // The mask record's four items, then source and detWord: two lines more than CountFields.
    void DumpFields(DumpSink& sink) const override;

    // GameAgent's state, sourceRef (index and serial, or -1, -1), source, detWord.
    // A stored sourceRef of -1 keeps the present one; any other gives a new reference, empty
    // when the stored handle no longer resolves.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.sourceRef);
        v(self.source);
        v(self.detWord);
    }

    AgentHandleField source;
    platform::objects::RefPtr<PositionListenerRef> sourceRef;
    std::uint32_t detWord = 0;
};

}  // namespace tessera
