/*
 * Keeps a unit's items in slots and carries out pick-up, drop, give and rearranging orders. The
 * CanDo methods check an order; DeliverOrder then acts at once or pushes tasks that walk the owner
 * to the goal. The hand-over task that ends the walk comes back as an event through DeliverEvent
 * to HandOver, which checks everything again; this needs the listeners that OnEnabled adds. Slots
 * hold handles resolved at each access, so an item that is gone reads as an empty slot.
 * pickupMarker names the item a pickup is after, and itemWatch reports items near the owner.
 */
#include "sim/abilities/classes/items/ability_ainv_inventory.h"

#include <algorithm>

#include "game/computer_players.h"
#include "game/game.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_sounds.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_save.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_table.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/state_transfer.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/widgets/item_type_table.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

namespace mp = move_plan;

// How far past the walk's range the owner may stand when the item changes hands: a walk ends
// at its range, not inside it.
constexpr Real kHandOverSlack = 50.0f;
// How far past the pick-up distance the item watch reaches.
constexpr Real kItemWatchSlack = 30.0f;

bool IsPickUpOrder(const OrderId orderId) {
    return orderId == AbilityAInv::kPickUpOrder || orderId == AbilityAInv::kPickUpOrderB;
}

// The one distance limit for changing hands: immediate drops and gives, the end of a walk and
// InvExchangeItem all measure against it, so a walk that ended properly is not refused afterwards.
Real HandOverRange() {
    return mp::ItemPickupRange() + kHandOverSlack;
}

bool InSlotRange(const std::int32_t slot) {
    return slot >= 0 && slot < AbilityAInv::kSlots;
}

// The slot a move-to-slot order names; -1 for any other order.
std::int32_t MoveOrderSlot(const OrderId orderId) {
    // The first move code gives slot 0 and the next one slot 1. A code below the first, or one
    // kSlots or more above it, gives -1.
    const auto slot = static_cast<std::int32_t>(orderId - AbilityAInv::kMoveToFirstSlot);
    return orderId >= AbilityAInv::kMoveToFirstSlot && InSlotRange(slot) ? slot : -1;
}

// No unit or no running game counts as not local, so no pick-up sound is raised then.
bool OwnedByLocalPlayer(const Unit* const unit) {
    const Game* const game = GetGame();
    return unit != nullptr && game != nullptr && unit->ownerIndex == game->LocalPlayerIndex();
}

void ItemSoundAt(const ItemSound sound, const Item& item) {
    // The position is read at the moment of the call, so an item that is being moved must be in
    // its new place first.
    AppendGameEvent(ItemSoundDue{sound, item.position.GetPosition()});
}

// Translates calls on plain agents into calls on this inventory. An agent of the wrong type gets a
// neutral answer: 0, null, false, -1 or no action.
class InventoryAbilityAccess final : public InventoryAccess {
  public:
    std::int32_t SlotCount(const Agent& inventory) override {
        return dynamic_cast<const AbilityAInv*>(&inventory) != nullptr ? AbilityAInv::kSlots : 0;
    }
    Agent* ItemInSlot(const Agent& inventory, const std::int32_t slot) override {
        const auto* const own = dynamic_cast<const AbilityAInv*>(&inventory);
        return own != nullptr ? own->InvItemInSlot(slot) : nullptr;
    }
    std::int32_t PutItem(Agent& inventory, Agent& item, const std::int32_t slot, std::int32_t /*flag*/) override {
        auto* const own = dynamic_cast<AbilityAInv*>(&inventory);
        auto* const thing = dynamic_cast<Item*>(&item);
        return own != nullptr && thing != nullptr && own->InvPutItemInSlot(*thing, slot) ? 1 : 0;
    }
    bool TakeItem(Agent& inventory, Agent& item) override {
        auto* const own = dynamic_cast<AbilityAInv*>(&inventory);
        auto* const thing = dynamic_cast<Item*>(&item);
        return own != nullptr && thing != nullptr && own->InvRemoveItem(*thing);
    }
    std::int32_t InventoryValue(const Agent& inventory) override {
        const auto* const own = dynamic_cast<const AbilityAInv*>(&inventory);
        return own != nullptr ? own->InvLowestItemLevel() : -1;
    }
    void DropOnDeath(Agent& inventory) override {
        if (auto* const own = dynamic_cast<AbilityAInv*>(&inventory)) own->InvDropOnDeath();
    }
    void ItemDied(Agent& item) override {
        // The death of an item goes straight to RemoveItem; no inventory is named, so the carrier,
        // if there is one, has to be found from the item.
        if (auto* const thing = dynamic_cast<Item*>(&item)) RemoveItem(*thing);
    }
};

}  // namespace

std::int32_t AbilityAInv::InvCountItems() const {
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        if (InvItemInSlot(slot) != nullptr) ++count;
    }
    return count;
}

Item* AbilityAInv::InvItemInSlot(const std::int32_t slot) const {
    if (!InSlotRange(slot)) return nullptr;
    // A handle that no longer resolves gives null, so counting, searching and filling treat the
    // slot as free without any clean-up step.
    return dynamic_cast<Item*>(ResolveHandle(items[slot].Handle()));
}

bool AbilityAInv::InvHasItem(const Item& item) const {
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (InvItemInSlot(slot) == &item) return true;
    }
    return false;
}

bool AbilityAInv::InvAddItem(Item& item) {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        // Only the first empty slot is tried. It can still refuse the item when the item is
        // already held, and then false is returned at once.
        if (InvItemInSlot(slot) == nullptr) return InvPutItemInSlot(item, slot);
    }
    return false;
}

bool AbilityAInv::InvPutItemInSlot(Item& item, const std::int32_t slot, const bool silent) {
    // All refusals come before the first change, so false means that neither the item nor the
    // slots were touched. The last test keeps one item out of two slots.
    if (!InSlotRange(slot) || InvItemInSlot(slot) != nullptr || InvHasItem(item)) return false;
    SetToLiveAgent(items[slot], &item);
    Unit* const owner = OwnerUnit(*this);
    // The abilities come before the disable further down, which has to reach them as well.
    CreateItemAbilities(item, owner, slot);
    // A carried item is not seen on the ground.
    if (owner != nullptr) SetItemOutOfSight(item, true);
    // The newcomer catches up with the whole count in one step: after raises of 2 and 1 and a fall
    // of 1 it is disabled by 2.
    if (itemDisableCount != 0) ItemAddDisable(item, false, itemDisableCount);
    // Only the local player's own units are heard picking up, and a silent put is not heard at
    // all.
    if (!silent && OwnedByLocalPlayer(owner)) ItemSoundAt(ItemSound::kPickUp, item);
    return true;
}

void AbilityAInv::InvAddItemDisable(const bool alsoHide, const std::int32_t n) {
    // The inventory's own count moves too, even with no items held, since InvPutItemInSlot hands
    // it to items that arrive later.
    itemDisableCount += n;
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (Item* const item = InvItemInSlot(slot)) ItemAddDisable(*item, alsoHide, n);
    }
}

void AbilityAInv::InvRemoveItemDisable(const bool alsoHide, const std::int32_t n) {
    // n should match an earlier raise: items now held go down by the same n, and later ones start
    // from the reduced count.
    itemDisableCount -= n;
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (Item* const item = InvItemInSlot(slot)) ItemRemoveDisable(*item, alsoHide, n);
    }
}

bool AbilityAInv::InvRemoveItem(Item& item) {
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (InvItemInSlot(slot) != &item) continue;
        // Cleared ahead of the detach, so a lookup made during it no longer finds the item here.
        items[slot].Clear();
        ItemDetachFromCarrier(item);
        return true;
    }
    return false;
}

bool AbilityAInv::InvMoveItemToSlot(Item& item, const std::int32_t slot) {
    if (!InSlotRange(slot)) return false;
    for (std::int32_t from = 0; from < kSlots; ++from) {
        if (InvItemInSlot(from) != &item) continue;
        // The target slot may be empty or occupied: moving from slot 0 to slot 3 brings whatever
        // was in 3 back to 0. If both are the same slot the contents stay as they are.
        std::swap(items[from], items[slot]);
        // A carried item's spells are used by their slot's order: they follow the item.
        for (const std::int32_t moved : {from, slot}) {
            if (Item* const each = InvItemInSlot(moved)) SetItemSpellSlot(*each, moved);
        }
        return true;
    }
    return false;
}

// Swaps a carried item for one on the ground: the item from the slot lands where the other lay,
// and the other takes the slot.
bool AbilityAInv::InvExchangeItem(const std::int32_t slot, Item& item) {
    Unit* const owner = OwnerUnit(*this);
    Item* const given = InvItemInSlot(slot);
    // Only kNobody refuses here. A full inventory is no obstacle, because the given item leaves
    // its slot before the new one enters.
    if (owner == nullptr || given == nullptr || CanTakeItem(&item) == order_status::kNobody) return false;
    // Copied before anything moves, as the given item is set down at this very point.
    const Vector3 at = item.position.GetPosition();
    if (!owner->position.IsWithinRangeOfPoint(HandOverRange(), at.x, at.y)) return false;
    // The slot must be emptied first, because InvPutItemInSlot turns down an occupied one.
    InvRemoveItem(*given);
    PlaceItemAtPoint(*given, at.x, at.y);
    return InvPutItemInSlot(item, slot);
}

void AbilityAInv::DropAtOwner(Item& item) {
    Unit* const owner = OwnerUnit(*this);
    // The removal also detaches the item from its carrier, so it is free again when it is placed
    // on the ground.
    if (!InvRemoveItem(item) || owner == nullptr) return;
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    PlaceItemAtPoint(item, at.x, at.y);
}

void AbilityAInv::InvDropAll() {
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (Item* const item = InvItemInSlot(slot)) DropAtOwner(*item);
    }
    // A pickup still under way is forgotten along with the items.
    pickupMarker.Clear();
}

void AbilityAInv::InvDropOnDeath() {
    const Unit* const owner = OwnerUnit(*this);
    // An owner with this flag drops nothing, whatever the flags of its items.
    if (owner == nullptr || (owner->unitFlags & kUnitFlagSecondRecord) != 0) return;
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        Item* const item = InvItemInSlot(slot);
        // Items without the flag remain in their slots and stay with the dead owner's inventory.
        if (item != nullptr && (item->flags & kItemFlagDroppedOnDeath) != 0) DropAtOwner(*item);
    }
}

// Levels 3, 1 and 5 give 1. Empty slots and items whose type has no row in the table are passed
// over.
std::int32_t AbilityAInv::InvLowestItemLevel() const {
    // -1 stands for an inventory without slots and differs from kNoItemLevel, which comes back
    // when there are slots but no item with a known type.
    if (items.count == 0) return -1;
    const ItemTypeTable types(GetItemDataTable());
    std::int32_t lowest = kNoItemLevel;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        const Item* const item = InvItemInSlot(slot);
        ItemRow row;
        if (item == nullptr ||
            !types.GetItemRow(row, CodeChars(static_cast<TypeCode>(item->typeRecord)).text))
            continue;
        lowest = std::min(lowest, types.GetItemInt(row, ItemColumn::kLevel));
    }
    return lowest;
}

// The inventory's own saved state: the slots' items, the disable count, the pickup marker and the
// item watch. Records saved before the item watch end after the marker.
template <typename Io>
void AbilityAInv::TransferInventoryState(Io& io, InventoryState& state) {
    // Saving and loading share this one routine so that the order of the fields cannot drift
    // apart; a new field has to go at the same place for both directions.
    MemoryStream& stream = io.Stream();
    if constexpr (Io::kLoading) {
        // The slots there are bound the stored count; the slots read start empty.
        const std::int32_t count =
            ReadCountedArrayCount(stream, static_cast<std::uint32_t>(state.items.count), kSlots);
        // A negative count ends the read before the slots or any later field are touched.
        if (count < 0) return;
        // The reset clears the slots beyond the stored count too: with a count of 4, slots 0 to 3
        // are read and the later ones stay empty.
        state.items = {};
        state.items.count = count;
        for (std::int32_t slot = 0; slot < count; ++slot) ReadAgentHandleField(stream, state.items[slot]);
    } else {
        stream.WriteUInt32(static_cast<std::uint32_t>(state.items.count));
        for (std::int32_t slot = 0; slot < state.items.count; ++slot)
            WriteAgentHandleField(stream, state.items[slot]);
    }
    io.I32(state.disableCount);
    // The marker's halves pass through unsigned copies because they are stored as such. An empty
    // marker's -1 is written as 0xFFFFFFFF and turns back into -1 on loading.
    std::uint32_t markerIndex = static_cast<std::uint32_t>(state.marker.index);
    std::uint32_t markerSerial = static_cast<std::uint32_t>(state.marker.serial);
    io.U32(markerIndex);
    io.U32(markerSerial);
    state.marker.index = static_cast<std::int32_t>(markerIndex);
    state.marker.serial = static_cast<std::int32_t>(markerSerial);
    if constexpr (Io::kLoading) {
        if (!stream.AtEnd()) ReadHandleRefPtr(stream, state.watch);
    } else {
        WriteHandleRefPtr(stream, state.watch.Get());
    }
}

void AbilityAInv::SaveState(MemoryStream& stream) {
    // The base class's state goes first, and LoadState reads it in the same order.
    AbilityAAin::SaveState(stream);
    // A copy of the fields, since the shared transfer routine takes a state it may change.
    InventoryState state{items, itemDisableCount, pickupMarker, itemWatch};
    platform::objects::BasicStateWriter writer(stream);
    TransferInventoryState(writer, state);
}

void AbilityAInv::LoadState(MemoryStream& stream) {
    AbilityAAin::LoadState(stream);
    // Read whole before anything is kept: a damaged record leaves the inventory as it was.
    InventoryState state{items, 0, {}, nullptr};
    platform::objects::BasicStateReader reader(stream);
    TransferInventoryState(reader, state);
    if (stream.Failed()) return;
    // From here on nothing can fail, so the fields are replaced together.
    itemWatch = state.watch;
    items = state.items;
    itemDisableCount = state.disableCount;
    // The marker names the item a pickup walks to; a handle that no longer resolves names none
    // when it is used.
    if (state.marker.index == -1) state.marker.Clear();
    pickupMarker = state.marker;
}

bool AbilityAInv::UsesOrder(const OrderId orderId) const {
    return IsPickUpOrder(orderId) || orderId == kDropOrder || MoveOrderSlot(orderId) >= 0;
}

std::int32_t AbilityAInv::OrderPriority(const OrderId orderId) const {
    return IsPickUpOrder(orderId) ? -2 : 0;
}

OrderCheckStatus AbilityAInv::CanTakeItem(const Agent* const target) const {
    const auto* const item = dynamic_cast<const Item*>(target);
    // The item must lie free: one that has a holder or is hidden cannot be taken. This is tested
    // before the room in the slots, so that a caller can tell an impossible item from a full
    // inventory.
    if (item == nullptr || !item->holder.IsEmpty() || (item->flags & kItemFlagHidden) != 0)
        return order_status::kNobody;
    return IsInventoryFull() ? kStatusInventoryFull : order_status::kAccepted;
}

OrderCheckStatus AbilityAInv::CanDoTargetOrder(const OrderId orderId, std::int32_t /*player*/,
                                               Agent* target) {
    if (IsPickUpOrder(orderId)) return CanTakeItem(target);
    auto* const item = dynamic_cast<Item*>(target);
    // Besides pickups only the move orders take an item as their single target, and the item must
    // already be in this inventory.
    if (MoveOrderSlot(orderId) < 0 || item == nullptr || !InvHasItem(*item)) return order_status::kNobody;
    return order_status::kAccepted;
}

OrderCheckStatus AbilityAInv::CanDoTwoTargetOrder(const OrderId orderId, std::int32_t /*player*/,
                                                  Agent* target, Agent* second) {
    auto* const item = dynamic_cast<Item*>(second);
    auto* const receiver = dynamic_cast<Unit*>(target);
    // The second target is the item and the first its receiver; giving to the owner itself is
    // refused.
    if (orderId != kDropOrder || item == nullptr || !InvHasItem(*item) || receiver == nullptr ||
        receiver == OwnerUnit(*this))
        return order_status::kNobody;
    Agent* const other = GetUnitInventory(*receiver);
    // The receiver may have an inventory ability that offers no slots, and then it cannot be given
    // anything.
    if (other == nullptr || GetInventoryAccess().SlotCount(*other) == 0) return order_status::kNobody;
    const auto* const theirs = dynamic_cast<const AbilityAInv*>(other);
    // Fullness can be asked only of an inventory of this class. Any other kind is accepted here,
    // and GiveTo deals with a refusal when the item changes hands.
    return theirs != nullptr && theirs->IsInventoryFull() ? kStatusInventoryFull : order_status::kAccepted;
}

OrderCheckStatus AbilityAInv::CanDoPointSecondTargetOrder(const OrderId orderId, std::int32_t /*player*/,
                                                          Real /*x*/, Real /*y*/, Agent* second) {
    auto* const item = dynamic_cast<Item*>(second);
    if (orderId != kDropOrder || item == nullptr || !InvHasItem(*item)) return order_status::kNobody;
    return order_status::kAccepted;
}

// Slot moves are done on the spot, a pickup always goes through a walk, and a drop or give skips
// the walk when the owner already stands near enough.
void AbilityAInv::DeliverOrder(const OrderId orderId, Order& order) {
    if (const std::int32_t slot = MoveOrderSlot(orderId); slot >= 0) {
        auto* const target = dynamic_cast<TargetOrder*>(&order);
        auto* const item =
            target != nullptr ? dynamic_cast<Item*>(ResolveHandle(target->target.Handle())) : nullptr;
        if (item != nullptr) InvMoveItemToSlot(*item, slot);
        return;
    }
    if (IsPickUpOrder(orderId)) {
        auto* const target = dynamic_cast<TargetOrder*>(&order);
        auto* const item =
            target != nullptr ? dynamic_cast<Item*>(ResolveHandle(target->target.Handle())) : nullptr;
        if (item != nullptr) StartPickUp(*item);
        return;
    }
    if (orderId != kDropOrder) return;
    auto* const drop = dynamic_cast<TwoTargetOrder*>(&order);
    auto* const item = drop != nullptr ? dynamic_cast<Item*>(ResolveHandle(drop->target2.Handle())) : nullptr;
    // The item may have left since the order was checked.
    if (item == nullptr || !InvHasItem(*item)) return;
    // Dropping and giving share one order code. A target that resolves to a unit makes it a give;
    // otherwise the order's point decides.
    if (auto* const receiver = dynamic_cast<Unit*>(ResolveHandle(drop->target.Handle()))) {
        StartGive(*item, *receiver);
    } else {
        StartDrop(*item, drop->x.Value(), drop->y.Value());
    }
}

void AbilityAInv::PushSequenceOpening(Unit& owner) {
    // The opening steps of a walk, the first to run pushed last.
    CreateUnitTask(owner, mp::kUnitStepC);
    CreateUnitTask(owner, mp::kUnitStepD);
    CreateUnitTask(owner, mp::kEndHold);
    CreateUnitTask(owner, mp::kResetWalk);
    // The running order is thus this task, kResetWalk, kEndHold, kUnitStepD and kUnitStepC,
    // followed by the walk that the caller created before.
    CreateUnitAnimTask(owner, 7);
}

void AbilityAInv::StartPickUp(Item& item) {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    const Vector3 at = item.position.GetPosition();
    // Set before the tasks exist; it is cleared when the hand-over runs or the sequence is
    // aborted.
    SetToLiveAgent(pickupMarker, &item);
    // The last task to run is created first. Its kind tells HandOver what to do: a target task
    // means a pickup, a point and target task a drop, a two-target task a give.
    CreateUnitTargetTask(*owner, kTaskHandOver, &item, kRealZero);
    // The walk heads for the place where the item lies now. HandOver measures against the item's
    // place at that later time.
    CreateUnitPointTask(*owner, mp::kWalkNear, at.x, at.y, mp::ItemPickupRange());
    PushSequenceOpening(*owner);
}

void AbilityAInv::StartDrop(Item& item, const Real x, const Real y) {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    if (owner->position.IsWithinRangeOfPoint(HandOverRange(), x, y)) {
        // Near enough already, so the item falls at once and no task is pushed.
        DropAtPoint(item, x, y);
        return;
    }
    // The point is stored in the hand-over task as well as in the walk, since HandOver reads its
    // goal from the task alone.
    CreateUnitPointTargetTask(*owner, kTaskHandOver, x, y, kRealZero, &item);
    CreateUnitPointTask(*owner, mp::kWalkNear, x, y, mp::ItemPickupRange());
    PushSequenceOpening(*owner);
}

void AbilityAInv::StartGive(Item& item, Unit& receiver) {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    if (owner->position.IsWithinRange(receiver.position, HandOverRange())) {
        GiveTo(item, receiver);
        return;
    }
    CreateUnitTwoTargetTask(*owner, kTaskHandOver, &receiver, &item, kRealZero);
    // The goal is the receiver itself and not a point, because it may move while the owner walks.
    CreateUnitTargetTask(*owner, mp::kTrackListenWalk, &receiver, mp::ItemPickupRange());
    PushSequenceOpening(*owner);
}

bool AbilityAInv::DropAtPoint(Item& item, const Real x, const Real y) {
    if (!InvRemoveItem(item)) return false;
    PlaceItemAtPoint(item, x, y);
    // Follows the placing because the sound is raised at the item's own position.
    ItemSoundAt(ItemSound::kDrop, item);
    return true;
}

bool AbilityAInv::GiveTo(Item& item, Unit& receiver) {
    if (!InvRemoveItem(item)) return false;
    // The item has already left the giver. If the receiver does not take it, it falls at the
    // receiver's position, so true means that it left this inventory, not that it was accepted.
    if (!GiveItemToUnit(receiver, item)) {
        const Vector3 at = receiver.GetPositionRef()->GetPosition();
        PlaceItemAtPoint(item, at.x, at.y);
    }
    return true;
}

void AbilityAInv::OnEnabled() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    // Both events arrive in DeliverEvent. OnDisabled removes the same two codes, so an addition
    // here needs its counterpart there.
    owner->AddListener(kTaskHandOver, 0, this);
    owner->AddListener(kTaskAbortEvent, 0, this);
}

void AbilityAInv::OnDisabled() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    owner->RemoveListener(kTaskHandOver, this);
    owner->RemoveListener(kTaskAbortEvent, this);
}

void AbilityAInv::Activate() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    // Ends an earlier watch first, so that repeated activation does not leave two of them
    // reporting.
    StopItemWatch();
    // With a pickup range of 100 the watch would reach 130, while a hand-over is allowed up to
    // 150.
    owner->position.CreatePositionListenerRef(itemWatch, static_cast<std::int32_t>(kItemNearEvent), nullptr,
                                              this, mp::ItemPickupRange() + kItemWatchSlack, 0);
}

void AbilityAInv::Deactivate() {
    StopItemWatch();
}

void AbilityAInv::OnRemoval() {
    // The watch names this ability as its listener, so it is ended before the base class takes the
    // ability off.
    StopItemWatch();
    AbilityAAin::OnRemoval();
}

void AbilityAInv::StopItemWatch() {
    // Unregistered while the reference is still held. Afterwards the member is null, which makes a
    // further call do nothing.
    if (itemWatch) itemWatch->UnregisterAll();
    itemWatch = nullptr;
}

void AbilityAInv::DeliverEvent(platform::objects::Event& event) {
    const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
    if (event.code == kItemNearEvent) {
        // An event that is not an AgentEvent names no item, and null is passed on.
        GetComputerPlayers().ItemCameNear(*this, agentEvent != nullptr ? agentEvent->partner : nullptr);
        return;
    }
    // This code comes both from the opening of a sequence and from an abort; OnSequenceEnd tells
    // them apart by the task. The next line then ends the handling.
    if (event.code == kTaskAbortEvent) OnSequenceEnd(agentEvent != nullptr ? agentEvent->subject : nullptr);
    if (event.code != kTaskHandOver) return;
    if (agentEvent != nullptr) HandOver(agentEvent->subject);
}

// Forgets the pickup unless the event brought a task and a hand-over is still waiting on the
// owner, which means the sequence has only begun.
void AbilityAInv::OnSequenceEnd(const Agent* const task) {
    const Unit* const owner = OwnerUnit(*this);
    // A sequence's own 0xD0144 runs before its walk; an abort brings no task.
    if (task != nullptr && owner != nullptr && UnitHasTaskCode(*owner, kTaskHandOver)) return;
    pickupMarker.Clear();
}

void AbilityAInv::HandOver(const Agent* const task) {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr || task == nullptr) return;
    // The walk may have ended short of its goal, and the item may have gone meanwhile: each
    // hand-over checks again and otherwise changes nothing.
    if (const auto* const give = dynamic_cast<const TwoTargetTask*>(task)) {
        // The targets are laid out as StartGive created them, the receiver first and the item
        // second. Either may have gone during the walk and then resolves to null.
        auto* const receiver = dynamic_cast<Unit*>(ResolveHandle(give->target.Handle()));
        auto* const item = dynamic_cast<Item*>(ResolveHandle(give->target2.Handle()));
        if (receiver != nullptr && item != nullptr && InvHasItem(*item) &&
            owner->position.IsWithinRange(receiver->position, HandOverRange()))
            GiveTo(*item, *receiver);
        return;
    }
    if (const auto* const drop = dynamic_cast<const PointTargetTask*>(task)) {
        auto* const item = dynamic_cast<Item*>(ResolveHandle(drop->target.Handle()));
        const Real x = drop->x.Value();
        const Real y = drop->y.Value();
        // The item may have been given away or moved out by another order during the walk, so
        // being held is tested again along with the distance.
        if (item != nullptr && InvHasItem(*item) &&
            owner->position.IsWithinRangeOfPoint(HandOverRange(), x, y))
            DropAtPoint(*item, x, y);
        return;
    }
    if (const auto* const pickUp = dynamic_cast<const TargetTask*>(task)) {
        auto* const item = dynamic_cast<Item*>(ResolveHandle(pickUp->target.Handle()));
        // The pickup's hand-over is its sequence's last task.
        pickupMarker.Clear();
        // A full inventory stops the pickup here, unlike in InvExchangeItem, since no slot is
        // about to be freed. The item then stays where it is.
        if (item == nullptr || CanTakeItem(item) != order_status::kAccepted) return;
        const Vector3 at = item->position.GetPosition();
        // Measured from the item's present position, which may differ from the point the walk was
        // aimed at.
        if (owner->position.IsWithinRangeOfPoint(HandOverRange(), at.x, at.y)) InvAddItem(*item);
    }
}

InventoryAccess& GetInventoryAbilityAccess() {
    // Created on the first call and the same object for every caller; it has no fields, so
    // inventories share nothing through it.
    static InventoryAbilityAccess access;
    return access;
}

TESSERA_BIND_CLASS(AbilityAInv, "AInv")

}  // namespace tessera
