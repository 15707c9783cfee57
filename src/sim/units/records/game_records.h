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
#include "object/field_dump.h"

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

// Per player slot, how many sources count for the unit (the detection record: detect it; the
// share record: share it with that player); bit p of playerMask is set while the count of p is
// above zero. Saved after the game agent's state: playerMask, then the slot count and that many
// counts; a stored slot count above 16 fails the load. The field block stays the game agent's.
template <typename Derived>
class PerPlayerRecord : public AgentClass<Derived, GameAgent> {
  public:
    static constexpr std::int32_t kPlayerSlots = 16;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.playerMask);
        v(self.counts);
    }

    // The game agent's flag word, playerMask and the 16 counts.
    void DumpFields(DumpSink& sink) const override {
        DumpInt(sink, "flags", static_cast<std::int32_t>(this->flags));
        DumpInt(sink, "playerMask", static_cast<std::int32_t>(playerMask));
        for (std::int32_t i = 0; i < kPlayerSlots; ++i) DumpInt(sink, "count", counts[i]);
    }

    std::uint32_t playerMask = 0;
    CountedArray<std::int32_t, kPlayerSlots> counts;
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
