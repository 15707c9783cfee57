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
        v("handleA", self.handleA);
        v("handleB", self.handleB);
        v("wordA", self.wordA);
        v("wordB", self.wordB);
        v("realA", self.realA);
        v("realB", self.realB);
        v("realC", self.realC);
        v("wordC", self.wordC);
        v("wordD", self.wordD);
    }

    virtual std::int32_t ObjectQuery() const { return 1; }

    AgentHandleField handleA;
    AgentHandleField handleB;
    std::uint32_t wordA = 0;
    std::uint32_t wordB = 0;
    RealMember realA;
    RealMember realB;
    RealMember realC;
    std::uint32_t wordC = 0;
    std::uint32_t wordD = 0;
};

}  // namespace tessera
