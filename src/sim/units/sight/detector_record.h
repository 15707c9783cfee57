#pragma once
// The free-standing detector object and its base, which other subsystems create through the class
// registry and fill themselves:
//   "CMsk"  MaskRecord         two words and a value
//   "-det"  DetectorRecord     a mask record with a watched source; its own members travel in its
//                              state, not in its field block (whose count stays 4)

#include <cstdint>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr TypeCode kMaskRecordCode = CodeFromString("CMsk");

inline constexpr TypeCode kDetectorRecordCode = CodeFromString("-det");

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
