#pragma once
// "B-Ro" TimedWorldObject: two handles, four words and three values; the base of the timed
// objects that abilities leave in the world.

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

inline constexpr TypeCode kTimedWorldObjectCode = CodeFromString("B-Ro");

class TimedWorldObject : public AgentClass<TimedWorldObject, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kTimedWorldObjectCode;
    static constexpr const char* kClassName = "B-Ro";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sourceHandle", self.sourceHandle);
        v("targetHandle", self.targetHandle);
        v("hitDamageKind", self.hitDamageKind);
        v("hitBonusKind", self.hitBonusKind);
        v("hitDamage", self.hitDamage);
        v("hitBonusDamage", self.hitBonusDamage);
        v("hitThirdValue", self.hitThirdValue);
        v("reservedWordA", self.reservedWordA);
        v("reservedWordB", self.reservedWordB);
    }

    virtual std::int32_t ObjectQuery() const { return 1; }

    // A beam's source and target, and its hit (beam_missiles.h); the two reserved words are
    // saved and set by no class below it.
    AgentHandleField sourceHandle;
    AgentHandleField targetHandle;
    std::uint32_t hitDamageKind = 0;
    std::uint32_t hitBonusKind = 0;
    RealMember hitDamage;
    RealMember hitBonusDamage;
    RealMember hitThirdValue;
    std::uint32_t reservedWordA = 0;
    std::uint32_t reservedWordB = 0;
};

}  // namespace tessera
