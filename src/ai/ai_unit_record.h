#pragma once
// UnitAIRecord ("AI-U"): what a computer player keeps of one unit it controls: whether it was a
// worker when adopted, the captain whose group it is in, the guard post it serves, its town and a
// state word the script sets. The record's flag bits are the game agent's flag word, which the
// units read (sim/units/records/unit_ai_record.h): 0x10 answers the job order itself, 0x20 and 0x40
// mirror the player's flags 0x200 and 0x4000.

#include <cstdint>

#include "ai/ai_names.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

class AICaptain;
class Unit;

class UnitAIRecord : public AgentClass<UnitAIRecord, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = ai_names::kUnitRecordCode;
    static constexpr const char* kClassName = "UnitAIRecord";

    static constexpr std::uint32_t kFlagAnswersJobItself = 0x10;
    static constexpr std::uint32_t kFlagMirrors200 = 0x20;
    static constexpr std::uint32_t kFlagMirrors4000 = 0x40;
    // The harvest marks: this cycle's gold and lumber, then the last cycle's.
    static constexpr std::uint32_t kMarkGold = 0x1;
    static constexpr std::uint32_t kMarkLumber = 0x2;
    static constexpr std::uint32_t kMarkedGoldBefore = 0x4;
    static constexpr std::uint32_t kMarkedLumberBefore = 0x8;
    // The two-bit field from bit 28: 3 holds a worker busy, used only when no other can be.
    static constexpr std::uint32_t kHoldShift = 28;
    static constexpr std::uint32_t kHeldBusy = 3;

    bool HasMark(const std::uint32_t mark) const { return (Flags() & mark) != 0; }
    void SetMark(const std::uint32_t mark) { SetFlags(Flags() | mark); }
    bool IsHeldBusy() const { return ((Flags() >> kHoldShift) & 3u) == kHeldBusy; }
    // The unit follows the captain (none: no captain); one that joins a group leaves its town and
    // its guard post.
    void SetCaptain(AICaptain* leader);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("reserved", self.reserved);
        v("isWorker", self.isWorker);
        v("captain", self.captain);
        v("guardPost", self.guardPost);
        v("town", self.town);
        v("state", self.state);
    }

    std::int32_t isWorker = 0;
    std::int32_t reserved = 0;
    AgentHandleField captain;
    AgentHandleField guardPost;
    AgentHandleField town;
    std::int32_t state = 0;
};

// The unit's record when it is a computer player's; null otherwise.
UnitAIRecord* AIRecordOf(const Unit& unit);

}  // namespace tessera
