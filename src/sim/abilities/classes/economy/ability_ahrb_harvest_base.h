#pragma once
// "Ahrb" (below "powr"): the base of the workers' gathering abilities: the target the last order
// named, the site being worked (a mine unit, or a tree while kFlagSiteIsTree is set), the memory
// of eight targets found unreachable (each forgotten ten seconds after it was stored) and the
// search for a usable mine. The classes below carry and return loads ("Ahrr"), chop ("Ahrl") and
// mine gold ("Ahar").

#include <array>
#include <cstdint>
#include <initializer_list>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class AbilityAgmb;
class Order;
class Unit;
struct OrderTarget;

// The timers that forget remembered targets: their count (always 8), then each timer's record.
struct UnreachableTimers {
    static constexpr std::uint32_t kCount = 8;
    std::array<TimerMember, kCount> timers;

    void Save(platform::objects::MemoryStream& stream) const;
    // A stored count above 8 fails the stream and reads no timer.
    void Load(platform::objects::MemoryStream& stream);
};

// Whether a candidate at the distance beats the best so far: nearer, or as near and made first
// (handle order, the same on every machine).
// The distance of two units' centres in world units.
Real WorldDistance(const Unit& a, const Unit& b);

bool IsNearerCandidate(const Unit& candidate, Real distance, const Unit* best, Real bestDistance);

class AbilityAhrb : public AgentClass<AbilityAhrb, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahrb");
    static constexpr const char* kClassName = "Ahrb";
    static constexpr std::int32_t kMemorySlots = 8;
    static constexpr std::uint32_t kForgetEvent = 0xD01C4;
    static constexpr Real kForgetDelay = 10.0f;
    static constexpr std::int32_t kStatusRefused = 170;
    // Answers of the order without a target: only gold, only lumber, both.
    static constexpr std::int32_t kStatusGoldOnly = 41;
    static constexpr std::int32_t kStatusBoth = 42;
    static constexpr std::int32_t kStatusLumberOnly = 90;

    // Orders of the family.
    static constexpr std::uint32_t kOrderSmart = 0xD0003;
    static constexpr std::uint32_t kOrderHarvest = 0xD0032;
    static constexpr std::uint32_t kOrderResumeHarvest = 0xD0033;
    static constexpr std::uint32_t kOrderGatherGold = 0xD0035;
    static constexpr std::uint32_t kOrderGatherLumber = 0xD0036;

    // Ability flag word bits.
    static constexpr std::uint32_t kFlagBusy = 0x1;
    static constexpr std::uint32_t kFlagFullChop = 0x4;
    static constexpr std::uint32_t kFlagSiteIsTree = 0x80;
    static constexpr std::uint32_t kFlagCarriesLumber = 0x100;
    static constexpr std::uint32_t kFlagWaiting = 0x200;
    static constexpr std::uint32_t kFlagWaitsForDepot = 0x400;
    static constexpr std::uint32_t kFlagInsideMine = 0x8000;
    // The kind bit of a record of a harvestable destructable (a tree).
    static constexpr std::uint32_t kTreeRecordBit = 0x40;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.unreachableTargets);
        v(self.unreachableTimers);
        v(self.orderedTarget);
        v(self.harvestSite);
        v(self.searchRadius);
    }

    virtual bool CanGatherGold() const { return false; }
    virtual bool CanGatherLumber() const { return false; }

    // The slot that holds the target, else the last empty one, else the one with the least time
    // left (the first on ties) takes it for kForgetDelay.
    void RememberUnreachable(const Agent* target);
    bool IsRememberedUnreachable(const Agent* target) const;

    // Names the site; a new site forgets the last depot and refreshes the command card.
    virtual void SetHarvestSite(const Agent* target, bool isTree);
    Agent* HarvestSite() const;

    // 0 when the unit is a live mine this worker may use, else the refusal (170 for anything
    // that is no mine, or while the ability cannot gather gold).
    std::int32_t CheckGoldTarget(const Agent* target) const;
    // The nearest live mine within the radius that CheckGoldTarget accepts; ties go to the mine
    // made first. Null when there is none.
    Unit* FindNearestMine(Real radius) const;
    // A record of a widget the player remembers where he no longer sees it: 0 when the mine that
    // stands at its point is one CheckGoldTarget accepts, else 170.
    std::int32_t CheckGoldTargetAtPoint(const OrderTarget& record) const;
    // Whether the record is of a tree: the worker gathers lumber and the record's kind is a
    // harvestable destructable.
    bool IsLumberRecord(const OrderTarget& record) const;
    // The record's point as a gathering goal: a mine, else a tree, else refused (170).
    std::int32_t CheckRecordOrderForm(std::uint32_t orderId, const OrderTarget& record) const;
    OrderCheckStatus CanDoRecordOrder(OrderId orderId, std::int32_t player,
                                      const OrderTarget& record) override;

    // The family's orders go to it before the move ability's walk (and an attack's smart order).
    static constexpr std::int32_t kHarvestOrderPriority = -2;
    // Tasks and events of the trips.
    static constexpr std::uint32_t kEventTasksEnded = 0xD0144;
    static constexpr std::uint32_t kTaskClearBusy = 0xD0166;
    static constexpr std::uint32_t kTaskMineCollision = 0xD0150;
    static constexpr std::uint32_t kTaskForestCollision = 0xD0151;
    static constexpr std::uint32_t kTaskNormalCollision = 0xD0152;
    // How near a worker's body must come to a site's or depot's body to work there (world units).
    static constexpr Real kArrivalSlack = 32.0f;
    // The searches of the orders without a target.
    static constexpr Real kOrderSearchRadius = 2000.0f;

    bool UsesOrder(OrderId orderId) const override;
    std::int32_t OrderPriority(OrderId orderId) const override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void OnEnabled() override;
    void OnDisabled() override;

    // A trip to the mine or the tree starts; the classes that gather the kind build it.
    virtual void HarvestGoldAt(Unit& /*mine*/, bool /*resume*/) {}
    virtual void HarvestLumberAt(Agent& /*tree*/, bool /*resume*/) {}
    // A trip to a remembered mine or tree: the worker walks to the record's point, and there its
    // goto task hands the widget that stands there to OnGotoFinished.
    virtual void HarvestGoldAtPoint(const OrderTarget& /*record*/, bool /*resume*/) {}
    virtual void HarvestLumberAtPoint(const OrderTarget& /*record*/, bool /*resume*/) {}
    // The walk to a record's point ended where the widget stands: the trip goes on to work it.
    virtual void OnGotoFinished(Agent& /*widget*/) {}
    // Trees come with the chopping class: the base has none to offer.
    virtual std::int32_t CheckHarvestTarget(const Agent* /*tree*/) const { return kStatusRefused; }
    virtual Agent* FindTreeNear(const Agent& /*centre*/, Real /*radius*/, const Agent* /*excluded*/) const {
        return nullptr;
    }
    // Whether the worker's body stands within kArrivalSlack of the target's.
    bool StandsAt(const Unit& target) const;

    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // The order availability: whether the ability takes the order at all now.
    virtual std::int32_t OrderAvailability(std::uint32_t orderId) const;

    CountedArray<AgentHandleField, kMemorySlots> unreachableTargets{};
    UnreachableTimers unreachableTimers;
    AgentHandleField orderedTarget;
    AgentHandleField harvestSite;
    RealMember searchRadius;

  protected:
    void MarkBusy() { flags |= kFlagBusy; }
    void ClearBusy() { flags &= ~kFlagBusy; }
    // The codes the family hears on its owner while enabled (the classes below add theirs).
    virtual void ListenOnOwner(Unit& owner, bool on);
    void ListenForCodes(Unit& owner, std::initializer_list<std::uint32_t> codes, bool on);
    // A trip's tasks are pushed from its end to its start: what runs last (the animation back to
    // standing, the busy mark cleared, the unit's steps, the normal collision), then the trip's
    // own, then what runs first (the collision on the way, the unit's steps, the hold ended, the
    // walking animation). The gold trip takes the unit's two closing steps the other way round.
    static void PushTripEnd(Unit& worker, bool goldTrip);
    static void PushTripStart(Unit& worker);
    // The walk to a record's point (watched: it ends once the point is seen), then the goto task
    // that finds the widget standing there.
    static void PushWalkToRecord(Unit& worker, const OrderTarget& record);
    // The pushed tasks above the one being run go first: the runner takes the new top next.
    static void RunNewTopTask(Unit& worker);
    // Harvest on the order's target: a mine for gold, else a tree for lumber.
    void HarvestOrderTarget(const Order& order, bool resume);
    // Something the class below drops when the site changes (the last depot).
    virtual void OnSiteChanged() {}
    // Ends what the gathering is doing now.
    virtual void StopHarvesting() {}
};

}  // namespace tessera
