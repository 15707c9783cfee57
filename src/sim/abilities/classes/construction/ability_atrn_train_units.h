#pragma once
// "ATrn" (below "ABqu"): the training queue of a structure. Every unit type the structure's type
// lists under Trains is an order of the ability, its id the type's code: the player pays the
// type's cost when it joins the queue (a hero may be paid with one of the player's free heroes
// instead), the front entry trains for the type's build time, and the new unit comes out beside
// the structure and walks to its gathering point. A cancelled entry gives the refund share of
// what was paid back, and an entry that lacks food waits until the player has it.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abqu_production_queue_base.h"

namespace tessera {

class Order;
class Player;
class Unit;

// What an entry of the queue costs its player.
struct TrainingCost {
    std::int32_t gold = 0;
    std::int32_t lumber = 0;
    // Paid with one of the player's free heroes: no gold and no lumber.
    bool heroToken = false;
};

class AbilityATrn : public AgentClass<AbilityATrn, AbilityABqu> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ATrn");
    static constexpr const char* kClassName = "ATrn";
    static constexpr std::int32_t kSlots = 7;
    // The order that takes an entry out: a value order naming the slot and the entry's type.
    static constexpr OrderId kCancelOrder = 0xD000A;
    // Refusals of the order check.
    static constexpr OrderCheckStatus kStatusCannotStart = 3;
    static constexpr OrderCheckStatus kStatusFoodCap = 7;
    static constexpr OrderCheckStatus kStatusQueueFull = 29;
    static constexpr OrderCheckStatus kStatusRequirements = 163;
    // The game messages of a front entry short of food its player has, of one past the food cap,
    // and of a trained unit that found no room to come out.
    static constexpr std::int32_t kMessageNeedFood = 3;
    static constexpr std::int32_t kMessageFoodCap = 7;
    static constexpr std::int32_t kMessageNoRoom = 66;
    // No entry may take the player's food used past this.
    static constexpr std::int32_t kFoodCap = 90;
    // The player's statistic of heroes it may have for free.
    static constexpr std::uint32_t kStatFreeHeroes = 3;
    // The event the player's food listeners send a front entry that waits for food.
    static constexpr std::uint32_t kFoodCheckEvent = 0xD01C1;
    // The share of what was paid that a cancelled entry gives back.
    static constexpr const char* kRefundSection = "Misc";
    static constexpr const char* kRefundKey = "TrainingRefundRate";

    AbilityATrn() { capacity = kSlots; }

    // The unit types the owner trains (its type's Trains list); empty without an owner.
    virtual std::vector<TypeCode> TrainableTypes() const;
    bool IsTrainable(TypeCode type) const;
    // Whether slot i holds an entry.
    bool IsSlotOccupied(std::int32_t slot) const;
    std::int32_t OccupiedSlots() const;
    TypeCode SlotType(std::int32_t slot) const;
    bool SlotPaidWithHero(std::int32_t slot) const;
    // Whether the front entry waits for food: it listens to its player's food.
    bool WaitsForFood() const;

    // The type's cost for the player: a hero costs nothing while the player has free heroes.
    static TrainingCost CostFor(const Player& player, TypeCode type);
    // The level the type's requirements are read at for the player: a hero's at the player's
    // count of heroes, any other type's at 0.
    static std::int32_t RequirementLevel(const Player& player, TypeCode type);
    // Whether the player may have one more of the type: a player has one hero of a type at a
    // time (listed, fallen or in training) unless the game has no tech tree.
    static bool HeroTypeFree(const Player& player, TypeCode type);
    // 0 when the player may queue the type here, else the refusal.
    OrderCheckStatus CheckTraining(TypeCode type, std::int32_t player) const;
    // Whether the player has the food for the type to start training now.
    static bool HasFoodFor(const Player& player, TypeCode type);
    // The message that tells why the type waits for food.
    static std::int32_t FoodShortageMessage(const Player& player, TypeCode type);

    // The player pays and the type joins the queue; false (nothing paid) when the check refuses.
    bool Enqueue(TypeCode type);
    // Takes slot i out with the refund; the event tells the trainer's listeners. `payer` is the
    // player refunded (null: the owner's).
    virtual void CancelSlot(std::int32_t slot, bool fireEvent, Player* payer);
    // Every entry goes, from the last, each with its refund.
    void CancelAll();
    // The front entry's training ran out: its unit comes out.
    virtual void CompleteFront();

    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    // A training order never interrupts what the structure does: it joins the queue at once.
    std::int32_t TakeOrderWhileBusy(Order& order) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    // A structure that goes gives its player the entries back.
    void OnRemoval() override;

    // The slot count (at most kSlots), the slots' types packed from slot 0 (0 empty), and bit i
    // set when slot i was paid with a free hero.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("capacity", self.capacity);
        v("queue", self.queue);
        v("heroTokenBits", self.heroTokenBits);
    }
    // The food wait's check of older saved games: a loaded entry that waited by it looks once
    // more and then waits on its player's food listeners.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.foodWaitTimer);
    }

    std::int32_t capacity = kSlots;
    CountedArray<std::uint32_t, kSlots> queue;
    std::uint32_t heroTokenBits = 0;
    TimerMember foodWaitTimer;

  private:
    std::int32_t Capacity() const;
    Player* OwnerPlayer() const;
    // The front entry starts training, or waits for food (with `report`, telling its player).
    void StartFront(bool report);
    // Slots above i move down with their token bits; a new front entry starts.
    void RemoveSlot(std::int32_t slot);
    // The front entry listens to its player's food and food cap (replacing what it held).
    void WaitForFood(Player& player);
    void StopFoodWait();
};

}  // namespace tessera
