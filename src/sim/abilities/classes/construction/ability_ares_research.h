#pragma once
// "ARes" (below "ABbs"): research: a building researches the next level of an upgrade its type
// lists under Researches, one at a time. The player pays the level's gold and lumber when the
// research starts, the level is credited when the job's research time runs out, and a cancelled
// research (by its player, or because the building left play) gives the refund share back. A
// level the player reaches some other way meanwhile ends the research, as finished.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

namespace tessera {

class Order;
class Player;

class AbilityARes : public AgentClass<AbilityARes, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ARes");
    static constexpr const char* kClassName = "ARes";
    // The building's cancel button while it researches.
    static constexpr OrderId kCancelOrder = 0xD0008;
    // Refusals: short of gold, short of lumber.
    static constexpr OrderCheckStatus kStatusNoGold = 8;
    static constexpr OrderCheckStatus kStatusNoLumber = 9;
    static constexpr OrderCheckStatus kStatusRequirements = 163;
    // The share of the costs a cancelled research gives back.
    static constexpr const char* kRefundSection = "Misc";
    static constexpr const char* kRefundKey = "ResearchRefundRate";

    bool IsResearching() const { return researchCode != 0; }
    // The upgrades the owner researches (its type's Researches list); empty without an owner.
    std::vector<TypeCode> ResearchCodes() const;
    bool IsResearchCode(TypeCode upgrade) const;
    // The gold and lumber of an upgrade's level, and its research time (seconds).
    // The notice of the race heard as a research of its finishes (the first race's for others).
    static const char* CompletionNotice(std::int32_t race);
    static std::int32_t GoldCost(TypeCode upgrade, std::int32_t level);
    static std::int32_t LumberCost(TypeCode upgrade, std::int32_t level);
    static Real ResearchTime(TypeCode upgrade, std::int32_t level);
    // 0, kStatusNoGold or kStatusNoLumber for the player's next level of the upgrade.
    static OrderCheckStatus CostCheck(TypeCode upgrade, const Player& player);
    // 0 when the player may start researching the upgrade here now, else the refusal.
    OrderCheckStatus CheckResearch(TypeCode upgrade, std::int32_t player) const;

    // The player pays and the research of the next level starts; false when the check refuses.
    bool StartResearch(TypeCode upgrade);
    // The research ran out: the level is the player's.
    void FinishResearch();
    // The player's availability changed: a level reached some other way ends the research as
    // finished, with no level credited and nothing refunded.
    void CheckOutsideCompletion();
    // The research ends with the refund share to the player (null: the owner's).
    void CancelResearch(Player* payer);
    // Ends the research as cancelled for the owner's player.
    void StopResearch() { CancelResearch(nullptr); }

    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    // A building that goes gives its player the research back.
    void OnRemoval() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("researchCode", self.researchCode);
        v("researchWord", self.researchWord);
    }

    // The upgrade being researched and the level it is to reach; 0 when none.
    std::uint32_t researchCode = 0;
    std::uint32_t researchWord = 0;

  private:
    // The upgrade, its level and the job are let go; the research leaves the count of the player
    // who started it (null: nobody's).
    void EndResearch(Player* starter);
};

}  // namespace tessera
