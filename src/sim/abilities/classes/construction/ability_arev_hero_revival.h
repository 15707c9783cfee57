#pragma once
// "Arev" (below "ABqu"): hero revival: a building queues fallen heroes of its player and brings
// them back one after another, each for a price and a time that grow with the hero's level. The
// player pays when the hero is queued; a cancelled hero gives the refund share back; a revived
// hero comes back beside the building and walks to its gathering point.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/revival_hold.h"
#include "sim/abilities/classes/construction/ability_abqu_production_queue_base.h"

namespace tessera {

class Order;
class Player;
class Unit;

// The game's revival price rules (each missing constant reads 0).
struct RevivalRules {
    Real goldBaseFactor = 0;
    Real goldLevelFactor = 0;
    Real lumberBaseFactor = 0;
    Real lumberLevelFactor = 0;
    // Caps the gold and the lumber factor alike.
    Real costFactorCap = 0;
    std::int32_t goldCap = 0;
    std::int32_t lumberCap = 0;
    Real timeLevelFactor = 0;
    Real timeFactorCap = 0;
    Real timeCap = 0;

    static RevivalRules FromGameConstants();
    // A hero of the level and the type's cost: (base + level factor x (level - 1)) x cost, the
    // factor held to its cap, rounded to the nearest whole, the result held to the cost's cap.
    std::int32_t GoldCost(std::int32_t level, std::int32_t typeGold) const;
    std::int32_t LumberCost(std::int32_t level, std::int32_t typeLumber) const;
    // Time level factor x level x build time, the factor and the result held to their caps.
    Real ReviveTime(std::int32_t level, std::int32_t buildTime) const;
};

class AbilityArev : public AgentClass<AbilityArev, AbilityABqu>, public RevivalQueue {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arev");
    static constexpr const char* kClassName = "Arev";
    static constexpr std::int32_t kTargetSlots = 7;
    // The order that revives the hero it targets, and the one that takes a queued hero out
    // (targeting it).
    static constexpr OrderId kReviveOrder = 0xD0047;
    static constexpr OrderId kCancelOrder = 0xD0009;
    // The buttons of the player's first twelve listed heroes: button k revives the hero listed
    // k-th, while it lies fallen.
    static constexpr OrderId kFirstHeroButtonOrder = 0xD003B;
    static constexpr std::int32_t kHeroButtons = 12;
    // The queue's cancel of an entry named by its slot and its hero's type (a value order).
    static constexpr OrderId kEntryCancelOrder = 0xD000A;
    // Refusals: the hero cannot be revived now, gold, lumber, food past the cap, queue full.
    static constexpr OrderCheckStatus kStatusHeroUnavailable = 19;
    static constexpr OrderCheckStatus kStatusNoGold = 8;
    static constexpr OrderCheckStatus kStatusNoLumber = 9;
    static constexpr OrderCheckStatus kStatusFoodCap = 7;
    static constexpr OrderCheckStatus kStatusQueueFull = 29;
    static constexpr std::int32_t kFoodCap = 90;
    static constexpr const char* kRefundSection = "Heroes";
    static constexpr const char* kRefundKey = "ReviveRefundRate";

    // Whether entry i of targets names a live agent; false for (-1, -1) without asking the
    // handle table, and for an index outside the array.
    bool IsTargetLive(std::int32_t i) const;
    Unit* HeroAt(std::int32_t slot) const;
    std::int32_t OccupiedSlots() const;

    // The hero's price and time at its present level.
    static std::int32_t GoldCost(const Unit& hero);
    static std::int32_t LumberCost(const Unit& hero);
    static Real ReviveTime(const Unit& hero);
    // 0, kStatusNoGold or kStatusNoLumber.
    static OrderCheckStatus Affordability(const Unit& hero, const Player& player);
    // The hero the player lists at the index (of its hero buttons); null when none is listed
    // there or it is gone.
    static Unit* ListedHero(const Player& player, std::int32_t index);
    // The hero a button order names; null for other orders.
    Unit* HeroOfButtonOrder(OrderId orderId) const;
    // 0 when the player may queue the hero here now, else the refusal.
    OrderCheckStatus CheckRevival(const Unit& hero, std::int32_t player) const;

    // The player pays and the hero joins the queue; false when the check refuses.
    bool Enqueue(Unit& hero);
    // Takes slot i out with the refund share (to `payer`, null: the owner's player).
    void CancelSlot(std::int32_t slot, Player* payer);
    // The front hero's time ran out: it comes back.
    void CompleteFront();
    // A hero this queue holds and another brings back leaves it as if cancelled (the refund
    // share back to the owner's player), so that the queue never waits on a living hero.
    void HeroBeingRevived(const Unit& hero) override;

    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    OrderCheckStatus CanDoTargetOrder(OrderId orderId, std::int32_t player, Agent* target) override;
    std::int32_t TakeOrderWhileBusy(Order& order) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // The queued heroes packed from slot 0 (slot 0 is being revived), and each one's level when
    // queued.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("targets", self.targets);
        v("values", self.values);
    }

    CountedArray<AgentHandleField, kTargetSlots> targets;
    CountedArray<std::uint32_t, kTargetSlots> values;

  private:
    // Set only while this queue's own revival runs (never across a step, so never saved).
    bool revivingFront_ = false;
    Player* OwnerPlayer() const;
    void StartFront();
    void RemoveSlot(std::int32_t slot);
    std::int32_t SlotOf(const Unit& hero) const;
};

}  // namespace tessera
