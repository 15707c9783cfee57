#pragma once
// AINeutralCamp ("AIcs"): up to twelve units of the neutral-hostile player that stand together, in
// one table that every computer player shares. A neutral unit the computer players adopt joins
// the nearest camp with room whose first member stands within 625, else starts a camp.

#include <cstdint>

#include "ai/ai_names.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

class Unit;

class AINeutralCamp : public AgentClass<AINeutralCamp, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = ai_names::kNeutralCampCode;
    static constexpr const char* kClassName = "AINeutralCamp";
    static constexpr std::int32_t kMemberSlots = 12;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("memberCount", self.memberCount);
        v("slots", self.slots);
    }

    void AddMember(Unit& unit);
    void RemoveMember(Unit& unit);
    Unit* FirstMember() const;

    void DeliverEvent(platform::objects::Event& event) override;
    // A loaded camp takes its place in the table again, in the order the camps load.
    void LoadFields(platform::objects::MemoryStream& stream) override;

    std::int32_t memberCount = 0;
    CountedArray<AgentHandleField, kMemberSlots> slots;
};

void AddNeutralUnit(Unit& unit);
// The camp the unit would join, or -1.
std::int32_t FindNeutralCamp(Unit& unit);
AINeutralCamp* GetNeutralCamp(std::int32_t index);
std::int32_t NeutralCampCount();
// Releases every camp and empties the table (ClearAIGlobalTables).
void ClearNeutralCamps();

}  // namespace tessera
