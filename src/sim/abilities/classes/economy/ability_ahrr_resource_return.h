#pragma once
// "Ahrr" (below "Ahrb"): a worker's load and its way back: what it carries (gold, or lumber while
// kFlagCarriesLumber is set) up to its capacity of that kind, the depot of its own player that
// takes the load (a unit with an "Artn" marker), and the credit to the player's stock there.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"

namespace tessera {

class Unit;

class AbilityAhrr : public AgentClass<AbilityAhrr, AbilityAhrb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahrr");
    static constexpr const char* kClassName = "Ahrr";
    static constexpr std::uint32_t kOrderReturn = 0xD0031;
    static constexpr std::uint32_t kOrderReturnOnly = 0xD0034;
    // Animation tags of a worker with a load of gold, of lumber.
    static constexpr std::uint32_t kGoldLoadTag = 35;
    static constexpr std::uint32_t kLumberLoadTag = 36;
    // The player that owns nobody's depots.
    static constexpr std::int32_t kNoPlayer = 15;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("goldCapacity", self.goldCapacity);
        v("lumberCapacity", self.lumberCapacity);
        v("approachTries", self.approachTries);
        v("waitCount", self.waitCount);
        v("carried", self.carried);
        v("lastDepot", self.lastDepot);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.waitTimer);
    }

    bool CanGatherGold() const override { return goldCapacity > 0; }
    bool CanGatherLumber() const override { return lumberCapacity > 0; }
    bool CarriesLumber() const { return (flags & kFlagCarriesLumber) != 0; }
    bool CarriesGold() const { return carried > 0 && !CarriesLumber(); }
    // Only a capacity that is not 0 grows (upgrades raise what a worker already carries).
    void AddGoldCapacity(std::int32_t delta);
    void AddLumberCapacity(std::int32_t delta);

    // Adds to the load, dropping a load of the other kind without credit first; 1 when the
    // capacity is reached.
    std::int32_t CarryAdd(std::int32_t amount, bool isLumber);
    // Empties the load; with credit it goes to the owner player's stock.
    void Deposit(bool credit);
    // 0 when the depot takes what is carried: a unit of the worker's own player with the
    // marker's flag for the kind.
    std::int32_t CheckDepositTarget(const Agent* depot) const;
    // The nearest depot that takes the load (ties to the one made first); with useLast the last
    // depot when it still takes it, and the result is kept as the last depot. Player 15's
    // workers find none.
    Unit* FindNearestDepot(bool useLast);
    // The worker stands at the depot: the load is handed over, else (the depot gone or refusing)
    // the next depot is chosen and answered.
    Unit* DepotReached(Agent* depot);

    std::int32_t OrderAvailability(std::uint32_t orderId) const override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void OnRemoval() override;

    std::int32_t goldCapacity = 0;
    std::int32_t lumberCapacity = 0;
    std::int32_t approachTries = 0;
    std::int32_t waitCount = 0;
    TimerMember waitTimer;
    AgentHandleField lastDepot;
    std::int32_t carried = 0;

  protected:
    void OnSiteChanged() override { lastDepot.Set(nullptr, 0); }
    void StopHarvesting() override;
};

}  // namespace tessera
