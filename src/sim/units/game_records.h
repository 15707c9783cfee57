#pragma once
// Small records the game keeps as agents: a result of three values and two handles ("rslt"), and
// the two per-player records a unit keeps, its detection record ("Cdet") and its share record
// ("Csha").

#include <cstdint>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

class ResultRecord : public AgentClass<ResultRecord, Agent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("rslt");
    static constexpr const char* kClassName = "ResultRecord";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("valueA", self.values[0]);
        v("valueB", self.values[1]);
        v("valueC", self.values[2]);
        v("handleA", self.handles[0]);
        v("handleB", self.handles[1]);
    }

    RealMember values[3];
    AgentHandleField handles[2];
};

// Word i of perPlayer belongs to player i (for the detection record: player i detects the unit).
template <typename Derived>
class PerPlayerRecord : public AgentClass<Derived, GameAgent> {
  public:
    static constexpr std::int32_t kPlayerSlots = 16;

    std::uint32_t recordWord = 0;
    CountedArray<std::uint32_t, kPlayerSlots> perPlayer;
};

class DetectionRecord : public PerPlayerRecord<DetectionRecord> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Cdet");
    static constexpr const char* kClassName = "DetectionRecord";
};

class ShareRecord : public PerPlayerRecord<ShareRecord> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Csha");
    static constexpr const char* kClassName = "ShareRecord";
};

}  // namespace tessera
