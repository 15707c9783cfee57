#pragma once
// AINeutralCamp ("AIcs"): up to twelve units of the neutral-hostile player that stand together, in
// one table that every computer player shares. A neutral unit the computer players adopt joins
// the nearest camp with room whose first member stands within 625, else starts a camp.

#include <cstdint>

#include "ai/ai_names.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

class AICaptain;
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
    // The levels of the live members added up.
    std::int32_t LevelSum() const;
    // Every live member is faded and not detected by the player; so is a camp with none.
    bool IsHiddenFrom(std::int32_t player) const;
    // A live member flies free of the ground (ai_unit_facts.h).
    bool HasFlaggedMember() const;
    // A gold mine stands within 800 of the first live member.
    bool IsNearGoldMine() const;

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
// The first live member of the camp the captain should attack: the camp nearest by way whose level
// sum is at least the preferred level, else the nearest below it; camps above the highest level,
// hidden from the captain's player and, unless asked for, those with a flyer are passed over. A
// camp no way leads to is chosen only when the captain has a free transport. Null when none.
Unit* ChooseNeutralCamp(const AICaptain& captain, std::int32_t preferredLevel, std::int32_t maxLevel,
                        bool includeFlagged);
std::int32_t NeutralCampCount();
// Releases every camp and empties the table (ClearAIGlobalTables).
void ClearNeutralCamps();

}  // namespace tessera
