#pragma once
// "AInv" (below "AAin"): a unit's six item slots, what enters and leaves them, the orders that
// pick items up, give, drop and move them, and what happens to the items when the unit dies.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/watcher_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class InventoryAccess;
class Item;

class AbilityAInv : public AgentClass<AbilityAInv, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AInv");
    static constexpr const char* kClassName = "AInv";
    static constexpr AbilityAnswers<1> kAnswers = {4};
    static constexpr std::int32_t kSlots = 6;

    // 13 for 0xD0003, 0 for any other order.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override { return orderId == 0xD0003 ? 13 : 0; }

    // The two pick-up orders (an item lying on the ground as target), the drop order (an item
    // this inventory holds and the point it falls at, or the unit it is given to) and the six
    // move-to-slot orders (the item as target) run here. The owner first walks into range.
    static constexpr OrderId kPickUpOrder = 0xD0003;
    static constexpr OrderId kPickUpOrderB = 0xD0012;
    static constexpr OrderId kDropOrder = 0xD0021;
    static constexpr OrderId kMoveToFirstSlot = 0xD0022;
    // The answer of a pick-up into a full inventory.
    static constexpr OrderCheckStatus kStatusInventoryFull = 16;
    // The task that hands an item over once the walk has brought the owner there (a target task
    // for a pick-up, a point-and-target task for a drop, a two-target task for a give).
    static constexpr std::uint32_t kTaskHandOver = 0xD017C;
    bool UsesOrder(OrderId orderId) const override;
    // A pick-up on an item wins over the move ability's walk to it.
    std::int32_t OrderPriority(OrderId orderId) const override;
    OrderCheckStatus CanDoTargetOrder(OrderId orderId, std::int32_t player, Agent* target) override;
    OrderCheckStatus CanDoTwoTargetOrder(OrderId orderId, std::int32_t player, Agent* target,
                                         Agent* second) override;
    OrderCheckStatus CanDoPointSecondTargetOrder(OrderId orderId, std::int32_t player, Real x, Real y,
                                                 Agent* second) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // While the unit's abilities are active (its computer player runs it), the items that come
    // within a little more than the pick-up distance are told to the computer players
    // (kItemNearEvent every half second); the watch ends when they are switched off or the
    // inventory goes.
    static constexpr std::uint32_t kItemNearEvent = 0xD01AA;
    void Activate() override;
    void Deactivate() override;
    void OnRemoval() override;
    // Whether the item lies on the ground for this inventory to take: 0, 16 when it is full, 170
    // for no item or one that is carried or hidden.
    OrderCheckStatus CanTakeItem(const Agent* target) const;

    // Slots whose item lives.
    std::int32_t InvCountItems() const;
    bool IsInventoryFull() const { return InvCountItems() == kSlots; }
    // The slot's item; null for an empty slot or one out of range.
    Item* InvItemInSlot(std::int32_t slot) const;
    bool InvHasItem(const Item& item) const;
    // The first empty slot takes the item; false when all are full.
    bool InvAddItem(Item& item);
    // An empty slot takes the item and the owner its abilities; false (nothing changes) for an
    // occupied slot or one out of range. Unless silent, the local player's own unit is heard
    // picking it up.
    bool InvPutItemInSlot(Item& item, std::int32_t slot, bool silent = false);
    // The item leaves its slot and gives its abilities back; false when it is not held.
    bool InvRemoveItem(Item& item);
    // The item and the slot's contents change places; its own slot changes nothing.
    bool InvMoveItemToSlot(Item& item, std::int32_t slot);
    // The item lying on the ground within hand-over reach takes the slot's place, and the slot's
    // item is set down where that one lay; false (nothing changes) for an empty slot, an item
    // that is carried, hidden or out of reach.
    bool InvExchangeItem(std::int32_t slot, Item& item);
    // The count every item of the inventory is disabled by rises (falls) by n, and each item's
    // abilities with it, the last slot first; an item put in later takes the count at once.
    void InvAddItemDisable(bool alsoHide, std::int32_t n);
    void InvRemoveItemDisable(bool alsoHide, std::int32_t n);
    // Every item falls where the owner stands; a pickup under way is given up.
    void InvDropAll();
    // The items that fall from a dying owner (flag 0x80), unless it counts as none.
    void InvDropOnDeath();
    // The smallest level of the items' types (kNoItemLevel when it holds none), -1 without slots:
    // what the inventory is worth.
    static constexpr std::int32_t kNoItemLevel = 9999;
    std::int32_t InvLowestItemLevel() const;

    // The inventory's own part after the ability's (whose field block holds nothing of it): the
    // slot count and each slot's handle, the disable count handed to the items, and the handle
    // of the pickup's item ((-1, -1) for none). A stored slot count above the slots there are
    // fails the load. The item watch follows; a record saved before it had one ends earlier.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // The item in each slot; (-1, -1) for an empty slot.
    CountedArray<AgentHandleField, kSlots> items;
    std::int32_t itemDisableCount = 0;
    // The item a pickup under way walks to; (-1, -1) once the pickup's task sequence has ended.
    AgentHandleField pickupMarker;
    // The watch of kItemNearEvent; null while not watching.
    platform::objects::RefPtr<ListenerRef> itemWatch;

  private:
    // What the saved state holds, saved and loaded by one function.
    struct InventoryState {
        CountedArray<AgentHandleField, kSlots> items;
        std::int32_t disableCount = 0;
        AgentHandleField marker;
        platform::objects::RefPtr<ListenerRef> watch;
    };
    template <typename Io>
    static void TransferInventoryState(Io& io, InventoryState& state);

    void StopItemWatch();
    // Takes the item out of its slot and sets it down where the owner stands.
    void DropAtOwner(Item& item);
    // The item leaves its slot and lies at the point.
    bool DropAtPoint(Item& item, Real x, Real y);
    // The item goes into the receiver's inventory, or falls where the receiver stands when that
    // cannot take it.
    bool GiveTo(Item& item, Unit& receiver);
    // The owner walks (or not, when it is already there) and then hands the item over.
    void StartPickUp(Item& item);
    void StartDrop(Item& item, Real x, Real y);
    void StartGive(Item& item, Unit& receiver);
    void PushSequenceOpening(Unit& owner);
    void HandOver(const Agent* task);
    // The end of a task sequence (0xD0144, also told when the owner's tasks are aborted) ends a
    // pickup unless its hand-over still waits on the stack.
    void OnSequenceEnd(const Agent* task);
};

// The inventory's side of the units code's item functions (inventory_access.h), installed
// while a game runs.
InventoryAccess& GetInventoryAbilityAccess();

}  // namespace tessera
