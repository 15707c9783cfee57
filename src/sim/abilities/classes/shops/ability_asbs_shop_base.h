#pragma once
// "ASbs" (below "ABbs"): the base of a building that sells. It has twelve sale slots, one per
// type it sells, each with a stock that purchases use up and a timer that adds a piece back every
// replenish interval until the stock is full again. A type with a start delay has nothing to sell
// until the delay has passed, and then one piece. A purchase is the order whose id is the sold
// type's code, issued by the buying player; what a purchase makes, what the types' stock values
// are and what else may refuse it belong to the classes below ("Asel" units, "Asei" items).
//
// State: ABbs's, then per slot its code, its stock (value, minimum, maximum), its replenish timer,
// its delay timer and its flags.

#include <array>
#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/abilities/classes/shops/shop_purse.h"

namespace platform::objects {
class MemoryStream;
}

namespace tessera {

class Order;
class Player;

// One sale slot. Code 0 is an empty slot.
struct ShopSlot {
    // Waiting: the first stock has not come yet, or the slot is sold out.
    static constexpr std::uint32_t kFlagWaiting = 0x1;
    // Blocked: the slot tells no waiting time.
    static constexpr std::uint32_t kFlagBlocked = 0x2;

    ShopSlot();

    std::uint32_t flags = 0;
    TypeCode code = 0;
    RealMember16 stock;
    LongTimerMember replenishTimer;
    LongTimerMember delayTimer;

    // Code, stock with its bounds, the two timers, flags.
    void Save(platform::objects::MemoryStream& stream) const;
    // The stock is stored through its clamping store.
    void Load(platform::objects::MemoryStream& stream);
};

class AbilityASbs : public AgentClass<AbilityASbs, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ASbs");
    static constexpr const char* kClassName = "ASbs";
    static constexpr std::int32_t kSlots = 12;
    // The delay timers' event; a replenish timer's event is its slot's index.
    static constexpr std::uint32_t kDelayEndedEvent = 0xD01C1;
    // A stock closer to a whole number than this counts as that number.
    static constexpr Real kStockEpsilon = 0.001f;
    // A delay with less than this left has ended.
    static constexpr Real kDelayEpsilon = 0.0000002f;
    // Refusals of a purchase.
    static constexpr OrderCheckStatus kStatusNotSold = 170;
    static constexpr OrderCheckStatus kStatusNotYetAvailable = 81;
    static constexpr OrderCheckStatus kStatusSoldOut = 80;
    static constexpr OrderCheckStatus kStatusFoodCap = 7;
    static constexpr OrderCheckStatus kStatusRequirements = 3;
    static constexpr OrderCheckStatus kStatusGoldShort = shop_status::kGoldShort;
    static constexpr OrderCheckStatus kStatusLumberShort = shop_status::kLumberShort;
    static constexpr OrderCheckStatus kStatusReceiverFull = 16;
    // No purchase takes its player's food used past this.
    static constexpr std::int32_t kFoodCap = 90;

    // The types the owner's type sells that this class sells, in list order (at most kSlots are
    // taken into slots).
    virtual std::vector<TypeCode> SoldTypes() const { return {}; }
    // The sold type's stock values.
    virtual Real ReplenishInterval(TypeCode /*code*/) const { return kRealZero; }
    virtual std::int32_t MaximumStock(TypeCode /*code*/) const { return 0; }
    virtual Real StartDelay(TypeCode /*code*/) const { return kRealZero; }
    // What the type costs, in whole units.
    virtual std::int32_t GoldCost(TypeCode /*code*/) const { return 0; }
    virtual std::int32_t LumberCost(TypeCode /*code*/) const { return 0; }
    // The refusals of the class's own, after the stock's (0: none).
    virtual OrderCheckStatus CheckSoldType(TypeCode /*code*/, std::int32_t /*player*/) const {
        return order_status::kAccepted;
    }
    // The purchase itself, once every check has passed: true when something was sold.
    virtual bool Sell(TypeCode /*code*/, std::int32_t /*player*/) { return false; }

    // The slot of the code (searched from the last slot down), or -1.
    std::int32_t SlotOf(TypeCode code) const;
    const ShopSlot& Slot(std::int32_t index) const { return slots[static_cast<std::size_t>(index)]; }
    // 1 when a slot sells the code and has a piece, else 0.
    std::int32_t InStock(TypeCode code) const;
    // Whole pieces in stock (0 without a slot).
    std::int32_t StockCount(TypeCode code) const;
    // How long until the waiting slot of the code has a piece (0: not waiting, blocked or no slot).
    Real WaitingTime(TypeCode code) const;
    // How far the wait has come, 0 to 1 (0 as WaitingTime gives 0).
    Real WaitingFraction(TypeCode code) const;
    // 0 when the player may buy the code now, else the refusal.
    OrderCheckStatus CheckPurchase(TypeCode code, std::int32_t player) const;
    // The cost refusal: gold short 8, else lumber short 9, else 0.
    OrderCheckStatus CheckCost(TypeCode code, std::int32_t player) const;
    // One piece of the code leaves the stock, and the slot starts to refill.
    void SellOne(TypeCode code);

    // The slots take the sold types as the ability comes to its building.
    void OnAdded() override;
    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    // A purchase never interrupts what the building does.
    std::int32_t TakeOrderWhileBusy(Order& order) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    using StateBase = AbilityABbs;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        for (auto& slot : self.slots) v(slot);
    }

    std::array<ShopSlot, kSlots> slots;

  protected:
    static Player* PlayerAt(std::int32_t index);

  private:
    void FillSlots();
    // A replenish timer's tick: one piece more, until the stock is full.
    void Replenish(std::int32_t index);
    // The slot's start delay has passed: one piece, and the refill runs.
    void EndDelay(std::int32_t index);
    void StartReplenishing(std::int32_t index);
};

}  // namespace tessera
