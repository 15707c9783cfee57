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
class Widget;

class AbilityAhrr : public AgentClass<AbilityAhrr, AbilityAhrb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahrr");
    static constexpr const char* kClassName = "Ahrr";
    static constexpr std::uint32_t kOrderReturn = 0xD0031;
    static constexpr std::uint32_t kOrderReturnOnly = 0xD0034;
    // Tasks and events of the return trip: the depot reached (the kind added: 0 then resume,
    // 1 only return), a wait before the next approach, the wait's end.
    static constexpr std::uint32_t kTaskDepotReached = 0xD0186;
    static constexpr std::uint32_t kTaskWait = 0xD0167;
    static constexpr std::uint32_t kWaitEndEvent = 0xD019D;
    static constexpr Real kWaitSeconds = 4.0f;
    // Waits before a depot that the worker cannot reach; after them it keeps its load and stops.
    static constexpr std::int32_t kMostWaits = 30;
    static constexpr std::int32_t kApproachesPerWait = 2;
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
    // The worker goes back to gathering at its site (order 0xD0033 there), or stops without one.
    void ResumeGathering();
    // Only a capacity that is not 0 grows (upgrades raise what a worker already carries).
    void AddGoldCapacity(std::int32_t delta);
    void AddLumberCapacity(std::int32_t delta);

    // Adds to the load, dropping a load of the other kind without credit first; 1 when the
    // capacity is reached.
    std::int32_t CarryAdd(std::int32_t amount, bool isLumber);
    // Empties the load; with credit it goes to the owner player's stock (a load of lumber as 1
    // for a computer player that harvests sparingly).
    void Deposit(bool credit);
    // Whether the owner's player is a computer player with the sparing-harvest option.
    bool OwnerHarvestsSparingly() const;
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

    // A depot of the worker's player came into use: a worker that waits for one with a load the
    // depot takes, idle within kDepotNoticeRadius, heads there; the last depot is forgotten when
    // the new one serves the site the worker knows.
    void OnDepotAvailable(const Unit& depot);
    // A worker free beside a depot (the one it has just built): it takes the load there when the
    // depot takes it, then looks for work by it: a mine within kDepotNoticeRadius when the depot
    // takes gold, else a tree. A worker with an order of its own (a queued one with checkQueue, a
    // current one without) keeps it.
    static void NotifyWorkerOfDepot(Unit& worker, const Unit& depot, bool checkQueue);
    static constexpr Real kDepotNoticeRadius = 2000.0f;

    // The return trip to the depot; kind 0 goes back to work after the deposit, kind 1 stops.
    void StartReturnTrip(Unit& depot, std::int32_t kind);
    // Return order: to the order's depot, else the nearest; without a load (kind 0) back to work.
    void ReturnResources(const Order& order, std::int32_t kind);

    bool UsesOrder(OrderId orderId) const override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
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
    void ListenOnOwner(Unit& owner, bool on) override;
    // Makes a target order on the goal the worker's current order.
    static void OrderWorkerTo(Unit& worker, OrderId orderId, Widget& goal);
    // The site to go back to after a deposit: the mine (else none; trees come from the lumber
    // class).
    virtual Agent* NextWorkSite();
    void OnSiteChanged() override { lastDepot.Set(nullptr, 0); }
    void StopHarvesting() override;

  private:
    void OnDepotReached(Agent* task, std::int32_t kind);
    void OnWait();
};

}  // namespace tessera
